#pragma once
// Collects what wx's log would have shown the user, for the time the object
// lives: the words of the library's own error messages are part of what a
// bad-input row checks.
#include <string>
#include <vector>

#include <wx/log.h>

#include "model/WxText.h"

namespace kw::test {

class LogCapture : public wxLog {
public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) messages.push_back(FromWx(msg));
    }

private:
    wxLog* previous_;
};

}  // namespace kw::test
