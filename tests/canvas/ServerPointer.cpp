/*
 * Queues fake input on GTK's own X connection and flushes it without waiting, so events arrive
 * only once GTK's loop runs.
 */
#include "ServerPointer.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace kw::test {

namespace {
// Needs GDK's X11 backend and a display already open.
Display* Server() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }
}  // namespace

void MoveServerPointer(int x, int y) {
    // Screen -1 means the one the pointer is on; CurrentTime, zero, means no delay.
    XTestFakeMotionEvent(Server(), -1, x, y, CurrentTime);
    XFlush(Server());
}

void SetServerButton(bool down) {
    XTestFakeButtonEvent(Server(), 1, down ? True : False, CurrentTime);
    XFlush(Server());
}

void TypeServerKey(const char* key_name, bool shift) {
    Display* server = Server();
    // The keycode ignores which shift level holds the keysym, so "A" without shift types "a".
    const KeyCode key = XKeysymToKeycode(server, XStringToKeysym(key_name));
    const KeyCode shift_key = XKeysymToKeycode(server, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(server, shift_key, True, CurrentTime);
    XTestFakeKeyEvent(server, key, True, CurrentTime);
    XTestFakeKeyEvent(server, key, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(server, shift_key, False, CurrentTime);
    XFlush(server);
}

}  // namespace kw::test
