// SampleEditor.cpp: the editor window of the plug-in, written by Knobwright from the
// templates in DefaultControls.xml for the VST3 SDK 3.7 and VSTGUI 4.14.
#include "SampleEditor.h"

#include <algorithm>
#include <string>

#include "base/source/fstring.h"
#include "base/source/updatehandler.h"

#if DEVELOPMENT
#include <cstdio>
#endif

#if SMTG_OS_LINUX
#include <cairo/cairo-xcb.h>
#include <functional>
#include <utility>
#include <xcb/xcb.h>

#include "vstgui/lib/platform/linux/cairographicscontext.h"
#include "vstgui/lib/platform/linux/linuxfactory.h"
#include "vstgui/lib/platform/linux/x11platform.h"
#include "vstgui/lib/platform/platform_x11.h"
#include "vstgui/lib/platform/platformfactory.h"

// On Linux VSTGUI keeps one run loop, one X connection and one cairo device for all the
// frames of the process, whichever editor class opened them. The two classes below are
// what every editor Knobwright wrote into the plug-in shares: each generated source
// defines them with the same name and the same text, so the linker makes one of each for
// the whole plug-in (and, hidden, never one with another plug-in's). A Knobwright that
// changes their text gives the namespace a new name.
namespace Knobwright::X11v1 {

using namespace VSTGUI;

// The bridge from VSTGUI to the hosts' run loops. VSTGUI keeps the run loop given with
// the first frame that opens for every later frame too (X11::RunLoop::init), so every
// editor gives it this one bridge, and the bridge lends what VSTGUI registers to the
// Steinberg::Linux::IRunLoop of an editor that is open; when that editor closes, what is
// still registered moves to the run loop of another open editor, since a host may end an
// editor's run loop with its window. While no editor is open it takes nothing.
class __attribute__((visibility("hidden"))) HostRunLoops : public X11::IRunLoop, public AtomicReferenceCounted
{
public:
    // The bridge of the plug-in: made by the first editor that opens, gone when VSTGUI
    // and the last editor let it go.
    static SharedPointer<HostRunLoops> get()
    {
        if (current)
            return shared(current);
        return makeOwned<HostRunLoops>();
    }

    HostRunLoops() { current = this; }

    // The hosts must not call into handlers that go away with the bridge.
    ~HostRunLoops() noexcept override
    {
        for (auto& registration : registrations)
            registration->withdraw();
        current = nullptr;
    }

    void addHost(Steinberg::Linux::IRunLoop* host)
    {
        hosts.emplace_back(host);
        for (auto& registration : registrations)
            if (!registration->host)
                registration->lend(host);
    }

    void removeHost(Steinberg::Linux::IRunLoop* host)
    {
        const auto it = std::find(hosts.begin(), hosts.end(), host);
        if (it != hosts.end())
            hosts.erase(it);
        // Another open editor has the same run loop: everything stays where it is.
        if (std::find(hosts.begin(), hosts.end(), host) != hosts.end())
            return;
        for (auto& registration : registrations)
        {
            if (registration->host != host)
                continue;
            registration->withdraw();
            if (!hosts.empty())
                registration->lend(hosts.front());
        }
    }

    bool registerEventHandler(int fd, X11::IEventHandler* handler) override
    {
        auto registration = Steinberg::owned(new Registration);
        registration->event = handler;
        registration->fd = fd;
        return keep(registration);
    }

    bool unregisterEventHandler(X11::IEventHandler* handler) override
    {
        return drop([&](const Registration& r) { return r.event == handler; });
    }

    bool registerTimer(uint64_t interval, X11::ITimerHandler* handler) override
    {
        auto registration = Steinberg::owned(new Registration);
        registration->timer = handler;
        registration->interval = interval;
        return keep(registration);
    }

