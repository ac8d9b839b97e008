/*
 * Runs the File and Insert commands through the frame's menu and checks what they leave on disk
 * and on the canvas. Each command is sent inside wxTEST_DIALOG with answers listed in the order
 * the dialogs open, so a missing or additional dialog fails the test as well. The temporary folder
 * is also the working directory and holds DefaultControls.xml, which Generate reads afresh each
 * time. Backgrounds are striped pictures, so a pixel read back from the canvas tells which picture
 * is shown and which part of it. Tests that make the frame grow call SettleLayout before
 * measuring, because a resize reaches the canvas late.
 */
#include <filesystem>
#include <string>

#include <wx/display.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "AppTestSupport.h"
#include "support/Waiting.h"

namespace kw::test {
namespace {

using MenuCommandsTest = FrameTest;

const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// Counts the direct entries of the folder, subfolders included, without looking inside them.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// The typed name is used whole, for the files and for the class. Nothing is stripped from it, so
// "MyEditor.h" yields MyEditor.h.h and MyEditor.h.cpp.
TEST_F(MenuCommandsTest, GenerateHandsOnThePathAndTheNameAsTyped) {
    std::filesystem::create_directory(dir.File("out"));
    struct Case {
        const char* typed;
        const char* header;
        const char* source;
        // Whether the typed name can be a C++ class name, which decides if a warning box follows
        // the name dialog.
        bool class_name;
    } cases[] = {
        {"MyEditor", "MyEditor.h", "MyEditor.cpp", true},
        {"MyEditor.h", "MyEditor.h.h", "MyEditor.h.cpp", false},  // the extension stays on both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string out = dir.File("out") + "/" + c.typed;
        if (c.class_name) {
            wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(out, frame));
        } else {
            // The files are written first, then the user hears why they will not compile.
            const ModalAnswer<wxMessageDialog> after_the_files([&](wxMessageDialog* box) {
                // Runs while the box is open. The same check after the command would not show that
                // the files came before the warning.
                EXPECT_TRUE(std::filesystem::exists(out + ".h") && std::filesystem::exists(out + ".cpp"));
                EXPECT_EQ(box->GetMessage().utf8_string(),
                          "The files are written, but the compiler will refuse these names:\n"
                          "The editor name \"MyEditor.h\" cannot be a C++ class name\n"
                          "Rename them and generate again.");
                EXPECT_EQ(box->GetCaption().utf8_string(), "Names the compiler will refuse");
                return wxID_OK;
            });
            wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(out, frame), after_the_files);
        }
        const std::string header = ReadFile(dir.File("out") + "/" + c.header);
        // A search backwards from position 0 can match only at position 0, so this asks whether
        // the header starts with that text. It holds for the refused name too, which is written
        // into the class line unchanged.
        EXPECT_EQ(header.rfind(std::string("#pragma once\nclass ") + c.typed + " : public", 0), 0u)
            << header;
        EXPECT_TRUE(std::filesystem::exists(dir.File("out") + "/" + c.source));
    }
}

// Only the name dialog is expected, so a question about overwriting would fail the test.
TEST_F(MenuCommandsTest, GenerateOverwritesAnExistingFileWithoutAsking) {
    dir.Write("Old.h", "old header");
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Old"), frame));
    EXPECT_NE(ReadFile(dir.File("Old.h")), "old header");
}

