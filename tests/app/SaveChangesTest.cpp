// File > New, File > Open, File > Exit and the window's close box ask
// "Save changes to NAME?" before they close a design that differs from what
// was last saved or opened, and ask nothing when there is nothing to lose.
// Save saves first (asking for a name if the design has none), Discard goes
// on without, Cancel keeps everything as it was.
#include <gtk/gtk.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "AppTestSupport.h"

namespace kw::test {
namespace {

constexpr int kAnimKnob = 0;   // takes a picture
constexpr int kTextLabel = 1;  // a 20 x 20 box

const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// The question about the design called name, answered with answer: wxID_YES
// is "Save", wxID_NO "Discard".
ModalAnswer<wxMessageDialog> Question(int answer, const std::string& name) {
    return ModalAnswer<wxMessageDialog>([answer, name](wxMessageDialog* box) {
        EXPECT_EQ(box->GetCaption().utf8_string(), "Knobwright");
        EXPECT_EQ(box->GetMessage().utf8_string(), "Save changes to " + name + "?");
        EXPECT_EQ(box->GetExtendedMessage().utf8_string(),
                  name == "Untitled" ? "The design has never been saved. If you discard it, it is lost."
                                     : "If you discard them, the changes since the design was last saved are lost.");
        EXPECT_EQ(box->GetYesLabel(), "Save");
        EXPECT_EQ(box->GetNoLabel(), "Discard");
        EXPECT_EQ(box->GetCancelLabel(), "Cancel");
        // Enter or a stray click on the default keeps the design.
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxCANCEL_DEFAULT | wxICON_MASK),
                  wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
        return answer;
    });
}

// The Save As dialog of the frame, answered with path (cancelled when empty).
ExpectFileDialog SaveAsAnswer(const std::string& path, wxWindow* frame) {
    const FileDialogLook look{"Save the design as",
                              "Knobwright designs (*.knobwright)|*.knobwright|any file (*.*)|*.*",
                              wxFD_SAVE | wxFD_OVERWRITE_PROMPT, frame};
    return path.empty() ? ExpectFileDialog::Cancelled(look) : ExpectFileDialog(path, look);
}

ExpectFileDialog OpenAnswer(const std::string& path, wxWindow* frame) {
    return ExpectFileDialog(path, {"Open a design", "Knobwright designs (*.knobwright)|*.knobwright|any file (*.*)|*.*",
                                   wxFD_OPEN | wxFD_FILE_MUST_EXIST, frame});
}

// The window manager's close button: GTK gets the delete event it sends.
void PressCloseBox(wxWindow* frame) {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(static_cast<GtkWidget*>(frame->GetHandle()))));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

class SaveChangesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        back = WriteBandedImage(dir, "back.png", 100, 50, {kBlue});
        knob = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
        saved = dir.File("saved.knobwright");
    }

    // A background and two controls, the knob dragged to (40, 30).
    void Build() {
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(back, frame));
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                      ImageFileAnswer(knob, &Canvas()));
        Drag(&Canvas(), {1, 1}, {41, 31});
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
        ASSERT_EQ(Canvas().placed_controls.Count(), 2u);
    }
    // Built and saved as saved.knobwright; Save asks for the name of a
    // design that has none.
    void BuildAndSave() {
        Build();
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_SAVE), SaveAsAnswer(saved, frame));
        ASSERT_EQ(Canvas().DesignPath(), saved);
    }
    void ShowKnob() {
        LeftDown(&Canvas(), 45, 35);
        LeftUp(&Canvas(), 45, 35);
        ASSERT_EQ(Panel().GetShownRecord(), &Canvas().placed_controls[0]);
    }

    std::string back, knob, saved;
};

TEST_F(SaveChangesTest, NothingIsAskedWhenNothingWouldBeLost) {
    // Empty from the start.
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
    // Saved, then only looked at: a click that moves nothing.
    BuildAndSave();
    ShowKnob();
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
    EXPECT_TRUE(Canvas().placed_controls.Empty());
    // Changed, then emptied by hand: nothing left to lose.
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    KeyUp(&Canvas(), WXK_DELETE);
    ASSERT_TRUE(Canvas().placed_controls.Empty());
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
    // Opened, then only looked at.
    WithoutDialogs([this] { EXPECT_TRUE(frame->OpenDesignFile(saved)); });
    ShowKnob();
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
}

