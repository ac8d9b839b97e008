// The image section of the property panel: the chooser of the shown
// control's images, the path field and the browse button.
#include <memory>

#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "model/ControlRecord.h"
#include "model/ImageFiles.h"
#include "model/IntegerText.h"
#include "model/LogReporter.h"
#include "model/WxText.h"
#include "properties/ImageFileDialog.h"
#include "properties/PropertyPanel.h"

namespace kw {

namespace {

constexpr char kBackgroundMark[] = "hBack";

}  // namespace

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
    if (image_path_field->GetValue() != kBackgroundMark) return;
    const std::optional<std::string> name = SelectedImageName();
    if (!name) return;
    shown_record->SetImagePath(*name, kBackgroundMark);
    shown_record->SetImageBitmapName(*name, kBackgroundMark);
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

    ControlRecord& record = *shown_record;
    record.SetImagePath(*name, PathFromWx(path));
    // A file that does not decode, or claims too many pixels, gives an
    // empty image; the log says why.
    LogReporter log;
    auto image = LoadImageFile(PathFromWx(path), log);
    const int32_t width = image->IsOk() ? image->GetWidth() : 0;
    const int32_t height = image->IsOk() ? image->GetHeight() : 0;
    record.SetImageBitmap(*name, std::move(image));

    if (!record.HasGUIImage || index != 0) return;
    record.SetProperty("size_width", FormatInt(width));
    record.SetProperty("size_height", FormatInt(DivideOrKeep(height, record.NumStacked)));
    RepaintParent();
}

}  // namespace kw
