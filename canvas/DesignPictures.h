#pragma once
// The pictures of a design just read from its file, held as the canvas
// draws them (ui/Pictures.h). A picture that is missing or refused costs
// the design nothing: its slot keeps the file's name, its control the size
// it was saved with, and the file is listed once with the reason, for the
// one box after the design is open (design/OpenedDesign.h).
#include <memory>
#include <string>
#include <vector>

#include "design/OpenedDesign.h"
#include "model/ControlList.h"
#include "ui/Pictures.h"

namespace kw {

// Gives every image slot that names a file (not the background's "hBack")
// its picture, each file decoded once. The files that gave none are listed
// in order, each once.
std::vector<PictureProblem> AttachDesignPictures(ControlList& controls);

// The picture of the background's file, or null and the problem added.
std::shared_ptr<const BitmapPicture> LoadDesignPicture(const std::string& path,
                                                        std::vector<PictureProblem>& problems);

}  // namespace kw
