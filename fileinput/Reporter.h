#pragma once
// The one seam through which the program tells the user that something went
// wrong: a modal message box in the program, wx's log for pictures.
#include <string>

namespace kw {

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void Report(const std::string& message, const std::string& caption) = 0;
};

}  // namespace kw
