#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "ui/FailureBox.h"

namespace kw {
namespace {

TEST(FailureBox, ShowsAModalBoxWithOk) {
    wxFrame frame(nullptr, wxID_ANY, "owner");
    wxTEST_DIALOG(ShowFailure(&frame, "Could not\n", "Caption  two"),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
}

TEST(FailureBox, ACaptureRecordsTheExactTextInstead) {
    FailureCapture outer;
    {
        FailureCapture inner;
        WindowReporter(nullptr).Report("inner text", "inner caption");
        ASSERT_EQ(inner.failures.size(), 1u);
        EXPECT_EQ(inner.failures[0], (Failure{"inner text", "inner caption"}));
    }
    ShowFailure(nullptr, "outer", "c");
    EXPECT_EQ(outer.failures.size(), 1u);
}

}  // namespace
}  // namespace kw
