/*
 * Decodes a picked file and hands its pixels, path and size to a ControlRecord, or marks a slot as
 * using the background.
 */
#include "model/ControlImage.h"

#include <wx/image.h>

#include "fileinput/ImageFiles.h"
#include "model/IntegerText.h"

namespace kw {

bool AttachImageFile(ControlRecord& record, const std::optional<std::string>& slot, const std::string& path,
                     bool size_control, Reporter& reporter) {
    auto image = LoadImageFile(path, reporter);
    // Taken now because the move below leaves image null; the return value still needs it.
    const bool decoded = image->IsOk();
    const int32_t width = image->IsOk() ? image->GetWidth() : 0;
    const int32_t height = image->IsOk() ? image->GetHeight() : 0;
    if (slot) {
        record.SetImageBitmap(*slot, std::move(image));
        record.SetImagePath(*slot, path);
    }
    if (size_control) record.SetSize(width, DivideOrKeep(height, record.NumStacked));
    return decoded;
}

// Sets the bitmap name as well as the path, which AttachImageFile leaves alone.
void AttachBackgroundImage(ControlRecord& record, std::string_view slot) {
    record.SetImagePath(slot, kBackgroundImage);
    record.SetImageBitmapName(slot, kBackgroundImage);
}

}  // namespace kw
