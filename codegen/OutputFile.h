#pragma once
// One generated file, written as it is produced through a buffer of fixed
// size, so that a large design neither holds its whole output in memory nor
// touches fresh memory for it.
//
// While the bytes are the very ones the file already holds, they are only
// compared with it: a file whose old bytes are the new ones is left alone,
// date and all (a build then redoes nothing that depends on it), and needs
// no write at all, so that it succeeds in a read-only folder too. From the
// first byte that differs (or at once for a new file) the bytes go to a
// temporary file in the folder of the file they replace, and ReplaceAll
// puts the finished temporaries in place only when every one of them is
// complete and on the disk. Whatever goes wrong on the way (a full disk, a
// folder that is gone or read-only, a folder or a named pipe where the file
// should be), the files the user had stay as they were. A symbolic link is
// followed: the file it points to is replaced, the link stays.
//
// A temporary's name carries its owner: the process id and the time that
// process started, which a later process given the same id does not share.
// So a leftover is told from the live temporary of another program
// generating into the same folder: it is one whose owner is gone.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "codegen/FileSystem.h"

namespace kw {

class RegularFile;

struct OutputFailure {
    std::string path;    // as the caller named the file
    std::string reason;  // the system's words for it
    // A file replaced before the failure that could not get its old contents
    // back (its file system keeps no second name for them); mostly empty.
    std::string left_replaced;
};

class OutputFile {
public:
    explicit OutputFile(std::string path);
    // Removes the temporary unless it was put in place.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Pieces are mostly a few bytes long: copied straight into the buffer,
    // with no growth check beyond the one comparison.
    OutputFile& operator+=(std::string_view bytes) {
        if (bytes.size() > kChunk - used_) return Append(bytes);
        std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        return *this;
    }
    OutputFile& operator+=(char byte) { return *this += std::string_view(&byte, 1); }

    // Writes what is buffered and closes the temporary, first flushed to the
    // disk; when the file it replaces holds these very bytes, there is none.
    void Finish();

    // The first thing that went wrong, if anything did.
    const std::optional<OutputFailure>& Failure() const { return failure_; }

private:
    friend std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files);

    // Large enough that writing costs few system calls for a big design.
    static constexpr std::size_t kChunk = std::size_t{1} << 20;

    // Finds the file to replace, and opens it to compare the new bytes with.
    void Open();
    // The temporary beside the file, holding the first `compared_` bytes of
    // the file, which are the first new bytes too.
    void StartTemporary();
    OutputFile& Append(std::string_view bytes);
    void Write(const char* data, std::size_t size);
    // Whether the file holds these bytes next, read on from where the
    // comparison stands.
    bool HoldsNext(const char* data, std::size_t size);
    void WriteToTemporary(const char* data, std::size_t size);
    void Fail(std::string reason);
    void CloseTemporary();

    std::string path_;       // the name the caller gave
    std::string target_;     // the file that is replaced: path_ with its links followed
    std::string temporary_;  // empty once it is gone or in place, or before it is needed
    fsys::NewFile temporary_file_;
    bool existed_ = false;   // target_ was there before
    unsigned mode_ = 0;      // what the new file's permissions are to be
    // target_, open while every byte so far is the one it holds already.
    std::unique_ptr<RegularFile> old_;
    std::uint64_t compared_ = 0;
    bool unchanged_ = false; // target_ holds these very bytes already
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::optional<OutputFailure> failure_;
    std::uint64_t failed_at_ = 0;  // which failure of the process it was
};

// Removes the temporaries that an OutputFile for path left behind when its
// program died before it could (they are named as none of the user's files
// would be); nothing else is touched, and no temporary whose owner still
// runs. Call it before the OutputFile is made.
void RemoveLeftoverTemporaries(const std::string& path);

// Puts every finished file in place of the one it replaces, or none of them:
// when one cannot be put in place, those put in place before it get their
// old contents back. Nothing is replaced when any file has failed already,
// and the failure told is the one that came first. Success means every
// file now holds its new bytes, replaced or not.
std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files);

}  // namespace kw
