// The shipped DefaultControls.xml: its catalogue, and a compile check of
// what its templates generate against the SDK stand-in in sdk-stub/.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/wait.h>

#include "CodegenTestSupport.h"
#include "codegen/Templates.h"
#include "model/Catalogue.h"

namespace kw {
namespace {

using test::ReadFile;
using test::TempDir;

const std::string kShipped = std::string(KW_SOURCE_DIR) + "/DefaultControls.xml";
const std::string kStub = KW_SDK_STUB_DIR;
const std::string kGeneratedDir = KW_GENERATED_DIR;

const std::vector<std::string> kShippedTypes = {
    "CKnob",           "CAnimKnob",      "CVerticalSlider", "CHorizontalSlider", "COnOffButton",
    "CKickButton",     "CCheckBox",      "CTextButton",     "CVerticalSwitch",   "CHorizontalSwitch",
    "CRockerSwitch",   "CMovieBitmap",   "CMovieButton",    "CAutoAnimation",    "CSpecialDigit",
    "CVuMeter",        "CParamDisplay",  "CTextLabel",      "CTextEdit",         "COptionMenu",
    "CSplashScreen",   "CXYPad"};

ControlCatalogue ShippedCatalogue() {
    ControlCatalogue catalogue;
    RecordingReporter reporter;
    LoadCatalogue(catalogue, reporter, kShipped);
    EXPECT_TRUE(reporter.failures.empty());
    return catalogue;
}

TEST(ShippedControls, CatalogueOffersEveryTypeWithItsCommonProperties) {
    const ControlCatalogue catalogue = ShippedCatalogue();
    std::vector<std::string> names;
    for (const auto& entry : catalogue) names.push_back(entry->class_name);
    EXPECT_EQ(names, kShippedTypes);

    ConfigDocument config;
    ASSERT_TRUE(config.LoadFile(kShipped)) << config.ErrorDescription();
    for (const auto& entry : catalogue) {
        SCOPED_TRACE(entry->class_name);
        std::vector<std::string> first;
        for (std::size_t i = 0; i < 7 && i < entry->properties.size(); ++i)
            first.push_back(entry->properties[i].name);
        EXPECT_EQ(first, (std::vector<std::string>{"name", "tag", "pos_x", "pos_y", "size_width",
                                                    "size_height", "transparent"}));
        EXPECT_NE(ClassSection(config.Document(), entry->class_name, "create"), nullptr);
        if (entry->HasGUIImage) {
            EXPECT_FALSE(entry->images.empty()) << "a drawn type needs its image";
            EXPECT_EQ(FirstImageName(config.Document(), entry->class_name), entry->images[0].name);
        }
    }
}

struct Command {
    int status;
    std::string output;
};

Command Run(const std::string& command) {
    Command result{-1, ""};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// As the real SDK is compiled: C++17, NDEBUG, the SDK root and its vstgui4 folder.
Command SyntaxCheck(const std::string& file, const std::string& flags) {
    return Run(std::string(KW_GXX) + " -std=c++17 -fsyntax-only " + flags + " -I" + Quoted(kStub) + " -I" +
               Quoted(kStub + "/vstgui4") + " -I" + Quoted(std::filesystem::path(file).parent_path().string()) +
               " " + Quoted(file));
}

// What a user types into the property panel for each property.
std::string UserValue(const ControlRecord& r, const std::string& property, int index) {
    const std::string& cls = r.class_name;
    if (property == "name") {
        std::string name = cls.substr(1) + "1";
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return name;
    }
    if (property == "tag") return cls == "CTextLabel" ? "-1" : std::to_string(index);
    if (property == "transparent") return index % 3 == 0 ? "true" : index % 3 == 1 ? "false" : "";
    if (property == "style") {
        static const std::map<std::string, std::string> styles = {
            {"CVerticalSlider", "CSlider::kBottom"},     {"CHorizontalSlider", "CSlider::kLeft"},
            {"CCheckBox", "CCheckBox::kDrawCrossBox"},    {"CTextButton", "CTextButton::kOnOffStyle"},
            {"CRockerSwitch", "CRockerSwitch::kVertical"}, {"CVuMeter", "CVuMeter::kHorizontal"},
            {"CTextEdit", "CTextEdit::kDoubleClickStyle"}};
        const auto it = styles.find(cls);
        return it == styles.end() ? "" : it->second;  // left empty: 0
    }
    static const std::map<std::string, std::string> values = {
        {"pos_x", "10"},         {"pos_y", "20"},           {"size_width", "40"},
        {"size_height", "30"},   {"draw_style", "CKnob::kCoronaDrawing | CKnob::kCoronaFromCenter"},
        {"num_subpixmaps", "31"}, {"height_of_one_image", "30"}, {"min_pos", "22"},
        {"max_pos", "52"},       {"title", "Bypass"},       {"text", "Gain"},
        {"num_digits", "3"},     {"digit_width", "12"},     {"num_led", "12"},
        {"display_x", "0"},      {"display_y", "0"},        {"display_width", "300"},
        {"display_height", "200"}};
    const auto it = values.find(property);
    return it == values.end() ? "" : it->second;
}

// Image files as a user picks them: most their own, one linked to the
// background, one file shared by two controls, a few optional ones left out.
std::string UserImage(const ControlRecord& r, const std::string& image) {
    if (r.class_name == "CKnob" && image == "background") return "hBack";
    if (image == "handle" && (r.class_name == "CKnob" || r.class_name == "CXYPad")) return "/gfx/handle.png";
    if (image == "icon" || image == "bitmap" || image == "bg_when_click") return "";
    return "/home/user/gfx/" + r.class_name + "_" + image + ".png";
}

TEST(ShippedControls, GeneratedEditorCompilesAgainstTheSdkStandIn) {
    const ControlCatalogue catalogue = ShippedCatalogue();
    test::Design design;
    int index = 0;
    for (const auto& entry : catalogue) {
        auto control = ControlRecord::CopyOf(*entry);
        ++index;
        for (const PropertyEntry& p : entry->properties)
            if (const std::string v = UserValue(*control, p.name, index); !v.empty()) control->SetProperty(p.name, v);
        for (const ImageSlot& s : entry->images) {
            const std::string path = UserImage(*control, s.name);
            control->SetImagePath(s.name, path);
            if (path == "hBack") control->SetImageBitmapName(s.name, "hBack");
        }
        design.placed_controls.Append(std::move(control));
    }

    std::filesystem::create_directories(kGeneratedDir);
    RecordingReporter reporter;
    const std::string output = kGeneratedDir + "/MyEditor";
    GenerateCode(design.placed_controls, design.bitmap_names, output, "MyEditor", reporter, kShipped);
    EXPECT_TRUE(reporter.failures.empty());
    EXPECT_EQ(design.bitmap_names.size(), 23u) << "one file shared, one image linked to the background";

    // A controller's createView: the class must be complete and not abstract.
    const std::string use = kGeneratedDir + "/UseEditor.cpp";
    {
        std::ofstream out(use);
        out << "#include \"MyEditor.h\"\n\n"
               "Steinberg::IPlugView* createEditor(Steinberg::Vst::EditController* controller)\n"
               "{\n    return new MyEditor(controller);\n}\n";
    }
    for (const std::string& file : {output + ".cpp", use}) {
        SCOPED_TRACE(file);
        const Command c = SyntaxCheck(file, "-Wall -Wextra -DNDEBUG");
        EXPECT_EQ(c.status, 0) << c.output;
        EXPECT_EQ(c.output, "") << "no warnings in the generated lines";
    }
}

TEST(ShippedControls, EditorOfAnEmptyDesignCompiles) {
    std::filesystem::create_directories(kGeneratedDir);
    test::Design design;
    RecordingReporter reporter;
    const std::string output = kGeneratedDir + "/EmptyEditor";
    GenerateCode(design.placed_controls, design.bitmap_names, output, "EmptyEditor", reporter, kShipped);
    const Command c = SyntaxCheck(output + ".cpp", "-Wall -Wextra -DNDEBUG");
    EXPECT_EQ(c.status, 0) << c.output;
    EXPECT_EQ(c.output, "");
}

// The stand-in rejects what the SDK rejects; otherwise the compile check above
// would prove nothing.
TEST(ShippedControls, StandInRejectsWhatTheSdkRejects) {
    struct Case {
        const char* code;
        bool compiles;
    } cases[] = {
        {"new CBitmap(CResourceDescription(kBgId)); new CBitmap(\"bg.png\");", true},
        {"CResourceDescription d; d = 128; new CBitmap(d);", true},
        {"new CRockerSwitch(r, l, 1, bmp, CPoint(0, 0)); new CAutoAnimation(r, l, 1, bmp, CPoint(0, 0));", true},
        {"frame->open(parent); frame->addView(knob);", true},
        {"new CBitmap(kBgId);", false},
        {"new CBitmap(128);", false},
        {"new CBitmap(0);", false},
        {"CResourceDescription d = 128;", false},
        {"new CAnimKnob(r, l, 1, bmp, CPoint(0, 0));", false},
        {"new CKickButton(r, l, 1, bmp, CPoint(0, 0));", false},
        {"new CXYPad(r, l, 1);", false},
        {"new CVuMeter(r, l, 1, bmp, bmp, 4);", false},
        {"new CParamDisplay(r, l, 1);", false},
        {"new CTextLabel(r, l, 1, \"x\");", false},
        {"new CTextButton(r, l, 1, \"x\", 1);", false},
        {"xy->setMin(0.f);", false},
        {"delete knob;", false},
        {"CKnob k(r, l, 1, bmp, bmp);", false},
        {"new CFrame(r, parent, editor);", false},
        {"bmp->setTransparentColor(CColor());", false},
    };
    TempDir dir;
    const std::string prelude =
        "#include \"public.sdk/source/vst/vstguieditor.h\"\nusing namespace VSTGUI;\nenum Ids { kBgId = 128 };\n"
        "void Check(CRect r, IControlListener* l, CBitmap* bmp, CFrame* frame, void* parent,\n"
        "           VSTGUIEditorInterface* editor, CKnob* knob, CXYPad* xy)\n{\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string file = dir.Write("check.cpp", prelude + c.code + "\n}\n");
        const Command result = SyntaxCheck(file, "-w -DNDEBUG");
        EXPECT_EQ(result.status == 0, c.compiles) << result.output;
    }

