// A host of the tests' own for the plug-in's editors, on the SDK's hosting
// classes and the test X server, doing what a DAW does with many instances:
// each editor in a top-level window of its own with a run loop of its own,
// hidden and shown again without removed() (as a DAW hides a closed plug-in
// window), closed with removed() (its window kept, its run loop ended with
// it), and its pixels read back from the server to see that it still draws
// and follows its parameters.
//   kw_view_host BUNDLE SKIN_DIR CONTROLS_FILE [gtest options]
// The bundle is the plug-in with two editor classes (KnobwrightExampleTwoEditors);
// KW_PLUGIN_MODE picks them (hooks/TestFactory.cpp).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <poll.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pluginterfaces/base/funknownimpl.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/hosting/module.h"

namespace {

using namespace Steinberg;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string g_bundle, g_skin, g_controls;
// Every wait is for a state, with a limit far beyond what it takes on a loaded machine.
constexpr auto kLimit = std::chrono::seconds(30);
constexpr Vst::ParamID kShape = 3;  // the anim knob's parameter
constexpr int kShapeFrames = 61;

// ---------------------------------------------------------------------------
// Pictures

struct Picture {
    int width = 0, height = 0;
    std::vector<double> rgb;  // 0..1, three a pixel
    std::vector<double> alpha;
};

Picture LoadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        ADD_FAILURE() << "cannot decode " << path;
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        for (int c = 0; c < 3; ++c) picture.rgb.push_back(bytes[i + c] / 255.0);
        picture.alpha.push_back(bytes[i + 3] / 255.0);
    }
    return picture;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// src over dst at the offsets given, the size of the rectangle.
Picture Composite(const Picture& dst, Rect in_dst, const Picture& src, int src_y) {
    Picture out;
    out.width = in_dst.width;
    out.height = in_dst.height;
    for (int y = 0; y < in_dst.height; ++y)
        for (int x = 0; x < in_dst.width; ++x) {
            const std::size_t d = static_cast<std::size_t>((in_dst.y + y) * dst.width + in_dst.x + x);
            const std::size_t s = static_cast<std::size_t>((src_y + y) * src.width + x);
            const double a = src.alpha[s];
            for (int c = 0; c < 3; ++c) out.rgb.push_back(src.rgb[3 * s + c] * a + dst.rgb[3 * d + c] * (1 - a));
        }
    return out;
}

double Rmse(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += (a.rgb[i] - b.rgb[i]) * (a.rgb[i] - b.rgb[i]);
    return std::sqrt(sum / static_cast<double>(a.rgb.size()));
}

double Brightness(const Picture& p) {
    double sum = 0;
    for (double v : p.rgb) sum += v;
    return p.rgb.empty() ? 0 : sum / static_cast<double>(p.rgb.size());
}

Rect ControlPlace(const std::string& name) {
    std::ifstream in(g_controls);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string control, type;
        Rect r;
        if (words >> control >> type >> r.x >> r.y >> r.width >> r.height && control == name) return r;
    }
    ADD_FAILURE() << "no control " << name << " in " << g_controls;
    return {};
}

// ---------------------------------------------------------------------------
// The host's one event loop: the handlers and timers of every window's run
// loop, run from poll().

class Dispatcher {
public:
    struct Entry {
        const void* owner = nullptr;
        IPtr<Linux::IEventHandler> event;
        Linux::FileDescriptor fd = -1;
        IPtr<Linux::ITimerHandler> timer;
        milliseconds interval{0};
        Clock::time_point due;
        bool alive = true;
    };

    void Add(std::shared_ptr<Entry> entry) { entries.push_back(std::move(entry)); }

    bool Remove(const void* owner, FUnknown* handler) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            Entry& e = **it;
            const FUnknown* registered = e.event ? static_cast<FUnknown*>(e.event.get()) : e.timer.get();
            if (e.owner == owner && registered == handler) {
                e.alive = false;
                entries.erase(it);
                return true;
            }
        }
        return false;
    }

    // A window's run loop ends: what is registered with it never runs again.
    void Drop(const void* owner) {
        for (auto& e : entries)
            if (e->owner == owner) e->alive = false;
        std::erase_if(entries, [&](const auto& e) { return e->owner == owner; });
    }

    // One turn: waits for a file descriptor or the next timer, then runs what is due.
    void Turn() {
        const auto snapshot = entries;
        std::vector<pollfd> fds;
        auto wait = milliseconds(10);
        const auto now = Clock::now();
        for (const auto& e : snapshot) {
            if (e->event) fds.push_back({e->fd, POLLIN, 0});
            if (e->timer) wait = std::min(wait, std::chrono::duration_cast<milliseconds>(std::max(e->due - now, Clock::duration::zero())));
        }
        ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
        // Every handler at every turn, as EditorHost's loop does: an X connection can
        // hold events it has read already, which poll() does not see.
        for (const auto& e : snapshot)
            if (e->alive && e->event) e->event->onFDIsSet(e->fd);
        for (const auto& e : snapshot)
            if (e->alive && e->timer && Clock::now() >= e->due) {
                e->due = Clock::now() + e->interval;
                e->timer->onTimer();
            }
    }

    // Runs until done() holds; false when the limit passed first.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + kLimit;
        while (!done()) {
            if (Clock::now() > deadline) return false;
            Turn();
        }
        return true;
    }

