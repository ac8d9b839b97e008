/*
 * Declares an editor that is at once a VST3 view and the editor interface a VSTGUI frame is given.
 * The host drives it through attached, removed and onSize, while a derived class supplies open and
 * close for the frame itself.
 */
#pragma once
// Stand-in for the VSTGUI editor base of the VST3 SDK.
#include "vsteditcontroller.h"
#include "vstgui/vstgui.h"

namespace Steinberg {
namespace Vst {

class VSTGUIEditor : public EditorView, public VSTGUI::VSTGUIEditorInterface, public VSTGUI::CBaseObject
{
public:
    VSTGUIEditor(void* controller, ViewRect* size = nullptr);
    ~VSTGUIEditor() override;

    // Pure virtual, as is close, so a derived editor stays abstract until it writes both.
    virtual bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) = 0;
    virtual void PLUGIN_API close() = 0;

    void setIdleRate(int32 millisec);

    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, const char* message) SMTG_OVERRIDE;
    void beginEdit(VSTGUI_INT32 index) SMTG_OVERRIDE;
    void endEdit(VSTGUI_INT32 index) SMTG_OVERRIDE;
    VSTGUI_INT32 getKnobMode() const SMTG_OVERRIDE;

    tresult PLUGIN_API attached(void* parent, FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API removed() SMTG_OVERRIDE;
    tresult PLUGIN_API onSize(ViewRect* newSize) SMTG_OVERRIDE;
};

}  // namespace Vst
}  // namespace Steinberg
