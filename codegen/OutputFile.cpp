#include "codegen/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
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

}  // namespace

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

    // Beside the target, so that the rename never crosses file systems; the
    // name is cut so that a long target name still leaves room for it.
    const fs::path where(target_);
    temporary_ = (where.parent_path() / ("." + where.filename().string().substr(0, 100) + ".XXXXXX")).string();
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

void OutputFile::Finish() {
    Write(buffer_.get(), used_);
    used_ = 0;
    if (fd_ >= 0 && !failure_ && ::fsync(fd_) != 0) Fail(SystemReason(errno));
    CloseTemporary();
}

std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files) {
    for (OutputFile* f : files) {
        f->Finish();
        if (f->failure_) return f->failure_;
    }
    struct Undo {
        OutputFile* file;
        std::string saved;  // a second name of the old contents, or empty
    };
    std::vector<Undo> done;
    auto undo = [&](OutputFailure& failure) {
        for (const Undo& u : done) {
            const bool restored = !u.saved.empty() ? ::rename(u.saved.c_str(), u.file->target_.c_str()) == 0
                                                   : !u.file->existed_ && ::unlink(u.file->target_.c_str()) == 0;
            if (!restored && failure.left_replaced.empty()) failure.left_replaced = u.file->path_;
        }
    };
    const OutputFile* last = *(files.end() - 1);
    for (OutputFile* f : files) {
        // The old contents keep a second name until the last file is in
        // place, so that a late failure can still bring them back.
        std::string saved;
        if (f != last && f->existed_) {
            saved = f->temporary_ + ".old";
            if (::link(f->target_.c_str(), saved.c_str()) != 0) saved.clear();
        }
        if (::rename(f->temporary_.c_str(), f->target_.c_str()) != 0) {
            f->Fail(SystemReason(errno));
            if (!saved.empty()) ::unlink(saved.c_str());
            undo(*f->failure_);
            return f->failure_;
        }
        f->temporary_.clear();
        done.push_back({f, std::move(saved)});
    }
    for (const Undo& u : done) {
        if (!u.saved.empty()) ::unlink(u.saved.c_str());
        SyncFolderOf(u.file->target_);
    }
    return std::nullopt;
}

}  // namespace kw