    bool unregisterTimer(X11::ITimerHandler* handler) override
    {
        return drop([&](const Registration& r) { return r.timer == handler; });
    }

private:
    // One handler or timer of VSTGUI's, as the host sees it.
    struct Registration : public Steinberg::Linux::IEventHandler,
                          public Steinberg::Linux::ITimerHandler,
                          public Steinberg::FObject
    {
        X11::IEventHandler* event = nullptr;
        X11::ITimerHandler* timer = nullptr;
        int fd = -1;
        uint64_t interval = 0;
        // The run loop it is registered with; null while no editor is open.
        Steinberg::IPtr<Steinberg::Linux::IRunLoop> host;

        void lend(Steinberg::Linux::IRunLoop* to)
        {
            const auto result = event
                ? to->registerEventHandler(this, fd)
                : to->registerTimer(this, interval);
            if (result == Steinberg::kResultTrue)
                host = to;
        }

        void withdraw()
        {
            if (!host)
                return;
            if (event)
                host->unregisterEventHandler(this);
            else
                host->unregisterTimer(this);
            host = nullptr;
        }

        // VSTGUI may unregister, and so release, this registration from inside
        // the call: it stays alive until the call returns.
        void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor) override
        {
            const Steinberg::IPtr<Registration> self(this);
            if (event)
                event->onEvent();
        }
        void PLUGIN_API onTimer() override
        {
            const Steinberg::IPtr<Registration> self(this);
            if (timer)
                timer->onTimer();
        }

        DELEGATE_REFCOUNT(Steinberg::FObject)
        DEFINE_INTERFACES
            DEF_INTERFACE(Steinberg::Linux::IEventHandler)
            DEF_INTERFACE(Steinberg::Linux::ITimerHandler)
        END_DEFINE_INTERFACES(Steinberg::FObject)
    };

    bool keep(const Steinberg::IPtr<Registration>& registration)
    {
        if (!hosts.empty())
            registration->lend(hosts.front());
        if (!registration->host)
            return false;
        registrations.push_back(registration);
        return true;
    }

    template <typename Match>
    bool drop(Match matches)
    {
        for (auto it = registrations.begin(); it != registrations.end(); ++it)
        {
            if (!matches(**it))
                continue;
            const auto registration = *it;
            registrations.erase(it);
            registration->withdraw();
            registration->event = nullptr;
            registration->timer = nullptr;
            return true;
        }
        return false;
    }

    static inline HostRunLoops* current = nullptr;
    std::vector<Steinberg::IPtr<Steinberg::Linux::IRunLoop>> hosts;
    std::vector<Steinberg::IPtr<Registration>> registrations;
};

// The editors whose frames are open, for three things VSTGUI 4.14 does not do itself
// on Linux when several frames come and go:
// - Each frame adds the X connection's one cairo device to VSTGUI's list of devices as it
//   opens and takes it out as it closes, although other frames still draw with it; the
//   next frame to open then gets a new device object for it, and when that one goes it
//   finishes the cairo device under every open frame, which draw nothing from then on.
//   So every device object a frame gets is held here while any frame is open, and let go
//   before the last one closes, whose X connection closes with it.
// - A closed frame's X window stays while the connection lives on: it is destroyed here.
// - A host that calls exit() with an editor open runs the plug-in's static destructors,
//   and VSTGUI's run loop goes before the views and timers that still need it (a view
//   that wants idle time, a CVuMeter, brings the process down). This object is made when
//   the first frame has opened, after that run loop, so it goes before it: it takes down
//   every editor still open, as the host's removed() would have.
class __attribute__((visibility("hidden"))) OpenFrames
{
public:
    // Touch only once a frame has opened.
    static OpenFrames& instance()
    {
        static OpenFrames frames;
        return frames;
    }

