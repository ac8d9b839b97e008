// The image rows of the bad-input table, through the three places a picture
// is loaded: Insert > Control, the property panel's "..." button, and
// Insert > New Background. Each row names what the user sees in wx's log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>

#include "app/AppTestSupport.h"
#include "canvas/FailureBox.h"
#include "model/ImageClaim.h"
#include "support/EventDriving.h"
#include "support/FileDialogs.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAnimKnob = 0;  // HasGUIImage, NumStacked 3, image "handle"

// Ends each line with a line feed, the last one too; ExpectSeen relies on this to tell one message
// from several.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// One bad file and what loading it should leave in the log. Rows marked refused leave seen empty,
// because ExpectSeen builds their message from the file's own claim.
struct ImageRow {
    const char* what;
    // A function and not a stored path, because the table is built once while each file has to be
    // written into the directory of the test that is running.
    std::function<std::string(const TempDir&)> make;  // gives the path
    std::string seen;       // in wx's log
    bool refused = false;   // not handed to wx at all
    bool by_dialog = true;  // GTK's chooser does not reliably hand back a folder
};

class ImageBadInput : public FrameTest {
protected:
    // Needs at least one placed control, since the index is Count() - 1. Call it again after an
    // insertion to get the new control.
    ControlRecord& Last() { return Canvas().placed_controls[Canvas().placed_controls.Count() - 1]; }

    // What the log said while the action ran.
    std::string Logged(const std::function<void()>& action) {
        // The capture must exist before the action starts, and the lines are read only after
        // Settle, so that messages logged while events are being handled count too.
        LogCapture log;
        action();
        Settle();
        return Joined(log.errors);
    }

    void ExpectSeen(const ImageRow& row, const std::string& logged, const std::string& path) {
        // The file is read again here, so the path must still hold the same bytes as when it was
        // loaded.
        if (row.refused) {
            // Our message alone: wx never saw the file.
            const std::string message = OversizedImageMessage(path, *ReadImageClaim(ReadFile(path)));
            EXPECT_NE(logged.find(message), std::string::npos) << logged;
            // The first line feed being the last character means exactly one line: "abc\n" has
            // size 4 and its line feed at 3. An empty log would pass this comparison, as both
            // sides wrap to npos, but the check before it fails then.
            EXPECT_EQ(logged.find('\n'), logged.size() - 1) << logged;
        } else {
            // Looks for a part of the log only, so further lines from wx do no harm.
            EXPECT_NE(logged.find(row.seen), std::string::npos) << logged;
        }
    }
};

const std::vector<ImageRow>& Rows() {
    // Static, so the reference handed out stays valid and every test walks the same rows.
    static const std::vector<ImageRow> rows = {
        {"a zero-byte file", [](auto& d) { return d.Write("empty.png", ""); },
         "Failed to load image from file"},
        {"a truncated PNG", [](auto&) { return std::string(KW_HARDENING_DATA "/truncated.png"); },
         "Couldn't load a PNG image - file is corrupted or not enough memory."},
        {"a text file named .png", [](auto& d) { return d.Write("notes.png", "plain words\n"); },
         "Failed to load image from file"},
        {"a directory", [](auto& d) { fs::create_directory(d.File("folder.png")); return d.File("folder.png"); },
         "Failed to load image from file", false, false},
        {"a PNG claiming 60000 x 60000",
         [](auto&) { return std::string(KW_HARDENING_DATA "/claims-60000x60000.png"); }, "", true},
        // wx would reserve 2.8 GB for this 157-byte file,
        {"a PNG claiming 20000 x 20000",
         [](auto&) { return std::string(KW_HARDENING_DATA "/claims-20000x20000.png"); }, "", true},
        // and fill 432 MB for each of these (161 and 35 bytes).
        {"a JPEG claiming 12000 x 12000",
         [](auto&) { return std::string(KW_HARDENING_DATA "/claims-12000x12000.jpg"); }, "", true},
        {"a GIF claiming 12000 x 12000",
         [](auto&) { return std::string(KW_HARDENING_DATA "/claims-12000x12000.gif"); }, "", true},
    };
    return rows;
}

TEST_F(ImageBadInput, InsertingAControlWithABadImageLeavesItSizeless) {
    for (const ImageRow& row : Rows()) {
        if (!row.by_dialog) continue;
        SCOPED_TRACE(row.what);
        const std::string path = row.make(dir);
        const std::string logged = Logged([&] {
            // The expected dialogs are answered in the order given: first the choice of control,
            // then the file chooser.
            wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                          wxExpectModal<InsertControlDialog>(kAnimKnob), ExpectFileDialog(path));
        });
        ExpectSeen(row, logged, path);
        // The control is placed and keeps the path even though nothing could be loaded from it.
        EXPECT_EQ(Last().GetImagePath("handle"), path);
        EXPECT_EQ(Last().size_width, 0);
        EXPECT_EQ(Last().size_height, 0);
        // Has to be an ASSERT, because the next line dereferences the pointer. The slot holds a
        // bitmap object, but one without an image.
        ASSERT_TRUE(Last().FirstSlotBitmap());
        EXPECT_FALSE(Last().FirstSlotBitmap()->IsOk());
    }
}

TEST_F(ImageBadInput, ChoosingABadImageInThePanelSizesTheControlToNothing) {
    const std::string good = WriteBandedImage(dir, "good.png", 30, 10, {*wxRED, *wxGREEN, *wxBLUE});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ExpectFileDialog(good));
    // One control serves all rows; nothing is inserted inside the loop, so the reference goes on
    // naming the same record.
    ControlRecord& knob = Last();
    for (const ImageRow& row : Rows()) {
        if (!row.by_dialog) continue;
        SCOPED_TRACE(row.what);
        // Puts a real size back for each row; otherwise the zeros left by the row before would
        // satisfy the checks below.
        knob.SetSize(30, 10);
        Panel().ShowControl(&knob);
        const std::string path = row.make(dir);
        const std::string logged =
            Logged([&] { wxTEST_DIALOG(Click(Panel().browse_button), ExpectFileDialog(path)); });
        ExpectSeen(row, logged, path);
        EXPECT_EQ(knob.GetImagePath("handle"), path);
        EXPECT_EQ(knob.GetProperty("size_width"), "0");
        EXPECT_EQ(knob.GetProperty("size_height"), "0");
    }
}

// The only test that also runs the directory row, since it passes the path straight to the canvas
// and no chooser is involved.
TEST_F(ImageBadInput, ABadBackgroundIsReportedAndNoneIsShown) {
    const std::string good = WriteBandedImage(dir, "back.png", 40, 10, {*wxRED});
    for (const ImageRow& row : Rows()) {
        SCOPED_TRACE(row.what);
        // A good background goes in first each time, so that has_background being false at the end
        // shows the bad file cleared it.
        Canvas().LoadBackground(wxString::FromUTF8(good));
        ASSERT_TRUE(Canvas().has_background);
        const std::string path = row.make(dir);
        // Created after the good load, so it holds the failures of the bad one alone: exactly one
        // box, besides the line in the log.
        FailureCapture boxes;
        const std::string logged = Logged([&] { Canvas().LoadBackground(wxString::FromUTF8(path)); });
        ExpectSeen(row, logged, path);
        EXPECT_EQ(boxes.failures, (std::vector<Failure>{{"Could not load the background image for some reason",
                                                          "Not the face! Not the face!"}}));
        EXPECT_FALSE(Canvas().has_background);
    }
}

}  // namespace
}  // namespace kw::test
