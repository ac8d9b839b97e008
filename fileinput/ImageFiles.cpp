#include "fileinput/ImageFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>

#include <wx/wfstream.h>

namespace kw {

namespace {

// What tells one version of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// The decoded pictures of files that some image still uses. wx images share
// their pixel data by reference and copy it before any change made through
// wx, so one decode can serve every control that shows the same file while
// each slot still behaves as if it owned its own picture.
struct DecodedFile {
    wxImage image;
    FileStamp stamp;
};

std::map<std::string, DecodedFile>& DecodedFiles() {
    static std::map<std::string, DecodedFile> files;
    return files;
}

bool OnlyHeldHere(const wxImage& image) {
    const wxObjectRefData* data = image.GetRefData();
    return !data || data->GetRefCount() <= 1;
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

std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter) {
    auto& files = DecodedFiles();
    // Pictures no image uses any more are let go, so that the pixels of a
    // deleted control do not outlive the next decode.
    std::erase_if(files, [](const auto& entry) { return OnlyHeldHere(entry.second.image); });
    auto image = std::make_unique<wxImage>();

    // Opening a FIFO for reading waits for a writer, so the file is opened
    // without waiting and looked at through the open descriptor, which
    // cannot be swapped for something else between the look and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
        files.erase(path);
        return image;
    }

    const FileStamp stamp = StampOf(st);
    const auto found = files.find(path);
    if (found != files.end() && found->second.stamp == stamp)
        return std::make_unique<wxImage>(found->second.image);

    if (DecodeImage(*image, stream, path, reporter)) files[path] = DecodedFile{*image, stamp};
    else files.erase(path);
    return image;
}

}  // namespace kw
