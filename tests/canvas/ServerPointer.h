#pragma once
// The pointer moved and its first button pressed, and keys typed, at the X
// server through XTest, so that GTK receives them as it receives a hand on
// the mouse and the keyboard. Kept apart because Xlib's macros clash with
// GoogleTest's names.
namespace kw::test {

// Screen coordinates.
void MoveServerPointer(int x, int y);
void SetServerButton(bool down);
// One press and release of the key of that name ("Right", "Down"...), with
// Shift held through it when shift is set.
void TypeServerKey(const char* key_name, bool shift = false);

}  // namespace kw::test
