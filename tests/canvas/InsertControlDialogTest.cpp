#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/odcombo.h>
#include <wx/timer.h>

#include "CanvasFixture.h"
#include "canvas/InsertControlDialog.h"
#include "support/CpuTime.h"
#include "support/GtkDriving.h"

namespace kw::test {
namespace {

// Runs Insert > Control with a real modal loop; inside it, while the
// "Insert CControl" dialog is up, act runs on it. A dialog still open after
// a long while is ended, so that a broken key binding fails instead of
// hanging the suite.
void InsertWhileShown(DesignCanvas* canvas, std::function<void(InsertControlDialog*)> act) {
    bool acted = false;
    canvas->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<InsertControlDialog*>(window)) {
                acted = true;
                act(dialog);
                return;
            }
    });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<InsertControlDialog*>(window))
                if (dialog->IsModal()) dialog->EndModal(wxID_ABORT);
    });
    guard.StartOnce(20000);
    canvas->InsertControl();
    EXPECT_TRUE(acted) << "the dialog was not shown";
}

// Types drawn without an image, so that OK asks for no file.
constexpr char kBoxTypes[] = R"(<root><available_CControls>
  <CKickButton><properties><name/></properties></CKickButton>
  <COnOffButton><properties><name/></properties></COnOffButton>
  <CTextLabel><properties><name/></properties></CTextLabel>
</available_CControls></root>)";

class InsertKeysTest : public CanvasTest {
protected:
    InsertKeysTest() : CanvasTest(kBoxTypes) {}
};

