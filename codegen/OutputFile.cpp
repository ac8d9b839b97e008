#include "codegen/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "fileinput/RegularFile.h"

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

// When the process started, in the clock ticks since boot that the kernel
// counts (the 22nd field of its stat line, after the name in parentheses,
// which may hold blanks and parentheses itself); none when it is gone.
std::optional<std::uint64_t> ProcessStart(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(line).substr(name_end + 1);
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

// Who makes a temporary: "<pid>-<start>-", or none when the system does not
// tell when a process started.
std::optional<std::string> OwnerOfNewTemporaries() {
    const long pid = static_cast<long>(::getpid());
    const std::optional<std::uint64_t> start = ProcessStart(pid);
    if (!start) return std::nullopt;
    return std::to_string(pid) + "-" + std::to_string(*start) + "-";
}

// A temporary's name up to its owner and the six characters mkostemp puts
// in: hidden, and cut so that a long target name still leaves room for them.
std::string TemporaryStem(const fs::path& target) {
    return "." + target.filename().string().substr(0, 100) + ".";
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class Temporary { kNone, kLeftover, kLive };

// What Open and ReplaceAll name their files beside a target of that stem:
// the temporary ("<stem><pid>-<start>-" and six letters or digits), and the
// second name of the old contents ("<temporary>.old"). A name without an
// owner is an earlier version's and can only be a leftover.
Temporary KindOfName(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem)) return Temporary::kNone;
    name.remove_prefix(stem.size());
    if (name.ends_with(".old")) name.remove_suffix(4);
    if (name.size() < 6) return Temporary::kNone;
    // mkostemp draws from ASCII letters and digits only.
    const std::string_view random = name.substr(name.size() - 6);
    if (!std::all_of(random.begin(), random.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        }))
        return Temporary::kNone;
    name.remove_suffix(6);
    if (name.empty()) return Temporary::kLeftover;
    if (!name.ends_with('-')) return Temporary::kNone;
    name.remove_suffix(1);
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return Temporary::kNone;
    const std::string_view pid = name.substr(0, dash), start = name.substr(dash + 1);
    if (!IsDigits(pid) || !IsDigits(start) || pid.size() > 18 || start.size() > 19) return Temporary::kNone;
    long owner = 0;
    std::uint64_t started = 0;
    std::from_chars(pid.data(), pid.data() + pid.size(), owner);
    std::from_chars(start.data(), start.data() + start.size(), started);
    return ProcessStart(owner) == started ? Temporary::kLive : Temporary::kLeftover;
}

// Fills size bytes from offset on; false when the file ends first.
bool ReadAt(RegularFile& file, char* data, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const long n = file.ReadAt(data, size, offset);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

std::atomic<std::uint64_t> failures_so_far{0};

}  // namespace

void RemoveLeftoverTemporaries(const std::string& path) {
    if (path.find('\0') != std::string::npos) return;
    // Without a way to tell a live owner from a gone one, nothing is a
    // leftover for sure.
    if (!OwnerOfNewTemporaries()) return;
    int error = 0;
    const std::optional<std::string> target = FollowLinks(path, error);
    if (!target) return;
    const fs::path where(*target);
    const std::string stem = TemporaryStem(where);
    const fs::path folder = where.parent_path().empty() ? fs::path(".") : where.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (KindOfName(it->path().filename().string(), stem) != Temporary::kLeftover) continue;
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

    mode_ = NewFileMode();
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        // Opening a named pipe would wait for a writer for ever, and a device
        // or a folder is not the user's editor source.
        if (S_ISDIR(st.st_mode)) return Fail(SystemReason(EISDIR));
        if (!S_ISREG(st.st_mode)) return Fail("Not a regular file");
        existed_ = true;
        mode_ = st.st_mode & 07777;
        // Whatever took its place since is compared with only if it is a
        // plain file; a file that cannot be read is replaced.
        old_ = std::make_unique<RegularFile>(target_);
        if (old_->IsOpen()) return;
        old_.reset();
    } else if (errno != ENOENT) {
        return Fail(SystemReason(errno));
    }
    StartTemporary();
}

void OutputFile::StartTemporary() {
    const std::optional<std::string> owner = OwnerOfNewTemporaries();
    // Beside the target, so that the rename never crosses file systems.
    const fs::path where(target_);
    temporary_ = (where.parent_path() / (TemporaryStem(where) + owner.value_or("") + "XXXXXX")).string();
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        temporary_.clear();
        return Fail(SystemReason(e));
    }
    if (::fchmod(fd_, mode_) != 0) return Fail(SystemReason(errno));
    if (compared_ == 0) return;
    // The bytes compared so far are the new ones, from the very file they
    // were compared with, unless it was written to since.
    std::vector<char> copy(std::min<std::uint64_t>(compared_, std::uint64_t{1} << 16));
    for (std::uint64_t at = 0; at < compared_ && !failure_;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(copy.size(), compared_ - at));
        if (!ReadAt(*old_, copy.data(), n, at) || !old_->Unchanged())
            return Fail("It changed while Knobwright wrote it");
        WriteToTemporary(copy.data(), n);
        at += n;
    }
}

OutputFile::~OutputFile() {
    CloseTemporary();
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::Fail(std::string reason) {
    if (failure_) return;
    failure_ = OutputFailure{path_.substr(0, path_.find('\0')), std::move(reason), {}};
    failed_at_ = ++failures_so_far;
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

bool OutputFile::HoldsNext(const char* data, std::size_t size) {
    std::vector<char> before(std::min(size, std::size_t{1} << 16));
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = std::min(before.size(), size - at);
        if (!ReadAt(*old_, before.data(), n, compared_ + at) || std::memcmp(before.data(), data + at, n) != 0)
            return false;
        at += n;
    }
    return true;
}

void OutputFile::Write(const char* data, std::size_t size) {
    if (failure_ || size == 0) return;
    if (old_) {
        if (HoldsNext(data, size)) {
            compared_ += size;
            return;
        }
        StartTemporary();
        old_.reset();
    }
    WriteToTemporary(data, size);
}

void OutputFile::WriteToTemporary(const char* data, std::size_t size) {
    if (fd_ < 0 || failure_) return;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(SystemReason(n < 0 ? errno : ENOSPC));
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::Finish() {
    Write(buffer_.get(), used_);
    used_ = 0;
    if (old_ && !failure_) {
        // Every new byte is the old one: the same file, unless it is longer.
        char more = 0;
        if (old_->ReadAt(&more, 1, compared_) == 0 && old_->Unchanged()) {
            unchanged_ = true;
            old_.reset();
            return;
        }
        StartTemporary();
        old_.reset();
    }
    if (fd_ >= 0 && !failure_ && ::fsync(fd_) != 0) Fail(SystemReason(errno));
    CloseTemporary();
}

std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files) {
    // A disk filled by one file's temporary fails the next write of every
    // other one too: the file to name is the one that failed first.
    const OutputFile* first = nullptr;
    for (const OutputFile* f : files)
        if (f->failure_ && (!first || f->failed_at_ < first->failed_at_)) first = f;
    if (first) return first->failure_;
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
