#pragma once
// The collector-visible stand-in of a data structure: made when the structure
// first stores a collected value, and kept on the collector's root stack
// around each store into the structure. The data-structure subsystem grows it
// (marking the structure's values, its registration with the collector).

#include <cstdint>

#include "engine/Files/Code/Collector/GC.h"

class DS_GCProxy final : public ZQObjectBase {
public:
    // dsKind: the container kind that owns the proxy (5 for a grid).
    explicit DS_GCProxy(int32_t dsKind) : ZQObjectBase(ZQOBJECT_KIND_ROOT_CONTAINER), m_DsKind(dsKind) {}

    int32_t m_DsKind;
};
