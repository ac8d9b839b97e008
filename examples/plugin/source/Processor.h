// The audio side: passes the input through, scaled by gain and level.
#pragma once

#include "State.h"
#include "public.sdk/source/vst/vstaudioeffect.h"

namespace KnobwrightExample {

class Processor : public Steinberg::Vst::AudioEffect
{
public:
    Processor();

    static Steinberg::FUnknown* createInstance(void*)
    {
        return static_cast<Steinberg::Vst::IAudioProcessor*>(new Processor);
    }

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
    // Reads parameter changes before it checks for buses and samples, so a call without audio
    // still updates the state.
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) override;

private:
    // Keeps just the last point of each queue, so a new value applies to the whole block, not from
    // its sample offset.
    void readParameterChanges(Steinberg::Vst::IParameterChanges* changes);

    // Shared by process, setState and getState. With its defaults the factor is 2.0 * 0.5 * 0.8 =
    // 0.8, slightly below unity.
    State state;
};

}  // namespace KnobwrightExample
