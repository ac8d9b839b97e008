#pragma once
// The pointer moved and its first button pressed at the X server through
// XTest, so that GTK receives them as it receives a hand on the mouse. Kept
// apart because Xlib's macros clash with GoogleTest's names.
namespace kw::test {

// Screen coordinates.
void MoveServerPointer(int x, int y);
void SetServerButton(bool down);

}  // namespace kw::test