private:
    std::vector<std::shared_ptr<Entry>> entries;
};

// ---------------------------------------------------------------------------
// The X side

// Xlib's own handler ends the process on any error; the one request here that
// may fail is a capture of a window that is not on the screen, which counts as
// a picture not shown yet.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// All windows on the server, the root's descendants.
int CountWindows(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    int total = static_cast<int>(count);
    for (unsigned int i = 0; i < count; ++i) total += CountWindows(display, children[i]);
    if (children) XFree(children);
    return total;
}

// A top-level window for one editor, its plug-in frame, and the run loop it offers.
using PlugWindowBase = U::Implements<U::Directly<IPlugFrame, Linux::IRunLoop>>;

class PlugWindow : public PlugWindowBase {
public:
    PlugWindow(Display* display, Dispatcher& dispatcher, int slot, const ViewRect& size)
    : display(display), dispatcher(dispatcher) {
        // Side by side, so that no window covers another's pixels.
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 640 * (slot % 2), 450 * (slot / 2),
                                     static_cast<unsigned>(size.getWidth()), static_cast<unsigned>(size.getHeight()),
                                     0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
    }
    ~PlugWindow() override {
        End();
        XDestroyWindow(display, window);
        XSync(display, False);
    }

    Window Id() const { return window; }
    void Show(bool visible) {
        if (visible)
            XMapWindow(display, window);
        else
            XUnmapWindow(display, window);
        XSync(display, False);
    }
    void End() {
        dispatcher.Drop(this);
        ended = true;
    }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* size) override {
        XResizeWindow(display, window, static_cast<unsigned>(size->getWidth()), static_cast<unsigned>(size->getHeight()));
        XSync(display, False);
        return view->onSize(size);
    }
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override {
        if (ended || !handler) return kResultFalse;
        auto entry = std::make_shared<Dispatcher::Entry>();
        entry->owner = this;
        entry->event = handler;
        entry->fd = fd;
        dispatcher.Add(entry);
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override {
        return dispatcher.Remove(this, handler) ? kResultTrue : kResultFalse;
    }
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) override {
        if (ended || !handler || ms == 0) return kResultFalse;
        auto entry = std::make_shared<Dispatcher::Entry>();
        entry->owner = this;
        entry->timer = handler;
        entry->interval = milliseconds(ms);
        entry->due = Clock::now() + entry->interval;
        dispatcher.Add(entry);
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override {
        return dispatcher.Remove(this, handler) ? kResultTrue : kResultFalse;
    }

private:
    Display* display;
    Dispatcher& dispatcher;
    Window window = 0;
    bool ended = false;
};

// ---------------------------------------------------------------------------
// The plug-in

// One instance of the plug-in, component and controller, and its editor.
struct Editor {
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IEditController> controller;
    IPtr<PlugWindow> window;
    IPtr<IPlugView> view;
    bool visible = false;
    double shape = 15.0 / 60;  // the controller's default

    ~Editor() {
        if (view) {
            view->removed();
            view->setFrame(nullptr);
        }
        view = nullptr;
        window = nullptr;
        if (controller) controller->terminate();
        if (component) component->terminate();
    }
};

class Host {
public:
    Host() {
        std::string error;
        module = VST3::Hosting::Module::create(g_bundle, error);
        EXPECT_TRUE(module) << g_bundle << ": " << error;
        context = owned(new Vst::HostApplication);
        display = XOpenDisplay(nullptr);
        EXPECT_TRUE(display) << "no X server";
        XSetErrorHandler(IgnoreXError);
        background = LoadPng(g_skin + "/background.png");
        strip = LoadPng(g_skin + "/knob_strip.png");
        knob = ControlPlace("shapeKnob");
    }
    ~Host() {
        editors.clear();
        module = nullptr;
        if (display) XCloseDisplay(display);
    }

