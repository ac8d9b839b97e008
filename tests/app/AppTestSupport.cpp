#include "AppTestSupport.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/grid.h>
#include <wx/image.h>

namespace kw::test {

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
    if (!wxImage::FindHandler(type)) wxInitAllImageHandlers();
    wxImage image(width, band_height * static_cast<int>(bands.size()));
    for (std::size_t i = 0; i < bands.size(); ++i)
        image.SetRGB(wxRect(0, band_height * static_cast<int>(i), width, band_height),
                     bands[i].Red(), bands[i].Green(), bands[i].Blue());
    const std::string path = dir.File(name);
    EXPECT_TRUE(image.SaveFile(path, type)) << path;
    return path;
}

bool SendMenu(wxWindow* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    return frame->ProcessWindowEvent(event);
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = type != wxEVT_LEFT_UP;
    window->ProcessWindowEvent(event);
}

void TypeIntoGrid(PropertyPanel& panel, int row, const std::string& value) {
    wxGrid& grid = *panel.property_grid;
    const wxString old_value = grid.GetCellValue(row, 1);
    grid.SetCellValue(row, 1, wxString::FromUTF8(value));
    wxGridEvent event(grid.GetId(), wxEVT_GRID_CELL_CHANGED, &grid, row, 1);
    event.SetString(old_value);
    grid.ProcessWindowEvent(event);
}

void Settle() {
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

namespace {

long FileDialogStyle(const wxFileDialog& dialog) {
    return dialog.GetWindowStyle() &
           (wxFD_OPEN | wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_FILE_MUST_EXIST |
            wxFD_CHANGE_DIR | wxFD_MULTIPLE);
}

int Answer(wxFileDialog* dialog, const std::string& path) {
    if (path.empty()) return wxID_CANCEL;
    const wxString wanted = wxString::FromUTF8(path);
    dialog->SetPath(wanted);
    // GTK's chooser takes the path only once it has read the folder, which
    // happens in the event loop; a user could not press OK any sooner.
    for (int i = 0; i < 5000 && dialog->GetPath() != wanted; ++i) {
        wxYield();
        wxMilliSleep(1);
    }
    EXPECT_EQ(dialog->GetPath(), wanted) << "the file dialog did not take the path";
    return wxID_OK;
}

}  // namespace

ModalAnswer<wxFileDialog> ImageFileAnswer(const std::string& path, wxWindow* expected_parent) {
    return ModalAnswer<wxFileDialog>([path, expected_parent](wxFileDialog* dialog) {
        EXPECT_EQ(dialog->GetMessage(), "Choose an image file");
        EXPECT_EQ(dialog->GetWildcard(), kImageFilter);
        EXPECT_EQ(dialog->GetFilterIndex(), 0);
        EXPECT_EQ(FileDialogStyle(*dialog), wxFD_OPEN);
        // GTK parents every dialog to the top-level window.
        EXPECT_EQ(dialog->GetParent(), wxGetTopLevelParent(expected_parent));
        return Answer(dialog, path);
    });
}

ModalAnswer<wxFileDialog> EditorNameAnswer(const std::string& path) {
    return ModalAnswer<wxFileDialog>([path](wxFileDialog* dialog) {
        EXPECT_EQ(dialog->GetMessage(), "Editor Name? (no extension)");
        EXPECT_EQ(dialog->GetWildcard(), "any file (*.*)|*.*");
        EXPECT_EQ(FileDialogStyle(*dialog), wxFD_SAVE);
        EXPECT_TRUE(dynamic_cast<MainFrame*>(dialog->GetParent()));
        return Answer(dialog, path);
    });
}

ModalAnswer<wxMessageDialog> MessageBoxAnswer(const std::string& message,
                                              const std::string& caption) {
    return ModalAnswer<wxMessageDialog>([message, caption](wxMessageDialog* box) {
        EXPECT_EQ(box->GetMessage().utf8_string(), message);
        EXPECT_EQ(box->GetCaption().utf8_string(), caption);
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
                  wxOK | wxICON_NONE);
        return wxID_OK;
    });
}

void FrameTest::SetUp() {
    dir.Write("DefaultControls.xml", kFixtureConfig);
    cwd = std::make_unique<ScopedCwd>(dir.path());
    StartFrame();
}

void FrameTest::StartFrame() {
    if (frame) {
        frame->Destroy();
        Settle();
    }
    frame = new MainFrame("Knobwright", wxPoint(0, 0), wxSize(700, 500));
    frame->Show(true);
    Settle();
}

void FrameTest::TearDown() {
    if (frame && !frame->IsBeingDeleted()) frame->Destroy();
    frame = nullptr;
    Settle();
    cwd.reset();
}

}  // namespace kw::test
