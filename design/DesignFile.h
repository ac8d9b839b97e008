#pragma once
// The design file: a design as XML that a person can read and diff and a
// version-control system can merge. One element per control in design
// order, holding the control exactly as its record does: class, place,
// size, the settings copied from its type, every property's name and value
// and every image's name, file and bitmap name, in the record's order. The
// root names the format's version and holds the background's file and the
// folder and editor name of the last Generate. Every value is an attribute,
// so that no white space or character of it is lost; file paths are stored
// relative to the design's folder where they can be (design/DesignPaths.h).
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <knobwright_design version="1">
//     <background file="background.png"/>
//     <generate folder="../plugin/editor" editor="SampleEditor"/>
//     <control class="CKnob" x="38" y="96" width="56" height="56" HasGUIImage="true" NumStacked="0" NumImages="2">
//       <property name="name" value="gainKnob"/>
//       <image name="background" file="knob_body.png" bitmap="hknob_body"/>
//     </control>
//   </knobwright_design>
//
// It is read through the catalogue's reader (fileinput/ConfigDocument.h),
// so the same limits guard it against huge, deeply nested or special files.
#include <optional>
#include <string>
#include <string_view>

#include "model/ControlList.h"
#include "model/DesignPlaces.h"

class TiXmlDocument;

namespace kw {

inline constexpr char kDesignExtension[] = ".knobwright";
inline constexpr char kDesignRootElement[] = "knobwright_design";
inline constexpr int kDesignVersion = 1;
// The caption of every box about a design file.
inline constexpr char kDesignCaption[] = "Mind the gap!";

struct Design {
    ControlList controls;
    // The paths resolved: absolute, as the program holds them.
    DesignPlaces places;
};

// The bytes of the file for a design that is saved as design_path.
std::string DesignText(const ControlList& controls, const DesignPlaces& places, const std::string& design_path);

// The design the bytes of a file at design_path hold, or none and what is
// wrong with them in error (without the file's name).
std::optional<Design> ParseDesign(std::string_view bytes, const std::string& design_path, std::string& error);

// Reads the whole file. None when it cannot be read or holds no sound
// design; message is then "Could not open the design '<path>': <what>."
std::optional<Design> ReadDesignFile(const std::string& path, std::string& message);

// Writes the file as Generate writes its files: to a temporary beside it,
// flushed, renamed over the old one, its folder flushed. None on success;
// else "Could not save the design to '<path>': <reason>. The file was not
// changed." and the old file is as it was.
std::optional<std::string> SaveDesignFile(const std::string& path, const ControlList& controls,
                                          const DesignPlaces& places);

}  // namespace kw
