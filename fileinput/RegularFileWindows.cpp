#include "fileinput/RegularFile.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

#include "fileinput/WindowsFiles.h"

// The Windows side of RegularFile: opened with Windows' own call from the
// UTF-16 path, shared so that it never stands in another program's way, and
// looked at through the open handle; the descriptor handed out is the C
// library's for that handle.
namespace kw {

namespace {

const char* KindOf(DWORD type) {
    if (type == FILE_TYPE_PIPE) return "a pipe";
    if (type == FILE_TYPE_CHAR) return "a device";
    return "a special file";
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

bool VersionOf(HANDLE handle, FileVersion& version) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return false;
    // The last write in 100 ns steps since 1601.
    const std::uint64_t written = (std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime;
    version = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
               (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
               static_cast<std::int64_t>(written / 10000000), static_cast<long>(written % 10000000) * 100};
    return true;
}

}  // namespace

RegularFile::RegularFile(const std::string& path) {
    const std::optional<std::wstring> wide = windows::WidePath(path);
    if (path.find('\0') != std::string::npos || !wide) {
        error_ = ENOENT;
        return;
    }
    // A device or a pipe plainly named is not even opened, since opening
    // some devices does something; a folder cannot be opened for reading.
    if (windows::NamesADevice(path)) {
        other_kind_ = path.find("\\pipe\\") != std::string::npos ? "a pipe" : "a device";
        return;
    }
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        other_kind_ = "a folder";
        return;
    }
    const HANDLE handle = ::CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error_ = windows::ErrnoOf(::GetLastError());
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        other_kind_ = KindOf(::GetFileType(handle));
        ::CloseHandle(handle);
        return;
    }
    if (::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        other_kind_ = "a folder";
        ::CloseHandle(handle);
        return;
    }
    if (!VersionOf(handle, version_)) {
        error_ = windows::ErrnoOf(::GetLastError());
        ::CloseHandle(handle);
        return;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        error_ = EMFILE;
        ::CloseHandle(handle);
        return;
    }
    fd_ = fd;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::_close(fd_);
}

long RegularFile::Read(void* data, std::size_t size) {
    if (fd_ < 0) return -1;
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(HandleOf(fd_), data, want, &got, nullptr)) {
        error_ = windows::ErrnoOf(::GetLastError());
        return -1;
    }
    return static_cast<long>(got);
}

long RegularFile::ReadAt(void* data, std::size_t size, std::uint64_t offset) {
    if (fd_ < 0) return -1;
    // A read at an offset moves the position of a handle opened for plain
    // reads: it is put back.
    const HANDLE handle = HandleOf(fd_);
    LARGE_INTEGER here{}, zero{};
    if (!::SetFilePointerEx(handle, zero, &here, FILE_CURRENT)) {
        error_ = windows::ErrnoOf(::GetLastError());
        return -1;
    }
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    const bool read = ::ReadFile(handle, data, want, &got, &at) || ::GetLastError() == ERROR_HANDLE_EOF;
    const DWORD error = ::GetLastError();
    ::SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
    if (!read) {
        error_ = windows::ErrnoOf(error);
        return -1;
    }
    return static_cast<long>(got);
}

bool RegularFile::Unchanged() {
    FileVersion now;
    return fd_ >= 0 && VersionOf(HandleOf(fd_), now) && now == version_;
}

}  // namespace kw
