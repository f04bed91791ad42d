/*
 * Carries out the release, copy and assignment of script values whose payload is a reference, the
 * cases that the inline paths hand on. CopyRefPayload takes a new reference and Release drops one,
 * so the two must mirror each other. AssignValueSlow combines them, while Assign relies on its
 * caller having released the old payload. Stores of arrays, structs and accessors are also
 * reported to the collector, with the top of the root stack as holder.
 */
#include "engine/Files/Code/Value/RValue.h"

#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Value/RValueString.h"

uint8_t g_ArrayCopyOnWrite = 1;
uint64_t g_CurrentArrayOwner = 0;

RValueOwnedObject::~RValueOwnedObject() = default;

namespace {

// Indexed by kind code, so the order must match RValueKind.
constexpr const char* kKindNames[16] = {
    "number", "string", "array", "ptr",  "vec3",  "undefined", "struct", "int32",
    "vec4",   "vec44",  "int64", "accessor", "null", "bool",   "iterator", "ref",
};

// The collector learns that the value that held (oldKind, old payload) was
// overwritten with undefined.
void NoteDroppedReference(uint32_t oldKind, const RValue& old)
{
    // An array body is not itself the collector's object, so its holder is reported instead.
    switch (oldKind & RVALUE_KIND_MASK) {
    case KIND_ARRAY:
        if (old.pArray != nullptr) GC_NoteDroppedReference(old.pArray->holder);
        break;
    case KIND_STRUCT:
    case KIND_ACCESSOR:
        GC_NoteDroppedReference(old.pObj);
        break;
    default:
        break;
    }
}

} // namespace

const char* RValueKind_GetName(uint32_t kindWord)
{
    // Masking drops the nested list and map marks: 0x40000002 gives code 2, "array".
    const uint32_t code = kindWord & RVALUE_KIND_MASK;
    return code < 16 ? kKindNames[code] : "unknown";
}

void RValue::Release()
{
    switch (Kind()) {
    case KIND_STRING: {
        RValueString* body = pStr;
        // Cleared before the count drops, so a second Release finds null and does nothing.
        pStr = nullptr;
        if (body != nullptr) RValueString::Dec(body);
        break;
    }
    case KIND_ARRAY:
        // The body belongs to its holder; the count only drives copy-on-write.
        if (g_ArrayCopyOnWrite != 0 && pArray != nullptr) {
            --pArray->refCount;
            if (pArray->ownerId == 0) pArray->ownerId = g_CurrentArrayOwner;
        }
        break;
    case KIND_PTR:
        // Reached only by calling Release directly, since the inline Free forms test for strings
        // and arrays alone.
        if ((flags & RVALUE_FLAG_OWNS_OBJECT) != 0 && ptr != nullptr) {
            auto* owned = static_cast<RValueOwnedObject*>(ptr);
            // Cleared so that a second release cannot destroy the object again.
            ptr = nullptr;
            delete owned;
        }
        break;
    default:
        break;
    }
}

void RValue::CopyRefPayload(const RValue& src)
{
    switch (src.Kind()) {
    case KIND_STRING:
        pStr = src.pStr;
        if (pStr != nullptr) RValueString::Inc(pStr);
        break;
    case KIND_ARRAY:
        pArray = src.pArray;
        if (pArray != nullptr) {
            // Release tests the same setting, so counts stay balanced only if it does not change
            // while arrays are held.
            if (g_ArrayCopyOnWrite != 0) {
                ++pArray->refCount;
                if (pArray->ownerId == 0) pArray->ownerId = g_CurrentArrayOwner;
            }
            // Needed whether or not copy-on-write is on, as the collector tracks the holder and
            // not the count.
            GC_WriteBarrier(GCRoots_Top(), pArray->holder);
        }
        break;
    case KIND_STRUCT:
    case KIND_ACCESSOR:
        pObj = src.pObj;
        if (pObj != nullptr) GC_WriteBarrier(GCRoots_Top(), pObj);
        break;
    default:
        v64 = src.v64;
        break;
    }
}

void RValue::Assign(const RValue& src)
{
    const uint32_t oldKind = kind;
    const RValue old = *this;
    kind = src.kind;
    flags = src.flags;
    if (RValueKind_HasRefPayload(src.kind)) {
        CopyRefPayload(src);
        return;
    }
    if (src.Kind() == KIND_UNDEFINED) NoteDroppedReference(oldKind, old);
    v64 = src.v64;
}

void RValue::AssignValueSlow(const RValue& src)
{
    // Take the new reference before the old one is dropped: src may live
    // inside what this value holds, or share its body with only one count
    // between them, and must outlive the release.
    RValue taken;
    taken.kind = src.kind;
    taken.flags = src.flags;
    if (RValueKind_HasRefPayload(src.kind)) {
        taken.CopyRefPayload(src);
    } else {
        taken.v64 = src.v64;
    }

    // With a shared string at count 1, the copy above made it 2 and this brings it back to 1.
    FreeCounted();
    const uint32_t oldKind = kind;
    // Release leaves an array's pointer in place, so its holder can still be reported below.
    const RValue old = *this;
    kind = taken.kind;
    flags = taken.flags;
    // Moves the reference already taken, so nothing is counted again.
    v64 = taken.v64;
    if (!RValueKind_IsCounted(taken.kind) && taken.Kind() == KIND_UNDEFINED) NoteDroppedReference(oldKind, old);
}

void RValue::SetObject(ZQObjectBase* object)
{
    FreeCounted();
    kind = KIND_STRUCT;
    pObj = object;
    GC_WriteBarrier(GCRoots_Top(), object);
}

void RValue_CopyConstruct(RValue* dst, const RValue* src)
{
    // dst may be raw memory; anything it held is lost unreleased, and src must be a different
    // value.
    std::memset(static_cast<void*>(dst), 0, sizeof(RValue));
    dst->CopyConstruct(*src);
}

void RValue_AssignFrom(RValue* dst, const RValue* src)
{
    dst->AssignValue(*src);
}
