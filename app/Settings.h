#pragma once
// The program's own settings: one file of the user's, kept where the
// freedesktop rules put settings ($XDG_CONFIG_HOME, by default ~/.config,
// then knobwright/knobwright.conf; on Windows %APPDATA%\Knobwright\). It
// holds the list of recent designs.
#include <memory>

#include <wx/fileconf.h>

namespace kw {

std::unique_ptr<wxFileConfig> OpenSettings();
// Writes the settings to their file at once, its folder made if need be, so
// that another Knobwright started later sees them.
void StoreSettings(wxFileConfig& settings);

}  // namespace kw
