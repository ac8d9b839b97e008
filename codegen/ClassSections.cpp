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

// Where each reference of a section finds its property value and bitmap name
// in a control: the first entry of that name, or none (-1). Controls of one
// class almost always list the same names in the same order, so the places
// found for one control serve the next as long as its names are the same.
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

template <typename Entries>
bool SameNames(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name) return false;
    return true;
}

class SectionWriter {
public:
    explicit SectionWriter(CompiledSection pieces) : pieces_(std::move(pieces)) {}

    void Emit(OutputFile& out, const ControlRecord& control) {
        if (!layout_ || !SameNames(layout_->properties, control.properties) ||
            !SameNames(layout_->images, control.images))
            FindPlaces(control);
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
    void FindPlaces(const ControlRecord& control) {
        places_.clear();
        for (const Piece& piece : pieces_)
            if (piece.is_reference)
                places_.push_back({FirstNamed(control.properties, piece.text),
                                   FirstNamed(control.images, piece.text)});
        layout_ = &control;
    }

    CompiledSection pieces_;
    std::vector<Place> places_;
    const ControlRecord* layout_ = nullptr;  // nothing changes the design meanwhile
};

}  // namespace

void EmitClassSections(OutputFile& out, const TiXmlDocument& doc,
                       const ControlList& placed_controls, std::string_view section_name) {
    // Keyed by class name; null when the class has no such section.
    std::unordered_map<std::string_view, std::unique_ptr<SectionWriter>> sections;
    const std::string* last_class = nullptr;
    SectionWriter* section = nullptr;
    for (const auto& control : placed_controls) {
        // Designs place runs of one class; the table is asked only on a change.
        if (!last_class || *last_class != control->class_name) {
            auto [it, added] = sections.try_emplace(control->class_name);
            if (added) {
                if (const TiXmlNode* s = ClassSection(doc, control->class_name, section_name))
                    it->second = std::make_unique<SectionWriter>(Compile(*s));
            }
            last_class = &control->class_name;
            section = it->second.get();
        }
        if (section) section->Emit(out, *control);
    }
}

}  // namespace kw
