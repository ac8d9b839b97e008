/*
 * Runs the failure box under wxTEST_DIALOG, which hands each modal dialog to an expected answer
 * instead of a user, first directly and then through the reporter.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "support/ModalAnswers.h"
#include "ui/FailureBox.h"

namespace kw::test {
namespace {

TEST(FailureBox, ShowsAModalBoxWithOkAndTheExactText) {
    wxFrame frame(nullptr, wxID_ANY, "owner");
    wxTEST_DIALOG(ShowFailure(&frame, "Could not\n", "Caption  two"),
                  MessageBoxAnswer("Could not\n", "Caption  two"));
}

TEST(FailureBox, AWindowReporterShowsTheSameBox) {
    wxFrame frame(nullptr, wxID_ANY, "owner");
    wxTEST_DIALOG(WindowReporter(&frame).Report("inner text", "inner caption"),
                  ModalAnswer<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetMessage().utf8_string(), "inner text");
                      EXPECT_EQ(box->GetCaption().utf8_string(), "inner caption");
                      // The style is a bit mask, so other flags may be set beside this one.
                      EXPECT_TRUE(box->GetMessageDialogStyle() & wxCENTRE);
                      // Becomes the result of ShowModal, so the box never waits for a click.
                      return wxID_OK;
                  }));
}

}  // namespace
}  // namespace kw::test
