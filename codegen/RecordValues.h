#pragma once
// How the generator finds a control's entries by name.
#include <string>
#include <string_view>

#include "model/ControlRecord.h"

namespace kw {

// Exact byte comparison. Names of one control mostly differ in length, first
// or last byte, so those are looked at before the full compare.
inline bool SameName(const std::string& a, std::string_view b) {
    return a.size() == b.size() &&
           (a.empty() || (a.front() == b.front() && a.back() == b.back() &&
                          std::char_traits<char>::compare(a.data(), b.data(), a.size()) == 0));
}

}  // namespace kw
