#include "resources/Resources.h"

// On Windows the pictures are the executable's own resources (knobwright.rc):
// the icon group with its three sizes and the 24-bit bitmap, loaded by name.
// Only those two names are asked for, so that an unknown one gives nothing
// without a word from wx, as on Linux.
namespace kw {

wxBitmap LoadResourceBitmap(std::string_view name) {
    if (name != "ABOUT_PIC") return wxBitmap();
    return wxBitmap(wxString(name.data(), name.size()), wxBITMAP_TYPE_BMP_RESOURCE);
}

wxIconBundle LoadResourceIcons(std::string_view name) {
    if (name != "KNOBWRIGHT_ICON") return wxIconBundle();
    return wxIconBundle(wxString(name.data(), name.size()), nullptr);  // this executable's
}

}  // namespace kw
