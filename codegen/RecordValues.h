#pragma once
// The values GetProperty and GetImageBitmapName give, as references: the
// generator reads them for every control and every reference, so it does not
// copy them.
#include <string>
#include <string_view>

#include "model/ControlRecord.h"

namespace kw {

inline const std::string& PropertyValueOf(const ControlRecord& control, std::string_view name) {
    static const std::string kNone;
    for (const PropertyEntry& p : control.properties)
        if (p.name == name) return p.value;
    return kNone;
}

inline const std::string& BitmapNameOf(const ControlRecord& control, std::string_view image_name) {
    static const std::string kNone;
    for (const ImageSlot& s : control.images)
        if (s.name == image_name) return s.bitmap_name;
    return kNone;
}

}  // namespace kw
