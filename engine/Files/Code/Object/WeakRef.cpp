/*
 * Implements a reference with two ends: m_Target here, and an entry in the target's m_WeakRefs
 * list. ClearWeakRefs undoes both ends and also runs from the destructor, so neither way of
 * freeing the object leaves a stale entry in the target. Script reads go through the "ref"
 * accessor to GetRef, which asks LiveTarget whether the target may still be handed out.
 */
#include "engine/Files/Code/Object/WeakRef.h"

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"

namespace {

// The index a getter was asked for; no argument means the whole value.
int64_t RequestedIndex(int argc, const RValue* args)
{
    if (argc < 1 || args == nullptr) return ARRAY_INDEX_WHOLE_VALUE;
    switch (args[0].Kind()) {
    case KIND_INT64:
        return args[0].v64;
    case KIND_INT32:
        return args[0].v32;
    case KIND_NUMBER:
    case KIND_BOOL:
        // Any number other than the whole-value index itself means an element.
        return args[0].val == static_cast<double>(ARRAY_INDEX_WHOLE_VALUE) ? ARRAY_INDEX_WHOLE_VALUE : 0;
    default:
        return 0;
    }
}

} // namespace

CWeakRef::CWeakRef() : ZQObjectBase(ZQOBJECT_KIND_WEAK_REF)
{
    RValue self;
    self.v64 = 0;
    self.flags = 0;
    // The local value merely carries this object into ZQObjectBase_InitAsStruct, which takes a
    // value and not an object pointer.
    self.InitObject(this);
    ZQObjectBase_InitAsStruct(&self);
    m_ClassName = "WeakRef";
    if (IsExtensible()) {
        ZQObjectBase* accessor = Property_Create(nullptr, &CWeakRef::GetRef, nullptr);
        SetSlotObject(Code_Variable_FindOrAdd("ref"), accessor, 0);
    }
}

CWeakRef::~CWeakRef()
{
    CWeakRef::ClearWeakRefs();
}

void CWeakRef::ClearWeakRefs()
{
    ZQObjectBase* target = m_Target;
    // Cleared before the search, so a second call, such as the destructor's, finds no target and
    // skips the list.
    m_Target = nullptr;
    if (target != nullptr) {
        for (uint32_t i = 0; i < target->m_WeakRefCount; ++i) {
            if (target->m_WeakRefs[i] != this) continue;
            // The last entry fills the gap, so the list's order isn't kept: removing A from A, B,
            // C leaves C, B and a count of 2.
            target->m_WeakRefs[i] = target->m_WeakRefs[target->m_WeakRefCount - 1];
            target->m_WeakRefs[target->m_WeakRefCount - 1] = nullptr;
            --target->m_WeakRefCount;
            break;
        }
    }
    ZQObjectBase::ClearWeakRefs();
}

ZQObjectBase* CWeakRef::LiveTarget() const
{
    // A target found unreachable is freed a slice at a time; handing it out
    // in between would bring it back after its sweep decided its fate.
    if (m_Target == nullptr || GC_AwaitsSweep(m_Target)) return nullptr;
    return m_Target;
}

void CWeakRef::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    // Must stay the last statement, since no member may be touched afterwards.
    delete this;
}

void CWeakRef::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

void CWeakRef::GetRef(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    // On this path the result keeps what it held, as it is released only further down.
    if (RequestedIndex(argc, args) != ARRAY_INDEX_WHOLE_VALUE) {
        ReportRuntimeError("trying to index a property which is not an array");
        return;
    }
    ZQObjectBase* object = Instance_AsObject(self);
    // A self that is null or of another kind isn't an error: weakRef stays null and the getter
    // gives undefined.
    auto* weakRef = object != nullptr && object->m_Kind == ZQOBJECT_KIND_WEAK_REF ? dynamic_cast<CWeakRef*>(object)
                                                                                  : nullptr;
    result.FreeCounted();
    ZQObjectBase* target = weakRef != nullptr ? weakRef->LiveTarget() : nullptr;
    if (target != nullptr) {
        result.InitObject(target);
    } else {
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
    }
}
