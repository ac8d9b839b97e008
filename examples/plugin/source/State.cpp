#include "State.h"

#include "base/source/fstreamer.h"

using namespace Steinberg;

namespace KnobwrightExample {

namespace {

// What the first release stored: gain, level, bypass.
constexpr size_t kFirstStateCount = 3;

bool IsNormalized(double value)
{
    return value >= 0.0 && value <= 1.0;  // false for NaN too
}

}  // namespace

bool State::read(IBStream* stream)
{
    if (!stream)
        return false;
    IBStreamer streamer(stream, kLittleEndian);
    // A state is whole: what an older one does not hold takes its default,
    // not whatever the instance held before.
    std::array<double, kParamCount> read = State{}.values;
    for (size_t i = 0; i < read.size(); ++i)
    {
        double value = 0;
        if (!streamer.readDouble(value))
        {
            if (i < kFirstStateCount)
                return false;
            break;
        }
        if (!IsNormalized(value))
            return false;
        read[i] = value;
    }
    values = read;
    return true;
}

bool State::write(IBStream* stream) const
{
    if (!stream)
        return false;
    IBStreamer streamer(stream, kLittleEndian);
    for (const double value : values)
        if (!streamer.writeDouble(value))
            return false;
    return true;
}

bool State::set(Vst::ParamID id, double normalized)
{
    if (id >= values.size())
        return false;
    values[id] = normalized;
    return true;
}

}  // namespace KnobwrightExample
