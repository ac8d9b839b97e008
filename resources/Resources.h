#pragma once
// The program's pictures by resource name: "KNOBWRIGHT_ICON" (the window
// icon at 16, 32 and 48 pixels) and "ABOUT_PIC" (the About box picture).
// An unknown name gives an empty bitmap or bundle.
#include <string_view>

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace kw {

wxBitmap LoadResourceBitmap(std::string_view name);
wxIconBundle LoadResourceIcons(std::string_view name);

}  // namespace kw