    // The editor's frame has opened; takeDown closes the editor should the plug-in's
    // static objects go before it is closed.
    void opened(const void* editor, std::function<void()> takeDown)
    {
        editors.emplace_back(editor, std::move(takeDown));
        // cairo has one device per X connection: a surface on the root window gives the
        // one of VSTGUI's connection.
        auto* connection = X11::RunLoop::instance().getXcbConnection();
        auto* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_visualtype_t* visual = nullptr;
        for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem && !visual; xcb_depth_next(&depth))
            for (auto type = xcb_depth_visuals_iterator(depth.data); type.rem; xcb_visualtype_next(&type))
                if (type.data->visual_id == screen->root_visual)
                {
                    visual = type.data;
                    break;
                }
        if (!visual)
            return;
        auto* surface = cairo_xcb_surface_create(connection, screen->root, visual, 1, 1);
        auto device = getPlatformFactory().asLinuxFactory()->getCairoGraphicsDeviceFactory().addDevice(
            cairo_surface_get_device(surface));
        cairo_surface_destroy(surface);
        if (std::find(devices.begin(), devices.end(), device) == devices.end())
            devices.push_back(device);
    }

    // The editor's frame is about to close.
    void closing(const void* editor)
    {
        editors.erase(std::remove_if(editors.begin(), editors.end(),
                                     [&](const auto& open) { return open.first == editor; }),
                      editors.end());
        if (editors.empty())
            devices.clear();
    }

    // A frame has closed; window was its X window.
    void closed(uint32_t window)
    {
        // After the last frame VSTGUI has closed the connection, and its windows with it.
        if (!X11::RunLoop::get())
            return;
        auto* connection = X11::RunLoop::instance().getXcbConnection();
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }

private:
    OpenFrames() = default;
    ~OpenFrames()
    {
        while (!editors.empty())
        {
            const auto [editor, takeDown] = editors.back();
            takeDown();
            closing(editor);
        }
    }

    std::vector<std::pair<const void*, std::function<void()>>> editors;
    std::vector<PlatformGraphicsDevicePtr> devices;
};

}  // namespace Knobwright::X11v1
#endif

