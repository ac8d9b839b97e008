// SampleEditor.cpp: the editor window of the plug-in, written by Knobwright from the
// templates in DefaultControls.xml for the VST3 SDK 3.7 and VSTGUI 4.14.
#include "SampleEditor.h"

#include <algorithm>
#include <cstdio>

#if SMTG_OS_LINUX
#include "vstgui/lib/platform/platform_x11.h"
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

#if SMTG_OS_LINUX
// VSTGUI's frame on Linux runs on the host's event loop: this hands VSTGUI's
// file descriptor and timer callbacks to the Steinberg::Linux::IRunLoop that
// the host offers through its plug-in frame.
class HostRunLoop : public X11::IRunLoop, public AtomicReferenceCounted
{
public:
    explicit HostRunLoop(Steinberg::FUnknown* hostFrame) : host(hostFrame) {}

    // The host must not call into handlers that go away with the frame.
    ~HostRunLoop() noexcept
    {
        if (!host)
            return;
        for (auto& bridge : events)
            host->unregisterEventHandler(bridge);
        for (auto& bridge : timers)
            host->unregisterTimer(bridge);
    }

    bool isValid() const { return host; }

    bool registerEventHandler(int fd, X11::IEventHandler* handler) override
    {
        auto bridge = Steinberg::owned(new EventBridge(handler));
        if (!host || host->registerEventHandler(bridge, fd) != Steinberg::kResultTrue)
            return false;
        events.push_back(bridge);
        return true;
    }

    bool unregisterEventHandler(X11::IEventHandler* handler) override
    {
        for (auto it = events.begin(); it != events.end(); ++it)
        {
            if ((*it)->handler != handler)
                continue;
            host->unregisterEventHandler(*it);
            events.erase(it);
            return true;
        }
        return false;
    }

    bool registerTimer(uint64_t interval, X11::ITimerHandler* handler) override
    {
        auto bridge = Steinberg::owned(new TimerBridge(handler));
        if (!host || host->registerTimer(bridge, interval) != Steinberg::kResultTrue)
            return false;
        timers.push_back(bridge);
        return true;
    }

    bool unregisterTimer(X11::ITimerHandler* handler) override
    {
        for (auto it = timers.begin(); it != timers.end(); ++it)
        {
            if ((*it)->handler != handler)
                continue;
            host->unregisterTimer(*it);
            timers.erase(it);
            return true;
        }
        return false;
    }

private:
    struct EventBridge : public Steinberg::Linux::IEventHandler, public Steinberg::FObject
    {
        explicit EventBridge(X11::IEventHandler* h) : handler(h) {}
        void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor) override { handler->onEvent(); }

        X11::IEventHandler* handler;

        DELEGATE_REFCOUNT(Steinberg::FObject)
        DEFINE_INTERFACES
            DEF_INTERFACE(Steinberg::Linux::IEventHandler)
        END_DEFINE_INTERFACES(Steinberg::FObject)
    };

    struct TimerBridge : public Steinberg::Linux::ITimerHandler, public Steinberg::FObject
    {
        explicit TimerBridge(X11::ITimerHandler* h) : handler(h) {}
        void PLUGIN_API onTimer() override { handler->onTimer(); }

        X11::ITimerHandler* handler;

        DELEGATE_REFCOUNT(Steinberg::FObject)
        DEFINE_INTERFACES
            DEF_INTERFACE(Steinberg::Linux::ITimerHandler)
        END_DEFINE_INTERFACES(Steinberg::FObject)
    };

    Steinberg::FUnknownPtr<Steinberg::Linux::IRunLoop> host;
    std::vector<Steinberg::IPtr<EventBridge>> events;
    std::vector<Steinberg::IPtr<TimerBridge>> timers;
};
#endif

}  // namespace

SampleEditor::SampleEditor(void* controller)
: VSTGUIEditor(controller)
{
    hBack = 0;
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

bool PLUGIN_API SampleEditor::open(void* parent, const PlatformType& platformType)
{
    if (frame)
        return false;

    IPlatformFrameConfig* config = nullptr;
#if SMTG_OS_LINUX
    X11::FrameConfig x11Config;
    const auto runLoop = owned(new HostRunLoop(plugFrame));
    if (!runLoop->isValid())
    {
        std::fprintf(stderr, "SampleEditor: the host offers no run loop; the editor stays closed.\n");
        return false;
    }
    x11Config.runLoop = runLoop;
    config = &x11Config;
#endif

    hBack = new CBitmap(kBack);
    if (!hBack->isLoaded())
    {
        std::fprintf(stderr, "SampleEditor: the background image (resource %d) is missing; the editor stays closed.\n", kBack);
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

    shapeKnob = new CAnimKnob(CRect(CPoint(122, 96), CPoint(56, 56)), this, 3, hknob_strip);
    shapeKnob->setTransparency(true);
    frame->addView(shapeKnob);

    levelSlider = new CVerticalSlider(CRect(CPoint(475, 100), CPoint(28, 150)), this, 1, 100, 236, hslider_handle_vertical, hslider_track_vertical, CPoint(0, 0), CSlider::kBottom);
    levelSlider->setTransparency(true);
    frame->addView(levelSlider);

    bypassButton = new COnOffButton(CRect(CPoint(43, 306), CPoint(48, 24)), this, 2, hbutton_strip, 0);
    bypassButton->setTransparency(true);
    frame->addView(bypassButton);

    octaveSwitch = new CVerticalSwitch(CRect(CPoint(56, 210), CPoint(24, 48)), this, 4, hswitch_strip_vertical);
    octaveSwitch->setTransparency(true);
    frame->addView(octaveSwitch);

    titleLabel = new CTextLabel(CRect(CPoint(340, 110), CPoint(96, 22)), "Knobwright", hdisplay, 0);
    titleLabel->setTag(-1);
    titleLabel->setTransparency(false);
    frame->addView(titleLabel);

    resetButton = new CKickButton(CRect(CPoint(204, 206), CPoint(48, 24)), this, 99, hkick_strip);
    resetButton->setTransparency(true);
    frame->addView(resetButton);

    followParameters();

    if (!frame->open(parent, platformType, config))
    {
        close();
        return false;
    }
    return true;
}

void PLUGIN_API SampleEditor::close()
{
    stopFollowingParameters();
    if (frame)
    {
        frame->close();
        frame = nullptr;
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

    hBack = 0;
    hknob_body = 0;
    hknob_handle = 0;
    hknob_strip = 0;
    hslider_track_vertical = 0;
    hslider_handle_vertical = 0;
    hbutton_strip = 0;
    hswitch_strip_vertical = 0;
    hdisplay = 0;
    hkick_strip = 0;

}

void SampleEditor::followParameters()
{
    auto* editController = getController();
    frame->forEachChild([&](CView* view) {
        auto* control = dynamic_cast<CControl*>(view);
        if (!control || control->getTag() < 0)
            return;
        auto* parameter = editController->getParameterObject(static_cast<Steinberg::Vst::ParamID>(control->getTag()));
        if (!parameter)
        {
            control->setMouseEnabled(false);
            return;
        }
        control->setValueNormalized(static_cast<float>(parameter->getNormalized()));
        if (std::find(followed.begin(), followed.end(), parameter) == followed.end())
        {
            parameter->addDependent(this);
            followed.push_back(parameter);
        }
    });
}

void SampleEditor::stopFollowingParameters()
{
    for (auto* parameter : followed)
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
