#include "codegen/ImageFileTable.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "codegen/BitmapNames.h"

namespace kw {

namespace {

void WriteOnOneLine(OutputFile& out, std::string_view text) {
    for (const char c : text) out += (c == '\n' || c == '\r') ? '?' : c;
}

}  // namespace

// Follows the naming walk: per control only the images below NumImages, and
// of several slots of one name only the first, since that is the one named.
// Each file's tag is read from the slot that was named for it, so the table
// cannot pair a file with another file's tag.
void WriteImageFileTable(OutputFile& out, const ControlList& placed_controls) {
    std::unordered_set<std::string_view> seen_files;
    for (const auto& control : placed_controls) {
        const std::size_t count =
            std::min(static_cast<std::size_t>(std::max(control->NumImages, 0)), control->images.size());
        std::unordered_set<std::string_view> seen_slot_names;
        for (std::size_t i = 0; i < count; ++i) {
            const ImageSlot& slot = control->images[i];
            if (!seen_slot_names.insert(slot.name).second) continue;
            const std::string& path = slot.file_path;
            if (path.empty() || path == kBackgroundVariable || slot.bitmap_name.empty()) continue;
            if (!seen_files.insert(path).second) continue;
            out += "// image ";
            WriteOnOneLine(out, ImageTag(slot.bitmap_name));
            out += ' ';
            WriteOnOneLine(out, path);
            out += '\n';
        }
    }
}

}  // namespace kw
