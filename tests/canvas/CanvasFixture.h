#pragma once
// A main-window-like frame with the property panel on the left and the
// design canvas beside it, started in a folder that holds a small
// DefaultControls.xml (the canvas reads it by its bare name).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "canvas/DesignCanvas.h"
#include "properties/PropertyPanel.h"
#include "support/CanvasRender.h"
#include "support/ImageFiles.h"
#include "support/TestFiles.h"

namespace kw::test {

inline constexpr char kTwoTypes[] = R"(<root><available_CControls>
  <CKickButton>
    <properties><name/><pos_x/><pos_y/><size_width/><size_height/></properties>
  </CKickButton>
  <CAnimKnob>
    <settings><HasGUIImage>true</HasGUIImage><NumStacked>2</NumStacked></settings>
    <properties><name/><transparent/><pos_x/><pos_y/><size_width/><size_height/></properties>
    <images><knob/></images>
  </CAnimKnob>
</available_CControls></root>)";

class CanvasTest : public testing::Test {
protected:
    explicit CanvasTest(const std::string& config = kTwoTypes) : cwd_(dir.path()) {
        dir.Write("DefaultControls.xml", config);
    }
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "canvas under test", wxPoint(0, 0), wxSize(700, 500));
        panel = new PropertyPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(PropertyPanel::kWidth, 470), wxTAB_TRAVERSAL,
                                  "properties");
        canvas = new DesignCanvas(frame, wxID_ANY, wxPoint(PropertyPanel::kWidth, 0), wxSize(500, 470),
                                  wxSUNKEN_BORDER | wxCLIP_CHILDREN, "panel", panel);
        frame->Show();
        wxYield();
    }
    void TearDown() override {
        frame->Destroy();
        wxYield();
    }

    // A copy of catalogue entry `type` placed at (x, y) with that size, as
    // the insert flow leaves it (position texts still empty).
    ControlRecord& Place(std::size_t type, int x, int y, int w, int h) {
        canvas->placed_controls.Append(ControlRecord::CopyOf(canvas->catalogue[type]));
        ControlRecord& r = canvas->placed_controls[canvas->placed_controls.Count() - 1];
        r.pos_x = x;
        r.pos_y = y;
        r.SetSize(w, h);
        return r;
    }

    wxImage Picture() const {
        const wxSize client = canvas->GetClientSize();
        return Rendered(client.x, client.y, [this](wxDC& dc) { test::RenderDesign(*canvas, dc); });
    }

    std::string Title() const { return panel->title_label->GetLabel().utf8_string(); }
    std::string Cell(int row, int col) const {
        return panel->property_grid->GetCellValue(row, col).utf8_string();
    }

    TempDir dir;
    wxFrame* frame = nullptr;
    PropertyPanel* panel = nullptr;
    DesignCanvas* canvas = nullptr;

private:
    ScopedCwd cwd_;
};

}  // namespace kw::test
