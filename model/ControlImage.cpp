/*
 * Puts an image choice into a control record through the record's own setters, and can size the
 * control to one frame of the picture.
 */
#include "model/ControlImage.h"

#include "model/IntegerText.h"

namespace kw {

void AttachImageFile(ControlRecord& record, const std::optional<std::string>& slot,
                     const std::string& path, std::shared_ptr<const Picture> picture,
                     bool size_control) {
    // Both sizes are read first because the std::move below leaves picture null.
    const int32_t width = picture ? picture->GetWidth() : 0;
    const int32_t height = picture ? picture->GetHeight() : 0;
    if (slot) {
        record.SetImageBitmap(*slot, std::move(picture));
        record.SetImagePath(*slot, path);
    }
    if (size_control) record.SetSize(width, DivideOrKeep(height, record.NumStacked));
}

void AttachBackgroundImage(ControlRecord& record, std::string_view slot) {
    record.SetImagePath(slot, kBackgroundImage);
    record.SetImageBitmapName(slot, kBackgroundImage);
}

}  // namespace kw
