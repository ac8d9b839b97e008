// Insert > Control: the chosen catalogue type is copied into the design and,
// when it is drawn with an image, given its picture and sized from it.
#include <memory>
#include <optional>
#include <string>

#include "canvas/DesignCanvas.h"
#include "canvas/InsertControlDialog.h"
#include "model/Catalogue.h"
#include "model/ControlImage.h"
#include "model/WxText.h"
#include "ui/FailureBox.h"
#include "ui/ImageFileDialog.h"
#include "ui/LogReporter.h"
#include "ui/Pictures.h"

namespace kw {

void DesignCanvas::InsertControl() {
    InsertControlDialog dialog(this, -1, "Insert CControl", &catalogue);
    if (dialog.ShowModal() != wxID_OK) return;
    // OK on an empty list chooses nothing, so nothing is inserted.
    if (!dialog.selected_type) return;
    const ControlRecord& type = *dialog.selected_type;
    auto control = ControlRecord::CopyOf(type);

    if (control->HasGUIImage) {
        // Cancelling the picture cancels the insert: a control without it
        // would be 0 x 0, invisible and out of reach of every click.
        ImageFileDialog files(this);
        if (files.ShowModal() != wxID_OK) return;
        const std::string path = PathFromWx(files.GetPath());
        // The slot is looked up in the file as it is now, not in the
        // catalogue read at start-up.
        WindowReporter reporter(this);
        const std::optional<std::string> name = FirstImageName(type.class_name, reporter);
        // A picture that is refused or does not decode inserts nothing, as a
        // cancelled pick does: its control would be 0 x 0, out of reach of
        // every click and still in the generated code. The log says why.
        LogReporter log;
        std::shared_ptr<const BitmapPicture> picture = LoadPicture(path, log);
        if (!picture) return;
        AttachImageFile(*control, name, path, std::move(picture), true);
    } else {
        control->SetSize(20, 20);
    }
    ControlRecord& inserted = *control;
    placed_controls.Append(std::move(control));
    // The new control is the one the panel shows, marked on the canvas.
    Show(&inserted);
    Refresh();
}

}  // namespace kw
