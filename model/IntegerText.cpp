/*
 * Converts between text and 32-bit integers and divides them, clamping results that do not fit.
 */
#include "model/IntegerText.h"

#include <cctype>
#include <limits>

namespace kw {

int32_t ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // At most one sign is taken: "+-5" stops at the second one and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range, so
    // arbitrarily long digit runs cannot overflow.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The most this can reach is 2147483648 * 10 + 9, well within 64 bits; later digits are
        // passed over without being added.
        if (magnitude <= limit) magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative) {
        // "-2147483648" has a magnitude equal to limit, so the exact minimum takes this branch
        // too.
        return magnitude >= limit ? std::numeric_limits<int32_t>::min()
                                  : static_cast<int32_t>(-magnitude);
    }
    return magnitude >= limit ? std::numeric_limits<int32_t>::max()
                              : static_cast<int32_t>(magnitude);
}

std::string FormatInt(int32_t value) { return std::to_string(value); }

int32_t DivideOrKeep(int32_t dividend, int32_t divisor) {
    if (divisor == 0) return dividend;
    // The quotient, 2147483648, would not fit in 32 bits.
    if (divisor == -1 && dividend == std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::max();
    return dividend / divisor;
}

}  // namespace kw
