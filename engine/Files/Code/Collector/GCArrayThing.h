#pragma once
// The collector object of one array body (object kind 5). The body lives as
// long as its holder: destroying the holder releases the elements and frees
// the storage and the body. Reference counts of array values only decide
// copy-on-write; they never free anything.

#include "engine/Files/Code/Object/ObjectBase.h"

struct RValueArray;

class GCArrayThing final : public ZQObjectBase {
public:
    // A registered holder with a new empty body (zeroed; holder set).
    GCArrayThing();
    ~GCArrayThing() override;

    // The base, then every element's object.
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    // Frees the members (no weak references: arrays have none), then destroys
    // the holder with its body.
    void Free(bool keepSmallMap) override;
    // Collector thread: strings, arrays and owned objects of the elements go
    // to the value list, the body is emptied and the holder waits on the array list for
    // the thread's next batch. Without lists the holder is destroyed at once.
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    RValueArray* m_pArray; // the body
};
