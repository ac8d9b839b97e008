/*
 * Range removal and search by address for the list of owned records.
 */
#include "model/ControlList.h"

#include <algorithm>

namespace kw {

void ControlList::Remove(std::size_t index, std::size_t count) {
    if (index >= records_.size()) return;
    // Clamped before adding, so index + n cannot wrap: of 5 records, index 3 with count 10 removes
    // 2.
    const std::size_t n = std::min(count, records_.size() - index);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index),
                   records_.begin() + static_cast<std::ptrdiff_t>(index + n));
}

std::optional<std::size_t> ControlList::IndexOf(const ControlRecord* record) const {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].get() == record) return i;
    return std::nullopt;
}

}  // namespace kw