namespace SampleEditorGui {

namespace {

// Image resource ids. VSTGUI loads id N from the file bmpNNNNN.png (bmp00128.png for
// 128) in the bundle's Contents/Resources folder on Linux, from bmpNNNNN.png, .bmp or
// .jpg among the bundle's resources on macOS, and from the PNG resource N of the .rc
// file on Windows. The background is 128; the images follow in the order listed.
enum ImageTag : int32_t
{
    kBack = 128,
    kknob_body,
    kknob_handle,
    kknob_strip,
    kslider_track_vertical,
    kslider_handle_vertical,
    kbutton_strip,
    kswitch_strip_vertical,
    kdisplay,
    kkick_strip,
};

// The file chosen in Knobwright for each image tag above, in the same order:
// image kBack ../../sample-skin/background.png
// image kknob_body ../../sample-skin/knob_body.png
// image kknob_handle ../../sample-skin/knob_handle.png
// image kknob_strip ../../sample-skin/knob_strip.png
// image kslider_track_vertical ../../sample-skin/slider_track_vertical.png
// image kslider_handle_vertical ../../sample-skin/slider_handle_vertical.png
// image kbutton_strip ../../sample-skin/button_strip.png
// image kswitch_strip_vertical ../../sample-skin/switch_strip_vertical.png
// image kdisplay ../../sample-skin/display.png
// image kkick_strip ../../sample-skin/kick_strip.png

// The size the editor reports when its background is missing: a host asks for a
// size before it opens the editor, and one of 0 x 0 can bring it down.
constexpr Steinberg::int32 kSizeWithoutBackground = 200;

#if DEVELOPMENT
// Where a development build keeps a control's class and name ('kwnm').
constexpr CViewAttributeID kDescriptionAttribute = 0x6b776e6d;
#endif

// A release build says nothing; a development build says why the editor is not
// as designed, through the SDK's debug output (on Linux, where that goes nowhere
// until the plug-in sets a logger, to stderr).
void debugMessage(const std::string& line)
{
#if DEVELOPMENT
#if SMTG_OS_LINUX
    if (!gDebugPrintLogger)
    {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
#endif
    FDebugPrint("%s\n", line.c_str());
#else
    (void)line;
#endif
}

}  // namespace

SampleEditor::SampleEditor(void* controller)
: VSTGUIEditor(controller)
{
    hBack = nullptr;
    gainKnob = 0;
    shapeKnob = 0;
    levelSlider = 0;
    bypassButton = 0;
    octaveSwitch = 0;
    titleLabel = 0;
    resetButton = 0;

    hknob_body = 0;
    hknob_handle = 0;
    hknob_strip = 0;
    hslider_track_vertical = 0;
    hslider_handle_vertical = 0;
    hbutton_strip = 0;
    hswitch_strip_vertical = 0;
    hdisplay = 0;
    hkick_strip = 0;

    // The host asks for the size before open(): take it from the background.
    const auto background = owned(new CBitmap(kBack));
    if (background->isLoaded())
        setRect(Steinberg::ViewRect(0, 0, static_cast<Steinberg::int32>(background->getWidth()),
                                    static_cast<Steinberg::int32>(background->getHeight())));
    else
        setRect(Steinberg::ViewRect(0, 0, kSizeWithoutBackground, kSizeWithoutBackground));
}

SampleEditor::~SampleEditor()
{
    close();
}

Steinberg::tresult PLUGIN_API SampleEditor::attached(void* parent, Steinberg::FIDString type)
{
    // Attached again without removed(): the open frame stays where it is.
    if (frame)
        return Steinberg::kResultFalse;
    const auto result = VSTGUIEditor::attached(parent, type);
    if (frame || result != Steinberg::kResultOk)
        return result;
    // open() refused: the base has attached the view all the same, so take that back.
    EditorView::removed();
    return Steinberg::kResultFalse;
}

bool PLUGIN_API SampleEditor::open(void* parent, const PlatformType& platformType)
{
    if (frame)
        return false;

    IPlatformFrameConfig* config = nullptr;
#if SMTG_OS_LINUX
    X11::FrameConfig x11Config;
    const Steinberg::FUnknownPtr<Steinberg::Linux::IRunLoop> hostLoop(plugFrame);
    if (!hostLoop)
    {
        debugMessage("SampleEditor: the host offers no run loop; the editor stays closed.");
        return false;
    }
    hostRunLoop = hostLoop.get();
    runLoops = Knobwright::X11v1::HostRunLoops::get();
    runLoops->addHost(hostRunLoop);
    x11Config.runLoop = runLoops;
    config = &x11Config;
#endif

    hBack = new CBitmap(kBack);
    if (!hBack->isLoaded())
    {
        debugMessage("SampleEditor: the background image (resource " + std::to_string(kBack) + ") is missing; the editor stays closed.");
        close();
        return false;
    }
    hknob_body = new CBitmap(kknob_body);
    hknob_handle = new CBitmap(kknob_handle);
    hknob_strip = new CBitmap(kknob_strip);
    hslider_track_vertical = new CBitmap(kslider_track_vertical);
    hslider_handle_vertical = new CBitmap(kslider_handle_vertical);
    hbutton_strip = new CBitmap(kbutton_strip);
    hswitch_strip_vertical = new CBitmap(kswitch_strip_vertical);
    hdisplay = new CBitmap(kdisplay);
    hkick_strip = new CBitmap(kkick_strip);

    // The editor is the size of its background.
    frame = new CFrame(CRect(0, 0, hBack->getWidth(), hBack->getHeight()), this);
    frame->setBackground(hBack);

    // The controls, in the order they were placed; addView hands each one to the
    // frame, which releases it when it closes.
    gainKnob = new CKnob(CRect(CPoint(38, 96), CPoint(56, 56)), this, 0, hknob_body, hknob_handle, CPoint(0, 0), 0);
    gainKnob->setTransparency(true);
    frame->addView(gainKnob);
    describe(gainKnob, "CKnob", "gainKnob");

    shapeKnob = new CAnimKnob(CRect(CPoint(122, 96), CPoint(56, 56)), this, 3, hknob_strip);
    shapeKnob->setTransparency(true);
    frame->addView(shapeKnob);
    describe(shapeKnob, "CAnimKnob", "shapeKnob");

    levelSlider = new CVerticalSlider(CRect(CPoint(475, 100), CPoint(28, 150)), this, 1, 100, 236, hslider_handle_vertical, hslider_track_vertical, CPoint(0, 0), CSlider::kBottom);
    levelSlider->setTransparency(true);
    frame->addView(levelSlider);
    describe(levelSlider, "CVerticalSlider", "levelSlider");

    bypassButton = new COnOffButton(CRect(CPoint(43, 306), CPoint(48, 24)), this, 2, hbutton_strip, 0);
    bypassButton->setTransparency(true);
    frame->addView(bypassButton);
    describe(bypassButton, "COnOffButton", "bypassButton");

    octaveSwitch = new CVerticalSwitch(CRect(CPoint(56, 210), CPoint(24, 48)), this, 4, hswitch_strip_vertical);
    octaveSwitch->setTransparency(true);
    frame->addView(octaveSwitch);
    describe(octaveSwitch, "CVerticalSwitch", "octaveSwitch");

    titleLabel = new CTextLabel(CRect(CPoint(340, 110), CPoint(96, 22)), "Knobwright", hdisplay, 0);
    titleLabel->setTag(-1);
    titleLabel->setTransparency(false);
    frame->addView(titleLabel);
    describe(titleLabel, "CTextLabel", "titleLabel");

    resetButton = new CKickButton(CRect(CPoint(204, 206), CPoint(48, 24)), this, 99, hkick_strip);
    resetButton->setTransparency(true);
    frame->addView(resetButton);
    describe(resetButton, "CKickButton", "resetButton");

    followParameters();

    if (!frame->open(parent, platformType, config))
    {
        close();
        return false;
    }
#if SMTG_OS_LINUX
    Knobwright::X11v1::OpenFrames::instance().opened(this, [this] { removed(); });
#endif

    // With a plain EditController the SDK defers no update by itself, but a
    // controller may; VSTGUI's own editors deliver them on a timer as well.
    updateTimer = makeOwned<CVSTGUITimer>(
        [](CVSTGUITimer*) { Steinberg::UpdateHandler::instance()->triggerDeferedUpdates(); }, 1000 / 30);
    return true;
}

void PLUGIN_API SampleEditor::close()
{
    updateTimer = nullptr;
    stopFollowingParameters();
    if (frame)
    {
#if SMTG_OS_LINUX
        // Only a frame that has opened has a platform frame, and an X window.
        uint32_t window = 0;
        if (auto* x11Frame = dynamic_cast<X11::IX11Frame*>(frame->getPlatformFrame()))
        {
            window = x11Frame->getX11WindowID();
            Knobwright::X11v1::OpenFrames::instance().closing(this);
        }
#endif
        frame->close();
        frame = nullptr;
#if SMTG_OS_LINUX
        if (window)
            Knobwright::X11v1::OpenFrames::instance().closed(window);
#endif
    }
    gainKnob = 0;
    shapeKnob = 0;
    levelSlider = 0;
    bypassButton = 0;
    octaveSwitch = 0;
    titleLabel = 0;
    resetButton = 0;

    if(hBack)
        hBack->forget();
    if(hknob_body)
        hknob_body->forget();
    if(hknob_handle)
        hknob_handle->forget();
    if(hknob_strip)
        hknob_strip->forget();
    if(hslider_track_vertical)
        hslider_track_vertical->forget();
    if(hslider_handle_vertical)
        hslider_handle_vertical->forget();
    if(hbutton_strip)
        hbutton_strip->forget();
    if(hswitch_strip_vertical)
        hswitch_strip_vertical->forget();
    if(hdisplay)
        hdisplay->forget();
    if(hkick_strip)
        hkick_strip->forget();

    hBack = nullptr;
    hknob_body = 0;
    hknob_handle = 0;
    hknob_strip = 0;
    hslider_track_vertical = 0;
    hslider_handle_vertical = 0;
    hbutton_strip = 0;
    hswitch_strip_vertical = 0;
    hdisplay = 0;
    hkick_strip = 0;

#if SMTG_OS_LINUX
    // Last, once the frame's own handlers are gone: what other editors' frames
    // still need moves to another open editor's run loop.
    if (runLoops)
        runLoops->removeHost(hostRunLoop);
    runLoops = nullptr;
    hostRunLoop = nullptr;
#endif
}

void SampleEditor::describe(CControl* control, const char* className, const char* name)
{
#if DEVELOPMENT
    const std::string text = std::string(className) + " \"" + name + "\"";
    control->setAttribute(kDescriptionAttribute, static_cast<uint32_t>(text.size() + 1), text.c_str());
#else
    (void)control;
    (void)className;
    (void)name;
#endif
}

void SampleEditor::followParameters()
{
    // A plain EditController, unlike an EditControllerEx1, does not make the update
    // handler that carries a parameter's changes to its dependents.
    Steinberg::UpdateHandler::instance();

    auto* editController = getController();
    frame->forEachChild([&](CView* view) {
        auto* control = dynamic_cast<CControl*>(view);
        if (!control || control->getTag() < 0)
            return;
        auto* parameter = editController->getParameterObject(static_cast<Steinberg::Vst::ParamID>(control->getTag()));
        if (!parameter)
        {
            control->setMouseEnabled(false);
#if DEVELOPMENT
            uint32_t size = 0;
            std::string description = "a control";
            if (control->getAttributeSize(kDescriptionAttribute, size) && size > 0)
            {
                description.assign(size, '\0');
                control->getAttribute(kDescriptionAttribute, size, description.data(), size);
                description.resize(size - 1);
            }
            const CRect& where = control->getViewSize();
            debugMessage(description + " at (" + std::to_string(static_cast<int>(where.left)) + ", " +
                         std::to_string(static_cast<int>(where.top)) + "): tag " + std::to_string(control->getTag()) +
                         " is no parameter of this controller");
#endif
            return;
        }
        if (auto* menu = dynamic_cast<COptionMenu*>(control))
            listSteps(*menu, *parameter);
        control->setValueNormalized(static_cast<float>(parameter->getNormalized()));
        if (std::find(followed.begin(), followed.end(), parameter) == followed.end())
        {
            parameter->addDependent(this);
            followed.emplace_back(parameter);
        }
    });
}

void SampleEditor::listSteps(COptionMenu& menu, Steinberg::Vst::Parameter& parameter)
{
    // Entries made by code of the plug-in's own stay as they are.
    const Steinberg::int32 steps = parameter.getInfo().stepCount;
    if (steps <= 0 || menu.getNbEntries() > 0)
        return;
    for (Steinberg::int32 step = 0; step <= steps; ++step)
    {
        Steinberg::Vst::String128 name{};
        getController()->getParamStringByValue(parameter.getInfo().id, static_cast<double>(step) / steps, name);
        Steinberg::String text(name);
        text.toMultiByte(Steinberg::kCP_Utf8);
        menu.addEntry(text.text8());
    }
}

void SampleEditor::stopFollowingParameters()
{
    for (auto& parameter : followed)
        parameter->removeDependent(this);
    followed.clear();
}

void SampleEditor::valueChanged(CControl* control)
{
    // The tag is the id of the parameter the control edits; a negative tag edits none.
    if (control->getTag() < 0)
        return;
    const auto id = static_cast<Steinberg::Vst::ParamID>(control->getTag());
    if (getController()->setParamNormalized(id, control->getValueNormalized()) == Steinberg::kResultTrue)
        getController()->performEdit(id, getController()->getParamNormalized(id));
}

void PLUGIN_API SampleEditor::update(Steinberg::FUnknown* changedUnknown, Steinberg::int32 message)
{
    auto* parameter = Steinberg::FCast<Steinberg::Vst::Parameter>(changedUnknown);
    if (message != IDependent::kChanged || !parameter || !frame)
    {
        VSTGUIEditor::update(changedUnknown, message);
        return;
    }
    const auto tag = static_cast<int32_t>(parameter->getInfo().id);
    const auto value = static_cast<float>(parameter->getNormalized());
    frame->forEachChild([&](CView* view) {
        auto* control = dynamic_cast<CControl*>(view);
        if (!control || control->getTag() != tag || control->getValueNormalized() == value)
            return;
        control->setValueNormalized(value);
        control->invalid();
    });
}

}  // namespace SampleEditorGui
