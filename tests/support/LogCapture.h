#pragma once
#include <string>
#include <vector>

#include <wx/log.h>

namespace kw::test {

// Keeps what wx logs (the library's own error reports) instead of showing it.
class LogCapture : public wxLog {
public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    std::vector<std::string> errors;
    std::vector<std::string> messages;  // of every level that wx lets through

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
        if (level <= wxLOG_Error) errors.push_back(text.utf8_string());
        messages.push_back(text.utf8_string());
    }

private:
    wxLog* previous_;
};

}  // namespace kw::test
