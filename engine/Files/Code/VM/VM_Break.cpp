// The extended operations: array element access for nested writes and
// reads, index checks, the array owner, static initialisation flags, the
// nullish test, asset references, and the breakpoint.

#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VM_ArrayWriteState.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The marker member of a static struct: set once the unit's statics ran.
constexpr int32_t kStaticMarkerSlot = 99999;
// chkindex accepts indices below this.
constexpr int32_t kIndexLimit = 32000;

// A single slot, so saves do not nest: a second SaveARef before RestoreARef overwrites the first
// container.
ZQObjectBase* SavedArrayWriteContainer = nullptr;

void ReportOutOfRange()
{
    if (ArrayIndexError.pending) {
        ReportRuntimeError("Variable Index [%d] out of range [%d]", ArrayIndexError.index, ArrayIndexError.length);
    }
}

// The value an entry holds, or the element a reference in it addresses.
// Null for a reference that no longer addresses anything.
RValue* Target(RValue& held)
{
    if (held.Kind() == KIND_PTR) return VM_FollowArrayReference(held);
    return &held;
}

// Pops the 4-byte index and replaces the 16-byte value below it with the element read, so the
// stack shrinks by 4 bytes. The element starts as undefined, which is what remains when there is
// no target.
uint8_t* PushAF(uint8_t* sp, VMContext* context)
{
    const int32_t index = VMStack_Load<int32_t>(sp);
    uint8_t* slot = sp + 4;
    RValue held = VMStack_LoadValue(slot);
    RValue* target = Target(held);
    RValue element;
    element.flags = 0;
    element.kind = KIND_UNDEFINED;
    element.v64 = 0;
    if (target == nullptr) {
        ReportRuntimeError("Array setup incorrect");
    } else {
        ArrayIndexError_Clear();
        if (!Array_AccessElement(&element, target, Instance_AsObject(context->self), index, false, false)) {
            ReportOutOfRange();
        }
    }
    // The store below is a raw copy that releases nothing, so the old value has to be given up
    // first, and only after the access, since target may point at held itself.
    held.Free();
    VMStack_StoreValue(slot, element);
    return slot;
}

// Takes 36 bytes off the stack: the index at sp, the reference at sp + 4 and the value to store at
// sp + 20. Unlike PushAF it accepts only a reference, not a direct value.
uint8_t* PopAF(uint8_t* sp, VMContext* context)
{
    const int32_t index = VMStack_Load<int32_t>(sp);
    RValue reference = VMStack_LoadValue(sp + 4);
    RValue value = VMStack_LoadValue(sp + 20);
    RValue* target = reference.Kind() == KIND_PTR ? VM_FollowArrayReference(reference) : nullptr;
    if (target == nullptr) {
        // Nothing valid to write into: the value is dropped.
        ReportRuntimeError("Array setup incorrect");
    } else {
        ZQObjectBase* container = VM_ArrayWriteContainer;
        const bool rooted = container != nullptr && GCRoots_Push(container);
        // A destructor does the pop so that the root stack is also balanced when the store leaves
        // by an exception. It pops only if the push was made.
        struct Pop {
            bool rooted;
            ~Pop()
            {
                if (rooted) GCRoots_Pop(1);
            }
        } pop{rooted};
        ArrayIndexError_Clear();
        RValue_SetIndexed(target, &value, Instance_AsObject(context->self), index);
    }
    VM_ArrayWriteContainer = nullptr;
    value.Free();
    reference.Free();
    ReportOutOfRange();
    return sp + 36;
}

// Does one inner step of a nested write: it replaces an index and an array (or a reference to one)
// with a reference to the element. For a[1][2] = v, this runs with index 1 and PopAF then stores v
// at index 2 through the reference.
uint8_t* PushAC(uint8_t* sp)
{
    const int32_t index = VMStack_Load<int32_t>(sp);
    uint8_t* slot = sp + 4;
    RValue held = VMStack_LoadValue(slot);
    RValue* value = Target(held);
    if (value == nullptr || value->Kind() != KIND_ARRAY || value->pArray == nullptr) {
        ReportRuntimeError("variable is not an array");
        return slot;
    }
    RValueArray* array = value->pArray;
    if (array->ownerId == 0) array->ownerId = g_CurrentArrayOwner;
    if (index < 0) {
        ReportRuntimeError("Variable Index [%d] out of range [%d]", index, array->length);
        return slot;
    }
    if (index >= array->length) {
        if (index >= ARRAY_MAX_LENGTH) {
            ReportRuntimeError("Variable Index [%d] out of range [%d]", index, array->length);
            return slot;
        }
        // Writing past the end grows the array: index 9 on a length of 4 gives length 10.
        const int32_t length = index + 1;
        if (length > array->capacity) {
            // With the flag set, capacity 10 and index 10 need 11 and get 15, while index 20 needs
            // 21 and gets exactly 21. The 64-bit arithmetic keeps the multiplication by 3 from
            // overflowing.
            int64_t capacity = length;
            const int64_t half = int64_t{array->capacity} * 3 / 2;
            if ((array->flags & ARRAY_FLAG_GROW_BY_HALF) != 0 && half >= length) capacity = half;
            // The new tail comes cleared: new elements read as the number 0.
            RValue* grown = MemoryManager_ReallocPtr(&array->elements, sizeof(RValue) * static_cast<uint64_t>(capacity),
                                                     "Files/Code/VM_Exec", __LINE__);
            // Length and capacity are still the old ones here, so a failed growth leaves the
            // array's counts matching its block.
            if (grown == nullptr) return slot;
            array->capacity = static_cast<int32_t>(capacity);
        }
        array->length = length;
    }
    // Taken only after the growth, which may have moved the elements.
    RValue* element = &array->elements[index];
    // The next index needs an array to go into, so whatever else the element held is released and
    // replaced with a new one. An element that is already an array is kept.
    if (element->Kind() != KIND_ARRAY) {
        element->Free();
        element->flags = 0;
        element->kind = KIND_ARRAY;
        element->pArray = Array_Create();
        // Tells the collector that the outer array now refers to the new one.
        if (element->pArray != nullptr) GC_WriteBarrier(array->holder, element->pArray->holder);
    }
    held.Free();
    RValue reference;
    reference.kind = KIND_PTR;
    reference.ptr = element;
    reference.flags = VM_RecordArrayReference(array->holder, index);
    VMStack_StoreValue(slot, reference);
    VM_ArrayWriteContainer = array->holder;
    return slot;
}

