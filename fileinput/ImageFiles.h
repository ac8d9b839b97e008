#pragma once
// Decoding the image files that controls and the background are drawn with.
#include <memory>
#include <string>

#include <wx/image.h>

#include "fileinput/ImageDecoder.h"
#include "fileinput/Reporter.h"

namespace kw {

// The decoded picture of the file, when it is a PNG, JPEG or BMP that
// DecodeImage accepts; otherwise an empty image (never null), and the
// reporter or wx's log has said why. Only a regular file is read: a folder,
// pipe or device is refused without waiting on it.
// Loading a file again while an earlier picture of it is still in use, and
// the file is unchanged, shares that picture's pixels instead of decoding a
// second copy; a change to either picture through wx gives it pixels of its
// own first.
std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter);

// "The image '<path>' is a folder, not a file Knobwright can open." (or a
// pipe, a device, a socket, a special file)
std::string NotAFileMessage(const std::string& path, const std::string& kind);

}  // namespace kw
