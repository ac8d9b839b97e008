#pragma once
// Decoding the image files that controls and the background are drawn with.
#include <memory>
#include <string>

#include <wx/image.h>

namespace kw {

// The decoded picture of the file, in whatever format wx recognises from its
// content; an image that is not IsOk() when the file cannot be decoded.
std::unique_ptr<wxImage> LoadImageFile(const std::string& path);

}  // namespace kw
