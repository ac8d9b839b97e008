/*
 * Opens a path without waiting on it and keeps the descriptor only when it belongs to a regular
 * file. The constructor ends with a descriptor and its version, with an error number, or with the
 * kind of thing found and error 0. Both reads share Retried, and Unchanged compares a fresh fstat
 * with the version taken at opening.
 */
#include "fileinput/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kw {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// An inode number is unique only within its device, so both are kept.
FileVersion VersionOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace

RegularFile::RegularFile(const std::string& path) {
    // c_str() would end at the zero byte and open a different, shorter path.
    if (path.find('\0') != std::string::npos) {
        error_ = ENOENT;
        return;
    }
    // A device or a pipe plainly there is not even opened, since opening
    // some devices does something. What counts is the look at what was
    // opened below: the path may name something else by then.
    struct stat st {};
    // A failed stat is passed over: open then fails too and sets the error, or succeeds and fstat
    // decides.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        other_kind_ = KindOf(st.st_mode);
        return;
    }
    // O_NONBLOCK keeps a FIFO that has no writer from blocking the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may overwrite errno.
        error_ = errno;
        ::close(fd);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        other_kind_ = KindOf(st.st_mode);
        ::close(fd);
        return;
    }
    fd_ = fd;
    version_ = VersionOf(st);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Repeats a call that a signal interrupted before it read anything; other errors are stored and
// give -1.
template <typename Call>
long RegularFile::Retried(Call call) {
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t n = call();
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

long RegularFile::Read(void* data, std::size_t size) {
    return Retried([&] { return ::read(fd_, data, size); });
}

long RegularFile::ReadAt(void* data, std::size_t size, std::uint64_t offset) {
    return Retried([&] { return ::pread(fd_, data, size, static_cast<off_t>(offset)); });
}

bool RegularFile::Unchanged() {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && VersionOf(st) == version_;
}

int RegularFile::Release() {
    const int fd = fd_;
    // Cleared so that the destructor does not close the new owner's descriptor; reads then give -1
    // and Unchanged false.
    fd_ = -1;
    return fd;
}

}  // namespace kw
