#pragma once
// Answering a wxFileDialog in tests. GTK's native file chooser takes a path
// asynchronously: it reports the chosen file only after its folder has been
// read, so the answer waits for that before the dialog "returns".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include "support/Waiting.h"

namespace kw::test {

// What the dialog must look like; unset parts are not checked.
struct FileDialogLook {
    std::optional<std::string> message;
    std::optional<std::string> wildcard;
    std::optional<long> style;
    wxWindow* owner = nullptr;  // the window the dialog was created for
};

class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    // Answers OK with path, an existing file (GTK selects only those).
    ExpectFileDialog(const std::string& path, FileDialogLook look = {})
        : path_(wxString::FromUTF8(path)), look_(std::move(look)), answer_(wxID_OK) {}
    static ExpectFileDialog Cancelled(FileDialogLook look = {}) {
        ExpectFileDialog e("", std::move(look));
        e.answer_ = wxID_CANCEL;
        return e;
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        if (look_.message) {
            EXPECT_EQ(dialog->GetMessage().utf8_string(), *look_.message);
        }
        if (look_.wildcard) {
            EXPECT_EQ(dialog->GetWildcard().utf8_string(), *look_.wildcard);
        }
        if (look_.style) {
            EXPECT_EQ(dialog->GetWindowStyle() & 0x07FF, *look_.style) << "wxFD_ flags";
        }
        // wx gives a dialog the top-level window of the window it was made for.
        if (look_.owner) {
            EXPECT_EQ(dialog->GetParent(), wxGetTopLevelParent(look_.owner));
        }
        if (answer_ != wxID_OK) return answer_;
        dialog->SetPath(path_);
        WaitFor("the file chooser to take " + path_.utf8_string(), [&] { return dialog->GetPath() == path_; });
        EXPECT_EQ(dialog->GetPath(), path_) << "the file chooser did not take the path";
        return answer_;
    }

private:
    wxString path_;
    FileDialogLook look_;
    int answer_;
};

}  // namespace kw::test
