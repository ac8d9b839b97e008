#pragma once
// Stand-in for the SDK's basic types and result codes.
#include <cstdint>

#define PLUGIN_API
#define SMTG_OVERRIDE override

namespace Steinberg {

using int32 = int32_t;
using uint32 = uint32_t;
using tresult = int32;
using FIDString = const char*;

enum
{
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3
};

}  // namespace Steinberg
