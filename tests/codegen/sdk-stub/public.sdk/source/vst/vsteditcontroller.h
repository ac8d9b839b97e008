/*
 * Declares the parameter, controller and view types that an editor is compiled against. A tag
 * leads through getParameterObject to a Parameter, whose info holds the id. EditorView keeps its
 * controller for subclasses and overrides every method of IPlugView, so a subclass is abstract
 * only if it adds pure methods itself.
 */
#pragma once
// Stand-in for the edit controller and the editor view base.
#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {

struct ParameterInfo
{
    ParamID id;
};

class Parameter : public FObject
{
public:
    virtual const ParameterInfo& getInfo() const;
    virtual ParamValue getNormalized() const;
};

class EditController : public FObject
{
public:
    virtual Parameter* getParameterObject(ParamID tag);
    EditController();
    virtual ParamValue PLUGIN_API getParamNormalized(ParamID tag);
    virtual tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value);
    // An edit by the user is bracketed: beginEdit first, then performEdit for each new value, then
    // endEdit, all with the same tag.
    virtual tresult beginEdit(ParamID tag);
    virtual tresult performEdit(ParamID tag, ParamValue valueNormalized);
    virtual tresult endEdit(ParamID tag);
};

// IPlugView has no base of its own here, so a view holds a single FUnknown, the one from FObject.
class EditorView : public FObject, public IPlugView
{
public:
    EditorView(EditController* controller, ViewRect* size = nullptr);
    ~EditorView() override;

    EditController* getController() const;
    void setRect(const ViewRect& r);

    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API getSize(ViewRect* size) override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;

protected:
    IPtr<EditController> controller;
};

}  // namespace Vst
}  // namespace Steinberg
