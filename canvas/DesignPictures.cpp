#include "canvas/DesignPictures.h"

#include <map>

#include <wx/log.h>

#include "model/ImageSlot.h"

namespace kw {

namespace {

// What the picture reader and wx's decoders say, kept instead of shown.
class Collector : public Reporter {
public:
    void Report(const std::string& message, const std::string&) override {
        if (first.empty()) first = message;
    }
    std::string first;
};

class CollectingLog : public wxLog {
public:
    std::string first;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
        if (level <= wxLOG_Warning && first.empty()) first = text.utf8_string();
    }
};

}  // namespace

std::shared_ptr<const BitmapPicture> LoadDesignPicture(const std::string& path,
                                                        std::vector<PictureProblem>& problems) {
    Collector reporter;
    CollectingLog log;
    wxLog* const before = wxLog::SetActiveTarget(&log);
    std::shared_ptr<const BitmapPicture> picture = LoadPicture(path, reporter);
    wxLog::SetActiveTarget(before);
    if (picture) return picture;
    std::string reason = !reporter.first.empty() ? reporter.first : log.first;
    if (reason.empty()) reason = "The image '" + path + "' could not be decoded.";
    problems.push_back({path, reason});
    return nullptr;
}

std::vector<PictureProblem> AttachDesignPictures(ControlList& controls) {
    std::vector<PictureProblem> problems;
    // A file that gave no picture is tried, and told, once.
    std::map<std::string, std::shared_ptr<const BitmapPicture>> loaded;
    for (auto& control : controls)
        for (ImageSlot& slot : control->images) {
            if (slot.file_path.empty() || slot.file_path == kBackgroundImage) continue;
            auto [at, fresh] = loaded.try_emplace(slot.file_path);
            if (fresh) at->second = LoadDesignPicture(slot.file_path, problems);
            // The slot itself, not the first of its name: a control may hold
            // two images of one name, each with its own file. The control
            // keeps the size it was saved with.
            slot.bitmap = at->second;
        }
    return problems;
}

}  // namespace kw
