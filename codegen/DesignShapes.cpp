#include "codegen/DesignShapes.h"

#include <string_view>
#include <unordered_map>

#include "codegen/RecordValues.h"

namespace kw {

namespace {

template <typename Entries>
bool SameNames(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name) return false;
    return true;
}

bool SameLayout(const ControlRecord& a, const ControlRecord& b) {
    return SameNames(a.properties, b.properties) && SameNames(a.images, b.images);
}

// The latest layout seen of one class, which the next control of that class
// most likely shares.
struct ClassState {
    std::size_t number;
    const ControlRecord* layout_control;
    std::size_t layout;
    // Where controls of that layout keep their "name" value; npos for nowhere.
    std::size_t name_entry;
};

std::size_t NameEntry(const ControlRecord& control) {
    for (std::size_t i = 0; i < control.properties.size(); ++i)
        if (SameName(control.properties[i].name, "name")) return i;
    return std::string_view::npos;
}

}  // namespace

DesignShapes ShapesOf(const ControlList& placed_controls) {
    DesignShapes shapes;
    shapes.class_of.reserve(placed_controls.Count());
    shapes.layout_of.reserve(placed_controls.Count());
    shapes.name_of.reserve(placed_controls.Count());
    // The keys point into the records, which nothing changes meanwhile.
    std::unordered_map<std::string_view, ClassState> classes;
    std::size_t layouts = 0;
    ClassState* last = nullptr;
    for (const auto& control : placed_controls) {
        // Designs often place runs of one class; the table is asked only on a change.
        if (!last || last->layout_control->class_name != control->class_name) {
            auto [it, added] = classes.try_emplace(
                control->class_name, ClassState{shapes.classes, control.get(), layouts, NameEntry(*control)});
            if (added) {
                ++shapes.classes;
                shapes.class_names.push_back(control->class_name);
                ++layouts;
            }
            last = &it->second;
        }
        if (last->layout_control != control.get() && !SameLayout(*last->layout_control, *control)) {
            last->layout_control = control.get();
            last->layout = layouts++;
            last->name_entry = NameEntry(*control);
        }
        shapes.class_of.push_back(last->number);
        shapes.layout_of.push_back(last->layout);
        const std::size_t name = last->name_entry;
        shapes.name_of.push_back(name == std::string_view::npos ? std::string_view("")
                                                                : std::string_view(control->properties[name].value));
    }
    return shapes;
}

}  // namespace kw
