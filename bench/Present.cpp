/*
 * Under X11, blocks until the server has worked through every request sent so far.
 */
#include "bench/Present.h"

#include <X11/Xlib.h>
#include <wx/utils.h>

namespace kw::bench {

void WaitForServer() {
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy) XSync(static_cast<Display*>(info.dpy), False);
}

}  // namespace kw::bench
