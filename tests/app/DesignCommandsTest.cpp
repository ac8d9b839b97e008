// Open, Save, Save As and the recent designs, as a user meets them: a design
// built with the mouse comes back in a fresh window exactly as it was,
// drawn and generated the same; the title names it and marks changes; the
// recent list outlives the window; the dialogs open where the design's
// files are; a design that no longer matches the disk loses nothing, and a
// file that is no design changes nothing.
#include <cstring>
#include <filesystem>

#include <wx/filehistory.h>
#include <wx/menu.h>

#include "AppTestSupport.h"
#include "design/DesignFile.h"
#include "support/BadDesignFiles.h"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAnimKnob = 0;
constexpr int kTextLabel = 1;
constexpr int kOnOff = 2;

const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);
const std::string kDesignFiles = "Knobwright designs (*.knobwright)|*.knobwright|any file (*.*)|*.*";

// A file dialog that must open in folder with name filled in, answered
// with path.
ModalAnswer<wxFileDialog> StartsIn(const std::string& folder, const std::string& name, const std::string& path) {
    return ModalAnswer<wxFileDialog>([=](wxFileDialog* dialog) {
        EXPECT_EQ(dialog->GetDirectory().utf8_string(), folder) << dialog->GetMessage();
        EXPECT_EQ(dialog->GetFilename().utf8_string(), name) << dialog->GetMessage();
        dialog->SetPath(wxString::FromUTF8(path));
        WaitFor("the file chooser to take " + path, [&] { return dialog->GetPath() == wxString::FromUTF8(path); });
        return wxID_OK;
    });
}

class DesignCommandsTest : public FrameTest {
protected:
    // Lets the frame see its idle time, where its title follows the design,
    // until the title is the one wanted (or the wait gives up).
    std::string TitleOnceItIs(const std::string& wanted) {
        WaitFor("the title '" + wanted + "'", [&] { return frame->GetTitle().utf8_string() == wanted; });
        return frame->GetTitle().utf8_string();
    }
    void SaveAs(const std::string& path) {
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_SAVE_AS),
                      ExpectFileDialog(path, {"Save the design as", kDesignFiles, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, frame}));
    }
    void Open(const std::string& path) {
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_OPEN),
                      ExpectFileDialog(path, {"Open a design", kDesignFiles, wxFD_OPEN | wxFD_FILE_MUST_EXIST, frame}));
    }
    std::vector<std::string> RecentLabels() {
        std::vector<std::string> labels;
        wxMenuItem* item = frame->menu_bar->FindItem(ID_FILE_OPEN_RECENT);
        for (const wxMenuItem* entry : item->GetSubMenu()->GetMenuItems())
            labels.push_back(entry->GetItemLabelText().utf8_string());
        return labels;
    }
};

