#include "codegen/ImageFileTable.h"

#include <string_view>
#include <unordered_set>

#include "codegen/BitmapNames.h"
#include "model/ImageSlot.h"

namespace kw {

namespace {

void WriteOnOneLine(OutputFile& out, std::string_view text) {
    for (const char c : text) out += (c == '\n' || c == '\r') ? '?' : c;
}

void WriteLine(OutputFile& out, std::string_view tag, std::string_view path) {
    out += "// image ";
    WriteOnOneLine(out, tag);
    out += ' ';
    WriteOnOneLine(out, path);
    out += '\n';
}

}  // namespace

// The background's tag first, as in the enum; then the same walk as the
// naming, and each file's tag read from the slot that was named for it, so
// the table cannot pair a file with another's tag.
void WriteImageFileTable(OutputFile& out, const ControlList& placed_controls,
                         const std::string& background_path) {
    if (!background_path.empty()) WriteLine(out, ImageTag(kBackgroundImage), background_path);
    std::unordered_set<std::string_view> seen_files;
    ForEachImageInUse(placed_controls, [&](const ImageSlot& slot) {
        if (!seen_files.insert(slot.file_path).second) return;
        WriteLine(out, ImageTag(slot.bitmap_name), slot.file_path);
    });
}

}  // namespace kw
