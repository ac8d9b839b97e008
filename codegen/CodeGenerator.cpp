#include "codegen/CodeGenerator.h"

#include <initializer_list>
#include <string_view>

#include "codegen/BitmapNames.h"
#include "codegen/ClassSections.h"
#include "codegen/ControlNames.h"
#include "codegen/ImageFileTable.h"
#include "codegen/OutputFile.h"
#include "codegen/Templates.h"

namespace kw {

namespace {

struct Design {
    const ControlList& placed_controls;
    const std::vector<std::string>& bitmap_names;
    const std::string& editor_name;
    const std::string& background_path;
    const TiXmlDocument& doc;
};

// The keywords of one kind of file template; true when value was one of them.
using KeywordWriter = bool (*)(OutputFile& out, const std::string& value, const Design& d);

void Append(OutputFile& out, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) out += piece;
}

bool WriteHeaderKeyword(OutputFile& out, const std::string& value, const Design& d) {
    if (value == "controls_go_here") {
        for (const auto& control : d.placed_controls)
            Append(out, {"    ", control->class_name, " *", control->GetProperty("name"), ";\n"});
        out += "\n";
    } else if (value == "bitmaps_go_here") {
        for (const std::string& b : d.bitmap_names) Append(out, {"    CBitmap *", b, ";\n"});
    } else {
        return false;
    }
    return true;
}

// Each closing line feed is written once after its loop, also after none.
bool WriteSourceKeyword(OutputFile& out, const std::string& value, const Design& d) {
    if (value == "image_tags_go_here") {
        for (const std::string& b : d.bitmap_names) Append(out, {"    ", ImageTag(b), ",\n"});
    } else if (value == "image_files_go_here") {
        WriteImageFileTable(out, d.placed_controls, d.background_path);
    } else if (value == "controls_go_here_equal_0") {
        for (const auto& control : d.placed_controls) Append(out, {"    ", control->GetProperty("name"), " = 0;\n"});
        out += "\n";
    } else if (value == "images_go_here_equal_0") {
        for (const std::string& b : d.bitmap_names) Append(out, {"    ", b, " = 0;\n"});
        out += "\n";
    } else if (value == "bitmaps_constructors_go_here") {
        for (const std::string& b : d.bitmap_names)
            Append(out, {"    ", b, " = new CBitmap(", ImageTag(b), ");\n"});
        out += "\n";
    } else if (value == "bitmaps_destructors_go_here") {
        for (const std::string& b : d.bitmap_names) Append(out, {"    if(", b, ")\n        ", b, "->forget();\n"});
        out += "\n";
    } else {
        return false;
    }
    return true;
}

// The value of a node decides before its kind: a text run that is exactly a
// keyword acts as that keyword.
void WriteTemplate(OutputFile& out, const TiXmlNode& file_template, const Design& d,
                   KeywordWriter keywords) {
    for (const TiXmlNode* n = file_template.FirstChild(); n; n = n->NextSibling()) {
        const TemplateNodeKind kind = KindOf(*n);
        if (kind == TemplateNodeKind::kOther) continue;
        const std::string& value = n->ValueStr();
        if (value == "name") out += d.editor_name;
        else if (keywords(out, value, d)) continue;
        else if (const std::string_view spacing = SpacingText(value); !spacing.empty()) out += spacing;
        else if (kind == TemplateNodeKind::kElement) EmitClassSections(out, d.doc, d.placed_controls, value);
        else out += value;
    }
}

}  // namespace

bool GenerateCode(ControlList& placed_controls, std::vector<std::string>& bitmap_names,
                  const std::string& output_path, const std::string& editor_name,
                  Reporter& reporter, const std::string& config_path,
                  const std::string& background_path) {
    // The design is updated even when the configuration cannot be read.
    AssignBitmapNames(placed_controls, bitmap_names);
    NameUnnamedControls(placed_controls, bitmap_names);
    for (auto& control : placed_controls) control->FillEmptyValues();

    // Without the templates there is nothing worth writing, and emptying the
    // user's files would destroy the editor they already have.
    ConfigDocument config;
    if (!config.LoadFile(config_path)) {
        reporter.Report(ConfigErrorMessage(config.ErrorDescription()), kCodegenCaption);
        return false;
    }
    const Design design{placed_controls, bitmap_names, editor_name, background_path, config.Document()};

    // What a Generate killed half way left beside these files goes first.
    RemoveLeftoverTemporaries(output_path + ".h");
    RemoveLeftoverTemporaries(output_path + ".cpp");
    OutputFile header(output_path + ".h");
    if (const TiXmlNode* t = HeaderTemplate(config.Document()))
        WriteTemplate(header, *t, design, WriteHeaderKeyword);
    OutputFile source(output_path + ".cpp");
    if (const TiXmlNode* t = SourceTemplate(config.Document()))
        WriteTemplate(source, *t, design, WriteSourceKeyword);

    // Both files or neither: a header that no longer matches its source is
    // worse than two old files.
    const std::optional<OutputFailure> failure = ReplaceAll({&header, &source});
    if (failure) reporter.Report(OutputFailureMessage(*failure), kCodegenCaption);
    return !failure;
}

std::string OutputFailureMessage(const OutputFailure& failure) {
    const std::string outcome = failure.left_replaced.empty()
                                    ? "Neither file was changed."
                                    : "'" + failure.left_replaced + "' was replaced all the same.";
    return "Could not write '" + failure.path + "': " + failure.reason + ". " + outcome + "\n";
}

}  // namespace kw
