#pragma once
// Numbers inside property values are text. These helpers read the leading
// decimal integer of a text the way the whole program does, and write
// integers back as plain decimal.
#include <cstdint>
#include <string>
#include <string_view>

namespace kw {

// Leading white space, an optional sign, then digits up to the first other
// character. No digits gives 0; values beyond 32 bits saturate at the limit.
int32_t ParseLeadingInt(std::string_view text);

// "%d": decimal with a leading minus sign for negative numbers.
std::string FormatInt(int32_t value);

// Integer division truncated toward zero that never overflows: a divisor of
// 0 leaves the dividend undivided, and INT32_MIN / -1 saturates to INT32_MAX.
int32_t DivideOrKeep(int32_t dividend, int32_t divisor);

}  // namespace kw