    // Opens editor `name` in window slot `slot`: false when the plug-in refuses.
    bool Open(const std::string& name, int slot) {
        auto editor = std::make_unique<Editor>();
        const auto& factory = module->getFactory();
        for (const auto& info : factory.classInfos())
            if (info.category() == std::string(kVstAudioEffectClass))
                editor->component = factory.createInstance<Vst::IComponent>(info.ID());
        if (!editor->component || editor->component->initialize(context) != kResultOk) {
            ADD_FAILURE() << "no audio effect in the bundle";
            return false;
        }
        TUID controller_id;
        if (editor->component->getControllerClassId(controller_id) == kResultOk)
            editor->controller = factory.createInstance<Vst::IEditController>(VST3::UID::fromTUID(controller_id));
        if (!editor->controller || editor->controller->initialize(context) != kResultOk) {
            ADD_FAILURE() << "no controller";
            return false;
        }
        editor->view = owned(editor->controller->createView(Vst::ViewType::kEditor));
        if (!editor->view) {
            ADD_FAILURE() << "no editor";
            return false;
        }
        ViewRect size;
        EXPECT_EQ(editor->view->getSize(&size), kResultTrue);
        editor->window = owned(new PlugWindow(display, dispatcher, slot, size));
        editor->view->setFrame(editor->window);
        const bool opened = editor->view->attached(reinterpret_cast<void*>(editor->window->Id()),
                                                   kPlatformTypeX11EmbedWindowID) == kResultTrue;
        editor->visible = opened;
        if (!opened) {
            editor->view->setFrame(nullptr);
            editor->view = nullptr;
        }
        editors[name] = std::move(editor);
        return opened;
    }

    // As a DAW closes a plug-in window of an instance it keeps: no removed().
    void Show(const std::string& name, bool visible) {
        Editor& e = *editors.at(name);
        e.window->Show(visible);
        e.visible = visible;
    }

    // As a DAW removes an editor: removed(), then its window's run loop ends; the
    // window itself stays, hidden, as a DAW's toolkit may keep it.
    void Close(const std::string& name) {
        Editor& e = *editors.at(name);
        ASSERT_TRUE(e.view) << name << " is not open";
        EXPECT_EQ(e.view->removed(), kResultOk);
        e.view->setFrame(nullptr);
        e.view = nullptr;
        e.window->End();
        e.window->Show(false);
        e.visible = false;
    }

    // Sets the anim knob's parameter as a host does and waits until the editor shows it.
    void ExpectFollows(const std::string& name, double value) {
        Editor& e = *editors.at(name);
        e.controller->setParamNormalized(kShape, value);
        ExpectShows(name, value);
    }

    void ExpectShows(const std::string& name, double value) {
        Editor& e = *editors.at(name);
        e.shape = value;
        const int frame = static_cast<int>(value * (kShapeFrames - 1) + 0.5);
        const Picture expected = Composite(background, knob, strip, frame * knob.height);
        Picture got;
        const bool shown = dispatcher.RunUntil([&] {
            got = Capture(e.window->Id(), knob);
            return Rmse(got, expected) < 0.03;
        });
        EXPECT_TRUE(shown) << "editor " << name << " does not show its anim knob at " << value << " (frame " << frame
                           << "): RMSE " << Rmse(got, expected) << " to that frame, brightness " << Brightness(got);
    }

    // The pixels of a window's rectangle as the server has them.
    Picture Capture(Window window, Rect r) {
        Picture p;
        XImage* image = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.width),
                                  static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
        if (!image) return p;
        p.width = r.width;
        p.height = r.height;
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<double>((pixel >> shift) & mask) / static_cast<double>(mask);
        };
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                p.rgb.push_back(channel(pixel, image->red_mask));
                p.rgb.push_back(channel(pixel, image->green_mask));
                p.rgb.push_back(channel(pixel, image->blue_mask));
            }
        XDestroyImage(image);
        return p;
    }

    int Windows() {
        XSync(display, False);
        return CountWindows(display, DefaultRootWindow(display));
    }

    // Until the server has `count` windows; false when the limit passed first.
    bool WaitForWindows(int count) {
        return dispatcher.RunUntil([&] { return Windows() == count; });
    }

    std::map<std::string, std::unique_ptr<Editor>>& All() { return editors; }
    Dispatcher& Loop() { return dispatcher; }

private:
    VST3::Hosting::Module::Ptr module;
    IPtr<Vst::HostApplication> context;
    Display* display = nullptr;
    Dispatcher dispatcher;
    Picture background, strip;
    Rect knob;
    std::map<std::string, std::unique_ptr<Editor>> editors;
};

void SetMode(const char* mode) { ::setenv("KW_PLUGIN_MODE", mode, 1); }