TEST_F(MenuCommandsTest, AFailedGenerateShowsOneBoxAndKeepsTheOldFiles) {
    dir.Write("Old.h", "old header");
    dir.Write("Old.cpp", "old source");
    // A directory in the place of the source file makes that half of the pair impossible to write,
    // while Dir.h on its own could be written.
    std::filesystem::create_directory(dir.File("Dir.cpp"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Dir"), frame),
                  MessageBoxAnswer("Could not write '" + dir.File("Dir.cpp") +
                                       "': Is a directory. Neither file was changed.\n",
                                   "Look!  An elephant!"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("Dir.h"))) << "no half pair";

    // The catalogue gone since start-up: nothing is emptied.
    std::filesystem::remove(dir.File("DefaultControls.xml"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Old"), frame),
                  MessageBoxAnswer("Could not load config file 'DefaultControls.xml'. Error='Failed to open file'.\n",
                                   "Look!  An elephant!"));
    // Both files were the target of the last Generate, so their old text shows that neither was
    // opened for writing before the templates had been read.
    EXPECT_EQ(ReadFile(dir.File("Old.h")), "old header");
    EXPECT_EQ(ReadFile(dir.File("Old.cpp")), "old source");
}

// The folder is not empty to begin with, so the number of entries is compared before and after. An
// empty answer stands for Cancel.
TEST_F(MenuCommandsTest, CancellingTheEditorNameWritesNothing) {
    const std::size_t before = FilesIn(dir.path());
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer("", frame));
    EXPECT_EQ(FilesIn(dir.path()), before);
}

// DefaultControls.xml is opened by a relative name, so a dialog that moved the working directory
// to the folder it visited would break the next command that needs the file. Pictures and code
// therefore lie in two other folders, and each dialog is followed by a check or a command that
// depends on the directory.
TEST_F(MenuCommandsTest, DialogsElsewhereLeaveTheConfigurationWhereTheProgramStarted) {
    std::filesystem::create_directory(dir.File("pictures"));
    std::filesystem::create_directory(dir.File("code"));
    const std::string background =
        WriteBandedImage(dir, "pictures/back.png", 40, 10, {kRed, kGreen});
    const std::string knob = WriteBandedImage(dir, "pictures/knob.png", 20, 10, {kRed, kGreen, kBlue});

    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(background, frame));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE),
                  EditorNameAnswer(dir.File("code") + "/Ed", frame));
    // The slot name is found again in ./DefaultControls.xml.
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(0),
                  ImageFileAnswer(knob, &Canvas()));
    EXPECT_EQ(std::filesystem::current_path(), dir.path());
    EXPECT_EQ(Canvas().placed_controls[0].GetImagePath("handle"), knob);
    EXPECT_FALSE(ReadFile(dir.File("code") + "/Ed.cpp").empty());
}

// Fills every part of the design that New has to clear: background, control, bitmap names and the
// record shown in the panel. The save matters, since New would otherwise ask about the changes.
TEST_F(MenuCommandsTest, NewEmptiesTheDesignAtOnce) {
    const std::string knob = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(knob, frame));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(0),
                  ImageFileAnswer(knob, &Canvas()));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Ed"), frame));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_SAVE), ExpectFileDialog(dir.File("saved.knobwright")));
    // A new control sits in the canvas's top left corner, so a click at (1, 1) selects it and the
    // panel shows its record.
    LeftDown(&Canvas(), 1, 1);
    LeftUp(&Canvas(), 1, 1);
    // These two make sure there is something to clear; without them the checks after New could
    // pass on a design that never held it.
    ASSERT_NE(Panel().GetShownRecord(), nullptr);
    ASSERT_FALSE(Canvas().bitmap_names.empty());

    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });  // saved: no question
    EXPECT_TRUE(Canvas().placed_controls.Empty());
    EXPECT_TRUE(Canvas().bitmap_names.empty());
    EXPECT_FALSE(Canvas().has_background);
    EXPECT_EQ(Panel().GetShownRecord(), nullptr);
    // The catalogue belongs to the program rather than to the design, so it stays loaded.
    EXPECT_EQ(Canvas().catalogue.Count(), 3u);
}

TEST_F(MenuCommandsTest, CancellingTheBackgroundDialogKeepsTheBackground) {
    const std::string path = WriteBandedImage(dir, "back.png", 40, 10, {kRed, kGreen});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(path, frame));
    ASSERT_TRUE(Canvas().has_background);
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer("", frame));
    EXPECT_TRUE(Canvas().has_background);
    // The picture has two stripes of 40 x 10 one above the other, which makes 40 x 20.
    EXPECT_EQ(Canvas().background_image.GetSize(), wxSize(40, 20));
}

