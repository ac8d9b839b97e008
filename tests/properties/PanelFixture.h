#pragma once
// A property panel in a shown frame that counts the repaint requests it
// receives and the panel's reports around each change of the shown record,
// and records that the tests own (the design owns them in the program).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>

#include "model/ControlRecord.h"
#include "properties/PropertyPanel.h"

namespace kw::test {

class RepaintCountingFrame : public wxFrame {
public:
    RepaintCountingFrame() : wxFrame(nullptr, wxID_ANY, "panel under test", wxPoint(0, 0), wxSize(640, 520)) {}
    void Refresh(bool erase = true, const wxRect* rect = nullptr) override {
        ++repaints;
        wxFrame::Refresh(erase, rect);
    }
    int repaints = 0;
};

class PanelTest : public testing::Test {
protected:
    void SetUp() override {
        frame = new RepaintCountingFrame;
        panel = new PropertyPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(PropertyPanel::kWidth, 470), wxTAB_TRAVERSAL,
                                  "properties");
        grid = panel->property_grid;
        panel->Bind(EVT_SHOWN_CONTROL_CHANGING, [this](wxCommandEvent& event) {
            EXPECT_EQ(event.GetClientData(), panel->GetShownRecord());
            EXPECT_EQ(changing, changed) << "one change at a time";
            ++changing;
            values_before.clear();
            for (const PropertyEntry& p : panel->GetShownRecord()->properties)
                values_before.push_back(p.value);
        });
        panel->Bind(EVT_SHOWN_CONTROL_CHANGED, [this](wxCommandEvent& event) {
            EXPECT_EQ(event.GetClientData(), panel->GetShownRecord());
            ++changed;
            EXPECT_EQ(changing, changed) << "reported after it was announced";
        });
        frame->Show();
        wxYield();
        ResetCounts();
    }
    void ResetCounts() { frame->repaints = changing = changed = 0; }
    // The panel reported that many changes of the shown record, each before
    // and after it, and asked for no whole repaint: the canvas repaints
    // only what a change moved.
    void ExpectReported(int changes) const {
        EXPECT_EQ(changed, changes);
        EXPECT_EQ(changing, changes);
        EXPECT_EQ(frame->repaints, 0) << "the panel repaints no whole frame";
    }
    void TearDown() override {
        frame->Destroy();
        wxYield();
    }

    ControlRecord& Record(const std::string& class_name, const std::vector<std::string>& properties,
                          const std::vector<std::string>& images = {}) {
        records.push_back(std::make_unique<ControlRecord>(class_name));
        ControlRecord& r = *records.back();
        for (const std::string& p : properties) r.AddProperty(p);
        for (const std::string& i : images) r.AddImage(i);
        return r;
    }

    // Row of the first property of that name in the shown record.
    int RowOf(const ControlRecord& r, const std::string& name) const {
        for (std::size_t i = 0; i < r.properties.size(); ++i)
            if (r.properties[i].name == name) return static_cast<int>(i);
        ADD_FAILURE() << "no property " << name;
        return 0;
    }

    std::string Cell(int row, int col) const { return grid->GetCellValue(row, col).utf8_string(); }

    std::vector<std::unique_ptr<ControlRecord>> records;
    int changing = 0;
    int changed = 0;
    // The shown record's values when the last change was announced.
    std::vector<std::string> values_before;
    RepaintCountingFrame* frame = nullptr;
    PropertyPanel* panel = nullptr;
    wxGrid* grid = nullptr;
};

}  // namespace kw::test
