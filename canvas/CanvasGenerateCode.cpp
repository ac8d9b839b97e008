#include "canvas/DesignCanvas.h"
#include "codegen/CodeGenerator.h"
#include "codegen/ControlNames.h"
#include "design/DesignPaths.h"
#include "model/WxText.h"
#include "properties/PropertyPanel.h"
#include "ui/FailureBox.h"

namespace kw {

void DesignCanvas::GenerateCode(wxString output_path, wxString editor_name) {
    WindowReporter reporter(this);
    const std::string editor = FromWx(editor_name);
    // A background kept by name only, its picture missing since the design
    // was saved, is named all the same, as the images of the controls are.
    const bool written = kw::GenerateCode(placed_controls, bitmap_names, PathFromWx(output_path), editor, reporter,
                                          kConfigFileName, places.background);
    // Generate names the unnamed controls and writes "0" into empty values
    // even when it writes no file: the grid and the canvas show them now.
    if (property_panel) property_panel->RefreshValues();
    Refresh();
    if (!written) return;
    // The next Generate starts where this one wrote. It is no save: the
    // design on the disk, if any, still lacks what changed since.
    places.generate_folder = FolderOf(PathFromWx(output_path));
    places.editor_name = editor;
    // Typed names stay as typed; the user hears of those that will not
    // compile once the files are there to look at.
    ReportNameWarnings(placed_controls, editor, reporter);
}

}  // namespace kw
