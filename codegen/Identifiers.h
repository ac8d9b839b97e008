#pragma once
// What the C++ compiler accepts as a name, for the names Knobwright makes
// and for the ones the user types.
#include <string>
#include <string_view>

namespace kw {

// ASCII letters, digits and underscores, not starting with a digit. Letters
// outside ASCII are refused too: not every compiler takes them.
bool IsIdentifier(std::string_view name);

// The C++20 keywords and the alternative operator spellings (and, or, ...).
bool IsKeyword(std::string_view name);

// Names the implementation keeps for itself: a double underscore anywhere,
// or an underscore and a capital letter at the start.
bool IsReserved(std::string_view name);

// Every character that cannot stand in an identifier becomes one
// underscore (a UTF-8 sequence counts as one character), and runs of
// underscores shrink to one, so the result never holds a double underscore.
// It may be empty or start with a digit: callers put a prefix in front.
std::string IdentifierCharacters(std::string_view text);

}  // namespace kw
