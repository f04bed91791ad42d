#pragma once
// The collector-visible stand-in of a data-structure container.
//
// Containers are engine objects, not collected ones, yet they hold arrays,
// structs and methods that the collector owns. The first store of such a
// value makes the container's proxy: a collected object registered in the
// collector's root container, which keeps it alive and marks it at every
// collection, and whose Mark queues every value the container holds. The
// proxy is also the holder the write barrier sees while values are stored
// (DsStoreScope). Clearing or destroying the container detaches the proxy:
// it forgets the container, leaves the root container and is freed by the
// collector once unreachable. A container without collected values has no
// proxy and costs the collector nothing.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"

class DS_GCProxy final : public ZQObjectBase {
public:
    // kind: the owning container's kind (DsKind); container: the container.
    DS_GCProxy(int32_t kind, void* container);
    ~DS_GCProxy() override = default;

    // The base's mark; when that reports a new mark, every value of the
    // container is queued (maps: keys and values; queues: head .. tail - 1;
    // grids: every cell; priority queues: values, then priorities).
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    int32_t m_DsKind;    // -1 once detached
    void* m_Container;   // null once detached
};

// The container's proxy, made (and registered) when it has none.
DS_GCProxy* DS_GCProxy_Attach(DS_GCProxy** proxy, int32_t kind, void* container);
// Detaches and forgets the container's proxy, if any.
void DS_GCProxy_Detach(DS_GCProxy** proxy);