TEST_F(DesignCommandsTest, ADesignComesBackInAFreshWindowDrawnAndGeneratedTheSame) {
    const std::string back = WriteBandedImage(dir, "back.png", 200, 120, {kBlue});
    const std::string knob = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    const std::string button = WriteBandedImage(dir, "button.png", 16, 8, {kGreen, kRed});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(back, frame));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  ImageFileAnswer(knob, &Canvas()));
    Drag(&Canvas(), {1, 1}, {41, 31});
    TypeIntoCell(Panel().property_grid, 5, 1, "7");  // tag
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kOnOff),
                  ImageFileAnswer(button, &Canvas()));
    Drag(&Canvas(), {2, 2}, {102, 62});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    TypeIntoCell(Panel().property_grid, 5, 1, " say \"hi\" & <b>, Gr\xC3\xBC\xC3\x9F" "e ");  // text
    EXPECT_EQ(TitleOnceItIs("*Untitled - Knobwright"), "*Untitled - Knobwright");
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Ed"), frame));
    const std::string header = ReadFile(dir.File("Ed.h")), source = ReadFile(dir.File("Ed.cpp"));
    const wxImage drawn = CanvasPixels();
    fs::create_directory(dir.File("designs"));
    const std::string path = dir.File("designs/d.knobwright");
    SaveAs(path);
    EXPECT_EQ(TitleOnceItIs("d.knobwright - Knobwright"), "d.knobwright - Knobwright");

    StartFrame();
    EXPECT_EQ(TitleOnceItIs("Knobwright"), "Knobwright");
    Open(path);
    EXPECT_EQ(TitleOnceItIs("d.knobwright - Knobwright"), "d.knobwright - Knobwright");
    const wxImage again = CanvasPixels();
    ASSERT_EQ(again.GetSize(), drawn.GetSize());
    EXPECT_EQ(0, std::memcmp(again.GetData(), drawn.GetData(), static_cast<std::size_t>(drawn.GetWidth() * drawn.GetHeight() * 3)))
        << "drawn as it was";

    // Generate opens where the design was last generated, its editor name
    // filled in: OK alone generates it again.
    fs::create_directory(dir.File("again"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), StartsIn(dir.path().string(), "Ed", dir.File("again/Ed")));
    EXPECT_EQ(ReadFile(dir.File("again/Ed.h")), header);
    EXPECT_EQ(ReadFile(dir.File("again/Ed.cpp")), source);
    EXPECT_EQ(TitleOnceItIs("*d.knobwright - Knobwright"), "*d.knobwright - Knobwright") << "Generate is no save";

    // Save keeps its name and asks nothing; the title loses its mark.
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_SAVE); });
    EXPECT_EQ(TitleOnceItIs("d.knobwright - Knobwright"), "d.knobwright - Knobwright");
    Drag(&Canvas(), {45, 35}, {46, 35});
    EXPECT_EQ(TitleOnceItIs("*d.knobwright - Knobwright"), "*d.knobwright - Knobwright") << "a move";
}

// An opened design is seen whole, as a background just chosen is, and shows
// no control of the design it replaced: the arrow keys move nothing until a
// control of its own is pressed; what they move then is a change to save.
TEST_F(DesignCommandsTest, AnOpenedDesignIsSeenWholeWithNothingShownAndTheArrowKeysChangeIt) {
    // Wider than the 500 pixels a fresh window gives the canvas.
    const std::string back = WriteBandedImage(dir, "back.png", 600, 300, {kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(back, frame));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    const std::string path = dir.File("d.knobwright");
    SaveAs(path);

    StartFrame();
    ASSERT_LT(Canvas().GetClientSize().x, 600);
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    ASSERT_NE(Panel().GetShownRecord(), nullptr);
    const ModalAnswer<wxMessageDialog> discard([](wxMessageDialog*) { return wxID_NO; });
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_OPEN), discard,
                  ExpectFileDialog(path, {"Open a design", kDesignFiles, wxFD_OPEN | wxFD_FILE_MUST_EXIST, frame}));
    EXPECT_EQ(Panel().GetShownRecord(), nullptr);
    WaitFor("the canvas to show the whole background", [this] { return Canvas().GetClientSize().x >= 600; });
    EXPECT_EQ(PixelAt(CanvasPixels(), 599, 299), kBlue);

    ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
    const ControlRecord& label = Canvas().placed_controls[0];
    KeyDown(&Canvas(), WXK_RIGHT);
    EXPECT_EQ(label.pos_x, 0) << "nothing is shown, so nothing moves";
    EXPECT_FALSE(Canvas().HasUnsavedChanges());
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    KeyDown(&Canvas(), WXK_RIGHT);
    EXPECT_EQ(label.pos_x, 1);
    EXPECT_EQ(TitleOnceItIs("*d.knobwright - Knobwright"), "*d.knobwright - Knobwright");
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_SAVE); });
    EXPECT_NE(ReadFile(path).find("<control class=\"CTextLabel\" x=\"1\" y=\"0\""), std::string::npos) << ReadFile(path);
    EXPECT_EQ(TitleOnceItIs("d.knobwright - Knobwright"), "d.knobwright - Knobwright");
}

