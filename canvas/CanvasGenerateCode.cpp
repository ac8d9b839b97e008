#include "canvas/DesignCanvas.h"
#include "codegen/CodeGenerator.h"
#include "codegen/ControlNames.h"
#include "model/WxText.h"
#include "properties/PropertyPanel.h"
#include "ui/FailureBox.h"

namespace kw {

void DesignCanvas::GenerateCode(wxString output_path, wxString editor_name) {
    WindowReporter reporter(this);
    const std::string editor = FromWx(editor_name);
    const bool written = kw::GenerateCode(placed_controls, bitmap_names, PathFromWx(output_path), editor, reporter,
                                          kConfigFileName, has_background ? background_path_ : std::string());
    // Generate names the unnamed controls and writes "0" into empty values
    // even when it writes no file: the grid and the canvas show them now.
    if (property_panel) property_panel->RefreshValues();
    Refresh();
    if (!written) return;
    generated_ = Snapshot();
    // Typed names stay as typed; the user hears of those that will not
    // compile once the files are there to look at.
    ReportNameWarnings(placed_controls, editor, reporter);
}

}  // namespace kw
