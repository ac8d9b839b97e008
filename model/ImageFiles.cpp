#include "model/ImageFiles.h"

#include "model/WxText.h"

namespace kw {

std::unique_ptr<wxImage> LoadImageFile(const std::string& path) {
    return std::make_unique<wxImage>(PathToWx(path), wxBITMAP_TYPE_ANY);
}

}  // namespace kw
