#include "State.h"

#include <cstring>

#include "base/source/fstreamer.h"

using namespace Steinberg;

namespace KnobwrightExample {

namespace {

// The layouts without format id: the first release stored gain, level and
// bypass, the second every parameter of the plug-in.
constexpr size_t kFirstReleaseCount = 3;
constexpr size_t kSecondReleaseCount = 5;
static_assert(kSecondReleaseCount == kParamCount, "the second release's state holds every parameter");

bool IsNormalized(double value)
{
    return value >= 0.0 && value <= 1.0;  // false for NaN too
}

// Reads up to count values into values, by id; those beyond the plug-in's
// parameters are read and left.
bool ReadValues(IBStreamer& streamer, size_t count, std::array<double, kParamCount>& values)
{
    for (size_t i = 0; i < count; ++i)
    {
        double value = 0;
        if (!streamer.readDouble(value) || !IsNormalized(value))
            return false;
        if (i < values.size())
            values[i] = value;
    }
    return true;
}

}  // namespace

bool State::read(IBStream* stream)
{
    if (!stream)
        return false;
    int64 start = 0;
    int64 end = 0;
    if (stream->tell(&start) != kResultOk || stream->seek(0, IBStream::kIBSeekEnd, &end) != kResultOk ||
        stream->seek(start, IBStream::kIBSeekSet, nullptr) != kResultOk)
        return false;
    IBStreamer streamer(stream, kLittleEndian);
    // A state is whole: what it does not hold takes its default, not whatever
    // the instance held before.
    std::array<double, kParamCount> read = kDefaults;

    char id[sizeof kFormatId] = {};
    if (streamer.readRaw(id, sizeof id) == sizeof id && std::memcmp(id, kFormatId, sizeof id) == 0)
    {
        int32 version = 0;
        int32 count = 0;
        if (!streamer.readInt32(version) || version < kVersion || !streamer.readInt32(count) || count < 0 ||
            !ReadValues(streamer, static_cast<size_t>(count), read))
            return false;
    }
    else
    {
        // One of the older layouts, which only their length tells apart.
        const auto size = static_cast<uint64>(end - start);
        if (size != kFirstReleaseCount * sizeof(double) && size != kSecondReleaseCount * sizeof(double))
            return false;
        if (stream->seek(start, IBStream::kIBSeekSet, nullptr) != kResultOk ||
            !ReadValues(streamer, size / sizeof(double), read))
            return false;
    }
    values = read;
    return true;
}

bool State::write(IBStream* stream) const
{
    if (!stream)
        return false;
    IBStreamer streamer(stream, kLittleEndian);
    if (streamer.writeRaw(kFormatId, sizeof kFormatId) != sizeof kFormatId || !streamer.writeInt32(kVersion) ||
        !streamer.writeInt32(static_cast<int32>(values.size())))
        return false;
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
