#pragma once
// One generated file, written as it is produced through a buffer of fixed
// size, so that a large design neither holds its whole output in memory nor
// touches fresh memory for it. Failures to create or write it are reported by
// wx's file object through wx's log, and the generation goes on without it.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <wx/file.h>

namespace kw {

class OutputFile {
public:
    // Creates the file, or empties it when it exists.
    explicit OutputFile(const std::string& path);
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
    // Writes what is buffered.
    void Flush();
    // Writes what is buffered and closes the file.
    void Close();

private:
    // Large enough that writing costs few system calls for a big design.
    static constexpr std::size_t kChunk = std::size_t{1} << 20;

    OutputFile& Append(std::string_view bytes);
    void Write(const char* data, std::size_t size);

    wxFile file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;  // after a failed write the rest is dropped
};

}  // namespace kw
