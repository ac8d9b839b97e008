/*
 * Opens the About box through its menu command and, while the modal dialog is up, compares its
 * title, size, child windows and placement with fixed expectations. The children are walked in
 * step with a table, so both their order and their positions count. The command runs twice, once
 * for each way of ending the dialog, and a weak reference shows that the box is gone each time.
 */
#include <vector>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "AppTestSupport.h"
#include "app/AboutDialog.h"

namespace kw::test {
namespace {

using AboutDialogTest = FrameTest;

// One expected child window. The kind picks the checks: "bitmap", "text", and whatever else is
// treated as a button.
struct Child {
    const char* kind;
    const char* text;
    wxPoint position;
};

void CheckAbout(AboutDialog* dialog, MainFrame* frame) {
    EXPECT_EQ(dialog->GetTitle(), "About Knobwright");
    // 384 x 208, wider only where the desktop's font would cut a text.
    EXPECT_GE(dialog->GetSize().x, 384);
    EXPECT_EQ(dialog->GetSize().y, 208);
    EXPECT_EQ(dialog->GetParent(), frame);
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));

    const std::vector<Child> expected = {
        {"bitmap", "", {10, 10}},
        {"text", "Knobwright", {216, 20}},
        {"text", "by the Knobwright developers", {226, 40}},
        {"text", "https://knobwright.example.org/", {160, 80}},
        {"text", "Edit the DefaultControls.xml file to\nadd custom controls.", {178, 120}},
        {"button", "OK", {10, 144}},
    };
    const wxWindowList& children = dialog->GetChildren();
    EXPECT_EQ(children.size(), expected.size());
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    std::size_t i = 0;
    for (wxWindow* child : children) {
        // The count check above does not stop the function, so an extra child must not read past
        // the end of the table.
        if (i == expected.size()) break;
        const Child& e = expected[i++];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(child->GetPosition(), e.position);
        if (std::string(e.kind) == "bitmap") {
            auto* picture = dynamic_cast<wxStaticBitmap*>(child);
            // A fatal failure leaves only this function; the caller's lambda still returns its
            // result and the dialog still ends.
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(128, 128));
        } else if (std::string(e.kind) == "text") {
            auto* text = dynamic_cast<wxStaticText*>(child);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetLabel(), e.text);
            const bool title = std::string(e.text) == "Knobwright";
            EXPECT_EQ(text->GetFont().GetWeight(), title ? wxFONTWEIGHT_BOLD : normal.GetWeight());
            if (title) {
                EXPECT_EQ(text->GetFont().GetPointSize(), 8);
            }
            if (e.position.y == 120) {
                EXPECT_TRUE(text->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
            }
            // Nothing is cut off at the right edge.
            EXPECT_LT(text->GetRect().GetRight(), dialog->GetClientSize().x);
        } else {
            auto* button = dynamic_cast<wxButton*>(child);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetId(), wxID_OK);
            EXPECT_EQ(button->GetLabel(), e.text);
        }
    }
    // Centred over the frame.
    const wxRect box = dialog->GetScreenRect();
    const wxRect owner = frame->GetScreenRect();
    // Halving an odd width rounds down, as 385 / 2 gives 192, so the centres may differ slightly.
    EXPECT_NEAR(box.x + box.width / 2, owner.x + owner.width / 2, 2);
    EXPECT_NEAR(box.y + box.height / 2, owner.y + owner.height / 2, 2);
}

TEST_F(AboutDialogTest, EachOpeningBuildsAFreshBoxAndDestroysIt) {
    for (int result : {wxID_OK, wxID_CANCEL}) {  // OK, then Escape or the close box
        // The reference empties itself when the dialog is destroyed, so it can be tested after the
        // command without touching freed memory.
        wxWeakRef<AboutDialog> shown;
        wxTEST_DIALOG(SendMenu(frame, ID_HELP_ABOUT),
                      ModalAnswer<AboutDialog>([&](AboutDialog* dialog) {
                          shown = dialog;
                          CheckAbout(dialog, frame);
                          return result;
                      }));
        EXPECT_FALSE(shown) << "the box outlives its command";
    }
    EXPECT_TRUE(Canvas().placed_controls.Empty());
}

}  // namespace
}  // namespace kw::test
