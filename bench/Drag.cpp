// A drag as the X server delivers it: the pointer pressed on knob 0 and
// moved through XTest, so that each step passes through GTK's event and
// frame-clock handling like a hand on the mouse. A step ends when the paint
// that follows the motion has returned and the server has carried it out.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <stdexcept>

#include <wx/evtloop.h>
#include <wx/utils.h>

#include "bench/Measures.h"
#include "bench/Present.h"
#include "bench/Table.h"

namespace kw::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 20;
// Long enough for GTK's frame clock to fall idle between steps, so that no
// step starts part-way through the previous one's frame.
constexpr auto kPause = std::chrono::milliseconds(40);

Display* Server() { return static_cast<Display*>(wxGetDisplayInfo().dpy); }

void MovePointer(const Scene& scene, wxPoint client) {
    const wxPoint at = scene.surface->ClientToScreen(client);
    XTestFakeMotionEvent(Server(), -1, at.x, at.y, CurrentTime);
    XFlush(Server());
}

void Button(bool down) {
    XTestFakeButtonEvent(Server(), 1, down ? True : False, CurrentTime);
    XFlush(Server());
}

// Lets the program handle whatever arrives for that long.
void RunFor(Clock::duration span) {
    const auto until = Clock::now() + span;
    while (Clock::now() < until) wxEventLoopBase::GetActive()->DispatchTimeout(1);
}

}  // namespace

std::vector<double> Drag(Scene& scene, int steps) {
    MovePointer(scene, GrabPoint(0));
    Button(true);
    RunFor(std::chrono::milliseconds(200));
    std::vector<double> latencies;
    for (int step = 1; step <= steps; ++step) {
        RunFor(kPause);
        const int before = scene.paints;
        const auto start = Clock::now();
        MovePointer(scene, GrabPoint(step));
        while (scene.paints == before) {
            if (Clock::now() - start > std::chrono::seconds(5)) {
                Button(false);
                throw std::runtime_error("a drag step painted nothing");
            }
            wxEventLoopBase::GetActive()->DispatchTimeout(100);
        }
        WaitForServer();
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    Button(false);
    RunFor(std::chrono::milliseconds(50));
    return latencies;
}

double DragMs(Side side, int controls, wxSize canvas) {
    Scene scene(side, controls, canvas);
    return Median(Drag(scene, kSteps));
}

}  // namespace kw::bench