// Every kind of edit after a save makes New ask, Generate too (it is no
// save); Cancel keeps the design exactly as it was, Discard empties it.
TEST_F(SaveChangesTest, EveryEditSinceTheLastSaveMakesNewAskAndCancelKeepsIt) {
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a move", [this] {
             Drag(&Canvas(), {45, 35}, {60, 35});
         }},
        {"an arrow key", [this] {
             ShowKnob();
             KeyDown(&Canvas(), WXK_RIGHT);
             ASSERT_EQ(Canvas().placed_controls[0].pos_x, 41);
         }},
        {"a property typed", [this] {
             ShowKnob();
             TypeIntoCell(Panel().property_grid, 5, 1, "7");  // tag
         }},
        {"a property still in its open cell", [this] {
             ShowKnob();
             wxGrid* grid = Panel().property_grid;
             grid->SetGridCursor(5, 1);
             grid->EnableCellEditControl();
             wxGridCellEditor* editor = grid->GetCellEditor(5, 1);
             wxDynamicCast(editor->GetControl(), wxTextCtrl)->SetValue("8");
             editor->DecRef();
         }},
        {"an image", [this] {
             ShowKnob();
             const std::string other = WriteBandedImage(dir, "other.png", 20, 10, {kBlue, kRed, kGreen});
             wxTEST_DIALOG(Click(Panel().browse_button), ExpectFileDialog(other));
         }},
        {"an insert", [this] {
             wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
         }},
        {"a delete", [this] {
             ShowKnob();
             KeyUp(&Canvas(), WXK_DELETE);
         }},
        {"another background", [this] {
             const std::string other = WriteBandedImage(dir, "back2.png", 100, 50, {kGreen});
             wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(other, frame));
         }},
        {"the same background again", [this] {
             wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(back, frame));
         }},
        {"a Generate", [this] {
             wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Ed"), frame));
         }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        BuildAndSave();
        e.edit();
        // Cancel: the design, the panel and the picture stay as they are.
        const std::size_t count = Canvas().placed_controls.Count();
        const ControlRecord* shown = Panel().GetShownRecord();
        const wxImage before = CanvasPixels();
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), Question(wxID_CANCEL, "saved.knobwright"));
        EXPECT_EQ(Canvas().placed_controls.Count(), count);
        EXPECT_EQ(Panel().GetShownRecord(), shown);
        EXPECT_TRUE(Canvas().has_background);
        const wxImage after = CanvasPixels();
        EXPECT_EQ(0, std::memcmp(before.GetData(), after.GetData(),
                                 static_cast<std::size_t>(before.GetWidth() * before.GetHeight() * 3)));
        // Asked again, as long as it is not saved; Discard empties it.
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), Question(wxID_NO, "saved.knobwright"));
        EXPECT_TRUE(Canvas().placed_controls.Empty());
        EXPECT_FALSE(Canvas().has_background);
    }
}

TEST_F(SaveChangesTest, AnEditUndoneByHandLosesNothing) {
    BuildAndSave();
    ShowKnob();
    wxGrid* grid = Panel().property_grid;
    const wxString tag = grid->GetCellValue(5, 1);
    TypeIntoCell(grid, 5, 1, "7");
    TypeIntoCell(grid, 5, 1, tag);
    KeyDown(&Canvas(), WXK_RIGHT);
    KeyDown(&Canvas(), WXK_LEFT);
    ASSERT_EQ(Canvas().placed_controls[0].pos_x, 40);
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
}