TEST_F(MenuCommandsTest, ABackgroundThatCannotBeLoadedIsReportedAndTheOldOneStays) {
    const std::string good = WriteBandedImage(dir, "back.png", 40, 10, {kRed, kGreen});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(good, frame));
    ASSERT_TRUE(Canvas().has_background);
    // Shows that the first picture is really drawn, so that the same pixel means something after
    // the failed loads.
    ASSERT_EQ(PixelAt(CanvasPixels(), 5, 5), kRed);

    const auto failure_box = MessageBoxAnswer(
        "Could not load the background image for some reason", "Not the face! Not the face!");
    {
        wxLogNull quiet;  // the reason is logged as well
        // The file begins with the PNG signature but holds no picture behind it.
        const std::string damaged = dir.Write("damaged.png", "\x89PNG\r\n\x1a\n garbage");
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(damaged, frame),
                      failure_box);
        EXPECT_TRUE(Canvas().has_background);
        EXPECT_EQ(PixelAt(CanvasPixels(), 5, 5), kRed);
        // One pixel from each stripe: y = 5 lies in the red one (0 to 9) and y = 15 in the green
        // one (10 to 19), so the whole old picture is still there.
        EXPECT_EQ(PixelAt(CanvasPixels(), 5, 15), kGreen);
        // A name typed into the dialog that names no file (GTK's chooser
        // cannot be made to return one here, so the canvas gets it directly).
        wxTEST_DIALOG(Canvas().LoadBackground(dir.File("typed-but-missing.png")), failure_box);
        EXPECT_TRUE(Canvas().has_background);
        EXPECT_EQ(Canvas().background_image.GetSize(), wxSize(40, 20));
    }
    // Another good file afterwards replaces it.
    const std::string other = WriteBandedImage(dir, "other.png", 40, 10, {kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(other, frame));
    EXPECT_EQ(PixelAt(CanvasPixels(), 5, 5), kBlue);
}

// The generated source names the background the canvas shows, for the
// plug-in's build: the last one loaded, not one that failed, none after New.
TEST_F(MenuCommandsTest, TheSourceNamesTheBackgroundTheCanvasShows) {
    // A copy of the fixture's configuration whose source template is cut down to the image list.
    // The generated .cpp then holds nothing else and can be compared as a whole. The replaced
    // range ends before the closing tag, which stays in place.
    std::string config = kFixtureConfig;
    const std::size_t from = config.find("<source>"), to = config.find("</source>");
    ASSERT_NE(to, std::string::npos);
    config.replace(from, to - from, "<source><image_files_go_here/>");
    dir.Write("DefaultControls.xml", config);  // the templates are read at every Generate
    const std::string out = dir.File("Ed");
    // Generates again under the same name and returns the new source. Each call overwrites the
    // last result, so the text always belongs to the design as it is now.
    const auto generated = [&] {
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(out, frame));
        return ReadFile(out + ".cpp");
    };
    // With no background and no controls the list is empty.
    EXPECT_EQ(generated(), "");

    const std::string first = WriteBandedImage(dir, "first.png", 40, 10, {kRed});
    const std::string second = WriteBandedImage(dir, "second back.png", 40, 10, {kGreen});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(first, frame));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(second, frame));
    // Only the later background is named, and the space in its file name comes through as it is,
    // without quotes.
    EXPECT_EQ(generated(), "// image kBack " + second + "\n");
    {
        wxLogNull quiet;
        const std::string damaged = dir.Write("damaged.png", "\x89PNG\r\n\x1a\n garbage");
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(damaged, frame),
                      MessageBoxAnswer("Could not load the background image for some reason",
                                       "Not the face! Not the face!"));
    }
    EXPECT_EQ(generated(), "// image kBack " + second + "\n");

    // Generate is no save: New asks, and Discard leaves no background.
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW),
                  ModalAnswer<wxMessageDialog>([](wxMessageDialog*) { return wxID_NO; }));
    EXPECT_EQ(generated(), "");
}

// Waits for a resize of the frame to reach its children.
void SettleLayout(MainFrame* frame) {
    // Gives up waiting after a while without failing the test itself; the callers' own size checks
    // then show what is wrong. The 200 is the panel's width.
    Settle();
    WaitFor("the canvas to fill the frame beside the panel", [frame] {
        const wxSize client = frame->GetClientSize();
        return frame->design_canvas->GetSize() == wxSize(client.x - 200, client.y);
    });
}

