#include "codegen/OutputFile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <string_view>
#include <vector>

#include "codegen/FileSystem.h"
#include "fileinput/RegularFile.h"

namespace kw {

namespace {

// A temporary's name up to its owner and the six characters mkostemp puts
// in: hidden, and cut so that a long target name still leaves room for them.
std::string TemporaryStem(const std::string& target) {
    const std::string name = fsys::FileName(target);
    // Not inside a character of several bytes.
    std::size_t cut = std::min<std::size_t>(name.size(), 100);
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return "." + name.substr(0, cut) + ".";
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
    return fsys::OwnerRuns(owner, started) ? Temporary::kLive : Temporary::kLeftover;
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
    if (!fsys::ProcessOwner()) return;
    std::string reason;
    const std::optional<std::string> target = fsys::FollowLinks(path, reason);
    if (!target) return;
    const std::string stem = TemporaryStem(*target);
    const std::string folder = fsys::Folder(*target);
    for (const std::string& name : fsys::NamesIn(folder)) {
        if (KindOfName(name, stem) != Temporary::kLeftover) continue;
        // Only what the program itself makes: a plain file of whoever runs it.
        const std::string leftover = fsys::Join(folder, name);
        if (fsys::IsOwnPlainFile(leftover)) fsys::Remove(leftover);
    }
}

OutputFile::OutputFile(std::string path)
    : path_(std::move(path)), buffer_(std::make_unique_for_overwrite<char[]>(kChunk)) {
    Open();
}

void OutputFile::Open() {
    // A zero byte would end the name early and write some other file.
    if (path_.find('\0') != std::string::npos) return Fail(fsys::InvalidArgument());
    if (const auto refused = fsys::RefusedName(fsys::FileName(path_))) return Fail(*refused);
    std::string reason;
    const std::optional<std::string> target = fsys::FollowLinks(path_, reason);
    if (!target) return Fail(reason);
    target_ = *target;

    mode_ = fsys::NewFileMode();
    const fsys::Look look = fsys::LookAt(target_);
    switch (look.kind) {
    case fsys::Look::Kind::kMissing:
        break;
    case fsys::Look::Kind::kFailed:
        return Fail(look.reason);
    // Opening a named pipe would wait for a writer for ever, and a device
    // or a folder is not the user's editor source.
    case fsys::Look::Kind::kFolder:
        return Fail(fsys::IsAFolder());
    case fsys::Look::Kind::kOther:
        return Fail("Not a regular file");
    case fsys::Look::Kind::kFile:
        existed_ = true;
        mode_ = look.mode;
        // Whatever took its place since is compared with only if it is a
        // plain file; a file that cannot be read is replaced.
        old_ = std::make_unique<RegularFile>(target_);
        if (old_->IsOpen()) return;
        old_.reset();
        break;
    }
    StartTemporary();
}

void OutputFile::StartTemporary() {
    // A file the system would not let go of is known before anything is made.
    if (existed_) {
        if (const auto cannot = fsys::CannotReplace(target_)) return Fail(*cannot);
    }
    const std::optional<std::string> owner = fsys::ProcessOwner();
    // Beside the target, so that the replacement never crosses file systems.
    temporary_ = fsys::Join(fsys::Folder(target_), TemporaryStem(target_) + owner.value_or("") + "XXXXXX");
    std::string reason;
    if (!temporary_file_.Create(temporary_, mode_, reason)) {
        if (!temporary_file_.IsOpen()) temporary_.clear();
        return Fail(reason);
    }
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
    if (!temporary_.empty()) fsys::Remove(temporary_);
}

void OutputFile::Fail(std::string reason) {
    if (failure_) return;
    failure_ = OutputFailure{path_.substr(0, path_.find('\0')), std::move(reason), {}};
    failed_at_ = ++failures_so_far;
}

void OutputFile::CloseTemporary() {
    std::string reason;
    if (!temporary_file_.Close(reason)) Fail(reason);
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
    if (!temporary_file_.IsOpen() || failure_) return;
    std::string reason;
    if (!temporary_file_.Write(data, size, reason)) Fail(reason);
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
    std::string reason;
    if (temporary_file_.IsOpen() && !failure_ && !temporary_file_.Flush(reason)) Fail(reason);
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

    // A file the system would not let go of now (on Windows: read-only, or
    // held open by another program) stops the pair before either changes.
    for (OutputFile* f : changed) {
        if (!f->existed_) continue;
        if (const auto cannot = fsys::CannotReplace(f->target_)) {
            f->Fail(*cannot);
            return f->failure_;
        }
    }

    // Every old file but the last keeps a second name until the last new one
    // is in place, so that a late failure can still bring it back. They are
    // all made first: the renames then follow one another with nothing in
    // between, the shortest time a crash can leave the files half replaced.
    std::vector<std::string> saved(changed.size());
    for (std::size_t i = 0; i + 1 < changed.size(); ++i) {
        const OutputFile* f = changed[i];
        if (!f->existed_) continue;
        saved[i] = f->temporary_ + ".old";
        if (!fsys::SecondName(f->target_, saved[i])) saved[i].clear();
    }
    std::size_t placed = 0;
    std::optional<std::string> error;
    for (; placed < changed.size(); ++placed) {
        OutputFile* f = changed[placed];
        error = fsys::Replace(f->temporary_, f->target_);
        if (error) break;
        f->temporary_.clear();
    }
    if (placed < changed.size()) {
        OutputFile* failed = changed[placed];
        failed->Fail(*error);
        OutputFailure& failure = *failed->failure_;
        for (std::size_t i = 0; i < placed; ++i) {
            const OutputFile* f = changed[i];
            const bool restored = !saved[i].empty() ? !fsys::Replace(saved[i], f->target_)
                                                    : !f->existed_ && fsys::Remove(f->target_);
            if (!restored && failure.left_replaced.empty()) failure.left_replaced = f->path_;
        }
        for (std::size_t i = placed; i < saved.size(); ++i)
            if (!saved[i].empty()) fsys::Remove(saved[i]);
        return failure;
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!saved[i].empty()) fsys::Remove(saved[i]);
        fsys::SyncFolderOf(changed[i]->target_);
    }
    return std::nullopt;
}

}  // namespace kw
