/*
 * Does the file work of a save with POSIX calls, and tells processes apart by what /proc says of
 * them. The pieces fit a replacement by rename: a link is followed to its real file, a NewFile
 * beside it takes the contents, and Replace then moves it over the old name. A reason is taken
 * from errno straight after the call that failed, before another call can change it. Two functions
 * have nothing to refuse here and return none.
 */
#include "codegen/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kw::fsys {

namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error) { return std::strerror(error); }

// When the process started, in the clock ticks since boot that the kernel
// counts (the 22nd field of its stat line, after the name in parentheses,
// which may hold blanks and parentheses itself); none when it is gone.
std::optional<std::uint64_t> ProcessStart(long pid) {
    // For "1234 (a) b) S 1 ..." the last parenthesis ends the name, so rest begins with " S 1
    // ...", the blank before field 3.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(line).substr(name_end + 1);
    // Each round drops one field; searching from 1 steps over the blank in front. After 19 rounds
    // rest starts at the blank before field 22.
    for (int field = 3; field < 22; ++field) {
        const std::size_t blank = rest.find(' ', 1);
        if (blank == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(blank);
    }
    rest.remove_prefix(1);
    std::uint64_t start = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), start);
    if (error != std::errc() || end == rest.data()) return std::nullopt;
    return start;
}

}  // namespace

std::string InvalidArgument() { return SystemReason(EINVAL); }
std::string IsAFolder() { return SystemReason(EISDIR); }

std::optional<std::string> FollowLinks(const std::string& start, std::string& reason) {
    std::string path = start;
    // The limit ends a ring of links, such as a to b to a, with ELOOP instead of looping forever.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A name that is missing is returned too, which is how a link to nothing yields the file
        // it would create.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) {
            reason = SystemReason(ec.value());
            return std::nullopt;
        }
        // A relative target counts from the link's own folder: /a/b/link to ../c/f gives
        // /a/b/../c/f. The .. is left to the system, since b may itself be a link.
        path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
    }
    reason = SystemReason(ELOOP);
    return std::nullopt;
}

std::optional<std::string> RefusedName(std::string_view) { return std::nullopt; }

Look LookAt(const std::string& path) {
    Look look;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOENT keeps the default kMissing; other errors, such as a folder that may not be
        // searched, must not pass for a free name.
        if (errno != ENOENT) look = {Look::Kind::kFailed, 0, SystemReason(errno)};
        return look;
    }
    if (S_ISDIR(st.st_mode)) look.kind = Look::Kind::kFolder;
    else if (S_ISREG(st.st_mode)) look.kind = Look::Kind::kFile;
    else look.kind = Look::Kind::kOther;
    look.mode = st.st_mode & 07777;
    return look;
}

unsigned NewFileMode() {
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::optional<std::string> CannotReplace(const std::string&) { return std::nullopt; }

std::optional<std::string> ProcessOwner() {
    const long pid = static_cast<long>(::getpid());
    const std::optional<std::uint64_t> start = ProcessStart(pid);
    if (!start) return std::nullopt;
    return std::to_string(pid) + "-" + std::to_string(*start) + "-";
}

// A process that is gone gives none, which equals no start; a pid handed out again has another
// start. Both come out false.
bool OwnerRuns(long pid, std::uint64_t start) { return ProcessStart(pid) == start; }

std::string Folder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error halfway ends the walk and keeps the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

bool IsOwnPlainFile(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link, so a link fails the test for a regular file.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

NewFile::~NewFile() {
    std::string ignored;
    Close(ignored);
}

bool NewFile::Create(std::string& path, unsigned mode, std::string& reason) {
    // mkostemp writes the chosen letters into path itself, so the caller learns the real name.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
    handle_ = fd;
    // mkostemp makes the file with 0600, and fchmod sets the mode exactly, whatever the umask. If
    // it fails, the file already exists under path and stays open until Close or the destructor.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    return true;
}

bool NewFile::Write(const char* data, std::size_t size, std::string& reason) {
    while (size > 0) {
        const ssize_t n = ::write(static_cast<int>(handle_), data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so it is reported as a full disk.
            reason = SystemReason(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool NewFile::Flush(std::string& reason) {
    if (::fsync(static_cast<int>(handle_)) == 0) return true;
    reason = SystemReason(errno);
    return false;
}

bool NewFile::Close(std::string& reason) {
    if (handle_ == -1) return true;
    const int fd = static_cast<int>(handle_);
    // Cleared before closing, since Linux frees the descriptor even when close fails; a second
    // close could hit another file that got the same number.
    handle_ = -1;
    if (::close(fd) == 0) return true;
    reason = SystemReason(errno);
    return false;
}

bool SecondName(const std::string& file, const std::string& second) {
    return ::link(file.c_str(), second.c_str()) == 0;
}

std::optional<std::string> Replace(const std::string& from, const std::string& to) {
    // rename works only within one file system, so the two names must share one.
    if (::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
    return SystemReason(errno);
}

bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void SyncFolderOf(const std::string& file) {
    const int fd = ::open(Folder(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace kw::fsys
