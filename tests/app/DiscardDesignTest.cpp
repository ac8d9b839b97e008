// File > New, File > Exit and the window's close box ask before they throw
// away a design that changed since its last written Generate, and ask
// nothing when there is nothing to lose.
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

// The question, answered with answer (wxID_OK is "Discard").
ModalAnswer<wxMessageDialog> Question(int answer) {
    return ModalAnswer<wxMessageDialog>([answer](wxMessageDialog* box) {
        EXPECT_EQ(box->GetCaption().utf8_string(), "Knobwright");
        EXPECT_EQ(box->GetMessage().utf8_string(), "Discard the design?");
        EXPECT_EQ(box->GetExtendedMessage().utf8_string(),
                  "It has changed since the last Generate C++ Code, and Knobwright does not save designs: "
                  "the changes will be lost.");
        EXPECT_EQ(box->GetOKLabel(), "Discard");
        EXPECT_EQ(box->GetCancelLabel(), "Cancel");
        // Enter or a stray click on the default keeps the design.
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxCANCEL_DEFAULT | wxICON_MASK),
                  wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
        return answer;
    });
}

// The window manager's close button: GTK gets the delete event it sends.
void PressCloseBox(wxWindow* frame) {
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(static_cast<GtkWidget*>(frame->GetHandle()))));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
}

class DiscardDesignTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        back = WriteBandedImage(dir, "back.png", 100, 50, {kBlue});
        knob = WriteBandedImage(dir, "knob.png", 20, 10, {kRed, kGreen, kBlue});
    }

    void Generate() {
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Ed"), frame));
    }
    // A background and two controls, the knob dragged to (40, 30), then
    // generated.
    void BuildAndGenerate() {
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(back, frame));
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kAnimKnob),
                      ImageFileAnswer(knob, &Canvas()));
        LeftDown(&Canvas(), 1, 1);
        DragMotion(&Canvas(), 41, 31);
        LeftUp(&Canvas(), 41, 31);
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
        Generate();
        ASSERT_EQ(Canvas().placed_controls.Count(), 2u);
    }
    void ShowKnob() {
        LeftDown(&Canvas(), 45, 35);
        LeftUp(&Canvas(), 45, 35);
        ASSERT_EQ(Panel().GetShownRecord(), &Canvas().placed_controls[0]);
    }

    std::string back, knob;
};

TEST_F(DiscardDesignTest, NothingIsAskedWhenNothingWouldBeLost) {
    // Empty from the start.
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
    // Generated, then only looked at: a click that moves nothing.
    BuildAndGenerate();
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
}

// Every kind of edit after a Generate makes New ask; Cancel keeps the design
// exactly as it was, Discard empties it.
TEST_F(DiscardDesignTest, EveryEditSinceTheLastGenerateMakesNewAskAndCancelKeepsIt) {
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a move", [this] {
             LeftDown(&Canvas(), 45, 35);
             DragMotion(&Canvas(), 60, 35);
             LeftUp(&Canvas(), 60, 35);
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
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        BuildAndGenerate();
        e.edit();
        // Cancel: the design, the panel and the picture stay as they are.
        const std::size_t count = Canvas().placed_controls.Count();
        const ControlRecord* shown = Panel().GetShownRecord();
        const wxImage before = CanvasPixels();
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), Question(wxID_CANCEL));
        EXPECT_EQ(Canvas().placed_controls.Count(), count);
        EXPECT_EQ(Panel().GetShownRecord(), shown);
        EXPECT_TRUE(Canvas().has_background);
        const wxImage after = CanvasPixels();
        EXPECT_EQ(0, std::memcmp(before.GetData(), after.GetData(),
                                 static_cast<std::size_t>(before.GetWidth() * before.GetHeight() * 3)));
        // Asked again, as long as it is not generated; Discard empties it.
        wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), Question(wxID_OK));
        EXPECT_TRUE(Canvas().placed_controls.Empty());
        EXPECT_FALSE(Canvas().has_background);
    }
}

TEST_F(DiscardDesignTest, AnEditUndoneByHandLosesNothing) {
    BuildAndGenerate();
    ShowKnob();
    wxGrid* grid = Panel().property_grid;
    const wxString tag = grid->GetCellValue(5, 1);
    TypeIntoCell(grid, 5, 1, "7");
    TypeIntoCell(grid, 5, 1, tag);
    WithoutDialogs([this] { SendMenu(frame, ID_FILE_NEW); });
}

TEST_F(DiscardDesignTest, AGenerateThatWroteNothingStillLeavesTheDesignToLose) {
    BuildAndGenerate();
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    std::filesystem::create_directory(dir.File("Blocked.h"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("Blocked"), frame),
                  MessageBoxAnswer("Could not write '" + dir.File("Blocked") +
                                       ".h': Is a directory. Neither file was changed.\n",
                                   "Look!  An elephant!"));
    wxTEST_DIALOG(SendMenu(frame, ID_FILE_NEW), Question(wxID_CANCEL));
    EXPECT_EQ(Canvas().placed_controls.Count(), 3u);
}

// Exit and the close box end the frame only when the user lets the design go.
TEST_F(DiscardDesignTest, ExitAndTheCloseBoxAskAndCancelKeepsTheWindow) {
    const struct {
        const char* what;
        std::function<void(MainFrame*)> close;
    } ways[] = {
        {"E&xit", [](MainFrame* f) { SendMenu(f, ID_FILE_EXIT); }},
        {"the close box", [](MainFrame* f) { PressCloseBox(f); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
        wxWeakRef<MainFrame> alive(frame);
        wxTEST_DIALOG(way.close(frame), Question(wxID_CANCEL));
        Settle();
        ASSERT_TRUE(alive);
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(Canvas().placed_controls.Count(), 1u);

        wxTEST_DIALOG(way.close(frame), Question(wxID_OK));
        frame = nullptr;
        Settle();
        EXPECT_FALSE(alive);
        StartFrame();
    }
}

// A close that may not be refused (the session ends, the program is told to
// quit) is never held up by a question.
TEST_F(DiscardDesignTest, AForcedCloseIsNeverHeldUp) {
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(kTextLabel));
    wxWeakRef<MainFrame> alive(frame);
    WithoutDialogs([this] { EXPECT_TRUE(frame->Close(true)); });
    frame = nullptr;
    Settle();
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace kw::test
