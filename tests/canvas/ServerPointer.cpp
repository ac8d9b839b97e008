/*
 * Queues fake input events on the X connection GDK already uses and flushes each at once, since
 * Xlib would otherwise hold it in its buffer.
 */
#include "ServerPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace kw::test {

namespace {
Display* Server() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }
}  // namespace

void MoveServerPointer(int x, int y) {
    XTestFakeMotionEvent(Server(), -1, x, y, CurrentTime);
    XFlush(Server());
}

void SetServerButton(bool down) {
    XTestFakeButtonEvent(Server(), 1, down ? True : False, CurrentTime);
    XFlush(Server());
}

}  // namespace kw::test
