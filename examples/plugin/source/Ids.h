// The example's class ids and parameter ids. A parameter's id is the tag of
// the control that edits it in the Knobwright design.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace KnobwrightExample {

enum ParamId : Steinberg::Vst::ParamID
{
    kGainId = 0,    // the knob
    kLevelId = 1,   // the vertical slider
    kBypassId = 2,  // the on/off button
    kShapeId = 3,   // the anim knob
    kOctaveId = 4,  // the vertical switch, three positions
    kParamCount
};
// Gain, level and bypass shape the sound; shape and octave are there to show
// more controls (a real plug-in would use them). All five are in the state.

// Replace both with ids of your own (any 128-bit values) in a plug-in you ship.
static const Steinberg::FUID kProcessorUID(0x4B6E6F62, 0x77726967, 0x68744578, 0x50726F63);
static const Steinberg::FUID kControllerUID(0x4B6E6F62, 0x77726967, 0x68744578, 0x43746C72);

}  // namespace KnobwrightExample