TEST_F(DesignCommandsTest, RecentDesignsOutliveTheWindowAndOpenFromTheMenu) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    SaveAs(dir.File("a.knobwright"));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    SaveAs(dir.File("b.knobwright"));
    // Named whole, so that designs of one name in two folders stay apart.
    const std::string a = dir.File("a.knobwright"), b = dir.File("b.knobwright");
    const std::vector<std::string> both = {"1 " + b, "2 " + a};
    EXPECT_EQ(RecentLabels(), both);
    EXPECT_TRUE(frame->menu_bar->IsEnabled(ID_FILE_OPEN_RECENT));

    // A new window reads them from the program's settings.
    StartFrame();
    EXPECT_EQ(RecentLabels(), both);
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_RECENT_FIRST + 1); });
    EXPECT_EQ(Canvas().DesignPath(), dir.File("a.knobwright"));
    EXPECT_EQ(Canvas().placed_controls.Count(), 1u);
    EXPECT_EQ(RecentLabels(), (std::vector<std::string>{"1 " + a, "2 " + b}));

    // A design that is gone is said so and leaves the list.
    fs::remove(dir.File("b.knobwright"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_RECENT_FIRST + 1),
                  MessageBoxAnswer("Could not open the design '" + dir.File("b.knobwright") + "': there is no such file.",
                                   "Mind the gap!"));
    EXPECT_EQ(Canvas().DesignPath(), dir.File("a.knobwright"));
    EXPECT_EQ(RecentLabels(), (std::vector<std::string>{"1 " + a}));
    StartFrame();
    EXPECT_EQ(RecentLabels(), (std::vector<std::string>{"1 " + a}));
}

TEST_F(DesignCommandsTest, DialogsOpenWhereTheDesignsFilesAre) {
    fs::create_directories(dir.File("project/skin"));
    fs::create_directories(dir.File("project/designs"));
    fs::create_directories(dir.File("elsewhere"));
    const std::string knob = WriteBandedImage(dir, "project/skin/knob.png", 20, 10, {kRed, kGreen, kBlue});
    const std::string back = WriteBandedImage(dir, "project/skin/back.png", 100, 50, {kBlue});
    const std::string other = WriteBandedImage(dir, "elsewhere/other.png", 20, 10, {kRed, kGreen, kBlue});
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(back, frame));
    // A new design is saved beside its background, as the sample's is.
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_SAVE), StartsIn(dir.File("project/skin"), "Untitled.knobwright",
                                                          dir.File("project/designs/d.knobwright")));
    StartFrame();

    // Open starts in the folder of the last design; the pictures then in
    // the design's folder, until one is chosen elsewhere.
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_OPEN),
                  StartsIn(dir.File("project/designs"), "", dir.File("project/designs/d.knobwright")));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  StartsIn(dir.File("project/designs"), "", other));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), StartsIn(dir.File("elsewhere"), "", back));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                  StartsIn(dir.File("project/skin"), "", knob));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_SAVE_AS), StartsIn(dir.File("project/designs"), "d.knobwright",
                                                             dir.File("project/designs/e.knobwright")));
    EXPECT_EQ(Canvas().DesignPath(), dir.File("project/designs/e.knobwright"));
}

