#pragma once
// Windows only: files with names in any script for the tests, through the
// same UTF-8 paths the program uses.
#include <windows.h>

#include <filesystem>
#include <string>

#include "fileinput/WindowsFiles.h"

namespace kw::test {

// A path of the program's kind (UTF-8) for a std::filesystem path.
inline std::string Utf8Path(const std::filesystem::path& path) { return windows::Utf8(path.native()); }

inline std::filesystem::path NativePath(const std::string& utf8) {
    return std::filesystem::path(windows::WidePath(utf8).value_or(std::wstring()));
}

// Writes bytes exactly as given under a UTF-8 path of any length.
inline bool WriteUtf8(const std::string& path, const std::string& bytes) {
    const HANDLE file = ::CreateFileW(windows::WidePath(path)->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    const bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) &&
                    wrote == bytes.size();
    ::CloseHandle(file);
    return ok;
}

inline std::string ReadUtf8(const std::string& path) {
    const HANDLE file = ::CreateFileW(windows::WidePath(path)->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<cannot open>";
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    ::CloseHandle(file);
    return bytes;
}

}  // namespace kw::test
