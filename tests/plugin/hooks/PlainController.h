// A controller on the SDK's plain EditController, with the example's parameters:
// unlike the example's EditControllerEx1 it makes no update handler, so an editor
// follows its parameters only when it makes sure there is one itself.
#pragma once

#include "Ids.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace KnobwrightExample {

class PlainController : public Steinberg::Vst::EditController {
public:
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override {
        using Steinberg::Vst::ParameterInfo;
        const Steinberg::tresult result = EditController::initialize(context);
        if (result != Steinberg::kResultOk) return result;
        parameters.addParameter(STR16("Gain"), STR16("%"), 0, 0.5, ParameterInfo::kCanAutomate, kGainId);
        parameters.addParameter(STR16("Level"), STR16("%"), 0, 0.8, ParameterInfo::kCanAutomate, kLevelId);
        parameters.addParameter(STR16("Bypass"), nullptr, 1, 0,
                                ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, kBypassId);
        parameters.addParameter(STR16("Shape"), nullptr, 0, 0.25, ParameterInfo::kCanAutomate, kShapeId);
        parameters.addParameter(STR16("Octave"), nullptr, 2, 0.5, ParameterInfo::kCanAutomate, kOctaveId);
        return Steinberg::kResultOk;
    }
};

}  // namespace KnobwrightExample
