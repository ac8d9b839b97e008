#include "codegen/ClassSections.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "codegen/Templates.h"

namespace kw {

namespace {

// A section read once per reference and then replayed for every control of
// its class: fixed text, or the name of a property and image to look up.
// Neighbouring fixed texts are joined, so that each control costs one append
// per run of fixed text rather than one per template node.
struct Piece {
    bool is_reference;
    std::string text;
};
using CompiledSection = std::vector<Piece>;

void AddText(CompiledSection& pieces, std::string_view text) {
    if (!pieces.empty() && !pieces.back().is_reference) pieces.back().text += text;
    else pieces.push_back({false, std::string(text)});
}

CompiledSection Compile(const TiXmlNode& section) {
    CompiledSection pieces;
    for (const TiXmlNode* n = section.FirstChild(); n; n = n->NextSibling()) {
        const TemplateNodeKind kind = KindOf(*n);
        if (kind == TemplateNodeKind::kOther) continue;
        if (const std::string_view spacing = SpacingText(n->ValueStr()); !spacing.empty())
            AddText(pieces, spacing);
        else if (kind == TemplateNodeKind::kElement)
            pieces.push_back({true, n->ValueStr()});
        else
            AddText(pieces, n->ValueStr());
    }
    return pieces;
}

void Emit(OutputFile& out, const CompiledSection& pieces, const ControlRecord& control) {
    for (const Piece& piece : pieces) {
        if (!piece.is_reference) {
            out += piece.text;
            continue;
        }
        if (const PropertyEntry* p = control.FindProperty(piece.text)) out += p->value;
        if (const ImageSlot* s = control.FindImage(piece.text)) out += s->bitmap_name;
    }
}

}  // namespace

void EmitClassSections(OutputFile& out, const TiXmlDocument& doc, const ControlList& placed_controls,
                       std::string_view section_name) {
    // By class name; none when the class has no such section. The keys point
    // into the records, which nothing changes meanwhile.
    std::unordered_map<std::string_view, std::optional<CompiledSection>> sections;
    for (const auto& control : placed_controls) {
        auto [it, added] = sections.try_emplace(control->class_name);
        if (added) {
            if (const TiXmlNode* s = ClassSection(doc, control->class_name, section_name)) it->second = Compile(*s);
        }
        if (it->second) Emit(out, *it->second, *control);
    }
}

}  // namespace kw
