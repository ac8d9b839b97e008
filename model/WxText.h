#pragma once
// Text in Knobwright is bytes. Where it meets wx strings (grid cells, labels,
// dialogs), UTF-8 is assumed and bytes that are not valid UTF-8 are shown as
// Latin-1, so that every byte stays visible. File paths use the file-name
// encoding so that what a dialog returns opens again.
#include <string>

#include <wx/string.h>

namespace kw {

inline wxString ToWx(const std::string& bytes) {
    wxString s = wxString::FromUTF8(bytes.data(), bytes.size());
    if (s.empty() && !bytes.empty()) s = wxString::From8BitData(bytes.data(), bytes.size());
    return s;
}

inline std::string FromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// On Windows the program's paths are UTF-8 whatever the code page
// (fileinput/WindowsFiles.h hands them to Windows as UTF-16): wx's file-name
// encoding there tries the code page first and would give "Grüße" in it.
inline const wxMBConv& PathEncoding() {
#ifdef _WIN32
    return wxConvUTF8;
#else
    return *wxConvFileName;
#endif
}

inline wxString PathToWx(const std::string& path) { return wxString(path.c_str(), PathEncoding()); }

inline std::string PathFromWx(const wxString& path) {
    const wxScopedCharBuffer bytes = path.mb_str(PathEncoding());
    return std::string(bytes.data(), bytes.length());
}

}  // namespace kw
