/*
 * Hooks a window's paint event to end the process after its first paint.
 */
#include "bench/startup/FirstPaint.h"

#include <unistd.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>

#include "bench/Present.h"

namespace kw::bench {

// The static flag is shared by all calls, so one paint per process reports. CallAfter defers the
// rest until the handler has returned; a failed write exits with 1.
void ReportFirstPaint(wxFrame* frame, wxWindow* painted) {
    painted->Bind(wxEVT_PAINT, [frame](wxPaintEvent& event) {
        event.Skip();  // the window's own painting runs as usual
        static bool reported = false;
        if (reported) return;
        reported = true;
        wxTheApp->CallAfter([frame] {
            frame->Update();
            WaitForServer();
            const char done = 'p';
            if (::write(STDOUT_FILENO, &done, 1) != 1) std::_Exit(1);
            std::_Exit(0);
        });
    });
}

}  // namespace kw::bench
