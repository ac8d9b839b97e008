#pragma once
// The variable names of the placed controls: made up for the controls left
// unnamed, checked for the ones the user typed.
#include <string>
#include <string_view>
#include <vector>

#include "fileinput/Reporter.h"
#include "model/ControlList.h"

namespace kw {

inline constexpr char kNameWarningCaption[] = "Names the compiler will refuse";

// The name an unnamed control of that class is numbered from: the class
// without the C that VSTGUI classes start with, first letter in lower case,
// characters an identifier cannot hold made _ ("control" in front when no
// letter leads, a _ behind when a digit ends it). CKnob gives knob,
// CVerticalSlider verticalSlider, CKnob2 knob2_.
std::string UnnamedControlStem(std::string_view class_name);

// Every control whose "name" property is empty gets the stem of its class and
// the lowest number from 1 that makes a name no other control, image variable
// or tag (bitmap_names and theirs) and no background name has: knob1, knob2.
// Controls without a "name" property stay as they are.
void NameUnnamedControls(ControlList& placed_controls, const std::vector<std::string>& bitmap_names);

// One line for each control whose name the compiler will refuse (not an
// identifier, a keyword, reserved, the background's or the editor's name, or
// used by another control too), with its class and position, and one for an
// editor name that cannot name a class. Empty when all is well.
std::string NameWarnings(const ControlList& placed_controls, std::string_view editor_name);

// The warnings in one box, or nothing when there are none.
void ReportNameWarnings(const ControlList& placed_controls, std::string_view editor_name, Reporter& reporter);

}  // namespace kw
