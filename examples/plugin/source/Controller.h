// The edit side: the parameters, and the editor Knobwright generated.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace KnobwrightExample {

class Controller : public Steinberg::Vst::EditControllerEx1
{
public:
    static Steinberg::FUnknown* createInstance(void*)
    {
        // EditControllerEx1 reaches FUnknown through several bases, so a direct conversion would
        // be ambiguous; the cast picks one path. The caller receives the new object's initial
        // reference.
        return static_cast<Steinberg::Vst::IEditController*>(new Controller);
    }

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* stream) override;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;
};

}  // namespace KnobwrightExample
