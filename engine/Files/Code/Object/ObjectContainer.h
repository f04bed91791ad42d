#pragma once
// The root container: a collected object holding a set of objects that must
// stay alive (prototypes, native objects, instances). The global object keeps
// it as its member "@@ObjectContainer@@".

#include "engine/Files/Code/Object/ObjectBase.h"

class GCObjectContainer final : public ZQObjectBase {
public:
    GCObjectContainer();
    ~GCObjectContainer() override;

    // The base, then every object of the set.
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    PointerSet* m_Set; // 8 buckets at creation
};

// The process's root container, made on first use.
GCObjectContainer* ObjectContainer_GetRoot();
// Forgets the root container (game end, shutdown): the collector frees it
// once nothing else reaches it.
void ObjectContainer_ReleaseRoot();

// Keeps an object alive in the root container (write barrier container ->
// object).
void ObjectContainer_Add(ZQObjectBase* object);
// Lets the root container forget an object (an instance also releases its
// physics body); the set shrinks when it has become mostly empty.
void ObjectContainer_Remove(ZQObjectBase* object);
