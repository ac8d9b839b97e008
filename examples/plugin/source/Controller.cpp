/*
 * Registers the plug-in's five parameters, loads the processor's saved values into them and opens
 * the editor window. An id is also the index into kDefaults and State::values, so the three must
 * stay in step. initialize must add the parameters before setComponentState can set them.
 */
#include "Controller.h"

#include <cstring>

#include "Ids.h"
#include "SampleEditor.h"  // written by Knobwright
#include "State.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace KnobwrightExample {

tresult PLUGIN_API Controller::initialize(FUnknown* context)
{
    const tresult result = EditControllerEx1::initialize(context);
    if (result != kResultOk)
        return result;

    // The ids are the tags of the controls in the design.
    parameters.addParameter(STR16("Gain"), STR16("%"), 0, kDefaults[kGainId], ParameterInfo::kCanAutomate, kGainId);
    parameters.addParameter(STR16("Level"), STR16("%"), 0, kDefaults[kLevelId], ParameterInfo::kCanAutomate,
                            kLevelId);
    parameters.addParameter(STR16("Bypass"), nullptr, 1, kDefaults[kBypassId],
                            ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId);
    parameters.addParameter(STR16("Shape"), nullptr, 0, kDefaults[kShapeId], ParameterInfo::kCanAutomate,
                            kShapeId);
    // Two steps give three positions, at normalized 0, 0.5 and 1.
    parameters.addParameter(STR16("Octave"), nullptr, 2, kDefaults[kOctaveId], ParameterInfo::kCanAutomate,
                            kOctaveId);
    return kResultOk;
}

tresult PLUGIN_API Controller::setComponentState(IBStream* stream)
{
    // The processor's state: the controller keeps no state of its own.
    State state;
    // A failed read returns before the loop, so no parameter is half restored.
    if (!state.read(stream))
        return kResultFalse;
    // Every id is set, even from a three-value state: shape and octave then get their defaults,
    // 0.25 and 0.5.
    for (size_t id = 0; id < state.values.size(); ++id)
        setParamNormalized(static_cast<ParamID>(id), state.values[id]);
    return kResultOk;
}

IPlugView* PLUGIN_API Controller::createView(FIDString name)
{
    // strcmp must not be given null, hence the test before it.
    if (name && std::strcmp(name, ViewType::kEditor) == 0)
        return new SampleEditorGui::SampleEditor(this);
    return nullptr;
}

}  // namespace KnobwrightExample
