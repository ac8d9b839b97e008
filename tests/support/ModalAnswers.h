#pragma once
// Answers for the modal dialogs a test expects, through wx's own dialog
// hook (wxTEST_DIALOG): one that may inspect the dialog, and one for the
// program's failure box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace kw::test {

// Answers a modal dialog of type T with a function that may inspect it.
template <class T>
class ModalAnswer : public wxExpectModalBase<T, ModalAnswer<T>> {
public:
    explicit ModalAnswer(std::function<int(T*)> answer) : answer_(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return answer_(dialog); }

private:
    std::function<int(T*)> answer_;
};

// A failure box: checks text, caption and buttons, then OK.
inline ModalAnswer<wxMessageDialog> MessageBoxAnswer(const std::string& message,
                                                     const std::string& caption) {
    return ModalAnswer<wxMessageDialog>([message, caption](wxMessageDialog* box) {
        EXPECT_EQ(box->GetMessage().utf8_string(), message);
        EXPECT_EQ(box->GetCaption().utf8_string(), caption);
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
                  wxOK | wxICON_NONE);
        return wxID_OK;
    });
}

}  // namespace kw::test
