// A property edit as a user makes it: the first knob's pos_x typed into the
// property panel's grid, its cell editor closed as Enter closes it, and the
// canvas showing the knob at its new place. The floor takes the same edit in
// a bare grid beside the bare window, moves the same knob by the same pixels
// and repaints the same area: where it was and where it is.
#include <chrono>
#include <string>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/MainFrame.h"
#include "bench/Measures.h"
#include "bench/Present.h"
#include "bench/Table.h"
#include "canvas/DesignCanvas.h"
#include "properties/PropertyPanel.h"

namespace kw::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEdits = 20;

// Where knob 0 goes at each edit: two places a few pixels apart on one row,
// the same the drag alternates between.
wxPoint EditedPlace(int edit) {
    return {GrabPoint(edit).x - kKnobSize / 2, GrabPoint(0).y - kKnobSize / 2};
}

void RunFor(Clock::duration span) {
    const auto until = Clock::now() + span;
    while (Clock::now() < until) wxEventLoopBase::GetActive()->DispatchTimeout(1);
}

int RowOf(const ControlRecord& record, const std::string& name) {
    for (std::size_t i = 0; i < record.properties.size(); ++i)
        if (record.properties[i].name == name) return static_cast<int>(i);
    throw std::runtime_error("the knob has no " + name);
}

}  // namespace

double EditMs(Side side, int controls, wxSize canvas) {
    Scene scene(side, controls, canvas);
    ControlRecord* knob = nullptr;
    wxGrid* grid = nullptr;
    int row = 0;
    if (side == Side::kOurs) {
        auto* frame = static_cast<MainFrame*>(scene.frame);
        knob = &frame->design_canvas->placed_controls[0];
        frame->property_panel->ShowControl(knob);
        grid = frame->property_panel->property_grid;
        row = RowOf(*knob, "pos_x");
    } else {
        grid = new wxGrid(scene.frame, wxID_ANY, wxPoint(canvas.x - 200, 0), wxSize(196, 360));
        grid->CreateGrid(17, 2);
        grid->Bind(wxEVT_GRID_CELL_CHANGED, [&scene, grid](wxGridEvent& event) {
            const int x = std::stoi(grid->GetCellValue(event.GetRow(), 1).ToStdString());
            scene.MoveBareKnob(wxPoint(x, EditedPlace(0).y));
        });
    }
    RunFor(std::chrono::milliseconds(200));
    std::vector<double> latencies;
    for (int edit = 1; edit <= kEdits; ++edit) {
        const wxPoint to = EditedPlace(edit);
        RunFor(std::chrono::milliseconds(40));
        // The typing is the user's own time; the wait starts at Enter.
        grid->SetGridCursor(row, 1);
        grid->EnableCellEditControl();
        wxGridCellEditor* editor = grid->GetCellEditor(row, 1);
        if (auto* field = wxDynamicCast(editor->GetControl(), wxTextCtrl))
            field->ChangeValue(std::to_string(to.x));
        editor->DecRef();
        const int before = scene.paints;
        const auto start = Clock::now();
        grid->DisableCellEditControl();
        while (scene.paints == before) {
            if (Clock::now() - start > std::chrono::seconds(5))
                throw std::runtime_error("an edit painted nothing");
            wxEventLoopBase::GetActive()->DispatchTimeout(100);
        }
        WaitForServer();
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (knob && knob->pos_x != to.x) throw std::runtime_error("the edit did not move the knob");
    }
    RunFor(std::chrono::milliseconds(50));
    return Median(latencies);
}

}  // namespace kw::bench