// Two stripes of 200 make a picture 600 x 400. The canvas is high enough for it but 100 too
// narrow, so the frame has to grow in width.
TEST_F(MenuCommandsTest, TheFrameGrowsToShowAWholeBackgroundAndNeverShrinks) {
    // The sample skin's size: more than the 500 x 470 that a 700 x 500 frame gives the canvas.
    const std::string skin = WriteBandedImage(dir, "skin.png", 600, 200, {kRed, kGreen});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(skin, frame));
    SettleLayout(frame);
    // The client size leaves out the canvas's border, so it is the room the picture really has.
    const wxSize canvas = Canvas().GetClientSize();
    EXPECT_GE(canvas.x, 600);
    EXPECT_GE(canvas.y, 400);
    EXPECT_LE(canvas.x, 610) << "grown by what was missing, not more";
    const wxImage shown = CanvasPixels();
    // Columns run from 0 to 599 and rows from 0 to 399, so these pixels are the outermost ones.
    // Row 0 belongs to the red stripe and row 399 to the green one.
    EXPECT_EQ(PixelAt(shown, 599, 0), kRed) << "the right edge is in view";
    EXPECT_EQ(PixelAt(shown, 0, 399), kGreen) << "the bottom edge is in view";
    EXPECT_EQ(PixelAt(shown, 599, 399), kGreen);
    EXPECT_EQ(Panel().GetSize().x, 200);

    const wxSize grown = frame->GetSize();
    const std::string small = WriteBandedImage(dir, "small.png", 40, 10, {kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(small, frame));
    SettleLayout(frame);
    EXPECT_EQ(frame->GetSize(), grown) << "a smaller background leaves the frame as it is";
}

TEST_F(MenuCommandsTest, AHugeBackgroundGrowsTheFrameOnlyToTheWorkArea) {
    // The part of the screen left free by panels and docks, which is smaller than the screen where
    // there are such.
    const wxRect area = wxDisplay(frame).GetClientArea();
    struct Case {
        const char* what;
        int width, height;
    };
    // Each picture is too large in one direction only, so the two limits are tested apart. The
    // height is the whole picture's and is halved below for its two stripes.
    const Case cases[] = {
        {"wider than the screen", area.width + 500, 100},
        {"taller than the screen", 100, area.height + 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new frame for each case, or the second would start from the size the first one grew
        // to.
        StartFrame();
        // Away from the corner, a frame as wide or as high as the work area would stick out of it.
        // To pass, it must be moved as well as resized.
        frame->Move(area.x + 300, area.y + 200);
        SettleLayout(frame);
        const std::string huge = WriteBandedImage(dir, "huge.png", c.width, c.height / 2, {kRed, kBlue});
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(huge, frame));
        SettleLayout(frame);
        const wxRect rect = frame->GetRect();
        EXPECT_TRUE(area.Contains(rect)) << "frame at " << rect.x << "," << rect.y << ", "
                                         << rect.width << " x " << rect.height;
        // Only the direction that was too large has to fill the work area exactly; for the other
        // it is enough that the frame lies inside.
        if (c.width > area.width) {
            EXPECT_EQ(rect.width, area.width);
        }
        if (c.height > area.height) {
            EXPECT_EQ(rect.height, area.height);
        }
    }
}

// The dialog is expected to look just as it does for a PNG, and the file's type is left to the
// loader. JPEG does not keep colours exactly, so the size is compared and not the pixels: two
// stripes of 16 make 32.
TEST_F(MenuCommandsTest, AJpegBackgroundLoadsThroughThePngFilter) {
    const std::string path =
        WriteBandedImage(dir, "photo.jpg", 64, 16, {kRed, kBlue}, wxBITMAP_TYPE_JPEG);
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(path, frame));
    EXPECT_TRUE(Canvas().has_background);
    EXPECT_EQ(Canvas().background_image.GetSize(), wxSize(64, 32));
}

}  // namespace
}  // namespace kw::test
