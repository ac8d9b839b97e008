#include "codegen/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kw {

namespace {

namespace fs = std::filesystem;

std::string SystemReason(int error) { return std::strerror(error); }

// The file a write to `path` lands in, links followed as open() would follow
// them; a link to nothing yet leads to the file it would create.
std::optional<std::string> FollowLinks(std::string path, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path to = fs::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return std::nullopt;
        }
        path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
    }
    error = ELOOP;
    return std::nullopt;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A rename is on the disk only once its folder is.
void SyncFolderOf(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary's name up to the six characters mkostemp puts in: hidden, and
// cut so that a long target name still leaves room for them.
std::string TemporaryStem(const fs::path& target) {
    return "." + target.filename().string().substr(0, 100) + ".";
}

// What Open and ReplaceAll name their files beside a target of that stem:
// the temporary, and the second name of the old contents ("<temporary>.old").
bool IsTemporaryName(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem)) return false;
    name.remove_prefix(stem.size());
    if (name.size() == 10 && name.ends_with(".old")) name.remove_suffix(4);
    // mkostemp draws from ASCII letters and digits only.
    return name.size() == 6 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Fills size bytes from offset on; false when the file ends first.
bool ReadAt(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

}  // namespace

void RemoveLeftoverTemporaries(const std::string& path) {
    if (path.find('\0') != std::string::npos) return;
    int error = 0;
    const std::optional<std::string> target = FollowLinks(path, error);
    if (!target) return;
    const fs::path where(*target);
    const std::string stem = TemporaryStem(where);
    const fs::path folder = where.parent_path().empty() ? fs::path(".") : where.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string(), stem)) continue;
        // Only what the program itself makes: a plain file of whoever runs it.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        ::unlink(it->path().c_str());
    }
}

OutputFile::OutputFile(std::string path)
    : path_(std::move(path)), buffer_(std::make_unique_for_overwrite<char[]>(kChunk)) {
    Open();
}

void OutputFile::Open() {
    // A zero byte would end the name early and write some other file.
    if (path_.find('\0') != std::string::npos) return Fail(SystemReason(EINVAL));
    int error = 0;
    const std::optional<std::string> target = FollowLinks(path_, error);
    if (!target) return Fail(SystemReason(error));
    target_ = *target;

    mode_t mode = NewFileMode();
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        // Opening a named pipe would wait for a reader for ever, and a device
        // or a folder is not the user's editor source.
        if (S_ISDIR(st.st_mode)) return Fail(SystemReason(EISDIR));
        if (!S_ISREG(st.st_mode)) return Fail("Not a regular file");
        existed_ = true;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(SystemReason(errno));
    }

    // Beside the target, so that the rename never crosses file systems.
    const fs::path where(target_);
    temporary_ = (where.parent_path() / (TemporaryStem(where) + "XXXXXX")).string();
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        temporary_.clear();
        return Fail(SystemReason(e));
    }
    if (::fchmod(fd_, mode) != 0) Fail(SystemReason(errno));
}

OutputFile::~OutputFile() {
    CloseTemporary();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Fail(std::string reason) {
    if (!failure_) failure_ = OutputFailure{path_.substr(0, path_.find('\0')), std::move(reason), {}};
}

void OutputFile::CloseTemporary() {
    if (fd_ < 0) return;
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd_) != 0) Fail(SystemReason(errno));
    fd_ = -1;
}

OutputFile& OutputFile::Append(std::string_view bytes) {
    Write(buffer_.get(), used_);
    used_ = 0;
    if (bytes.size() >= kChunk) {
        Write(bytes.data(), bytes.size());
    } else {
        std::memcpy(buffer_.get(), bytes.data(), bytes.size());
        used_ = bytes.size();
    }
    return *this;
}

void OutputFile::Write(const char* data, std::size_t size) {
    if (fd_ < 0 || failure_) return;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(SystemReason(n < 0 ? errno : ENOSPC));
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool OutputFile::SameAsTarget() {
    if (!existed_ || fd_ < 0 || failure_) return false;
    struct stat mine {};
    if (::fstat(fd_, &mine) != 0) return false;
    // Not blocking: whatever took the target's place since Open is read only
    // if it is a plain file.
    const int old = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (old < 0) return false;
    struct stat theirs {};
    bool same = ::fstat(old, &theirs) == 0 && S_ISREG(theirs.st_mode) && theirs.st_size == mine.st_size;
    // The buffer is empty by now: its halves hold a piece of each file.
    const std::size_t half = kChunk / 2;
    char* const ours = buffer_.get();
    char* const before = buffer_.get() + half;
    for (off_t at = 0; same && at < mine.st_size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(half), mine.st_size - at));
        same = ReadAt(fd_, ours, n, at) && ReadAt(old, before, n, at) && std::memcmp(ours, before, n) == 0;
        at += static_cast<off_t>(n);
    }
    ::close(old);
    return same;
}

void OutputFile::Finish() {
    Write(buffer_.get(), used_);
    used_ = 0;
    if (SameAsTarget()) {
        // Nothing to put in place, and nothing to flush.
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        unchanged_ = true;
        return;
    }
    if (fd_ >= 0 && !failure_ && ::fsync(fd_) != 0) Fail(SystemReason(errno));
    CloseTemporary();
}

std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files) {
    for (OutputFile* f : files) {
        f->Finish();
        if (f->failure_) return f->failure_;
    }
    std::vector<OutputFile*> changed;
    for (OutputFile* f : files)
        if (!f->unchanged_) changed.push_back(f);
    if (changed.empty()) return std::nullopt;

    // Every old file but the last keeps a second name until the last new one
    // is in place, so that a late failure can still bring it back. They are
    // all made first: the renames then follow one another with nothing in
    // between, the shortest time a crash can leave the files half replaced.
    std::vector<std::string> saved(changed.size());
    for (std::size_t i = 0; i + 1 < changed.size(); ++i) {
        const OutputFile* f = changed[i];
        if (!f->existed_) continue;
        saved[i] = f->temporary_ + ".old";
        if (::link(f->target_.c_str(), saved[i].c_str()) != 0) saved[i].clear();
    }
    std::size_t placed = 0;
    int error = 0;
    for (; placed < changed.size(); ++placed) {
        OutputFile* f = changed[placed];
        if (::rename(f->temporary_.c_str(), f->target_.c_str()) != 0) {
            error = errno;
            break;
        }
        f->temporary_.clear();
    }
    if (placed < changed.size()) {
        OutputFile* failed = changed[placed];
        failed->Fail(SystemReason(error));
        OutputFailure& failure = *failed->failure_;
        for (std::size_t i = 0; i < placed; ++i) {
            const OutputFile* f = changed[i];
            const bool restored = !saved[i].empty() ? ::rename(saved[i].c_str(), f->target_.c_str()) == 0
                                                    : !f->existed_ && ::unlink(f->target_.c_str()) == 0;
            if (!restored && failure.left_replaced.empty()) failure.left_replaced = f->path_;
        }
        for (std::size_t i = placed; i < saved.size(); ++i)
            if (!saved[i].empty()) ::unlink(saved[i].c_str());
        return failure;
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!saved[i].empty()) ::unlink(saved[i].c_str());
        SyncFolderOf(changed[i]->target_);
    }
    return std::nullopt;
}

}  // namespace kw
