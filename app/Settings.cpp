#include "app/Settings.h"

#include <cstdlib>
#include <filesystem>

#include <wx/log.h>
#include <wx/stdpaths.h>

#include "design/DesignPaths.h"
#include "model/WxText.h"

namespace kw {

namespace {

std::filesystem::path SettingsFile() {
#ifdef _WIN32
    // Where Windows keeps each user's settings of programs (%APPDATA%).
    const std::string folder = PathFromWx(wxStandardPaths::Get().GetUserConfigDir());
    if (folder.empty()) return {};
    return FilePath(folder) / "Knobwright" / "knobwright.conf";
#else
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config_home && std::filesystem::path(config_home).is_absolute()) {
        folder = config_home;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return folder / "knobwright" / "knobwright.conf";
#endif
}

}  // namespace

std::unique_ptr<wxFileConfig> OpenSettings() {
    const std::filesystem::path file = SettingsFile();
    // A settings file that cannot be read is no reason to stop the program:
    // it starts without the recent designs.
    wxLogNull quiet;
    return std::make_unique<wxFileConfig>("knobwright", "", file.empty() ? wxString() : PathToWx(PathText(file)),
                                          "", wxCONFIG_USE_LOCAL_FILE);
}

void StoreSettings(wxFileConfig& settings) {
    const std::filesystem::path file = SettingsFile();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    wxLogNull quiet;
    settings.Flush();
}

}  // namespace kw
