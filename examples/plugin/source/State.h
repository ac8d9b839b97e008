// The plug-in's state, as a host keeps it in a session, a preset or a copy of
// the plug-in: every parameter's normalized value. The processor stores and
// restores it; the controller reads the same bytes to show what was restored.
#pragma once

#include <array>

#include "Ids.h"
#include "pluginterfaces/base/ibstream.h"

namespace KnobwrightExample {

struct State
{
    // By parameter id; these are also the parameters' defaults.
    std::array<double, kParamCount> values{0.5, 0.8, 0.0, 0.25, 0.5};

    // The stream holds the values as little-endian doubles in the order of
    // the ids. A state written before shape and octave were kept ends after
    // bypass; those two take their defaults then. Values after the fifth (a
    // later release's) are left unread. A stream shorter than three values,
    // or a value that is not in [0, 1], is no state of this plug-in: read
    // then answers false and leaves every value as it was.
    bool read(Steinberg::IBStream* stream);
    bool write(Steinberg::IBStream* stream) const;

    // false for an id that is no parameter of the plug-in.
    bool set(Steinberg::Vst::ParamID id, double normalized);
    double operator[](ParamId id) const { return values[id]; }
};

}  // namespace KnobwrightExample
