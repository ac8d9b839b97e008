#pragma once
// Names of classes, properties and images are held to 127 bytes, the size the
// catalogue format has always allowed; longer names are cut, never refused.
#include <cstddef>
#include <string>
#include <string_view>

namespace kw {

inline constexpr std::size_t kMaxNameLength = 127;

inline std::string CutName(std::string_view name) {
    return std::string(name.substr(0, kMaxNameLength));
}

}  // namespace kw
