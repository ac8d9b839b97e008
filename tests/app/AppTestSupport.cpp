/*
 * Gives the main-frame tests their fixture and their helpers. SetUp prepares the settings folder,
 * the configuration and the working directory, and only then StartFrame builds the window, so the
 * frame starts with all three in place. Tests send menu commands to that frame, answer its file
 * dialogs with the expectations built here, and compare rendered pixels. Settle runs between such
 * steps, because wxWidgets deletes a destroyed top-level window later, from the event loop.
 */
#include "AppTestSupport.h"

#include <cstdlib>

#include <wx/app.h>
#include <wx/image.h>

#include "support/CanvasRender.h"

namespace kw::test {

// Order matters: tests pick a type by its position (0 is CAnimKnob, 1 CTextLabel, 2 COnOffButton)
// and type into grid row 5, counted from 0, which is tag or text.
const char kFixtureConfig[] = R"(<?xml version="1.0"?>
<root>
<available_CControls>
<CAnimKnob>
<settings><NumImages>1</NumImages><NumStacked>3</NumStacked><HasGUIImage>true</HasGUIImage></settings>
<properties><name/><pos_x/><pos_y/><size_width/><size_height/><tag/></properties>
<images><handle/></images>
<code>
<construct><tab/><name/><nbsp/>= new CAnimKnob(CRect(<pos_x/>, <pos_y/>, <size_width/>, <size_height/>), this, <tag/>, <handle/>);<br/></construct>
</code>
</CAnimKnob>
<CTextLabel>
<settings><NumImages>0</NumImages><NumStacked>0</NumStacked><HasGUIImage>false</HasGUIImage></settings>
<properties><name/><pos_x/><pos_y/><size_width/><size_height/><text/></properties>
<code>
<construct><tab/><name/><nbsp/>= new CTextLabel(CRect(<pos_x/>, <pos_y/>, <size_width/>, <size_height/>), "<text/>");<br/></construct>
</code>
</CTextLabel>
<COnOffButton>
<settings><HasGUIImage>true</HasGUIImage></settings>
<properties><name/><size_width/><size_height/></properties>
<images><off_on/></images>
</COnOffButton>
</available_CControls>
<code_body>
<code>
<header>#pragma once<br/>class <name/><nbsp/>: public CFrame {<br/>public:<br/><controls_go_here/><bitmaps_go_here/>};<br/></header>
<source>#include "<name/>.h"<br/><br/>enum {<br/><image_tags_go_here/>};<br/><br/><name/>::<name/>() {<br/><controls_go_here_equal_0/><images_go_here_equal_0/>}<br/><br/>void<nbsp/><name/>::open() {<br/><bitmaps_constructors_go_here/><construct/>}<br/><br/>void<nbsp/><name/>::close() {<br/><bitmaps_destructors_go_here/>}<br/></source>
</code>
</code_body>
</root>
)";

std::string WriteBandedImage(const TempDir& dir, const std::string& name, int width,
                             int band_height, const std::vector<wxColour>& bands,
                             wxBitmapType type) {
    const wxImage image =
        MakeImage(width, band_height * static_cast<int>(bands.size()), [&](int, int y) {
            // With band_height 10 and three bands the picture is 30 high, and row 25 gives 25 / 10
            // = 2, the last band.
            const wxColour& c = bands[static_cast<std::size_t>(y / band_height)];
            return Rgba{c.Red(), c.Green(), c.Blue()};
        });
    wxImage opaque = image.Copy();
    opaque.ClearAlpha();  // BMP and JPEG hold none
    const std::string path = dir.File(name);
    // A failed save fails the test but does not stop it; the path is returned all the same.
    EXPECT_TRUE(opaque.SaveFile(path, type)) << path;
    return path;
}

bool SendMenu(wxWindow* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    // Runs the handler before returning, so a dialog it opens must have its answer ready
    // beforehand. False means that no handler took the command.
    return frame->ProcessWindowEvent(event);
}

void Settle() {
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

namespace {

ExpectFileDialog Answer(const std::string& path, FileDialogLook look) {
    // An empty path stands for the user pressing Cancel.
    return path.empty() ? ExpectFileDialog::Cancelled(std::move(look))
                        : ExpectFileDialog(path, std::move(look));
}

}  // namespace

ExpectFileDialog ImageFileAnswer(const std::string& path, wxWindow* owner) {
    // Open mode only: no wxFD_CHANGE_DIR, no wxFD_FILE_MUST_EXIST.
    return Answer(path, {"Choose an image file", "png files (*.png)|*.png|bmp files (*.bmp)|*.bmp",
                         wxFD_OPEN, owner});
}

ExpectFileDialog EditorNameAnswer(const std::string& path, wxWindow* frame) {
    // Save mode only: no overwrite question, no wxFD_CHANGE_DIR.
    return Answer(path, {"Editor Name? (no extension)", "any file (*.*)|*.*", wxFD_SAVE, frame});
}

wxImage FrameTest::CanvasPixels() {
    const wxSize client = Canvas().GetClientSize();
    // The picture has the canvas's current client size, so compare sizes before comparing bytes.
    return Rendered(client.x, client.y, [this](wxDC& dc) { test::RenderDesign(Canvas(), dc); });
}

void FrameTest::SetUp() {
    // The program's settings (the recent designs) of this test alone, out of
    // the folder the test looks at (GTK keeps its own settings there too).
    ::setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    dir.Write("DefaultControls.xml", kFixtureConfig);
    cwd = std::make_unique<ScopedCwd>(dir.path());
    StartFrame();
}

void FrameTest::StartFrame() {
    // A restart keeps dir, settings and cwd, so the new window meets what the old one stored. A
    // test that closed the frame itself must first set it to null.
    if (frame) {
        frame->Destroy();
        Settle();
    }
    frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
    frame->Show(true);
    Settle();
}

void FrameTest::TearDown() {
    // A frame already on its way out must not be destroyed twice.
    if (frame && !frame->IsBeingDeleted()) frame->Destroy();
    frame = nullptr;
    // Lets the deletion finish while the test's working directory is still in force.
    Settle();
    cwd.reset();
}

}  // namespace kw::test
