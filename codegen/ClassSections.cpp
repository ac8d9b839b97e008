#include "codegen/ClassSections.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "codegen/RecordValues.h"
#include "codegen/TemplateNode.h"
#include "codegen/Templates.h"

namespace kw {

namespace {

// A section read once per reference and then replayed for every control of
// its class: fixed text, or the name of a property and image to look up.
struct Piece {
    bool is_reference;
    std::string_view text;
};
using CompiledSection = std::vector<Piece>;

CompiledSection Compile(const TiXmlNode& section) {
    CompiledSection pieces;
    for (const TiXmlNode* n = section.FirstChild(); n; n = n->NextSibling()) {
        const TemplateNodeKind kind = KindOf(*n);
        if (kind == TemplateNodeKind::kOther) continue;
        if (const std::string_view spacing = SpacingText(n->ValueStr()); !spacing.empty())
            pieces.push_back({false, spacing});
        else if (kind == TemplateNodeKind::kElement)
            pieces.push_back({true, n->ValueStr()});
        else
            pieces.push_back({false, n->ValueStr()});
    }
    return pieces;
}

}  // namespace

void EmitClassSections(std::string& out, const TiXmlDocument& doc,
                       const ControlList& placed_controls, std::string_view section_name) {
    // Keyed by class name; null when the class has no such section.
    std::unordered_map<std::string_view, std::unique_ptr<CompiledSection>> sections;
    const std::string* last_class = nullptr;
    const CompiledSection* section = nullptr;
    for (const auto& control : placed_controls) {
        // Designs place runs of one class; the table is asked only on a change.
        if (!last_class || *last_class != control->class_name) {
            auto [it, added] = sections.try_emplace(control->class_name);
            if (added) {
                if (const TiXmlNode* s = ClassSection(doc, control->class_name, section_name))
                    it->second = std::make_unique<CompiledSection>(Compile(*s));
            }
            last_class = &control->class_name;
            section = it->second.get();
        }
        if (!section) continue;
        for (const Piece& piece : *section) {
            if (piece.is_reference) {
                out += PropertyValueOf(*control, piece.text);
                out += BitmapNameOf(*control, piece.text);
            } else {
                out += piece.text;
            }
        }
    }
}

}  // namespace kw
