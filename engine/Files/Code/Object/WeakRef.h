#pragma once
// Weak references: a struct whose member "ref" reads its target as a struct
// value while the target lives, and undefined once the collector has freed
// it. The target keeps the list of weak references that point at it and
// clears them when it dies.

#include "engine/Files/Code/Object/ObjectBase.h"

class CWeakRef final : public ZQObjectBase {
public:
    // A registered struct of class "WeakRef" with its "ref" accessor and no
    // target. Set m_Target and call AddWeakRef on the target to aim it.
    CWeakRef();
    ~CWeakRef() override;

    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;
    // Leaves the target's list, loses the target, then clears the weak
    // references that point at this weak reference.
    void ClearWeakRefs() override;

    // The getter of "ref" (built-in signature): the target as a struct value,
    // or undefined once it is gone. Only the whole value can be read.
    static void GetRef(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

    // The target, or null once it died or waits to be swept.
    ZQObjectBase* LiveTarget() const;

    ZQObjectBase* m_Target = nullptr; // null once the target died
};
