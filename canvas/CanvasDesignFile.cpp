// File > Open and File > Save: the design read from and written to its file.
#include "canvas/DesignCanvas.h"
#include "canvas/DesignPictures.h"
#include "design/DesignFile.h"
#include "design/DesignPaths.h"
#include "design/OpenedDesign.h"
#include "properties/PropertyPanel.h"
#include "ui/FailureBox.h"
#include "ui/ImageFileDialog.h"

namespace kw {

void DesignCanvas::TakeAsSaved(const std::string& path) {
    design_path_ = path;
    saved_ = Snapshot();
}

bool DesignCanvas::OpenDesign(const std::string& path) {
    const std::string absolute = AbsolutePath(path);
    std::string message;
    std::optional<Design> design = ReadDesignFile(absolute, message);
    if (!design) {
        ShowFailure(this, message, kDesignCaption);
        return false;
    }

    // From here on the file's design replaces the one shown, with nothing
    // of the old one shown or marked.
    if (property_panel) property_panel->ClearPanel();
    dragging = false;
    std::vector<PictureProblem> problems = AttachDesignPictures(design->controls);
    placed_controls = std::move(design->controls);
    bitmap_names.clear();
    places = std::move(design->places);
    has_background = false;
    background_image = wxBitmap();
    if (!places.background.empty()) {
        // A background that is missing keeps its name in the design, and the
        // canvas shows the workspace colour.
        if (const auto picture = LoadDesignPicture(places.background, problems)) {
            background_image = picture->Bitmap();
            has_background = true;
            background_id_ = ++backgrounds_taken_;
        }
    }
    TakeAsSaved(absolute);
    ImageFileDialog::StartIn(FolderOf(absolute));
    Refresh();
    Update();

    const std::string pictures = PictureProblemsMessage(absolute, problems);
    if (!pictures.empty()) ShowFailure(this, pictures, kDesignCaption);
    const std::string types = CatalogueDifferencesMessage(absolute, CatalogueDifferences(placed_controls, catalogue));
    if (!types.empty()) ShowFailure(this, types, kDesignCaption);
    return true;
}

bool DesignCanvas::SaveDesign(const std::string& path) {
    const std::string absolute = AbsolutePath(path);
    if (const std::optional<std::string> failure = SaveDesignFile(absolute, placed_controls, places)) {
        ShowFailure(this, *failure, kDesignCaption);
        return false;
    }
    if (design_path_.empty()) ImageFileDialog::StartIn(FolderOf(absolute));
    TakeAsSaved(absolute);
    return true;
}

}  // namespace kw
