#pragma once
// Stand-in for the VST parameter types.
#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {
namespace Vst {

using ParamID = uint32;
using ParamValue = double;

namespace ViewType {
const FIDString kEditor = "editor";
}

}  // namespace Vst
}  // namespace Steinberg