// ---------------------------------------------------------------------------
// Editors opened, hidden, shown and closed in turn: after every step, every
// editor that is open and shown follows its parameter (the value moves between
// two frames, so each check needs a redraw).
//   "+a" opens editor a, "-a" closes it, "ha" hides it, "sa" shows it again.

struct Steps {
    const char* name;
    const char* mode;
    const char* steps;
};

void PrintTo(const Steps& steps, std::ostream* out) { *out << steps.steps; }

class Sequence : public testing::TestWithParam<Steps> {};

TEST_P(Sequence, EveryOpenEditorGoesOnDrawingAndFollowingItsParameters) {
    SetMode(GetParam().mode);
    Host host;
    std::istringstream steps(GetParam().steps);
    for (std::string step; steps >> step;) {
        SCOPED_TRACE("after " + step);
        const std::string name = step.substr(1);
        switch (step[0]) {
            case '+':
                ASSERT_TRUE(host.Open(name, name[0] - 'a')) << "the plug-in refused editor " << name;
                host.ExpectShows(name, 15.0 / 60);
                break;
            case '-': host.Close(name); break;
            case 'h': host.Show(name, false); break;
            case 's': host.Show(name, true); break;
        }
        for (auto& [other, editor] : host.All())
            if (editor->view && editor->visible)
                host.ExpectFollows(other, editor->shape == 54.0 / 60 ? 6.0 / 60 : 54.0 / 60);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, Sequence,
    testing::Values(
        // A DAW's everyday use: an editor's window closed (hidden), two other
        // instances' editors opened and closed, the first one shown again.
        Steps{"HiddenWhileTwoOthersComeAndGo", "", "+a ha +b -b +c -c sa"},
        Steps{"OpenWhileOthersComeAndGoByTurns", "", "+a +b -b +c -c +d -d"},
        Steps{"EachClosedAfterTheNextOpened", "", "+a +b -a +c -b +d -c"},
        Steps{"SeveralHiddenAndShown", "", "+a +b hb +c ha -c +d sb -d sa"},
        // Two generated editor classes in one plug-in: a, c and so on are
        // SampleEditors, b and d MeterEditors.
        Steps{"TwoClassesTheFirstClassClosedFirst", "two-classes", "+a +b -a +c -b"},
        Steps{"TwoClassesTheSecondClassClosedFirst", "two-classes", "+a +b -b +c -a"}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed editor leaves no X window behind, while other editors keep VSTGUI's
// X connection open (the last one closes it, and its windows with it).
TEST(Views, AClosedEditorLeavesNoXWindowBehind) {
    SetMode("");
    Host host;
    ASSERT_TRUE(host.Open("a", 0));
    host.ExpectShows("a", 15.0 / 60);
    const int before = host.Windows();
    ASSERT_TRUE(host.Open("b", 1));
    host.ExpectShows("b", 15.0 / 60);
    // The host's own window for b stays; it counts from here.
    const int with_b = host.Windows();
    ASSERT_GT(with_b, before + 1) << "b's window and the editor's own";
    host.Close("b");
    EXPECT_TRUE(host.WaitForWindows(before + 1))
        << host.Windows() - before - 1 << " windows more than before b was opened, besides the host's own";
    host.ExpectFollows("a", 54.0 / 60);
}

// A host that calls exit() while an editor with a view that wants idle time
// (a level meter) is open: the plug-in's static objects go, and nothing crashes.
TEST(ViewsDeathTest, ExitWithAnEditorOpen) {
    EXPECT_EXIT(
        {
            SetMode("meter");
            // Never destroyed: a host that calls exit() keeps its plug-ins where
            // they are, and unloads nothing after the module's statics are gone.
            auto* host = new Host;
            if (host->Open("a", 0)) host->ExpectShows("a", 15.0 / 60);
            if (testing::Test::HasFailure()) std::_Exit(3);
            host->Loop().RunUntil([] {
                std::exit(0);
                return true;
            });
        },
        testing::ExitedWithCode(0), "");
}

// The editor refuses to open, and the host unloads the module as it ends.
TEST(ViewsDeathTest, UnloadAfterARefusedOpen) {
    EXPECT_EXIT(
        {
            SetMode("fail-open");
            {
                Host host;
                if (host.Open("a", 0)) std::_Exit(4);
            }
            std::exit(testing::Test::HasFailure() ? 3 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BUNDLE SKIN_DIR CONTROLS_FILE [gtest options]\n", argv[0]);
        return 2;
    }
    g_bundle = argv[1];
    g_skin = argv[2];
    g_controls = argv[3];
    return RUN_ALL_TESTS();
}
