#pragma once
// One generated file, written as it is produced through a buffer of fixed
// size, so that a large design neither holds its whole output in memory nor
// touches fresh memory for it.
//
// The bytes go to a temporary file in the folder of the file they replace,
// and ReplaceAll puts the finished temporaries in place only when every one
// of them is complete and on the disk. Whatever goes wrong on the way (a full
// disk, a folder that is gone or read-only, a folder or a named pipe where
// the file should be), the files the user had stay as they were. A symbolic
// link is followed: the file it points to is replaced, the link stays. A
// file whose old bytes are the new ones is left alone, date and all, so that
// a build does not redo what depends on it.
#include <sys/types.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kw {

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

    // Writes what is buffered and closes the temporary: removed at once when
    // the file it replaces holds the same bytes already, else first flushed
    // to the disk.
    void Finish();

    // The first thing that went wrong, if anything did.
    const std::optional<OutputFailure>& Failure() const { return failure_; }

private:
    friend std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files);

    // Large enough that writing costs few system calls for a big design.
    static constexpr std::size_t kChunk = std::size_t{1} << 20;

    // Finds the file to replace and creates the temporary beside it.
    void Open();
    OutputFile& Append(std::string_view bytes);
    void Write(const char* data, std::size_t size);
    void Fail(std::string reason);
    void CloseTemporary();
    bool SameAsTarget();

    std::string path_;       // the name the caller gave
    std::string target_;     // the file that is replaced: path_ with its links followed
    std::string temporary_;  // empty once it is gone or in place
    int fd_ = -1;
    bool existed_ = false;   // target_ was there before
    bool unchanged_ = false; // target_ holds these very bytes already
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::optional<OutputFailure> failure_;
};

// Removes the temporaries that an OutputFile for path left behind when the
// program died before it could (they are named as none of the user's files
// would be); nothing else is touched. Call it before the OutputFile is made.
void RemoveLeftoverTemporaries(const std::string& path);

// Puts every finished file in place of the one it replaces, or none of them:
// when one cannot be put in place, those put in place before it get their
// old contents back. Nothing is replaced when any file has failed already.
// Success means every file now holds its new bytes, replaced or not.
std::optional<OutputFailure> ReplaceAll(std::initializer_list<OutputFile*> files);

}  // namespace kw
