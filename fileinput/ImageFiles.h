#pragma once
// Decoding the image files that controls and the background are drawn with.
#include <memory>
#include <optional>
#include <string>

#include <wx/image.h>

#include "fileinput/ImageDecoder.h"
#include "fileinput/RegularFile.h"
#include "fileinput/Reporter.h"

namespace kw {

// The stamp of the regular file at path; none for anything else, or when it
// cannot be opened. A FIFO is looked at without waiting for a writer.
std::optional<FileVersion> StampOfFile(const std::string& path);

// The decoded picture of the file, when it is a PNG, JPEG or BMP that
// DecodeImage accepts; otherwise an empty image (never null), and the
// reporter or wx's log has said why. Only a regular file is read: a folder,
// pipe or device is refused without waiting on it. Given read, it gets the
// stamp of the file the picture was decoded from (none when none was).
std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter,
                                       std::optional<FileVersion>* read = nullptr);

// "The image '<path>' is a folder, not a file Knobwright can open." (or a
// pipe, a device, a socket, a special file)
std::string NotAFileMessage(const std::string& path, const std::string& kind);

}  // namespace kw
