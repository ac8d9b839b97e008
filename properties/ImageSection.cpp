// The image section of the property panel: the chooser of the shown
// control's images, the path field and the browse button.
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "model/ControlImage.h"
#include "model/ControlRecord.h"
#include "model/WxText.h"
#include "properties/PropertyPanel.h"
#include "ui/ImageFileDialog.h"
#include "ui/LogReporter.h"
#include "ui/Pictures.h"

namespace kw {

void PropertyPanel::FillImageChooser() {
    image_chooser->Clear();
    // NumImages can promise more images than the record has slots; only the
    // slots that exist are listed.
    for (int32_t k = 0; k < shown_record->NumImages; ++k) {
        const std::optional<std::string> name = shown_record->GetImageName(k);
        if (!name) break;
        image_chooser->Append(ToWx(*name));
    }
    std::string path;
    if (image_chooser->GetCount() > 0) {
        image_chooser->SetSelection(0);
        path = shown_record->GetImagePath(*shown_record->GetImageName(0));
    }
    ShowImagePath(PathToWx(path));
}

void PropertyPanel::ShowImagePath(const wxString& path) {
    image_path_field->ChangeValue(path);
    image_path_field->SetInsertionPointEnd();
    if (path.empty()) image_path_field->UnsetToolTip();
    else image_path_field->SetToolTip(path);
}

std::optional<std::string> PropertyPanel::SelectedImageName() const {
    if (!shown_record) return std::nullopt;
    const int selection = image_chooser->GetSelection();
    if (selection == wxNOT_FOUND || selection < 0) return std::nullopt;
    return shown_record->GetImageName(static_cast<std::size_t>(selection));
}

void PropertyPanel::OnImageSelected(wxCommandEvent&) {
    const std::optional<std::string> name = SelectedImageName();
    ShowImagePath(name ? PathToWx(shown_record->GetImagePath(*name)) : wxString());
}

void PropertyPanel::OnImagePathEnter(wxCommandEvent&) {
    if (image_path_field->GetValue() != kBackgroundImage) return;
    const std::optional<std::string> name = SelectedImageName();
    if (!name) return;
    ChangeShown([&] { AttachBackgroundImage(*shown_record, *name); });
}

void PropertyPanel::OnChooseImage(wxCommandEvent&) {
    // Without a selected image no slot could take the file, so the dialog
    // is not offered at all.
    const std::optional<std::string> name = SelectedImageName();
    if (!name) return;
    const int index = image_chooser->GetSelection();

    ImageFileDialog dialog(this);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxString path = dialog.GetPath();
    ShowImagePath(path);

    // Only the first image of a control drawn with one gives it its size. A
    // file that does not decode, or is refused, gives an empty image and,
    // for that image, the size 0 x 0; the log says why.
    const bool sizes = shown_record->HasGUIImage && index == 0;
    LogReporter log;
    const std::string file = PathFromWx(path);
    auto picture = LoadPicture(file, log);
    ChangeShown([&] { AttachImageFile(*shown_record, name, file, std::move(picture), sizes); });
}

}  // namespace kw
