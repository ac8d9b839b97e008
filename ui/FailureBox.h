#pragma once
// How a failure reaches the user: a modal message box with an OK button, no
// icon, centred over its parent.
#include <string>

#include "fileinput/Reporter.h"

class wxWindow;

namespace kw {

void ShowFailure(wxWindow* parent, const std::string& message, const std::string& caption);

// Reports through ShowFailure with a fixed parent window.
class WindowReporter : public Reporter {
public:
    explicit WindowReporter(wxWindow* parent) : parent_(parent) {}
    void Report(const std::string& message, const std::string& caption) override {
        ShowFailure(parent_, message, caption);
    }

private:
    wxWindow* parent_;
};

}  // namespace kw
