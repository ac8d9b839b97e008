/*
 * Converts text between UTF-8 and Windows' UTF-16, puts Windows error codes into words or errno
 * values, and screens names that Windows treats specially. WidePath goes through Wide and then has
 * Windows make the path absolute before it adds a prefix; Reason brings the system's message back
 * through Utf8. BadFileName and NamesADevice share IsDeviceName, the first on a bare name, the
 * second on the last part of a whole path. Both judge the text alone and never touch the disk.
 * Nothing is kept between calls, so they may come in any order.
 */
#include "fileinput/WindowsFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

namespace kw::windows {

namespace {

std::wstring Wide(std::string_view utf8, bool& ok) {
    ok = true;
    // The Windows call fails on a length of zero, so without this an empty string would be taken
    // for invalid UTF-8.
    if (utf8.empty()) return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                        nullptr, 0);
    if (n <= 0) {
        ok = false;
        return {};
    }
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The last part of a path, after its last separator (or drive colon).
std::string_view LastPart(std::string_view path) {
    // The colon counts so that "C:NUL" yields "NUL". A path ending in a separator yields an empty
    // part, which matches no device.
    const std::size_t at = path.find_last_of("\\/:");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

bool IsDeviceName(std::string_view name) {
    // What counts is the name up to its first dot, less trailing blanks:
    // "aux.h" and "NUL .txt" are devices as well.
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
    static constexpr std::string_view kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(std::begin(kNames), std::end(kNames), base) != std::end(kNames)) return true;
    // COM1 to COM9 and LPT1 to LPT9, and with the superscript digits ¹ ² ³.
    if (base.size() >= 4 && (base.starts_with("COM") || base.starts_with("LPT"))) {
        // The whole rest is compared, not just its first byte: "COM10" leaves "10" and is an
        // ordinary name, while a superscript digit takes two bytes in UTF-8.
        const std::string_view digit = std::string_view(base).substr(3);
        if (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') return true;
        if (digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3") return true;
    }
    return false;
}

}  // namespace

std::optional<std::wstring> WidePath(std::string_view path) {
    bool ok = false;
    std::wstring wide = Wide(path, ok);
    if (!ok) return std::nullopt;
    if (wide.empty() || wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
    // An extended-length path is taken literally, so "..", "." and forward slashes must be
    // resolved before the prefix goes on. This first call returns the length with the terminating
    // null, the second without it: for C:\a they give 5 and 4. A second result of n or more means
    // the path no longer fitted, and the unprefixed path is used.
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return wide;
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return wide;
    full.resize(got);
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
    return full;
}

std::string Utf8(std::wstring_view text) {
    if (text.empty()) return {};
    // With no flags set, an unpaired surrogate becomes U+FFFD instead of making the call fail.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Reason(DWORD error) {
    wchar_t* text = nullptr;
    // Windows allocates the buffer, hence the pointer to a pointer and the LocalFree below.
    // Inserts are ignored because no arguments are passed to fill them.
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                     reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = n ? Utf8(std::wstring_view(text, n)) : std::string();
    if (text) ::LocalFree(text);
    // System messages usually end in a full stop and a line break, so both kinds of character are
    // stripped in one loop.
    while (!reason.empty() && (std::isspace(static_cast<unsigned char>(reason.back())) || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "Windows error " + std::to_string(error) : reason;
}

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

std::optional<std::string> BadFileName(std::string_view name) {
    if (IsDeviceName(name))
        return "Windows keeps the name " + std::string(name.substr(0, name.find('.'))) + " for a device";
    for (const char c : name) {
        // Without the cast, the bytes of non-ASCII characters would be negative where char is
        // signed, and would count as control characters.
        if (static_cast<unsigned char>(c) < 32) return std::string("Windows allows no control character in a file name");
        if (std::string_view("<>:\"|?*\\/").find(c) != std::string_view::npos)
            return std::string("Windows allows no '") + c + "' in a file name";
    }
    if (!name.empty() && (name.back() == '.' || name.back() == ' '))
        return std::string("Windows drops the dots and spaces at the end of a file name");
    return std::nullopt;
}

bool NamesADevice(std::string_view path) {
    if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == '.' || path[2] == '?') &&
        IsSeparator(path[3])) {
        // \\.\ is the device namespace; \\?\ only when it does not go on
        // with a drive or UNC path.
        if (path[2] == '.') return true;
        const std::string_view rest = path.substr(4);
        // A drive or UNC path falls through to the name check, so \\?\C:\NUL is still a device,
        // while \\?\pipe\x is caught here.
        const bool drive = rest.size() >= 2 && rest[1] == ':';
        const bool unc = rest.size() >= 4 && (rest.substr(0, 4) == "UNC\\" || rest.substr(0, 4) == "UNC/");
        if (!drive && !unc) return true;
    }
    return IsDeviceName(LastPart(path));
}

}  // namespace kw::windows
