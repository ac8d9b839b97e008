#pragma once
// Attaching a picked image to a control, the same way whether the image
// comes with Insert > Control or from the property panel.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/ControlRecord.h"

namespace kw {

// Puts the picture decoded from path (null: the file did not decode) into
// the slot called slot (none: no slot takes it, the picture still sizes the
// control) and stores the path there. When size_control is set the control
// takes the picture's width and the height of one of its NumStacked frames:
// 0 x 0 without a picture.
void AttachImageFile(ControlRecord& record, const std::optional<std::string>& slot,
                     const std::string& path, std::shared_ptr<const Picture> picture,
                     bool size_control);

// Points the slot at the background; its picture and the size stay.
void AttachBackgroundImage(ControlRecord& record, std::string_view slot);

}  // namespace kw
