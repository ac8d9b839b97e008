#include "codegen/ImageFileTable.h"

#include <string_view>
#include <unordered_set>

#include "codegen/BitmapNames.h"

namespace kw {

namespace {

void WriteOnOneLine(OutputFile& out, std::string_view text) {
    for (const char c : text) out += (c == '\n' || c == '\r') ? '?' : c;
}

}  // namespace

// The same walk as the naming, and each file's tag read from the slot that
// was named for it, so the table cannot pair a file with another's tag.
void WriteImageFileTable(OutputFile& out, const ControlList& placed_controls) {
    std::unordered_set<std::string_view> seen_files;
    ForEachImageInUse(placed_controls, [&](const ImageSlot& slot) {
        if (!seen_files.insert(slot.file_path).second) return;
        out += "// image ";
        WriteOnOneLine(out, ImageTag(slot.bitmap_name));
        out += ' ';
        WriteOnOneLine(out, slot.file_path);
        out += '\n';
    });
}

}  // namespace kw
