// Each design of SdkDesigns.cpp generated with the shipped DefaultControls.xml
// and compiled against the real VST3 SDK and VSTGUI headers, as C++17 (the
// SDK's minimum) and C++20. Without an SDK every test exits 77 (skipped).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "CodegenTestSupport.h"
#include "SdkDesigns.h"
#include "model/Catalogue.h"

namespace kw {
namespace {

using test::kShipped;
using test::ShippedCatalogue;
const std::string kSdk = KW_VST3_SDK_DIR;
const std::string kGeneratedDir = KW_GENERATED_DIR;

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

std::string Quoted(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The SDK's folders are system include folders, so that its own headers
// may warn as they like: what is printed comes from the generated files,
// which are found beside the file compiled, never through -isystem.
Command SyntaxCheck(const std::string& file, const std::string& standard) {
    return Run(std::string(KW_CXX) + " -std=" + standard + " -fsyntax-only -Wall -Wextra -DNDEBUG -isystem " +
               Quoted(kSdk) + " -isystem " + Quoted(kSdk + "/vstgui4") + " " + Quoted(file));
}


struct Case {
    std::size_t design;
    const char* standard;
};

class GeneratedEditor : public testing::TestWithParam<Case> {};

TEST_P(GeneratedEditor, CompilesWithoutWarnings) {
    const test::SdkDesign& design = test::SdkDesigns()[GetParam().design];
    const std::string standard = GetParam().standard;
    const ControlCatalogue shipped = ShippedCatalogue();
    test::Design placed;
    design.add_controls(placed, shipped);

    // Kept in the build tree for inspection; one folder per case, as the
    // cases run side by side.
    const std::filesystem::path dir = std::filesystem::path(kGeneratedDir) / (design.name + "-" + standard);
    std::filesystem::create_directories(dir);
    RecordingReporter reporter;
    const std::string output = (dir / design.editor).string();
    GenerateCode(placed.placed_controls, placed.bitmap_names, output, design.editor, reporter, kShipped);
    EXPECT_TRUE(reporter.failures.empty()) << testing::PrintToString(reporter.failures);

    // A controller's createView, as the header's comment shows it: the
    // class must be complete and not abstract. The header leaves the global
    // namespace to the plug-in: a class of the editor's name beside it compiles.
    const std::string use = (dir / "UseEditor.cpp").string();
    {
        std::ofstream out(use);
        out << "#include \"" << design.editor << ".h\"\n\n"
            << "struct " << design.editor << " {};\n\n"
            << "Steinberg::IPlugView* createEditor(Steinberg::Vst::EditController* controller)\n"
            << "{\n    return new " << design.editor << "Gui::" << design.editor << "(controller);\n}\n";
    }
    for (const std::string& file : {output + ".cpp", use}) {
        SCOPED_TRACE(file);
        // No warning either: with the SDK's folders quiet, any output is about generated lines.
        const Command c = SyntaxCheck(file, standard);
        EXPECT_TRUE(c.status == 0 && c.output.empty()) << "exit status " << c.status << ", compiler output:\n"
                                                         << c.output;
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (std::size_t i = 0; i < test::SdkDesigns().size(); ++i)
        for (const char* standard : {"c++17", "c++20"}) cases.push_back({i, standard});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sdk, GeneratedEditor, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string standard = info.param.standard;
                             standard.replace(1, 2, "xx");  // c++17 -> cxx17
                             return test::SdkDesigns()[info.param.design].name + "_" + standard;
                         });

// The check above is only as good as its eye for warnings: one in a
// generated header must be seen although the SDK's folders are quiet.
TEST(SdkCompileCheck, SeesAWarningInAGeneratedHeader) {
    test::TempDir dir;
    dir.Write("Warns.h", "#include \"public.sdk/source/vst/vstguieditor.h\"\n"
                         "inline int Warns(int unused) { int x = 0; return 1; }\n");
    const std::string file = dir.Write("Warns.cpp", "#include \"Warns.h\"\n");
    const Command c = SyntaxCheck(file, "c++17");
    EXPECT_EQ(c.status, 0) << c.output;
    EXPECT_NE(c.output.find("Warns.h:2"), std::string::npos) << c.output;
    EXPECT_NE(c.output.find("-Wunused-parameter"), std::string::npos) << c.output;
    EXPECT_NE(c.output.find("-Wunused-variable"), std::string::npos) << c.output;
}

}  // namespace
}  // namespace kw

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string reason = KW_VST3_SDK_MISSING_REASON;
    if (!reason.empty() && !GTEST_FLAG_GET(list_tests)) {
        std::printf("skipped: %s\n", reason.c_str());
        return 77;
    }
    return RUN_ALL_TESTS();
}
