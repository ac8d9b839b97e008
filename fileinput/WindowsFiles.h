#pragma once
// Windows only: how the program's paths meet Windows' own file calls. Paths
// are UTF-8 throughout the program, as wx hands them over; Windows takes
// them as UTF-16, whatever the ANSI code page, and an absolute path goes as
// an extended-length path (\\?\), so that a path past 260 characters works
// whether or not long paths are switched on for the machine.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace kw::windows {

// The path for Windows' wide calls: absolute and extended-length when it is
// absolute or can be made so; none when it is not valid UTF-8.
std::optional<std::wstring> WidePath(std::string_view path);

// Back to the program's UTF-8.
std::string Utf8(std::wstring_view text);

// Windows' own words for an error, without the closing full stop.
std::string Reason(DWORD error);

// The errno value closest to a Windows error, for the messages that name the
// C library's words on every system.
int ErrnoOf(DWORD error);

// Why Windows would not make a file of this name in a folder, in words for
// the user, or none: a name Windows keeps for a device (CON, NUL, AUX.H,
// COM1...), a character Windows allows in no file name, a name ending in a
// dot or a space (Windows drops those, and the file would get another
// name).
std::optional<std::string> BadFileName(std::string_view name);

// Whether the file a path names is a device by its name (CON, NUL.txt) or a
// path into the device namespace (\\.\...): such a path is not opened.
bool NamesADevice(std::string_view path);

}  // namespace kw::windows
