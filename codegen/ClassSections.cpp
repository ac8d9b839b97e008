#include "codegen/ClassSections.h"

#include <memory>
#include <vector>

#include "codegen/RecordValues.h"
#include "codegen/TemplateNode.h"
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

// Where each reference of a section finds its property value and bitmap name
// in a control: the first entry of that name, or none (-1). Controls of one
// layout find them at the same places, so they are looked for only when the
// layout changes.
struct Place {
    int property = -1;
    int image = -1;
};

template <typename Entries>
int FirstNamed(const Entries& entries, std::string_view name) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (SameName(entries[i].name, name)) return static_cast<int>(i);
    return -1;
}

class SectionWriter {
public:
    explicit SectionWriter(CompiledSection pieces) : pieces_(std::move(pieces)) {}

    void Emit(OutputFile& out, const ControlRecord& control, std::size_t layout) {
        if (!has_layout_ || layout != layout_) FindPlaces(control, layout);
        std::size_t next = 0;
        for (const Piece& piece : pieces_) {
            if (!piece.is_reference) {
                out += piece.text;
                continue;
            }
            const Place& place = places_[next++];
            if (place.property >= 0) out += control.properties[static_cast<std::size_t>(place.property)].value;
            if (place.image >= 0) out += control.images[static_cast<std::size_t>(place.image)].bitmap_name;
        }
    }

private:
    void FindPlaces(const ControlRecord& control, std::size_t layout) {
        places_.clear();
        for (const Piece& piece : pieces_)
            if (piece.is_reference)
                places_.push_back({FirstNamed(control.properties, piece.text),
                                   FirstNamed(control.images, piece.text)});
        has_layout_ = true;
        layout_ = layout;
    }

    CompiledSection pieces_;
    std::vector<Place> places_;
    bool has_layout_ = false;
    std::size_t layout_ = 0;
};

}  // namespace

void EmitClassSections(OutputFile& out, const TiXmlDocument& doc, const ControlList& placed_controls,
                       const DesignShapes& shapes, std::string_view section_name) {
    // By class number; null when the class has no such section.
    std::vector<std::unique_ptr<SectionWriter>> sections(shapes.classes);
    std::vector<bool> looked_up(shapes.classes, false);
    for (std::size_t i = 0; i < placed_controls.Count(); ++i) {
        const ControlRecord& control = placed_controls[i];
        const std::size_t c = shapes.class_of[i];
        if (!looked_up[c]) {
            looked_up[c] = true;
            if (const TiXmlNode* s = ClassSection(doc, control.class_name, section_name))
                sections[c] = std::make_unique<SectionWriter>(Compile(*s));
        }
        if (sections[c]) sections[c]->Emit(out, control, shapes.layout_of[i]);
    }
}

}  // namespace kw
