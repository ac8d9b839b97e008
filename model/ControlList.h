#pragma once
// An ordered list that owns its records: removing or emptying destroys them.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "model/ControlRecord.h"

namespace kw {

class ControlList {
public:
    void Append(std::unique_ptr<ControlRecord> record) { records_.push_back(std::move(record)); }
    // Removes up to count records from index on; an index at or past the end
    // removes nothing.
    void Remove(std::size_t index, std::size_t count = 1);
    void Clear() { records_.clear(); }
    std::size_t Count() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    ControlRecord& operator[](std::size_t i) { return *records_[i]; }
    const ControlRecord& operator[](std::size_t i) const { return *records_[i]; }
    // Position of that very record (by identity), if the list holds it.
    std::optional<std::size_t> IndexOf(const ControlRecord* record) const;

    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::vector<std::unique_ptr<ControlRecord>> records_;
};

using ControlCatalogue = ControlList;

}  // namespace kw