    struct EditorCase {
        const char* what;
        const char* members;
        const char* define;
        bool compiles;
    } editors[] = {
        {"open and close", "bool PLUGIN_API open(void*, const PlatformType&) override; void PLUGIN_API close() override;",
         "-DNDEBUG", true},
        {"without a build define", "bool PLUGIN_API open(void*, const PlatformType&) override; void PLUGIN_API close() override;",
         "", false},
        {"the old open", "bool PLUGIN_API open(void*) override; void PLUGIN_API close() override;", "-DNDEBUG", false},
        {"no close", "bool PLUGIN_API open(void*, const PlatformType&) override;", "-DNDEBUG", false},
    };
    for (const EditorCase& e : editors) {
        SCOPED_TRACE(e.what);
        const std::string file = dir.Write(
            "editor.cpp", std::string("#include \"public.sdk/source/vst/vstguieditor.h\"\nusing namespace VSTGUI;\n"
                                      "struct E : Steinberg::Vst::VSTGUIEditor {\n    E() : VSTGUIEditor(nullptr) {}\n    ") +
                              e.members + "\n};\nSteinberg::IPlugView* make() { return new E; }\n");
        const Command result = SyntaxCheck(file, std::string("-w ") + e.define);
        EXPECT_EQ(result.status == 0, e.compiles) << result.output;
    }
}

}  // namespace
}  // namespace kw
