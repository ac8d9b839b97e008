#include "fileinput/ImageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <wx/wfstream.h>

namespace kw {

namespace {

FileStamp StampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Opening a FIFO for reading waits for a writer, so files are opened
// without waiting and looked at through the open descriptor, which cannot
// be swapped for something else between the look and the read.
int OpenWithoutWaiting(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string CannotOpenMessage(const std::string& path, int error) {
    // wx's own words for a missing file, which users already know.
    if (error == ENOENT) return "Can't load image from file '" + path + "': file does not exist.";
    return "Can't load image from file '" + path + "': " + std::strerror(error) + ".";
}

}  // namespace

std::string NotAFileMessage(const std::string& path, const std::string& kind) {
    return "The image '" + path + "' is " + kind + ", not a file Knobwright can open.";
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
    const int fd = OpenWithoutWaiting(path);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) return std::nullopt;
    return StampOf(st);
}

std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter,
                                       std::optional<FileStamp>* read) {
    if (read) read->reset();
    auto image = std::make_unique<wxImage>();
    const int fd = OpenWithoutWaiting(path);
    if (fd < 0) {
        reporter.Report(CannotOpenMessage(path, errno), kImageCaption);
        return image;
    }
    wxFileInputStream stream(fd);  // owns fd from here on
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reporter.Report(CannotOpenMessage(path, errno), kImageCaption);
        return image;
    }
    if (!S_ISREG(st.st_mode)) {
        reporter.Report(NotAFileMessage(path, KindOf(st.st_mode)), kImageCaption);
        return image;
    }
    if (DecodeImage(*image, stream, path, reporter) && read) *read = StampOf(st);
    return image;
}

}  // namespace kw
