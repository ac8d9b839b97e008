#pragma once
// The values GetProperty and GetImageBitmapName give, as references: the
// generator reads them for every control and every reference, so it does not
// copy them.
#include <string>
#include <string_view>

#include "model/ControlRecord.h"

namespace kw {

// Exact byte comparison. Names of one control mostly differ in length, first
// or last byte, so those are looked at before the full compare: the lookups
// run for every reference of every control.
inline bool SameName(const std::string& a, std::string_view b) {
    return a.size() == b.size() &&
           (a.empty() || (a.front() == b.front() && a.back() == b.back() &&
                          std::char_traits<char>::compare(a.data(), b.data(), a.size()) == 0));
}

inline const std::string& PropertyValueOf(const ControlRecord& control, std::string_view name) {
    static const std::string kNone;
    for (const PropertyEntry& p : control.properties)
        if (SameName(p.name, name)) return p.value;
    return kNone;
}

inline const std::string& BitmapNameOf(const ControlRecord& control, std::string_view image_name) {
    static const std::string kNone;
    for (const ImageSlot& s : control.images)
        if (SameName(s.name, image_name)) return s.bitmap_name;
    return kNone;
}

}  // namespace kw
