// The image rows of the bad-input table, through the three places a picture
// is loaded: Insert > Control, the property panel's "..." button, and
// Insert > New Background. Each row names what the user is told.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "app/AppTestSupport.h"
#include "fileinput/ImageFiles.h"
#include "support/EventDriving.h"
#include "support/FileDialogs.h"
#include "support/HostileImages.h"
#include "support/LogCapture.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAnimKnob = 0;  // HasGUIImage, NumStacked 3, image "handle"

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

struct ImageRow {
    const char* what;
    std::function<std::string(const TempDir&)> make;        // gives the path
    std::function<std::string(const std::string&)> told;  // from the path
};

std::string Fixture(const char* name) { return std::string(KW_TEST_DATA_DIR "/") + name; }

std::string Hostile(const TempDir& d, const char* what) {
    std::vector<HostileImage> all = HostileImages();
    for (HostileImage& bmp : OddBmpHeaders()) all.push_back(std::move(bmp));
    for (const HostileImage& h : all)
        if (h.what == std::string_view(what)) return d.Write(std::string(what) + ".img", h.bytes);
    ADD_FAILURE() << "no hostile image " << what;
    return {};
}

const std::vector<ImageRow>& Rows() {
    const auto unknown = [](const std::string& p) { return UnknownFormatMessage(p); };
    const auto oversized = [](std::uint32_t side) {
        return [side](const std::string& p) {
            return OversizedImageMessage(p, {wxBITMAP_TYPE_PNG, side, side}, kMaxImagePixels);
        };
    };
    static const std::vector<ImageRow> rows = {
        {"a zero-byte file", [](auto& d) { return d.Write("empty.png", ""); }, unknown},
        {"a truncated PNG", [](auto&) { return Fixture("truncated.png"); },
         [](const std::string& p) {
             return StructureMessage(p, wxBITMAP_TYPE_PNG, "is damaged: a chunk runs past the end of the file.");
         }},
        {"a PNG whose image data wx would read for 40 s past its end",
         [](auto&) { return std::string(KW_SOURCE_DIR "/fuzz/corpus/image_claim/idat-past-eof.png"); },
         [](const std::string& p) {
             return StructureMessage(p, wxBITMAP_TYPE_PNG, "is damaged: a chunk runs past the end of the file.");
         }},
        {"a text file named .png", [](auto& d) { return d.Write("notes.png", "plain words\n"); }, unknown},
        {"a directory", [](auto& d) { fs::create_directory(d.File("folder.png")); return d.File("folder.png"); },
         [](const std::string& p) { return NotAFileMessage(p, "a folder"); }},
        // Opening a FIFO for reading would wait for a writer for ever.
        {"a FIFO", [](auto& d) { ::mkfifo(d.File("pipe.png").c_str(), 0600); return d.File("pipe.png"); },
         [](const std::string& p) { return NotAFileMessage(p, "a pipe"); }},
        {"a device", [](auto&) { return std::string("/dev/zero"); },
         [](const std::string& p) { return NotAFileMessage(p, "a device"); }},
        {"a PNG claiming 60000 x 60000", [](auto&) { return Fixture("claims-60000x60000.png"); }, oversized(60000)},
        {"a PNG claiming 20000 x 20000", [](auto&) { return Fixture("claims-20000x20000.png"); }, oversized(20000)},
        {"a JPEG claiming 12000 x 12000", [](auto&) { return Fixture("claims-12000x12000.jpg"); }, oversized(12000)},
        {"a GIF claiming 12000 x 12000", [](auto&) { return Fixture("claims-12000x12000.gif"); }, unknown},
        // wx logged "Failed to load image" for this one and still sized the
        // control 26000 x 26000, holding gigabytes.
        {"an ICO that fails to decode", [](auto& d) { return Hostile(d, "ICO"); }, unknown},
        {"a BMP with info-header size 0", [](auto& d) { return Hostile(d, "BMP with info-header size 0"); },
         [](const std::string& p) { return UnsizedImageMessage(p, wxBITMAP_TYPE_BMP); }},
    };
    return rows;
}

class ImageBadInput : public FrameTest {
protected:
    ControlRecord& Last() { return Canvas().placed_controls[Canvas().placed_controls.Count() - 1]; }

    // What the log said while the action ran.
    std::string Logged(const std::function<void()>& action) {
        LogCapture log;
        action();
        Settle();
        return Joined(log.errors);
    }
};

