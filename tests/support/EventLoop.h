#pragma once
// Code that runs inside wx's event loop, shared by the GUI tests and the
// bench: a program whose whole work is one job run from the loop, and the
// loop run until a state holds. Neither needs GoogleTest (see Waiting.h for
// the tests' wait).
#include <chrono>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace kw::test {

// Runs wx's event loop until done() holds or limit has passed; whether it
// holds. GTK paints, applies window sizes and reads the file chooser's
// folder only from that loop, so a state of a window comes about only while
// it runs.
template <class Done>
bool RunEventLoopUntil(Done&& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        wxYield();
        wxMilliSleep(1);
    }
    return true;
}

// A wx application that runs RunJob() once from its event loop, as soon as
// the loop runs, and ends with its result as the exit status. Windows come
// and go in the job: losing the last one does not end the loop. Image
// handlers are registered as the program registers them at start-up.
class EventLoopApp : public wxApp {
public:
    bool OnInit() override {
        SetExitOnFrameDelete(false);
        wxInitAllImageHandlers();
        CallAfter([this] {
            result_ = RunJob();
            ExitMainLoop();
        });
        return true;
    }
    int OnRun() override {
        wxApp::OnRun();
        return result_;
    }

protected:
    virtual int RunJob() = 0;

private:
    int result_ = 1;
};

}  // namespace kw::test
