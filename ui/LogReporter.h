#pragma once
// Reports through wx's log, the channel where wx's own "cannot decode" errors
// reach the user. Image loading uses it, so that a picture the program
// refuses is announced exactly where one wx cannot read would be.
#include <wx/log.h>

#include "fileinput/Reporter.h"
#include "model/WxText.h"

namespace kw {

class LogReporter : public Reporter {
public:
    void Report(const std::string& message, const std::string& /*caption*/) override {
        wxLogError("%s", ToWx(message));
    }
};

}  // namespace kw