// New, Open and the close box, each with the three answers, on a design
// changed since it was saved: Save writes the change and goes on, Discard
// goes on and leaves the file as it was, Cancel changes nothing.
TEST_F(SaveChangesTest, TheThreeAnswersOnNewOpenAndTheCloseBox) {
    const std::string other = dir.File("other.knobwright");
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_SAVE), SaveAsAnswer(other, frame));
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });

    enum Way { kNew, kOpen, kCloseBox };
    const struct {
        Way way;
        int answer;
    } rows[] = {
        {kNew, wxID_YES},  {kNew, wxID_NO},  {kNew, wxID_CANCEL},
        {kOpen, wxID_YES}, {kOpen, wxID_NO}, {kOpen, wxID_CANCEL},
        {kCloseBox, wxID_YES}, {kCloseBox, wxID_NO}, {kCloseBox, wxID_CANCEL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "way " << row.way << ", answer " << row.answer);
        BuildAndSave();
        const std::string before = ReadFile(saved);
        ShowKnob();
        TypeIntoCell(Panel().property_grid, 5, 1, "42");  // tag
        wxWeakRef<MainFrame> alive(frame);
        const auto question = Question(row.answer, "saved.knobwright");
        switch (row.way) {
            case kNew: {
                wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), question);
                break;
            }
            case kOpen:
                if (row.answer == wxID_CANCEL) {
                    wxTEST_DIALOG(SendMenu(frame, ID_FILE_OPEN), question);
                } else {
                    wxTEST_DIALOG(SendMenu(frame, ID_FILE_OPEN), question, OpenAnswer(other, frame));
                }
                break;
            case kCloseBox: {
                wxTEST_DIALOG(PressCloseBox(frame), question);
                break;
            }
        }
        Settle();
        const std::string after = ReadFile(saved);
        if (row.answer == wxID_YES) {
            EXPECT_NE(after.find("<property name=\"tag\" value=\"42\"/>"), std::string::npos) << after;
        } else {
            EXPECT_EQ(after, before) << "the file as it was";
        }
        if (row.answer == wxID_CANCEL) {
            ASSERT_TRUE(alive);
            EXPECT_EQ(Canvas().DesignPath(), saved);
            EXPECT_EQ(Canvas().placed_controls[0].GetProperty("tag"), "42");
            EXPECT_TRUE(Canvas().HasUnsavedChanges());
        } else if (row.way == kCloseBox) {
            EXPECT_FALSE(alive);
        } else if (row.way == kOpen) {
            EXPECT_EQ(Canvas().DesignPath(), other);
            EXPECT_EQ(Canvas().placed_controls.Count(), 1u);
        } else {
            EXPECT_EQ(Canvas().DesignPath(), "");
            EXPECT_TRUE(Canvas().placed_controls.Empty());
        }
        if (!alive) frame = nullptr;
        StartFrame();
    }
}

// Save on a design without a name asks for one; cancelling that dialog, or
// a save that fails, keeps the design and whatever was about to close it.
TEST_F(SaveChangesTest, ASaveThatDoesNotHappenStopsWhatAskedForIt) {
    Build();
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), Question(wxID_YES, "Untitled"), SaveAsAnswer("", frame));
    EXPECT_EQ(Canvas().placed_controls.Count(), 2u);

    std::filesystem::create_directory(dir.File("taken.knobwright"));
    wxWeakRef<MainFrame> alive(frame);
    wxTEST_DIALOG(PressCloseBox(frame), Question(wxID_YES, "Untitled"), SaveAsAnswer(dir.File("taken.knobwright"), frame),
                  MessageBoxAnswer("Could not save the design to '" + dir.File("taken.knobwright") +
                                       "': Is a directory. The file was not changed.",
                                   "Mind the gap!"));
    Settle();
    ASSERT_TRUE(alive);
    EXPECT_EQ(Canvas().placed_controls.Count(), 2u);
    EXPECT_EQ(Canvas().DesignPath(), "");
}

// E&xit ends the frame only when the user lets the design go.
TEST_F(SaveChangesTest, ExitAsksAndCancelKeepsTheWindow) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    wxWeakRef<MainFrame> alive(frame);
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_EXIT), Question(wxID_CANCEL, "Untitled"));
    Settle();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(frame->IsShown());
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_EXIT), Question(wxID_NO, "Untitled"));
    frame = nullptr;
    Settle();
    EXPECT_FALSE(alive);
}

// A close that may not be refused (the session ends, the program is told to
// quit) is never held up by a question.
TEST_F(SaveChangesTest, AForcedCloseIsNeverHeldUp) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    wxWeakRef<MainFrame> alive(frame);
    WithoutDialogs([this] { EXPECT_TRUE(frame->Close(true)); });
    frame = nullptr;
    Settle();
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace kw::test