// A control inserted with a picture that fails would be 0 x 0 at (0, 0):
// nobody could click it to delete it, and the code would still create it.
TEST_F(ImageBadInput, InsertingAControlWithABadImageInsertsNothing) {
    for (const ImageRow& row : Rows()) {
        SCOPED_TRACE(row.what);
        const std::string path = row.make(dir);
        const std::string logged = Logged([&] {
            wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL),
                          wxExpectModal<InsertControlDialog>(kAnimKnob), ExpectFileDialog(path));
        });
        EXPECT_NE(logged.find(row.told(path) + "\n"), std::string::npos) << logged;
        EXPECT_TRUE(Canvas().placed_controls.Empty());
        EXPECT_FALSE(Canvas().HasUnsavedChanges());
    }
}

TEST_F(ImageBadInput, ChoosingABadImageInThePanelSizesTheControlToNothing) {
    const std::string good = WriteBandedImage(dir, "good.png", 30, 10, {*wxRED, *wxGREEN, *wxBLUE});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ExpectFileDialog(good));
    ControlRecord& knob = Last();
    for (const ImageRow& row : Rows()) {
        SCOPED_TRACE(row.what);
        knob.SetSize(30, 10);
        Panel().ShowControl(&knob);
        const std::string path = row.make(dir);
        const std::string logged =
            Logged([&] { wxTEST_DIALOG(Click(Panel().browse_button), ExpectFileDialog(path)); });
        EXPECT_NE(logged.find(row.told(path) + "\n"), std::string::npos) << logged;
        EXPECT_EQ(knob.GetImagePath("handle"), path);
        EXPECT_EQ(knob.GetProperty("size_width"), "0");
        EXPECT_EQ(knob.GetProperty("size_height"), "0");
    }
}

TEST_F(ImageBadInput, ABadBackgroundIsReportedAndTheOldOneStays) {
    const std::string good = WriteBandedImage(dir, "back.png", 40, 10, {*wxRED});
    Canvas().LoadBackground(wxString::FromUTF8(good));
    ASSERT_TRUE(Canvas().has_background);
    for (const ImageRow& row : Rows()) {
        SCOPED_TRACE(row.what);
        const std::string path = row.make(dir);
        const std::string logged = Logged([&] {
            wxTEST_DIALOG(Canvas().LoadBackground(wxString::FromUTF8(path)),
                          MessageBoxAnswer("Could not load the background image for some reason",
                                           "Not the face! Not the face!"));
        });
        EXPECT_NE(logged.find(row.told(path) + "\n"), std::string::npos) << logged;
        EXPECT_TRUE(Canvas().has_background);
        EXPECT_EQ(Canvas().background_image.GetSize(), wxSize(40, 10));
    }
    EXPECT_EQ(PixelAt(CanvasPixels(), 20, 5), *wxRED);
}

// Answers every modal box with OK, keeping its text and how many were open
// at once. While a box is "open" the event loop's idle work runs, as it does
// inside a real modal loop: that is where wx shows the errors logged so far.
class OpenBoxes : public wxModalDialogHook {
public:
    OpenBoxes() { Register(); }
    ~OpenBoxes() override { Unregister(); }
    std::vector<std::string> texts;
    int most_at_once = 0;

protected:
    int Enter(wxDialog* dialog) override {
        ++open_;
        most_at_once = std::max(most_at_once, open_);
        const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        texts.push_back((box ? box->GetMessage() : dialog->GetTitle()).utf8_string());
        wxTheApp->ProcessIdle();
        --open_;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    int open_ = 0;
};

TEST_F(ImageBadInput, AFailedBackgroundShowsOneBoxAtATimeTheDetailFirst) {
    const std::string good = WriteBandedImage(dir, "back.png", 40, 10, {*wxRED});
    Canvas().LoadBackground(wxString::FromUTF8(good));
    const std::string bad = Fixture("claims-20000x20000.png");
    wxLogGui gui;  // the log the user sees, not a test's capture
    wxLog* before = wxLog::SetActiveTarget(&gui);
    OpenBoxes boxes;
    Canvas().LoadBackground(wxString::FromUTF8(bad));
    Settle();
    wxLog::SetActiveTarget(before);
    EXPECT_EQ(boxes.most_at_once, 1);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find(OversizedImageMessage(bad, {wxBITMAP_TYPE_PNG, 20000, 20000}, kMaxImagePixels)),
              std::string::npos)
        << boxes.texts[0];
    EXPECT_EQ(boxes.texts[1], "Could not load the background image for some reason");
    EXPECT_EQ(PixelAt(CanvasPixels(), 20, 5), *wxRED);
}

}  // namespace
}  // namespace kw::test