// Packs an asset reference from one operand word: the top 8 bits are the type, the low 24 the
// index. Operand 0x05000012 gives tag 0x1000005 in the upper half and index 18 in the lower, the
// form CallThroughValue accepts as a script. Types 14 and 15 have fixed tags instead.
uint8_t* PushRef(const uint32_t* operand, uint8_t* sp)
{
    const uint32_t w = operand[0];
    const uint32_t type = w >> 24;
    const uint32_t index = w & 0xFFFFFF;
    uint32_t tag = 0x1000000 + type;
    if (type == 14) tag = 0x4000001;
    if (type == 15) tag = 0x4000004;
    RValue v;
    v.flags = 0;
    v.kind = KIND_REF;
    v.v64 = static_cast<int64_t>(uint64_t{tag} << 32 | index);
    sp -= 16;
    VMStack_StoreValue(sp, v);
    return sp;
}

} // namespace

// The low 16 bits of the word choose the operation. Only PushRef reads operand, and only the
// breakpoint uses stepBack.
uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint32_t* operand, VMContext* context, bool stepBack)
{
    switch (VMWord_Low16(word)) {
    // The index is checked but stays on the stack for the instruction that uses it; 31999 passes
    // and 32000 is an error.
    case VMBreak_ChkIndex: {
        const int32_t index = VMStack_Load<int32_t>(sp);
        if (index < 0) {
            VM_Error(context, "Array index must be positive");
        } else if (index >= kIndexLimit) {
            VM_Error(context, "Array index must be < %d", kIndexLimit);
        }
        return sp;
    }
    case VMBreak_PushAF:
        return PushAF(sp, context);
    case VMBreak_PopAF:
        return PopAF(sp, context);
    case VMBreak_PushAC:
        return PushAC(sp);
    case VMBreak_SetOwner:
        // Sign-extended, so -1 becomes an owner id with all 64 bits set.
        g_CurrentArrayOwner = static_cast<uint64_t>(static_cast<int64_t>(VMStack_Load<int32_t>(sp)));
        return sp + 4;
    case VMBreak_IsStaticOk: {
        const ZQObjectBase* statics = context->code != nullptr ? Code_StaticStruct(context->code) : nullptr;
        sp -= 4;
        // Tests only that the marker member exists, so the value SetStatic gives it does not
        // matter.
        VMStack_Store<int32_t>(sp, statics != nullptr && statics->FindSlot(kStaticMarkerSlot) != nullptr ? 1 : 0);
        return sp;
    }
    case VMBreak_SetStatic:
        if (context->code != nullptr) {
            ZQObjectBase* statics = Code_StaticStruct(context->code);
            if (statics != nullptr) {
                RValue* marker = ZQObjectBase_GetOrCreateSlot(statics, kStaticMarkerSlot);
                if (marker != nullptr) marker->AssignReal(1.0);
            }
        }
        return sp;
    case VMBreak_SaveARef:
        SavedArrayWriteContainer = VM_ArrayWriteContainer;
        return sp;
    case VMBreak_RestoreARef:
        VM_ArrayWriteContainer = SavedArrayWriteContainer;
        // Cleared once used: a second restore without a new save sets the container to null.
        SavedArrayWriteContainer = nullptr;
        return sp;
    // The tested value stays on the stack, and the 4-byte answer is pushed on top of it.
    case VMBreak_IsNullish: {
        const RValue v = VMStack_LoadValue(sp);
        const bool nullish = v.Kind() == KIND_UNDEFINED || (v.Kind() == KIND_PTR && v.ptr == nullptr);
        sp -= 4;
        VMStack_Store<int32_t>(sp, nullish ? 1 : 0);
        return sp;
    }
    case VMBreak_PushRef:
        return PushRef(operand, sp);
    case VMBreak_Breakpoint:
        return VM_HitBreakpoint(sp, context, stepBack);
    default:
        VM_Error(context, "Unhandled break instruction %08x", static_cast<uint32_t>(word & 0xFFFF));
        return sp;
    }
}
