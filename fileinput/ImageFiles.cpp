#include "fileinput/ImageFiles.h"

#include <cerrno>
#include <cstring>
#include <map>

#include <wx/wfstream.h>

#include "fileinput/RegularFile.h"

namespace kw {

namespace {

// The decoded pictures of files that some image still uses. wx images share
// their pixel data by reference and copy it before any change made through
// wx, so one decode can serve every control that shows the same file while
// each slot still behaves as if it owned its own picture.
struct DecodedFile {
    wxImage image;
    FileVersion version;
};

std::map<std::string, DecodedFile>& DecodedFiles() {
    static std::map<std::string, DecodedFile> files;
    return files;
}

bool OnlyHeldHere(const wxImage& image) {
    const wxObjectRefData* data = image.GetRefData();
    return !data || data->GetRefCount() <= 1;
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

    RegularFile file(path);
    if (!file.IsOpen()) {
        if (file.Error() == 0) {
            reporter.Report(NotAFileMessage(path, file.OtherKind()), kImageCaption);
            files.erase(path);
        } else {
            reporter.Report(CannotOpenMessage(path, file.Error()), kImageCaption);
        }
        return image;
    }
    const FileVersion version = file.Version();
    wxFileInputStream stream(file.Release());  // owns the descriptor from here on

    const auto found = files.find(path);
    if (found != files.end() && found->second.version == version)
        return std::make_unique<wxImage>(found->second.image);

    if (DecodeImage(*image, stream, path, reporter)) files[path] = DecodedFile{*image, version};
    else files.erase(path);
    return image;
}

}  // namespace kw
