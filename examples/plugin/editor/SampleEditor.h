// SampleEditor.h: the editor window of the plug-in, written by Knobwright from the
// templates in DefaultControls.xml for the VST3 SDK 3.7 and VSTGUI 4.14.
//
// Create it in the plug-in's EditController (an EditController or an
// EditControllerEx1):
//
//     IPlugView* PLUGIN_API createView(FIDString name) override
//     {
//         if (name && strcmp(name, Steinberg::Vst::ViewType::kEditor) == 0)
//             return new SampleEditorGui::SampleEditor(this);
//         return nullptr;
//     }
//
// and add the image files to the plug-in's resources under the ids that
// SampleEditor.cpp gives them.
#pragma once

#include <vector>

#include "public.sdk/source/vst/vstguieditor.h"

#if SMTG_OS_LINUX
// What every editor of the plug-in shares on Linux (in the source).
namespace Knobwright::X11v1 {
class HostRunLoops;
}
#endif

namespace SampleEditorGui {

using namespace VSTGUI;

class SampleEditor : public Steinberg::Vst::VSTGUIEditor, public IControlListener
{
public:
    // controller: the plug-in's EditController.
    explicit SampleEditor(void* controller);
    ~SampleEditor() override;

    // Answers a failure when the frame does not open, and leaves an open frame
    // where it is when the host attaches the editor a second time.
    Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;

    bool PLUGIN_API open(void* parent, const PlatformType& platformType) override;
    void PLUGIN_API close() override;

    // A control has changed its value: hand it to the parameter of the control's tag.
    void valueChanged(CControl* control) override;

    // A parameter the editor follows has changed: move its controls.
    void PLUGIN_API update(Steinberg::FUnknown* changedUnknown, Steinberg::int32 message) override;

private:
    // A bitmap loaded from an image resource id (the image tags in SampleEditor.cpp).
    // VSTGUI's own CBitmap takes a CResourceDescription, whose int constructor is
    // explicit; inside this class the short name CBitmap means this one.
    class CBitmap : public VSTGUI::CBitmap
    {
    public:
        explicit CBitmap(int32_t resourceId) : VSTGUI::CBitmap(CResourceDescription(resourceId)) {}
    };

    // Sets every tagged control to its parameter's value and follows the parameter.
    void followParameters();
    // A pop-up menu's entries: the names of its parameter's steps.
    void listSteps(COptionMenu& menu, Steinberg::Vst::Parameter& parameter);
    void stopFollowingParameters();

    // Names a control in the messages of a development build (DEVELOPMENT=1).
    static void describe(CControl* control, const char* className, const char* name);

    // The parameters this editor is a dependent of while it is open. They are held, so
    // that a host that terminates the controller before it releases the editor leaves
    // them alive until close() unregisters.
    std::vector<Steinberg::IPtr<Steinberg::Vst::Parameter>> followed;

    // Delivers the parameter changes the SDK defers while the editor is open.
    SharedPointer<CVSTGUITimer> updateTimer;

#if SMTG_OS_LINUX
    // The bridge every editor of the plug-in shares to the hosts' run loops (in the
    // source), and the host's run loop this editor lends it while it is open.
    SharedPointer<Knobwright::X11v1::HostRunLoops> runLoops;
    Steinberg::IPtr<Steinberg::Linux::IRunLoop> hostRunLoop;
#endif

    // The controls, in the order they were placed. The frame owns them while it is open.
    CKnob *gainKnob;
    CAnimKnob *shapeKnob;
    CVerticalSlider *levelSlider;
    COnOffButton *bypassButton;
    CVerticalSwitch *octaveSwitch;
    CTextLabel *titleLabel;
    CKickButton *resetButton;

    // The background and every image file in use; each view that shows one keeps a
    // reference of its own, the editor one more until close().
    CBitmap *hBack;
    CBitmap *hknob_body;
    CBitmap *hknob_handle;
    CBitmap *hknob_strip;
    CBitmap *hslider_track_vertical;
    CBitmap *hslider_handle_vertical;
    CBitmap *hbutton_strip;
    CBitmap *hswitch_strip_vertical;
    CBitmap *hdisplay;
    CBitmap *hkick_strip;
};

}  // namespace SampleEditorGui
