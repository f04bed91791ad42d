#pragma once
// A read through an accessor object (Property_Create): member reads that
// found an accessor call it directly rather than going through the element
// access.
//
// Every member read of a native view ends in an accessor, so the common
// case runs in line: an accessor made by Property_Create holds its store and
// routines in fields as well as in its member cells, and the read reaches
// the getter without looking up the accessor's own members.

#include <cstdint>

#include "engine/Files/Code/Object/ObjectBase.h"

// An accessor object made by Property_Create (object kind 4, flag
// ZQOBJECT_FLAG_ROUTINE_FIELDS). Its member cells hold the same store and
// routines, for whatever reads the accessor as a struct.
class RoutineAccessor final : public ZQObjectBase {
public:
    RoutineAccessor(ZQObjectBase* storeObject, TRoutine getterRoutine, TRoutine setterRoutine);

    // Not a base object, so never on a free list: it goes when it is freed.
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    ZQObjectBase* const store;
    const TRoutine getter;
    const TRoutine setter;
};

// The rare ends of a load: the error of a missing getter or target; a
// native class's prototype as target reads nothing (it has no instance).
void Property_RefuseLoad(TRoutine getter, const ZQObjectBase* target);
// Records a getter's collected result with the collector.
void Property_NoteResult(const RValue* dest);
// The load through an accessor object without routine fields: its member
// cells give the store and getter.
void Property_LoadByCells(RValue* dest, ZQObjectBase* accessor, ZQObjectBase* self, int32_t index);

// Runs getter on target with the index; dest's counted payload is released
// first and it reads undefined unless the getter writes it.
inline void Property_RunGetter(RValue* dest, TRoutine getter, ZQObjectBase* target, int32_t index)
{
    if (getter == nullptr || target == nullptr || target->m_Kind == ZQOBJECT_KIND_PROTOTYPE) {
        Property_RefuseLoad(getter, target);
        return;
    }
    RValue arg{};
    arg.InitInt64(index);
    dest->FreeCounted();
    dest->flags = 0;
    dest->kind = KIND_UNDEFINED;
    dest->v64 = 0;
    // Native routines take self and other as instances; the store may be any
    // collected object, which the routine knows how to treat.
    auto* routineSelf = reinterpret_cast<CInstance*>(target);
    getter(*dest, routineSelf, routineSelf, 1, &arg);
    if (RValueKind_IsCollected(dest->kind)) Property_NoteResult(dest);
}

// Runs the accessor's getter with the index (ARRAY_INDEX_WHOLE_VALUE for
// none) on its store, or on self when it has none; the result goes to dest.
inline void Property_Load(RValue* dest, ZQObjectBase* accessor, ZQObjectBase* self, int32_t index)
{
    if ((accessor->m_Flags & ZQOBJECT_FLAG_ROUTINE_FIELDS) == 0) {
        Property_LoadByCells(dest, accessor, self, index);
        return;
    }
    const auto* property = static_cast<const RoutineAccessor*>(accessor);
    Property_RunGetter(dest, property->getter, property->store != nullptr ? property->store : self, index);
}
