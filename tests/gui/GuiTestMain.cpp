#include <gtest/gtest.h>

#include <wx/init.h>

#include "support/EventLoop.h"

namespace {

void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                    const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion failed in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
}

// The tests run from the event loop; they create and destroy frames.
class GuiTestApp : public kw::test::EventLoopApp {
protected:
    int RunJob() override { return RUN_ALL_TESTS(); }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing needs no display: ctest asks for the list before the tests run.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    wxSetAssertHandler(FailOnWxAssert);
    return wxEntry(argc, argv);
}
