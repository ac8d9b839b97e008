#include "Controller.h"

#include <cstring>

#include "Ids.h"
#include "SampleEditor.h"  // written by Knobwright
#include "base/source/fstreamer.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace KnobwrightExample {

tresult PLUGIN_API Controller::initialize(FUnknown* context)
{
    const tresult result = EditControllerEx1::initialize(context);
    if (result != kResultOk)
        return result;

    // The ids are the tags of the controls in the design.
    parameters.addParameter(STR16("Gain"), STR16("%"), 0, 0.5, ParameterInfo::kCanAutomate, kGainId);
    parameters.addParameter(STR16("Level"), STR16("%"), 0, 0.8, ParameterInfo::kCanAutomate, kLevelId);
    parameters.addParameter(STR16("Bypass"), nullptr, 1, 0,
                            ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId);
    parameters.addParameter(STR16("Shape"), nullptr, 0, 0.25, ParameterInfo::kCanAutomate, kShapeId);
    parameters.addParameter(STR16("Octave"), nullptr, 2, 0.5, ParameterInfo::kCanAutomate, kOctaveId);
    return kResultOk;
}

tresult PLUGIN_API Controller::setComponentState(IBStream* state)
{
    // The processor's state: gain, level, bypass.
    IBStreamer streamer(state, kLittleEndian);
    double gain = 0, level = 0, bypass = 0;
    if (!streamer.readDouble(gain) || !streamer.readDouble(level) || !streamer.readDouble(bypass))
        return kResultFalse;
    setParamNormalized(kGainId, gain);
    setParamNormalized(kLevelId, level);
    setParamNormalized(kBypassId, bypass);
    return kResultOk;
}

IPlugView* PLUGIN_API Controller::createView(FIDString name)
{
    if (name && std::strcmp(name, ViewType::kEditor) == 0)
        return new SampleEditor(this);
    return nullptr;
}

}  // namespace KnobwrightExample
