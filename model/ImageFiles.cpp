#include "model/ImageFiles.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "model/ImageClaim.h"
#include "model/WxText.h"

namespace kw {

namespace {

// The decoded pictures of files that some image still uses. wx images share
// their pixel data by reference and copy it before any change made through
// wx, so one decode can serve every control that shows the same file while
// each slot still behaves as if it owned its own picture.
struct DecodedFile {
    wxImage image;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
};

std::map<std::string, DecodedFile>& DecodedFiles() {
    static std::map<std::string, DecodedFile> files;
    return files;
}

bool OnlyHeldHere(const wxImage& image) {
    const wxObjectRefData* data = image.GetRefData();
    return !data || data->GetRefCount() <= 1;
}

}  // namespace

std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter) {
    auto& files = DecodedFiles();
    // Pictures no image uses any more are let go, so that the pixels of a
    // deleted control do not outlive the next decode.
    std::erase_if(files, [](const auto& entry) { return OnlyHeldHere(entry.second.image); });

    // A file that changed since it was decoded is decoded afresh.
    std::error_code size_error;
    std::error_code time_error;
    const std::uintmax_t size = std::filesystem::file_size(path, size_error);
    const auto modified = std::filesystem::last_write_time(path, time_error);
    const bool stamped = !size_error && !time_error;
    if (stamped) {
        const auto found = files.find(path);
        if (found != files.end() && found->second.size == size && found->second.modified == modified)
            return std::make_unique<wxImage>(found->second.image);
    }

    auto image = std::make_unique<wxImage>();
    DecodeImageFile(*image, PathToWx(path), reporter);
    if (stamped && image->IsOk()) files[path] = DecodedFile{*image, size, modified};
    else files.erase(path);
    return image;
}

}  // namespace kw
