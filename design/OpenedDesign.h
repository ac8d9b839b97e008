#pragma once
// A design just read from its file meets the disk and the catalogue as they
// are now. Nothing of it is lost: a picture that is missing or refused
// leaves its control as it was saved, file name and size included, only
// without the picture; a control whose type changed or is gone stays as
// saved, since records are copies of their types. What differs is told once.
// The pictures themselves are decoded where they are drawn (the canvas);
// here are the words for those that gave none.
#include <string>
#include <vector>

#include "model/ControlList.h"

namespace kw {

struct PictureProblem {
    std::string path;
    std::string reason;  // the words of the picture reader, which name the file
};

// One box for all of them: "Some pictures of the design 'NAME' could not be
// opened. ..." followed by one line for each; empty when there is none.
std::string PictureProblemsMessage(const std::string& design_path, const std::vector<PictureProblem>& problems);

// One line for each control whose type is gone from the catalogue or lists
// other properties or images than the control holds, saying how; empty when
// every control matches its type.
std::string CatalogueDifferences(const ControlList& controls, const ControlList& catalogue);
std::string CatalogueDifferencesMessage(const std::string& design_path, const std::string& differences);

}  // namespace kw
