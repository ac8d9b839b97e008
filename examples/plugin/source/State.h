// The plug-in's state, as a host keeps it in a session, a preset or a copy of
// the plug-in: every parameter's normalized value. The processor stores and
// restores it; the controller reads the same bytes to show what was restored.
#pragma once

#include <array>

#include "Ids.h"
#include "pluginterfaces/base/ibstream.h"

namespace KnobwrightExample {

// Each parameter's default, by id.
constexpr std::array<double, kParamCount> kDefaults = [] {
    std::array<double, kParamCount> defaults{};
    defaults[kGainId] = 0.5;  // unity
    defaults[kLevelId] = 0.8;
    defaults[kBypassId] = 0.0;
    defaults[kShapeId] = 0.25;
    defaults[kOctaveId] = 0.5;  // the middle one of three
    return defaults;
}();

struct State
{
    // By parameter id.
    std::array<double, kParamCount> values = kDefaults;

    // What write stores, all little-endian:
    //   the format id, the 8 bytes "KWEXSTAT";
    //   the layout's version, a 32-bit integer (kVersion);
    //   the number of values that follow, a 32-bit integer;
    //   that many doubles, the values by parameter id.
    // The two layouts of the releases before it carry neither id nor version:
    // the doubles alone and nothing after them, three (gain, level, bypass:
    // the first release) or five (every parameter: the second). Whatever a
    // state does not hold takes its default. The format id read as a double is far above 1, so
    // that a stream is never taken for one of the other layouts, and a
    // release that reads only those refuses this one.
    // A later version keeps the values where they are and may add more values
    // (a later release's parameters, left unread here) or bytes after them.
    // A stream that is none of these, or holds a value that is not in
    // [0, 1], is no state of this plug-in: read then answers false and leaves
    // every value as it was.
    static constexpr char kFormatId[8] = {'K', 'W', 'E', 'X', 'S', 'T', 'A', 'T'};
    static constexpr Steinberg::int32 kVersion = 3;

    bool read(Steinberg::IBStream* stream);
    bool write(Steinberg::IBStream* stream) const;

    // false for an id that is no parameter of the plug-in.
    bool set(Steinberg::Vst::ParamID id, double normalized);
    double operator[](ParamId id) const { return values[id]; }
};

}  // namespace KnobwrightExample