TEST_F(DesignCommandsTest, ADesignThatNoLongerMatchesTheDiskLosesNothingAndSaysSoOnce) {
    // As it was saved, when its pictures were there and its types were
    // those of another catalogue.
    fs::create_directories(dir.File("old/skin"));
    ControlList controls;
    auto knob = std::make_unique<ControlRecord>("CAnimKnob");
    for (const char* p : {"name", "pos_x", "pos_y", "size_width", "size_height", "colour"}) knob->AddProperty(p);
    knob->AddImage("handle");
    knob->HasGUIImage = true;
    knob->SetProperty("name", "knob1");
    knob->SetSize(20, 10);
    knob->SetImagePath("handle", dir.File("old/skin/gone.png"));
    controls.Append(std::move(knob));
    auto gone = std::make_unique<ControlRecord>("CGone");
    gone->AddProperty("name");
    gone->SetProperty("name", "meter");
    gone->SetSize(20, 20);
    controls.Append(std::move(gone));
    const std::string path = dir.File("old/d.knobwright");
    ASSERT_FALSE(SaveDesignFile(path, controls, {dir.File("old/skin/back.png"), "", ""}));
    const std::string saved = ReadFile(path);

    wxTEST_DIALOG(EXPECT_TRUE(frame->OpenDesignFile(path)),
                  MessageBoxAnswer("Some pictures of the design 'd.knobwright' could not be opened. Their controls (or "
                                   "the background) keep the file names and are drawn without the pictures; Save "
                                   "writes the names back, and Generate writes them into the code:\n\n"
                                   "Can't load image from file '" + dir.File("old/skin/gone.png") +
                                       "': file does not exist.\n"
                                   "Can't load image from file '" + dir.File("old/skin/back.png") +
                                       "': file does not exist.",
                                   "Mind the gap!"),
                  MessageBoxAnswer("Some controls of the design 'd.knobwright' differ from their types in "
                                   "DefaultControls.xml. They are kept exactly as they were saved, and Generate "
                                   "writes them with the templates of DefaultControls.xml as it is now:\n\n"
                                   "- 'knob1' (CAnimKnob at 0, 0): its type no longer has the properties colour; its "
                                   "type has new properties tag\n"
                                   "- 'meter' (CGone at 0, 0): DefaultControls.xml has no type CGone\n",
                                   "Mind the gap!"));
    EXPECT_EQ(Canvas().placed_controls.Count(), 2u);
    EXPECT_FALSE(Canvas().has_background);
    EXPECT_EQ(Canvas().places.background, dir.File("old/skin/back.png"));
    EXPECT_EQ(Canvas().placed_controls[0].GetImagePath("handle"), dir.File("old/skin/gone.png"));
    EXPECT_FALSE(Canvas().HasUnsavedChanges());
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_SAVE); });
    EXPECT_EQ(ReadFile(path), saved) << "saved back as it was";
    // Generate names the missing pictures, the background's first, as it
    // would the pictures themselves (the templates are read at every Generate).
    std::string config = ReadFile(dir.File("DefaultControls.xml"));
    config.replace(config.find("<source>"), std::strlen("<source>"), "<source><image_files_go_here/>");
    dir.Write("DefaultControls.xml", config);
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Ed"), frame));
    EXPECT_NE(ReadFile(dir.File("Ed.h")).find("    CBitmap *hgone;\n"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.File("Ed.cpp")).substr(0, ReadFile(dir.File("Ed.cpp")).find("#include")),
              "// image kBack " + dir.File("old/skin/back.png") + "\n// image kgone " + dir.File("old/skin/gone.png") + "\n");
}

TEST_F(DesignCommandsTest, AFileThatIsNoDesignChangesNothingInTheOpenOne) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    SaveAs(dir.File("mine.knobwright"));
    Drag(&Canvas(), {5, 5}, {15, 25});
    ASSERT_TRUE(Canvas().HasUnsavedChanges());
    for (const BadDesignRow& row : BadDesignRows()) {
        if (row.wrong.empty() || row.needs_permissions) continue;
        SCOPED_TRACE(row.what);
        TempDir bad;
        const std::string path = row.make(bad);
        wxTEST_DIALOG(EXPECT_FALSE(frame->OpenDesignFile(path)),
                      MessageBoxAnswer("Could not open the design '" + path + "': " + row.wrong + ".", "Mind the gap!"));
        EXPECT_EQ(Canvas().DesignPath(), dir.File("mine.knobwright"));
        ASSERT_EQ(Canvas().placed_controls.Count(), 1u);
        EXPECT_EQ(Canvas().placed_controls[0].pos_x, 10);
        EXPECT_TRUE(Canvas().HasUnsavedChanges());
        EXPECT_EQ(TitleOnceItIs("*mine.knobwright - Knobwright"), "*mine.knobwright - Knobwright");
    }
}

}  // namespace
}  // namespace kw::test
