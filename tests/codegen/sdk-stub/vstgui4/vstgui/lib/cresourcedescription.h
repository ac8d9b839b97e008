#pragma once
// Stand-in: a resource by integer id (explicit) or by name (implicit).
#include "vstguibase.h"

namespace VSTGUI {

class CResourceDescription
{
public:
    enum Type : uint32_t
    {
        kIntegerType,
        kStringType,
        kUnknownType
    };

    CResourceDescription() = default;
    CResourceDescription(UTF8StringPtr name);
    explicit CResourceDescription(int32_t id);
    CResourceDescription& operator=(int32_t id);
    CResourceDescription& operator=(const CResourceDescription& desc);

    Type type {kUnknownType};
    union
    {
        int32_t id;
        UTF8StringPtr name;
    } u {};
};

}  // namespace VSTGUI
