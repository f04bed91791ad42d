#pragma once
// The variable accesses the interpreter's quick paths share: the cells they
// may read or write in place, and the rule that decides when a read or a
// store must take the general path instead. The push and pop handlers and the
// fused instruction runs (VM_Fused.cpp) go through the same tests, so a run
// fused or not reads and stores exactly the same cells.
//
// Internal to the interpreter's files. Main thread only. Always inlined:
// these run several times for every instruction of a loop.

#include <cmath>
#include <cstdint>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Instructions.h"

// An object's own member cell, as ZQObjectBase::FindSlot finds it, but
// always inlined into the handlers (the compiler keeps FindSlot out of line).
[[gnu::always_inline]] inline RValue* VM_OwnCell(const ZQObjectBase* object, int32_t slot)
{
    if (object->varMap == nullptr) return nullptr;
    const SlotMap::Cell* cell = object->varMap->Find(slot);
    return cell != nullptr ? cell->value : nullptr;
}

// The own cell of a local (no creation), through the context's cache.
[[gnu::always_inline]] inline RValue* VM_LocalCell(const VMContext* context, int32_t slot)
{
    const ZQObjectBase* locals = context->locals;
    if (locals == nullptr) return nullptr;
    VMLocalCellCache& cache = context->localCells;
    VMLocalCellCache::Entry& entry = cache.entries[slot & (VMLocalCellCache::kEntries - 1)];
    if (entry.slot == slot && entry.generation == cache.generation) return entry.cell;
    RValue* cell = VM_OwnCell(locals, slot);
    if (cell != nullptr) entry = {slot, cache.generation, cell};
    return cell;
}

// The own cell of a local or of a member of a struct self (no creation);
// null for other instance codes, a missing cell or a self that is no struct
// (an instance's members may be built-in variables).
[[gnu::always_inline]] inline RValue* VM_LocalOrSelfCell(int32_t instance, int32_t slot, const VMContext* context)
{
    if (instance == VMInstance_Local) return VM_LocalCell(context, slot);
    if (instance != VMInstance_Self) return nullptr;
    ZQObjectBase* self = Instance_AsObject(context->self);
    return self != nullptr && self->m_Kind == ZQOBJECT_KIND_STRUCT ? VM_OwnCell(self, slot) : nullptr;
}

// The cell a push.v reads without the general path: a local, an own member
// of a struct self or an argument of the current call, named in the word
// without an index, holding neither an array nor an accessor (an array's
// owner may need settling, an accessor runs code). Null otherwise.
[[gnu::always_inline]] inline const RValue* VM_PlainCell(uint32_t word, uint32_t ref, const VMContext* context)
{
    constexpr uint32_t kShape = VMRef_InstanceInWord | VMRef_NoIndex | VMRef_MakeArray | VMRef_AddObjectBase;
    if ((ref & kShape) != (VMRef_InstanceInWord | VMRef_NoIndex)) return nullptr;
    const auto slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    const int32_t instance = VMWord_Low16(word);
    const RValue* cell = nullptr;
    if (instance == VMInstance_Argument) {
        if ((slot & 0xFF00) == 0 && (slot & 0xFF) < context->argCount) cell = &context->args[slot & 0xFF];
    } else {
        cell = VM_LocalOrSelfCell(instance, slot, context);
    }
    if (cell == nullptr) return nullptr;
    const uint32_t kind = cell->kind;
    if (kind == KIND_UNSET || kind == KIND_ARRAY || (kind == KIND_STRUCT && RValue_IsAccessorObject(*cell))) {
        return nullptr;
    }
    return cell;
}

// The array held by a local as the quick paths may touch it: one that needs
// no owner id, copy or growth, read or written at an index it already has.
[[gnu::always_inline]] inline RValueArray* VM_LocalArrayAt(const VMContext* context, int32_t slot, int32_t index)
{
    if (index < 0) return nullptr;
    const RValue* cell = VM_LocalCell(context, slot);
    if (cell == nullptr || cell->kind != KIND_ARRAY || cell->pArray == nullptr) return nullptr;
    RValueArray* array = cell->pArray;
    if (index >= array->length || array->ownerId == 0) return nullptr;
    return array;
}

// The element a push.v local.name[] reads without the general path: a
// number, bool, int or undefined at an index the array has. Null otherwise.
[[gnu::always_inline]] inline const RValue* VM_PlainLocalElement(uint32_t word, uint32_t ref, int32_t index, const VMContext* context)
{
    constexpr uint32_t kShape = VMRef_InstanceInWord | VMRef_NoIndex | VMRef_MakeArray | VMRef_AddObjectBase;
    if ((ref & kShape) != VMRef_InstanceInWord || VMWord_Low16(word) != VMInstance_Local) return nullptr;
    const RValueArray* array = VM_LocalArrayAt(context, static_cast<int32_t>(ref & VMRef_SlotMask), index);
    if (array == nullptr) return nullptr;
    const RValue* element = &array->elements[index];
    if (element->kind == KIND_UNSET || RValueKind_HasRefPayload(element->kind)) return nullptr;
    return element;
}

// A store of a plain value into local.name[index] over a plain element of
// an array this scope owns: the element takes the value in place (nothing
// to release, copy or tell the collector). False when the general store
// must run.
inline bool VM_StoreLocalElement(const VMContext* context, int32_t slot, int32_t index, const RValue& value)
{
    if (value.kind == KIND_UNSET || RValueKind_HasRefPayload(value.kind)) return false;
    RValueArray* array = VM_LocalArrayAt(context, slot, index);
    if (array == nullptr || (array->flags & ARRAY_FLAG_IMMUTABLE) != 0) return false;
    if (g_ArrayCopyOnWrite != 0 && array->ownerId != g_CurrentArrayOwner) return false;
    RValue* element = &array->elements[index];
    if (RValueKind_HasRefPayload(element->kind) || RValue_IsAccessorObject(*element)) return false;
    element->flags = value.flags;
    element->kind = value.kind;
    element->v64 = value.v64;
    return true;
}

// -1, 0 or 1 for two reals (equal within the comparison epsilon), 2 for a
// pair that is unordered (a NaN, or infinities that differ in nothing the
// subtraction can say).
[[gnu::always_inline]] inline int VM_CompareDoubles(double a, double b)
{
    const double e = g_CompareEpsilon;
    const double d = a - b;
    if (d != d) [[unlikely]] return std::isinf(a) && std::isinf(b) ? 0 : 2;
    if (d < -e) return -1;
    if (d > e) return 1;
    return 0;
}

// The outcome of comparison kind `kind` for a result of VM_CompareDoubles
// (or of any comparison giving -1, 0, 1 or 2).
[[gnu::always_inline]] inline bool VM_DecideComparison(uint32_t kind, int c)
{
    if (c == 2) [[unlikely]] return kind == VMCompare_NotEqual;
    switch (kind) {
    case VMCompare_Less:
        return c < 0;
    case VMCompare_LessEqual:
        return c <= 0;
    case VMCompare_Equal:
        return c == 0;
    case VMCompare_NotEqual:
        return c != 0;
    case VMCompare_GreaterEqual:
        return c >= 0;
    case VMCompare_Greater:
        return c > 0;
    default:
        return false;
    }
}

// The outcome of "set" with comparison kind `kind` on two reals (the
// epsilon and the NaN rules included).
[[gnu::always_inline]] inline bool VM_CompareReals(uint32_t kind, double left, double right)
{
    return VM_DecideComparison(kind, VM_CompareDoubles(left, right));
}
