#include "Processor.h"

#include "Ids.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace KnobwrightExample {

Processor::Processor()
{
    setControllerClass(kControllerUID);
}

tresult PLUGIN_API Processor::initialize(FUnknown* context)
{
    const tresult result = AudioEffect::initialize(context);
    if (result != kResultOk)
        return result;
    addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo);
    addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo);
    return kResultOk;
}

tresult PLUGIN_API Processor::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
    // Any channel count, as long as input and output match.
    if (numIns == 1 && numOuts == 1 && inputs[0] == outputs[0])
        return AudioEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
    return kResultFalse;
}

tresult PLUGIN_API Processor::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

void Processor::readParameterChanges(IParameterChanges* changes)
{
    if (!changes)
        return;
    for (int32 i = 0; i < changes->getParameterCount(); ++i)
    {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue || queue->getPointCount() == 0)
            continue;
        // The last point of the block is enough for a gain. Every parameter
        // is kept, whether it shapes the sound or not, so that the state the
        // host asks for holds what the user set.
        ParamValue value = 0;
        int32 offset = 0;
        if (queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultTrue)
            continue;
        state.set(queue->getParameterId(), value);
    }
}

tresult PLUGIN_API Processor::process(ProcessData& data)
{
    readParameterChanges(data.inputParameterChanges);
    if (data.numInputs == 0 || data.numOutputs == 0 || data.numSamples == 0)
        return kResultOk;

    // gain 0.5 is unity; the knob reaches twice the input.
    const float factor =
        state[kBypassId] >= 0.5 ? 1.f : static_cast<float>(2.0 * state[kGainId] * state[kLevelId]);
    AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    const int32 channels = in.numChannels < out.numChannels ? in.numChannels : out.numChannels;
    for (int32 c = 0; c < channels; ++c)
        for (int32 s = 0; s < data.numSamples; ++s)
            out.channelBuffers32[c][s] = in.channelBuffers32[c][s] * factor;
    // Silence in stays silence out; a factor of zero silences every channel.
    out.silenceFlags = factor == 0.f ? (uint64(1) << channels) - 1 : in.silenceFlags;
    return kResultOk;
}

tresult PLUGIN_API Processor::setState(IBStream* stream)
{
    return state.read(stream) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API Processor::getState(IBStream* stream)
{
    return state.write(stream) ? kResultOk : kResultFalse;
}

}  // namespace KnobwrightExample
