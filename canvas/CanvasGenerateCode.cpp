#include "canvas/DesignCanvas.h"
#include "canvas/FailureBox.h"
#include "codegen/CodeGenerator.h"
#include "model/WxText.h"

namespace kw {

void DesignCanvas::GenerateCode(wxString output_path, wxString editor_name) {
    WindowReporter reporter(this);
    kw::GenerateCode(placed_controls, bitmap_names, PathFromWx(output_path), FromWx(editor_name),
                     reporter);
}

}  // namespace kw
