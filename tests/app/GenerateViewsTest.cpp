// What the user sees right after File > Generate C++ Code: the grid shows
// what Generate wrote into the design, and the box about names the compiler
// will refuse comes only when the files were written.
#include <filesystem>
#include <string>

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "AppTestSupport.h"

namespace kw::test {
namespace {

using GenerateViewsTest = FrameTest;

constexpr int kTextLabel = 1;  // properties name, pos_x, pos_y, size_width, size_height, text

// A box that must be the names warning.
ModalAnswer<wxMessageDialog> NamesBox() {
    return ModalAnswer<wxMessageDialog>([](wxMessageDialog* box) {
        EXPECT_EQ(box->GetCaption().utf8_string(), "Names the compiler will refuse");
        EXPECT_EQ(box->GetMessage().utf8_string().rfind("The files are written, but", 0), 0u)
            << box->GetMessage().utf8_string();
        return wxID_OK;
    });
}

class GenerateWithABadName : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
        Canvas().placed_controls[0].SetProperty("name", "1st");  // not an identifier
    }
};

TEST_F(GenerateWithABadName, TheNamesBoxComesOnlyWhenBothFilesAreAsGenerated) {
    const std::string out = dir.File("Ed");
    // No catalogue: nothing is written, one box says so and no other follows.
    std::filesystem::rename(dir.File("DefaultControls.xml"), dir.File("away.xml"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(out, frame),
                  MessageBoxAnswer("Could not load config file 'DefaultControls.xml'. "
                                   "Error='Failed to open file'.\n",
                                   "Look!  An elephant!"));
    std::filesystem::rename(dir.File("away.xml"), dir.File("DefaultControls.xml"));

    // A folder where the header should go: the write fails, and only that
    // is told.
    const std::string blocked = dir.File("Blocked");
    std::filesystem::create_directory(blocked + ".h");
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(blocked, frame),
                  MessageBoxAnswer("Could not write '" + blocked + ".h': Is a directory. "
                                   "Neither file was changed.\n",
                                   "Look!  An elephant!"));

    // Written: the names box follows. Written again with the same bytes
    // (nothing replaced), the files are just as generated, so it comes again.
    for (const char* round : {"replaced", "already identical"}) {
        SCOPED_TRACE(round);
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(out, frame), NamesBox());
        EXPECT_TRUE(std::filesystem::exists(out + ".cpp"));
    }
}

TEST_F(GenerateViewsTest, TheGridShowsTheNamesAndZerosGenerateWroteAtOnce) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    wxGrid* grid = Panel().property_grid;
    ASSERT_EQ(grid->GetCellValue(0, 0), "name");
    ASSERT_EQ(grid->GetCellValue(0, 1), "");
    ASSERT_EQ(grid->GetCellValue(5, 0), "text");
    ASSERT_EQ(grid->GetCellValue(5, 1), "");

    // Even a Generate that writes nothing names the control and fills the
    // values in the design; the grid shows it with no further click.
    std::filesystem::remove(dir.File("DefaultControls.xml"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Ed"), frame),
                  MessageBoxAnswer("Could not load config file 'DefaultControls.xml'. "
                                   "Error='Failed to open file'.\n",
                                   "Look!  An elephant!"));
    EXPECT_EQ(grid->GetCellValue(0, 1), "textLabel1");
    EXPECT_EQ(grid->GetCellValue(5, 1), "0");
    EXPECT_EQ(grid->GetCellValue(1, 1), "0");  // pos_x
}

}  // namespace
}  // namespace kw::test
