#include "fileinput/ImageFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <wx/stream.h>

#include "fileinput/RegularFile.h"

namespace kw {

namespace {

// The open file as wx's readers take it, through a buffer of its own: they
// take a picture a few bytes at a time, its BMP reader one byte at a time,
// which straight from the file is a system call a byte. (wx's own buffered
// stream shrinks its buffer to the last piece it read, so after a look at
// the end of the file every read is a system call again.)
class PictureFileStream : public wxInputStream {
public:
    explicit PictureFileStream(RegularFile& file) : file_(file), length_(file.Version().size) {}

    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(length_); }
    bool IsSeekable() const override { return true; }

protected:
    size_t OnSysRead(void* data, size_t size) override {
        auto* out = static_cast<char*>(data);
        std::size_t done = 0;
        while (done < size && at_ < length_) {
            if (at_ < start_ || at_ >= start_ + held_) {
                // A piece larger than the buffer goes straight where it is wanted.
                if (size - done >= buffer_.size()) {
                    const long n = file_.ReadAt(out + done, size - done, at_);
                    if (n <= 0) break;
                    done += static_cast<std::size_t>(n);
                    at_ += static_cast<std::uint64_t>(n);
                    continue;
                }
                const long n = file_.ReadAt(buffer_.data(), buffer_.size(), at_);
                if (n <= 0) break;
                start_ = at_;
                held_ = static_cast<std::uint64_t>(n);
            }
            const std::size_t from = static_cast<std::size_t>(at_ - start_);
            const std::size_t n = std::min(size - done, static_cast<std::size_t>(held_) - from);
            std::memcpy(out + done, buffer_.data() + from, n);
            done += n;
            at_ += n;
        }
        m_lasterror = done > 0 ? wxSTREAM_NO_ERROR : at_ >= length_ ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return done;
    }
    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override {
        const wxFileOffset base = mode == wxFromStart     ? 0
                                  : mode == wxFromCurrent ? static_cast<wxFileOffset>(at_)
                                                          : static_cast<wxFileOffset>(length_);
        if (offset < -base) return wxInvalidOffset;
        at_ = static_cast<std::uint64_t>(base + offset);
        return static_cast<wxFileOffset>(at_);
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(at_); }

private:
    RegularFile& file_;
    const std::uint64_t length_;
    std::vector<char> buffer_ = std::vector<char>(std::size_t{64} << 10);
    std::uint64_t start_ = 0;  // where in the file the buffer's bytes are from
    std::uint64_t held_ = 0;
    std::uint64_t at_ = 0;
};

std::string CannotOpenMessage(const std::string& path, int error) {
    // wx's own words for a missing file, which users already know.
    if (error == ENOENT) return "Can't load image from file '" + path + "': file does not exist.";
    return "Can't load image from file '" + path + "': " + std::strerror(error) + ".";
}

}  // namespace

std::string NotAFileMessage(const std::string& path, const std::string& kind) {
    return "The image '" + path + "' is " + kind + ", not a file Knobwright can open.";
}

std::optional<FileVersion> StampOfFile(const std::string& path) {
    const RegularFile file(path);
    if (!file.IsOpen()) return std::nullopt;
    return file.Version();
}

std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter,
                                       std::optional<FileVersion>* read) {
    if (read) read->reset();
    auto image = std::make_unique<wxImage>();
    RegularFile file(path);
    if (!file.IsOpen()) {
        if (file.Error() == 0) reporter.Report(NotAFileMessage(path, file.OtherKind()), kImageCaption);
        else reporter.Report(CannotOpenMessage(path, file.Error()), kImageCaption);
        return image;
    }
    PictureFileStream stream(file);
    if (DecodeImage(*image, stream, path, reporter, kMaxImagePixels) && read) *read = file.Version();
    return image;
}

}  // namespace kw
