#include "codegen/DesignShapes.h"

#include <string_view>
#include <unordered_map>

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
};

}  // namespace

DesignShapes ShapesOf(const ControlList& placed_controls) {
    DesignShapes shapes;
    shapes.class_of.reserve(placed_controls.Count());
    shapes.layout_of.reserve(placed_controls.Count());
    // The keys point into the records, which nothing changes meanwhile.
    std::unordered_map<std::string_view, ClassState> classes;
    std::size_t layouts = 0;
    ClassState* last = nullptr;
    for (const auto& control : placed_controls) {
        // Designs often place runs of one class; the table is asked only on a change.
        if (!last || last->layout_control->class_name != control->class_name) {
            auto [it, added] = classes.try_emplace(control->class_name,
                                                   ClassState{shapes.classes, control.get(), layouts});
            if (added) {
                ++shapes.classes;
                ++layouts;
            }
            last = &it->second;
        }
        if (last->layout_control != control.get() && !SameLayout(*last->layout_control, *control)) {
            last->layout_control = control.get();
            last->layout = layouts++;
        }
        shapes.class_of.push_back(last->number);
        shapes.layout_of.push_back(last->layout);
    }
    return shapes;
}

}  // namespace kw
