#pragma once
// The per-class code sections: what each placed control contributes where a
// file template names a section.
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "codegen/OutputFile.h"
#include "model/ControlList.h"

namespace kw {

// Appends to out, for each placed control in design order, the section of
// that name of the control's class; a class without it contributes nothing.
void EmitClassSections(OutputFile& out, const TiXmlDocument& doc, const ControlList& placed_controls,
                       std::string_view section_name);

}  // namespace kw
