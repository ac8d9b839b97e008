#include "ui/ImageFileDialog.h"

#include <wx/filename.h>

#include "model/WxText.h"

namespace kw {

namespace {

// One for the program: all three dialogs pick from the same skin.
wxString& StartFolder() {
    static wxString folder;
    return folder;
}

}  // namespace

ImageFileDialog::ImageFileDialog(wxWindow* parent)
    : wxFileDialog(parent, "Choose an image file", StartFolder(), "",
                   "png files (*.png)|*.png|bmp files (*.bmp)|*.bmp", wxFD_OPEN) {}

int ImageFileDialog::ShowModal() {
    const int answer = wxFileDialog::ShowModal();
    if (answer == wxID_OK) StartFolder() = wxFileName(GetPath()).GetPath();
    return answer;
}

void ImageFileDialog::StartIn(const std::string& folder) { StartFolder() = PathToWx(folder); }

}  // namespace kw
