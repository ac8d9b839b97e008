/*
 * Copies the comparable state of each control by value, so later edits to the live records can't
 * alter a snapshot; the defaulted comparison then works member by member, making control, property
 * and image order count.
 */
#include "model/DesignSnapshot.h"

namespace kw {

DesignSnapshot::DesignSnapshot(const ControlList& controls, std::uint64_t background)
    : background_(background) {
    controls_.reserve(controls.Count());
    for (const auto& record : controls) {
        Control& c = controls_.emplace_back();
        c.class_name = record->class_name;
        c.property_names.reserve(record->properties.size());
        c.values.reserve(record->properties.size());
        for (const PropertyEntry& p : record->properties) {
            c.property_names.push_back(p.name);
            c.values.push_back(p.value);
        }
        // The decoded pictures follow from the paths, and the sizes they
        // gave are compared below.
        for (const ImageSlot& slot : record->images) c.images.push_back({slot.name, slot.file_path, slot.bitmap_name});
        // Geometry comes from the integer members, in addition to its text among the values; grab
        // offsets are left out, as they only matter during a drag.
        c.pos_x = record->pos_x;
        c.pos_y = record->pos_y;
        c.width = record->size_width;
        c.height = record->size_height;
        c.frames = record->NumStacked;
    }
}

}  // namespace kw
