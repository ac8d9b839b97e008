/*
 * Looks at, makes, writes, replaces and removes files through wide Win32 calls, and tells
 * processes apart by id and creation time. Paths are converted by W on their way into a call, so
 * text that cannot be converted fails there like any bad path. Handles that end with their scope
 * sit in Handle; NewFile keeps its own as an integer, -1 when closed, so that the header needs no
 * Windows types. Permission bits mean nothing here: NewFileMode gives 0 and Create ignores its
 * mode.
 */
#include "codegen/FileSystem.h"

#include <aclapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

#include "fileinput/WindowsFiles.h"

// OutputFile on Windows: Windows' own calls with UTF-16 paths (long ones as
// \\?\ paths), a file replaced in one step with MoveFileExW, written through
// to the disk, and a second name for the old contents as a hard link.
namespace kw::fsys {

namespace {

using windows::Reason;
using windows::WidePath;

// Call it before anything else that may set the thread's last error.
std::string LastReason() { return Reason(::GetLastError()); }

// The path for a wide call; an empty one (which every call refuses) when it
// is no UTF-8.
std::wstring W(const std::string& path) { return WidePath(path).value_or(std::wstring()); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Joins the two 32-bit halves of the creation time: high 1 and low 5 give 4294967301. The other
// three times are unused, but the call wants a place for each.
std::optional<std::uint64_t> StartOf(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
    return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// unique_ptr skips only null, while CreateFileW fails with INVALID_HANDLE_VALUE, so that value
// must be kept from CloseHandle here.
struct HandleCloser {
    void operator()(HANDLE h) const {
        if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

}  // namespace

// The C library's words, as on Linux.
std::string InvalidArgument() { return std::strerror(EINVAL); }
std::string IsAFolder() { return std::strerror(EISDIR); }

std::optional<std::string> FollowLinks(const std::string& path, std::string& reason) {
    // Opening the link makes Windows walk the whole chain, so no hops are counted. Access 0 asks
    // neither to read nor to write, and the backup flag lets a link to a folder open as well.
    const std::wstring wide = W(path);
    if (wide.empty()) {
        reason = Reason(ERROR_NO_UNICODE_TRANSLATION);
        return std::nullopt;
    }
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    // A link: the file it leads to, as Windows resolves it on opening.
    const Handle file(::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        // A link to nothing yet: the link is where the file goes.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND || ::GetLastError() == ERROR_PATH_NOT_FOUND) return path;
        reason = LastReason();
        return std::nullopt;
    }
    // When the name fits, n is its length without the closing zero; otherwise it is the size
    // needed. A name of 300 characters first gives 301, the buffer grows to 302, and the second
    // round returns 300, which fits.
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
        if (n == 0) {
            reason = LastReason();
            return std::nullopt;
        }
        if (n < final.size()) {
            final.resize(n);
            return windows::Utf8(final);
        }
        final.resize(n + 1);
    }
}

std::optional<std::string> RefusedName(std::string_view file_name) { return windows::BadFileName(file_name); }

Look LookAt(const std::string& path) {
    Look look;
    const std::wstring wide = W(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Asked before the attributes, so that a device name comes out as kOther whatever the disk
    // says.
    if (windows::NamesADevice(path)) {
        look.kind = Look::Kind::kOther;
        return look;
    }
    if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        // A folder that is gone is found when the temporary cannot be made.
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            look = {Look::Kind::kFailed, 0, Reason(error)};
        return look;
    }
    look.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Look::Kind::kFolder : Look::Kind::kFile;
    return look;
}

unsigned NewFileMode() { return 0; }

std::optional<std::string> CannotReplace(const std::string& file) {
    const std::wstring wide = W(file);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Nothing stands under that name, so nothing can block the replacement.
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    if (attributes & FILE_ATTRIBUTE_READONLY) return Reason(ERROR_FILE_READ_ONLY);
    // Replacing removes the old file's name: another program that holds it
    // open without letting others do that stops the replacement, and it is
    // better known now than between the two files.
    const Handle probe(::CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The probe shares everything, so it fails only through the file's rights or another program's
    // hold, not through its own demands. It tells of this moment only; Replace can still fail
    // later.
    if (probe.get() == INVALID_HANDLE_VALUE) return LastReason();
    return std::nullopt;
}

std::optional<std::string> ProcessOwner() {
    const std::optional<std::uint64_t> start = StartOf(::GetCurrentProcess());
    if (!start) return std::nullopt;
    return std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(*start) + "-";
}

bool OwnerRuns(long pid, std::uint64_t start) {
    // Refused before the cast, which would turn -1 into 4294967295.
    if (pid <= 0) return false;
    const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;  // there, and someone else's
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code is
    // asked as well. The start time then rules out an id that was given to a new process.
    if (::GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE) return false;
    return StartOf(process.get()) == start;
}

std::string Folder(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    if (at == std::string::npos) {
        // "C:Ed" is Ed in drive C's current folder.
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string(".");
    }
    // The root keeps its separator: "C:\Ed" is in "C:\".
    std::size_t end = at;
    while (end > 0 && IsSeparator(path[end - 1])) --end;
    // Several separators in a row count as one: "C:\a\\b.h" gives "C:\a". The test for position 2
    // behind a colon catches the drive root, as "C:" alone would mean the drive's current folder.
    if (end == 0 || (end == 2 && path[1] == ':')) return path.substr(0, at + 1);
    return path.substr(0, end);
}

std::string FileName(const std::string& path) {
    const std::size_t at = path.find_last_of("\\/");
    if (at != std::string::npos) return path.substr(at + 1);
    // Cuts where Folder cuts: "C:Ed.h" splits into "C:" and "Ed.h".
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

std::string Join(const std::string& folder, const std::string& name) {
    // "C:" and "Ed" must become "C:Ed"; a separator between them would move the file to the root.
    if (folder.empty() || IsSeparator(folder.back()) || (folder.size() == 2 && folder[1] == ':')) return folder + name;
    return folder + "\\" + name;
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    // A search handle is closed by FindClose, not CloseHandle, and so is not put into a Handle.
    const HANDLE search = ::FindFirstFileW((W(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name(found.cFileName);
        // Windows lists the folder itself and its parent among the names.
        if (name != L"." && name != L"..") names.push_back(windows::Utf8(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

bool IsOwnPlainFile(const std::string& path) {
    const std::wstring wide = W(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // The attributes are those of a link itself, not of its target, so the reparse flag is enough
    // to turn links away.
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)))
        return false;
    // Its owner is the user the program runs as.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // owner points into descriptor, which therefore may be freed only after the comparison.
    if (::GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    // Stays false when the token cannot be opened or read, so doubt counts as not one's own.
    bool own = false;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        // The first call has no buffer and only reports the size needed; when it reports none, the
        // second is skipped.
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> user(size);
        if (size && ::GetTokenInformation(token, TokenUser, user.data(), size, &size))
            own = ::EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, owner);
        ::CloseHandle(token);
    }
    ::LocalFree(descriptor);
    return own;
}

// Only the handle goes; the file stays on the disk until someone calls Remove.
NewFile::~NewFile() {
    std::string ignored;
    Close(ignored);
}

// path must have at least six characters, which are overwritten at every attempt. CREATE_NEW
// refuses a name in use, and only that leads to another attempt; other errors would recur and end
// the loop at once. Share mode 0 keeps other programs from opening the file until it is closed.
bool NewFile::Create(std::string& path, unsigned, std::string& reason) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = path.size() - 6; i < path.size(); ++i) path[i] = kDigits[random() % 62];
        const std::wstring wide = W(path);
        const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                          nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    reason = LastReason();
    return false;
}

bool NewFile::Write(const char* data, std::size_t size, std::string& reason) {
    while (size > 0) {
        // WriteFile counts in 32 bits: 4294967296 bytes would be cut to 0 by the cast. Pieces of
        // at most 1 GiB avoid that.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD wrote = 0;
        if (!::WriteFile(reinterpret_cast<HANDLE>(handle_), data, want, &wrote, nullptr) || wrote == 0) {
            // A write that took nothing yet left no error is reported as a full disk, so the
            // reason never reads as success.
            reason = wrote == 0 && ::GetLastError() == ERROR_SUCCESS ? Reason(ERROR_DISK_FULL) : LastReason();
            return false;
        }
        data += wrote;
        size -= wrote;
    }
    return true;
}

bool NewFile::Flush(std::string& reason) {
    if (::FlushFileBuffers(reinterpret_cast<HANDLE>(handle_))) return true;
    reason = LastReason();
    return false;
}

bool NewFile::Close(std::string& reason) {
    if (handle_ == -1) return true;
    const HANDLE file = reinterpret_cast<HANDLE>(handle_);
    // Cleared first, so the destructor cannot close the same handle again after a failure.
    handle_ = -1;
    if (::CloseHandle(file)) return true;
    reason = LastReason();
    return false;
}

bool SecondName(const std::string& file, const std::string& second) {
    // CreateHardLinkW takes the new name first, the reverse of this function's order. It fails
    // when second already exists.
    return ::CreateHardLinkW(W(second).c_str(), W(file).c_str(), nullptr);
}

std::optional<std::string> Replace(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
    // which would not be one step.
    if (::MoveFileExW(W(from).c_str(), W(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    return LastReason();
}

bool Remove(const std::string& path) { return ::DeleteFileW(W(path).c_str()); }

// MOVEFILE_WRITE_THROUGH has put the folder's change on the disk already.
void SyncFolderOf(const std::string&) {}

}  // namespace kw::fsys
