// Insert > Control: the chosen catalogue type is copied into the design and,
// when it is drawn with an image, given its picture and sized from it.
#include <memory>
#include <optional>
#include <string>

#include <wx/image.h>

#include "canvas/DesignCanvas.h"
#include "canvas/FailureBox.h"
#include "properties/ImageFileDialog.h"
#include "canvas/InsertControlDialog.h"
#include "model/Catalogue.h"
#include "model/ImageFiles.h"
#include "model/IntegerText.h"
#include "model/LogReporter.h"
#include "model/WxText.h"

namespace kw {

void DesignCanvas::InsertControl() {
    InsertControlDialog dialog(this, -1, "Insert CControl", &catalogue);
    if (dialog.ShowModal() != wxID_OK) return;
    // OK on an empty list chooses nothing, so nothing is inserted.
    if (!dialog.selected_type) return;
    const ControlRecord& type = *dialog.selected_type;

    placed_controls.Append(ControlRecord::CopyOf(type));
    ControlRecord& control = placed_controls[placed_controls.Count() - 1];

    if (!control.HasGUIImage) {
        control.SetSize(20, 20);
        Refresh();
        return;
    }

    ImageFileDialog files(this);
    if (files.ShowModal() != wxID_OK) return;
    const wxString path = files.GetPath();

    // A file that does not decode, or claims too many pixels, gives an empty
    // image: the control then has size 0 x 0 and wx's log has said why.
    LogReporter log;
    auto image = LoadImageFile(PathFromWx(path), log);
    const int32_t width = image->IsOk() ? image->GetWidth() : 0;
    const int32_t height = image->IsOk() ? image->GetHeight() : 0;

    // The slot is looked up in the file as it is now, not in the catalogue
    // read at start-up.
    WindowReporter reporter(this);
    const std::optional<std::string> name = FirstImageName(type.class_name, reporter);
    if (name) {
        control.SetImageBitmap(*name, std::move(image));
        control.SetImagePath(*name, PathFromWx(path));
    }
    control.SetSize(width, DivideOrKeep(height, control.NumStacked));
    Refresh();
}

}  // namespace kw
