// The typical use from start to finish, through the menus, the mouse and the
// grid, down to the bytes of the two generated files.
#include <string>

#include "AppTestSupport.h"

namespace kw::test {
namespace {

using EndToEndTest = FrameTest;

TEST_F(EndToEndTest, BackgroundTwoControlsADragANameAndTheGeneratedFiles) {
    const std::string background =
        WriteBandedImage(dir, "editor.png", 320, 60, {wxColour(40, 40, 40), wxColour(90, 90, 90)});
    const std::string knob = WriteBandedImage(
        dir, "knob.png", 60, 100, {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 0, 255)});

    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_BACKGROUND), ImageFileAnswer(background, frame));
    ASSERT_TRUE(Canvas().has_background);

    // A knob from its three-frame strip, then a label drawn as a box.
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(0),
                  ImageFileAnswer(knob, &Canvas()));
    wxTEST_DIALOG(SendMenu(frame, ID_INSERT_CONTROL), wxExpectModal<InsertControlDialog>(1));
    ASSERT_EQ(Canvas().placed_controls.Count(), 2u);
    ControlRecord& placed_knob = Canvas().placed_controls[0];
    EXPECT_EQ(placed_knob.size_height, 100);

    // Both lie at the origin; the press picks the knob, inserted first.
    LeftDown(&Canvas(), 30, 30);
    ASSERT_EQ(Panel().GetShownRecord(), &placed_knob);
    DragMotion(&Canvas(), 80, 55);
    DragMotion(&Canvas(), 130, 80);
    LeftUp(&Canvas(), 130, 80);
    Settle();
    EXPECT_EQ(placed_knob.GetProperty("pos_x"), "100");
    EXPECT_EQ(placed_knob.GetProperty("pos_y"), "50");
    {
        // The knob's first frame at its new place over the background; the
        // label, a black box with a white outline, still at the origin.
        const wxImage shown = CanvasPixels();
        EXPECT_EQ(PixelAt(shown, 130, 100), wxColour(255, 0, 0));
        EXPECT_NE(PixelAt(shown, 130, 150), wxColour(0, 255, 0)) << "second frame drawn";
        EXPECT_EQ(PixelAt(shown, 170, 100), wxColour(90, 90, 90));
        EXPECT_EQ(PixelAt(shown, 10, 10), wxColour(0, 0, 0));
        EXPECT_EQ(PixelAt(shown, 0, 10), wxColour(255, 255, 255));
        EXPECT_EQ(PixelAt(shown, 25, 10), wxColour(40, 40, 40));
    }

    TypeIntoCell(Panel().property_grid, 0, 1, "knob1");  // row 0 is "name"
    Settle();
    EXPECT_EQ(placed_knob.GetProperty("name"), "knob1");

    wxTEST_DIALOG(SendMenu(frame, ID_FILE_GENERATE_CODE), EditorNameAnswer(dir.File("MyEditor"), frame));

    const std::string bitmap = "hknob";
    const std::string tag = "kknob";
    EXPECT_EQ(ReadFile(dir.File("MyEditor.h")),
              "#pragma once\n"
              "class MyEditor : public CFrame {\n"
              "public:\n"
              "    CAnimKnob *knob1;\n"
              "    CTextLabel *textLabel1;\n"
              "\n"
              "    CBitmap *" + bitmap + ";\n"
              "};\n");
    EXPECT_EQ(ReadFile(dir.File("MyEditor.cpp")),
              "#include \"MyEditor.h\"\n"
              "\n"
              "enum {\n"
              "    " + tag + ",\n"
              "};\n"
              "\n"
              "MyEditor::MyEditor() {\n"
              "    knob1 = 0;\n"
              "    textLabel1 = 0;\n"
              "\n"
              "    " + bitmap + " = 0;\n"
              "\n"
              "}\n"
              "\n"
              "void MyEditor::open() {\n"
              "    " + bitmap + " = new CBitmap(" + tag + ");\n"
              "\n"
              "    knob1 = new CAnimKnob(CRect(100, 50, 60, 100), this, 0, " + bitmap + ");\n"
              "    textLabel1 = new CTextLabel(CRect(0, 0, 20, 20), \"0\");\n"
              "}\n"
              "\n"
              "void MyEditor::close() {\n"
              "    if(" + bitmap + ")\n"
              "        " + bitmap + "->forget();\n"
              "\n"
              "}\n");

    // The label was left unnamed: the grid shows the name the code uses.
    LeftDown(&Canvas(), 5, 5);
    LeftUp(&Canvas(), 5, 5);
    Settle();
    EXPECT_EQ(Panel().property_grid->GetCellValue(0, 1).utf8_string(), "textLabel1");
}

}  // namespace
}  // namespace kw::test
