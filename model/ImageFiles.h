#pragma once
// Decoding the image files that controls and the background are drawn with.
#include <memory>
#include <string>

#include <wx/image.h>

#include "model/Reporter.h"

namespace kw {

// The decoded picture of the file, in whatever format wx recognises from its
// content; an image that is not IsOk() when the file cannot be decoded.
// Loading a file again while an earlier picture of it is still in use, and
// the file is unchanged (same size and modification time), shares that
// picture's pixels instead of decoding a second copy; a change to either
// picture through wx gives it pixels of its own first.
// A file whose header claims more pixels than Knobwright opens is refused
// through the reporter and gives an empty image.
std::unique_ptr<wxImage> LoadImageFile(const std::string& path, Reporter& reporter);

}  // namespace kw
