#pragma once
// How a start-up probe tells the benchmark that its first paint is done:
// once the paint handler has returned, everything still pending for the
// frame is painted, the X server has carried it out, and one byte goes to
// standard output. The process then ends at once; its teardown is not timed.
class wxFrame;
class wxWindow;

namespace kw::bench {

// Watches the first paint of painted (a child of frame, or frame itself).
void ReportFirstPaint(wxFrame* frame, wxWindow* painted);

}  // namespace kw::bench
