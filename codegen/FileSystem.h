#pragma once
// The calls OutputFile makes to the system, one implementation per system:
// FileSystemPosix.cpp (Linux) and FileSystemWindows.cpp (Windows' own calls
// with UTF-16 paths). Paths are the program's: bytes on Linux, UTF-8 on
// Windows. Every failure comes back as the system's words for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::fsys {

// The words for what the program refuses itself, in the system's own terms.
std::string InvalidArgument();  // a zero byte in a path
std::string IsAFolder();        // a folder where the file should be

// The file a write to `path` lands in, links followed as opening it would
// follow them; a link to nothing yet leads to the file it would create.
std::optional<std::string> FollowLinks(const std::string& path, std::string& reason);

// Why a file of this name may not be made at all, or none. Windows keeps
// some names for devices and takes some characters for itself; Linux takes
// any name.
std::optional<std::string> RefusedName(std::string_view file_name);

struct Look {
    enum class Kind { kMissing, kFile, kFolder, kOther, kFailed } kind = Kind::kMissing;
    unsigned mode = 0;   // a file's permissions (Linux)
    std::string reason;  // when kFailed
};
Look LookAt(const std::string& path);

// The permissions a new file gets (Linux: what the umask leaves).
unsigned NewFileMode();

// Why the existing file could not be replaced now, or none: on Windows a
// read-only file or one another program holds open without letting others
// remove it. Linux replaces any file in a folder it may write to.
std::optional<std::string> CannotReplace(const std::string& file);

// "<pid>-<start>-" of this process, or none when the system does not tell
// when a process started; and whether the process of that id and start
// still runs.
std::optional<std::string> ProcessOwner();
bool OwnerRuns(long pid, std::uint64_t start);

// A path's folder ("." when it has none) and its file name; a name in a folder.
std::string Folder(const std::string& path);
std::string FileName(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);

// The names in a folder; empty when it cannot be read.
std::vector<std::string> NamesIn(const std::string& folder);
// A plain file (no link, folder or device) of whoever runs the program.
bool IsOwnPlainFile(const std::string& path);

// A new file, made for writing only by this program.
class NewFile {
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Makes the file of `path` with its last six characters ("XXXXXX")
    // replaced by letters and digits no other file there has.
    bool Create(std::string& path, unsigned mode, std::string& reason);
    bool IsOpen() const { return handle_ != -1; }
    bool Write(const char* data, std::size_t size, std::string& reason);
    // On the disk, not only in the system's cache.
    bool Flush(std::string& reason);
    // Some file systems report a failed write only when the file is closed.
    bool Close(std::string& reason);

private:
    std::intptr_t handle_ = -1;
};

// A second name for a file's contents, which stays when the file is
// replaced; false where the file system has no second names.
bool SecondName(const std::string& file, const std::string& second);
// Puts `from` in place of `to` in one step, replacing it.
std::optional<std::string> Replace(const std::string& from, const std::string& to);
bool Remove(const std::string& path);
// A replacement is on the disk only once its folder is (Linux).
void SyncFolderOf(const std::string& file);

}  // namespace kw::fsys
