#pragma once
// The one way the program opens a file that must be a plain file: the
// catalogue and the pictures. Opened the usual way, a named pipe waits for a
// writer for ever and a device may never end. So the file is opened without
// waiting, and what was opened is looked at through the open descriptor,
// which nothing can swap for something else between the look and the read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kw {

// What tells one version of a file from another without reading it.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

class RegularFile {
public:
    // Opens path for reading: a plain file, or a link to one.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Open, and a plain file.
    bool IsOpen() const { return fd_ >= 0; }
    // Why it is not: the system's error number, or 0 when something else is
    // there, and then OtherKind() names it ("a folder", "a pipe", "a
    // device", "a socket" or "a special file").
    int Error() const { return error_; }
    const std::string& OtherKind() const { return other_kind_; }

    const FileVersion& Version() const { return version_; }

    // Reads up to size bytes: how many, 0 at the end, -1 on an error (the
    // system's error number in Error()).
    long Read(void* data, std::size_t size);
    // The same from that offset on, leaving the position of Read alone.
    long ReadAt(void* data, std::size_t size, std::uint64_t offset);
    // Whether the file still has the version it had when it was opened: it
    // may have been written to in place since.
    bool Unchanged();

    // The open descriptor, for a new owner that closes it.
    int Release();

private:
    template <typename Call>
    long Retried(Call call);

    int fd_ = -1;
    int error_ = 0;
    std::string other_kind_;
    FileVersion version_;
};

}  // namespace kw
