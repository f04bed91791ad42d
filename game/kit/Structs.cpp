// Members by computed name and weak references' targets.

#include "game/kit/Structs.h"

#include <cstring>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/Struct_Functions.h"
#include "game/kit/Strings.h"

namespace kit {

Value struct_get(const Value& target, const Value& name)
{
    Value out;
    Variable_StructGet(&target.v, &name.v, &out.v);
    return out;
}

Value struct_get(const Value& target, const Element& name)
{
    // Looking the member up runs no script: the element stays where it is.
    const RValue* cell = name.PeekLocal();
    if (cell == nullptr) return struct_get(target, name.get());
    Value out;
    Variable_StructGet(&target.v, cell, &out.v);
    return out;
}

Value struct_get(const Var& target, const Var& name)
{
    const RValue* held = target.Peek();
    const RValue* cell = name.Peek();
    if (held == nullptr || cell == nullptr) return struct_get(target.get(), name.get());
    Value out;
    Variable_StructGet(held, cell, &out.v);
    return out;
}

bool struct_exists(const Value& target, const Value& name)
{
    return Variable_StructExists(&target.v, &name.v);
}

void struct_set(const Value& target, const Value& name, const Value& value)
{
    GCRootsGuard root(SelfObject());
    Variable_StructSet(&target.v, &name.v, &value.v);
}

void struct_remove(const Value& target, const Value& name)
{
    Variable_StructRemove(&target.v, &name.v);
}

namespace {

// The slot of an instance reference's name, one way per id, trusted while
// no name has been bound anew.
struct RefSlot {
    int64_t payload;
    int32_t slot;
    uint32_t rebinds;
};
constexpr uint32_t kRefSlots = 4096;
RefSlot g_RefSlots[kRefSlots];

bool IsInstanceRef(const Value& value)
{
    return value.v.Kind() == KIND_REF &&
           static_cast<int32_t>(static_cast<uint64_t>(value.v.v64) >> 32) == REFTYPE_INSTANCE;
}

RefSlot& RefSlotWay(const Value& ref)
{
    return g_RefSlots[static_cast<uint32_t>(ref.v.v64) % kRefSlots];
}

// The slot remembered for the reference's name, else -1.
int32_t HeldRefSlot(const Value& ref)
{
    if (!IsInstanceRef(ref)) return VariableSlot_None;
    const RefSlot& way = RefSlotWay(ref);
    return way.payload == ref.v.v64 && way.rebinds == Code_Variable_Rebinds() ? way.slot : VariableSlot_None;
}

// Remembers the script slot the variable table has for the name's text, once
// it has one (a name only tested is not added).
void HoldRefSlot(const Value& ref, const Value& text)
{
    if (!IsInstanceRef(ref) || !text.IsString()) return;
    const int32_t slot = Code_Variable_FindAny(text.Text());
    if (slot < VariableSlot_FirstScript || std::strcmp(Code_Variable_GetName(slot), text.Text()) != 0) return;
    RefSlotWay(ref) = {ref.v.v64, slot, Code_Variable_Rebinds()};
}

} // namespace

bool struct_exists(const Value& target, const RefName& name)
{
    const int32_t slot = HeldRefSlot(name.ref);
    if (slot != VariableSlot_None) return Variable_StructExistsSlot(&target.v, slot);
    const Value text = string(name.ref);
    const bool found = struct_exists(target, text);
    HoldRefSlot(name.ref, text);
    return found;
}

void struct_set(const Value& target, const RefName& name, const Value& value)
{
    const int32_t slot = HeldRefSlot(name.ref);
    if (slot == VariableSlot_None) {
        const Value text = string(name.ref);
        struct_set(target, text, value);
        HoldRefSlot(name.ref, text);
        return;
    }
    GCRootsGuard root(SelfObject());
    Variable_StructSetSlot(&target.v, slot, &value.v);
}

void struct_remove(const Value& target, const RefName& name)
{
    const int32_t slot = HeldRefSlot(name.ref);
    if (slot != VariableSlot_None) {
        Variable_StructRemoveSlot(&target.v, slot);
        return;
    }
    const Value text = string(name.ref);
    struct_remove(target, text);
    HoldRefSlot(name.ref, text);
}

Value weak_ref_target(const Value& weak)
{
    if (weak.Kind() != KIND_STRUCT || weak.v.pObj == nullptr || weak.v.pObj->m_Kind != ZQOBJECT_KIND_WEAK_REF) {
        return Value();
    }
    ZQObjectBase* target = static_cast<const CWeakRef*>(weak.v.pObj)->LiveTarget();
    return target != nullptr ? Value::Object(target) : Value();
}

bool struct_has_native_member(const Value& target, const Value& name)
{
    if (!target.IsStruct() || !name.IsString()) return false;
    const int32_t slot = Code_Variable_FindAny(name.Text());
    if (slot < 0) return false;
    // A native class keeps its members as accessors, on its prototype or on
    // the object itself; the first object of the chain that has the slot
    // decides.
    for (const ZQObjectBase* p = target.v.pObj; p != nullptr; p = p->m_Prototype) {
        if (const RValue* cell = p->FindSlot(slot)) return RValue_IsAccessorObject(*cell);
    }
    return false;
}

void prefetch_members(const Value& target)
{
    if (!target.IsStruct()) return;
    const SlotMap* map = target.v.pObj->varMap;
    if (map == nullptr) return;
    // The table's lines first, then, as they arrive, the cells its used
    // entries point at.
    const int32_t capacity = map->Capacity();
    constexpr int32_t kEntriesPerLine = 64 / static_cast<int32_t>(sizeof(SlotMap::Cell));
    for (int32_t i = 0; i < capacity; i += kEntriesPerLine) __builtin_prefetch(map->CellAt(i));
    for (int32_t i = 0; i < capacity; ++i) {
        const SlotMap::Cell* entry = map->CellAt(i);
        if (entry->hash != 0) __builtin_prefetch(entry->value);
    }
}

} // namespace kit
