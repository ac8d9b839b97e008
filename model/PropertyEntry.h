#pragma once
#include <string>

namespace kw {

// One property of a control: its value as text (empty in a catalogue entry)
// and its name as the catalogue gives it (at most 127 bytes).
struct PropertyEntry {
    std::string value;
    std::string name;
};

}  // namespace kw
