/*
 * Copies a design's texts and numbers into plain values and compares them with live records. The
 * copy shares nothing with the records, so later edits do not reach it. Matches tests the
 * whole-design values first, then passes the controls to Same in pairs by index, so a changed
 * order of controls counts as a difference.
 */
#include "model/DesignSnapshot.h"

namespace kw {

DesignSnapshot::DesignSnapshot(const ControlList& controls, std::uint64_t background, DesignPlaces places)
    : background_(background), places_(std::move(places)) {
    controls_.reserve(controls.Count());
    for (const auto& record : controls) {
        Control& c = controls_.emplace_back();
        c.class_name = record->class_name;
        c.property_names.reserve(record->properties.size());
        c.values.reserve(record->properties.size());
        for (const PropertyEntry& p : record->properties) {
            // Names and values are pushed together, so one index means the same property in both
            // vectors; Same relies on that.
            c.property_names.push_back(p.name);
            c.values.push_back(p.value);
        }
        // The decoded pictures follow from the paths, and the sizes they
        // gave are compared below.
        for (const ImageSlot& slot : record->images) c.images.push_back({slot.name, slot.file_path, slot.bitmap_name});
        c.pos_x = record->pos_x;
        c.pos_y = record->pos_y;
        c.width = record->size_width;
        c.height = record->size_height;
        c.frames = record->NumStacked;
    }
}

// The defaulted operator== picks up a new Control member by itself, but this comparison does not:
// such a member must be added here and filled in the constructor. Equal list sizes are established
// first, because the loops index both sides with one counter.
bool DesignSnapshot::Same(const Control& c, const ControlRecord& record) {
    if (c.class_name != record.class_name || c.pos_x != record.pos_x || c.pos_y != record.pos_y ||
        c.width != record.size_width || c.height != record.size_height || c.frames != record.NumStacked ||
        c.values.size() != record.properties.size() || c.images.size() != record.images.size())
        return false;
    for (std::size_t i = 0; i < c.values.size(); ++i)
        if (c.values[i] != record.properties[i].value || c.property_names[i] != record.properties[i].name)
            return false;
    for (std::size_t i = 0; i < c.images.size(); ++i) {
        const ImageSlot& slot = record.images[i];
        const Image& image = c.images[i];
        if (image.file_path != slot.file_path || image.bitmap_name != slot.bitmap_name || image.name != slot.name)
            return false;
    }
    return true;
}

bool DesignSnapshot::Matches(const ControlList& controls, std::uint64_t background,
                             const DesignPlaces& places) const {
    // The count has to agree before the loop, which indexes controls up to the length of
    // controls_.
    if (background != background_ || controls.Count() != controls_.size() || !(places == places_)) return false;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (!Same(controls_[i], controls[i])) return false;
    return true;
}

}  // namespace kw
