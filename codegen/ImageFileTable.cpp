#include "codegen/ImageFileTable.h"

#include <algorithm>
#include <unordered_set>

#include "codegen/BitmapNames.h"

namespace kw {

// Follows the naming walk: per control only the images below NumImages, and
// of several slots of one name only the first, since that is the one named.
std::vector<std::string_view> ImageFilesInUse(const ControlList& placed_controls) {
    std::vector<std::string_view> files;
    std::unordered_set<std::string_view> seen_files;
    for (const auto& control : placed_controls) {
        const std::size_t count =
            std::min(static_cast<std::size_t>(std::max(control->NumImages, 0)), control->images.size());
        std::unordered_set<std::string_view> seen_slot_names;
        for (std::size_t i = 0; i < count; ++i) {
            const ImageSlot& slot = control->images[i];
            if (!seen_slot_names.insert(slot.name).second) continue;
            const std::string& path = slot.file_path;
            if (path.empty() || path == std::string_view("hBack")) continue;
            if (seen_files.insert(path).second) files.push_back(path);
        }
    }
    return files;
}

void WriteImageFileTable(OutputFile& out, const ControlList& placed_controls,
                         const std::vector<std::string>& bitmap_names) {
    const std::vector<std::string_view> files = ImageFilesInUse(placed_controls);
    const std::size_t count = std::min(files.size(), bitmap_names.size());
    const auto write_on_one_line = [&out](std::string_view text) {
        for (const char c : text) out += (c == '\n' || c == '\r') ? '?' : c;
    };
    for (std::size_t i = 0; i < count; ++i) {
        out += "// image ";
        write_on_one_line(ImageTag(bitmap_names[i]));
        out += ' ';
        write_on_one_line(files[i]);
        out += '\n';
    }
}

}  // namespace kw