TEST_F(InsertKeysTest, TheTypeIsChosenAndTheDialogEndedFromTheKeyboard) {
    struct Case {
        const char* what;
        std::vector<guint> keys;
        int chosen;            // the chooser's entry before the last key
        const char* inserted;  // nullptr: nothing inserted
    };
    const Case cases[] = {
        {"Enter inserts the first type", {GDK_KEY_Return}, 0, "CKickButton"},
        {"Escape cancels", {GDK_KEY_Escape}, 0, nullptr},
        {"Down, then Enter at once", {GDK_KEY_Down, GDK_KEY_Return}, 1, "COnOffButton"},
        {"Down twice, Up, Enter", {GDK_KEY_Down, GDK_KEY_Down, GDK_KEY_Up, GDK_KEY_Return}, 1,
         "COnOffButton"},
        {"Up at the first type stays there", {GDK_KEY_Up, GDK_KEY_Return}, 0, "CKickButton"},
        {"Down to the last, Escape still cancels", {GDK_KEY_Down, GDK_KEY_Down, GDK_KEY_Escape}, 2,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->ClearPanel();
        canvas->placed_controls.Clear();
        InsertWhileShown(canvas, [&](InsertControlDialog* dialog) {
            EXPECT_TRUE(HoldsKeyboardFocus(dialog->type_chooser)) << "before the window is active";
            ActivateWindow(dialog);
            EXPECT_TRUE(HoldsKeyboardFocus(dialog->type_chooser)) << "the chooser has the focus";
            // No event loop between the keys: a fast typist's keys arrive so.
            for (std::size_t k = 0; k + 1 < c.keys.size(); ++k) PressKey(dialog, c.keys[k]);
            EXPECT_EQ(dialog->type_chooser->GetSelection(), c.chosen);
            PressKey(dialog, c.keys.back());
        });
        if (!c.inserted) {
            EXPECT_TRUE(canvas->placed_controls.Empty());
            continue;
        }
        ASSERT_EQ(canvas->placed_controls.Count(), 1u);
        EXPECT_EQ(canvas->placed_controls[0].class_name, c.inserted);
        EXPECT_EQ(canvas->placed_controls[0].size_width, 20);
    }
}

TEST_F(InsertKeysTest, AnArrowKeyChoosesTheTypeAndTabMovesOnToOk) {
    InsertWhileShown(canvas, [this](InsertControlDialog* dialog) {
        ActivateWindow(dialog);
        PressKey(dialog, GDK_KEY_Down);
        wxYield();
        EXPECT_EQ(dialog->selected_type, &canvas->catalogue[1]) << "the selection event arrived";
        PressKey(dialog, GDK_KEY_Tab);
        EXPECT_TRUE(HoldsKeyboardFocus(dialog->ok_button));
        PressKey(dialog, GDK_KEY_Escape);
    });
    EXPECT_TRUE(canvas->placed_controls.Empty());
}

// Polls a state the toolkit reaches in its own time (a popup window shown
// or gone), with a limit far beyond what a loaded machine takes.
bool Reaches(const std::function<bool()>& state) {
    for (int i = 0; i < 2000 && !state(); ++i) {
        wxYield();
        if (!state()) wxMilliSleep(5);
    }
    return state();
}

TEST_F(InsertKeysTest, EscapeInTheOpenListClosesTheListOnly) {
    InsertWhileShown(canvas, [](InsertControlDialog* dialog) {
        ActivateWindow(dialog);
        PressKey(dialog, GDK_KEY_F4);
        ASSERT_TRUE(Reaches([&] { return dialog->type_chooser->IsPopupShown(); })) << "F4 opens the list";
        // A type highlighted in the list but not taken with Enter is not chosen.
        PressKey(dialog, GDK_KEY_Down);
        PressKey(dialog, GDK_KEY_Escape);
        EXPECT_TRUE(Reaches([&] { return !dialog->type_chooser->IsPopupShown(); })) << "the list is closed";
        EXPECT_TRUE(dialog->IsModal()) << "the box is still open";
        EXPECT_EQ(dialog->type_chooser->GetSelection(), 0);
        EXPECT_TRUE(HoldsKeyboardFocus(dialog->type_chooser));
        // Escape again, with the list closed, cancels as ever; here Enter
        // inserts the type chosen before the list opened.
        PressKey(dialog, GDK_KEY_Return);
    });
    ASSERT_EQ(canvas->placed_controls.Count(), 1u);
    EXPECT_EQ(canvas->placed_controls[0].class_name, "CKickButton");
}

// The dialog shown for a catalogue of n types: built, shown and painted. Only
// that is measured; the checks and the teardown run after the clock stops.
void OpenTheDialog(wxWindow* parent, const ControlCatalogue& catalogue, double& seconds) {
    const double start = ThreadCpuSeconds();
    auto* dialog = new InsertControlDialog(parent, -1, "Insert CControl", &catalogue);
    dialog->Show();
    dialog->Update();
    wxYield();
    seconds = ThreadCpuSeconds() - start;
    EXPECT_EQ(dialog->type_chooser->GetCount(), catalogue.Count());
    EXPECT_EQ(dialog->type_chooser->GetSelection(), 0);
    EXPECT_EQ(dialog->selected_type, &catalogue[0]);
    dialog->Destroy();
    wxYield();
}

TEST_F(CanvasTest, OpeningTheDialogGrowsLinearlyWithTheCatalogue) {
    const auto catalogue_of = [](std::size_t n) {
        auto catalogue = std::make_unique<ControlCatalogue>();
        for (std::size_t i = 0; i < n; ++i)
            catalogue->Append(std::make_unique<ControlRecord>("CType" + std::to_string(i)));
        return catalogue;
    };
    const auto small = catalogue_of(2000);
    const auto large = catalogue_of(20000);
    // Each round opens both, by turns, so that a busy moment of the machine
    // falls on both; the least of each counts.
    double small_seconds = 1e9;
    double large_seconds = 1e9;
    for (int round = 0; round < 3; ++round) {
        double seconds = 0;
        OpenTheDialog(canvas, *small, seconds);
        small_seconds = std::min(small_seconds, seconds);
        OpenTheDialog(canvas, *large, seconds);
        large_seconds = std::min(large_seconds, seconds);
    }
    EXPECT_LT(large_seconds, test::kTenfoldGrowthLimit * small_seconds)
        << "2,000 types: " << small_seconds << " s, 20,000 types: " << large_seconds << " s";
    RecordProperty("seconds_2000_types", std::to_string(small_seconds));
    RecordProperty("seconds_20000_types", std::to_string(large_seconds));
}

}  // namespace
}  // namespace kw::test
