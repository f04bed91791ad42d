// The debug reference table, the five ways to make a reference, and reading
// and writing through one.

#include "engine/Files/Debug/DebugView_Refs.h"

#include <cmath>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Variable/Variable_Access.h"

namespace {

// The table grows to (10 when it holds at most 10, else its count) x 3 / 2.
constexpr int32_t DebugRefTableSmall = 10;

// Scripts and builders name a reference by its index here. The slots hold pointers, so growing the
// vector does not move the references themselves, and the controls, bases and index references
// that point at them stay valid.
struct DebugRefTable {
    std::vector<DebugVariableRef*> slots; // size = capacity; null past the used ones
    int32_t count = 0;
};

DebugRefTable DebugRefs;

// A weak reference to object, kept alive by the root container (a debug
// reference outlives every script value that could hold it).
CWeakRef* DebugRefWeakTo(ZQObjectBase* object)
{
    // References built on a base have no object of their own and come here with null; their target
    // stays null.
    if (object == nullptr) return nullptr;
    auto* weak = new CWeakRef();
    weak->m_Target = object;
    object->AddWeakRef(weak);
    ObjectContainer_Add(weak);
    return weak;
}

// The name "hp" with index 2 becomes "hp@2"; a negative index adds nothing.
std::string DebugRefIndexedName(const std::string& name, int32_t index)
{
    return index >= 0 ? name + "@" + std::to_string(index) : name;
}

// The empty string is static because a reference to it is returned.
const std::string& DebugRefNameOf(int32_t index)
{
    static const std::string none;
    const DebugVariableRef* r = DebugVariableRef_Get(index);
    return r != nullptr ? r->name : none;
}

// A numeric value as an array index; other kinds are no index.
bool DebugRefAsIndex(const RValue& v, int32_t* out)
{
    // out is written only on success, so a caller can set a fallback in it beforehand.
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: {
        // Checked before the cast, since converting NaN or a value outside 32 bits is undefined.
        // The cast drops the fraction: 2.9 gives 2.
        if (std::isnan(v.val) || v.val < -2147483648.0 || v.val >= 2147483648.0) return false;
        *out = static_cast<int32_t>(v.val);
        return true;
    }
    case KIND_INT32:
        *out = v.v32;
        return true;
    case KIND_INT64:
        if (v.v64 < INT32_MIN || v.v64 > INT32_MAX) return false;
        *out = static_cast<int32_t>(v.v64);
        return true;
    default:
        return false;
    }
}

// The object whose members a value holds: a struct or an instance.
ZQObjectBase* DebugRefObjectOf(const RValue& v)
{
    // Callers test the result for null. KIND_REF is the kind of debug reference handles too, so a
    // value of that kind need not name an instance.
    if (v.Kind() == KIND_STRUCT) return v.pObj;
    if (v.Kind() == KIND_REF) return RValue_AsInstance(&v);
    return nullptr;
}

// Declared ahead because reading and DebugRefOwnIndex call each other: an index may itself come
// from a reference.
bool DebugRefRead(const DebugVariableRef* r, RValue* out);

// The index of a reference without a base: its own, or the value of its
// index reference when that reads as a number.
int32_t DebugRefOwnIndex(const DebugVariableRef* r)
{
    int32_t index = r->index;
    if (r->indexRef == nullptr) return index;
    RValue v{};
    v.kind = KIND_UNDEFINED;
    // If the read or the conversion fails, index keeps the reference's own value. This is more
    // lenient than a reference with a base, where an unreadable index fails the whole read.
    if (DebugRefRead(r->indexRef, &v)) DebugRefAsIndex(v, &index);
    v.Free();
    return index;
}

// The weak reference does not keep the object alive, so this is asked anew at each read and write;
// null makes the access fail.
ZQObjectBase* DebugRefLiveTarget(const DebugVariableRef* r)
{
    return r->target != nullptr ? r->target->LiveTarget() : nullptr;
}

// Walks down the chain of bases to a reference with an object and applies one step per level on
// the way back. For an element of an array in a variable, the inner call reads the array and the
// outer one picks the element.
bool DebugRefRead(const DebugVariableRef* r, RValue* out)
{
    if (r->base == nullptr) {
        const int32_t index = DebugRefOwnIndex(r);
        ZQObjectBase* target = DebugRefLiveTarget(r);
        return target != nullptr && GetObjectVariable(target, r->slot, index, out, false, false);
    }
    RValue base{};
    base.kind = KIND_UNDEFINED;
    // Frees base on each way out, including an exception that DebugVariableRef_Read catches
    // further up.
    struct Release {
        RValue& v;
        ~Release() { v.Free(); }
    } release{base};
    if (!DebugRefRead(r->base, &base)) return false;
    if (r->indexRef != nullptr) {
        if (base.Kind() != KIND_ARRAY) return false;
        RValue iv{};
        iv.kind = KIND_UNDEFINED;
        int32_t index = 0;
        const bool read = DebugRefRead(r->indexRef, &iv) && DebugRefAsIndex(iv, &index);
        iv.Free();
        return read && Array_AccessElement(out, &base, nullptr, index, false, false);
    }
    // An array base is indexed whatever the slot is; the slot counts only for a base that holds an
    // object.
    if (base.Kind() == KIND_ARRAY) return Array_AccessElement(out, &base, nullptr, r->index, false, false);
    if (r->slot < 0) {
        // No member of its own: only the whole value can be read.
        if (r->index != DebugRef_WholeValue) return false;
        out->AssignValue(base);
        return true;
    }
    ZQObjectBase* object = DebugRefObjectOf(base);
    return object != nullptr && GetObjectVariable(object, r->slot, r->index, out, false, false);
}

// Reads the base for its array or object, then writes one element or member of it. Writes of a
// whole value are passed down to the base, since changing the local copy of the value would reach
// no variable.
bool DebugRefWrite(const DebugVariableRef* r, const RValue* value)
{
    if (r->base == nullptr) {
        const int32_t index = DebugRefOwnIndex(r);
        ZQObjectBase* target = DebugRefLiveTarget(r);
        return target != nullptr && SetObjectVariable(target, r->slot, index, value);
    }
    RValue base{};
    base.kind = KIND_UNDEFINED;
    struct Release {
        RValue& v;
        ~Release() { v.Free(); }
    } release{base};
    if (!DebugRefRead(r->base, &base)) return false;
    int32_t index = r->index;
    if (r->indexRef != nullptr) {
        RValue iv{};
        iv.kind = KIND_UNDEFINED;
        const bool read = DebugRefRead(r->indexRef, &iv) && DebugRefAsIndex(iv, &index);
        iv.Free();
        if (!read || base.Kind() != KIND_ARRAY) return false;
    }
    if (base.Kind() == KIND_ARRAY) {
        // The whole array is to be replaced, so the base's own place is written and not an
        // element.
        if (index == DebugRef_WholeValue) return DebugRefWrite(r->base, value);
        if (index < 0) return false;
        // Into the array the variable holds, as a debugger edit means, not
        // into a private copy that nothing would see.
        Array_SetElement(&base, value, nullptr, index);
        return true;
    }
    // Neither an array nor a member to go into: only the whole value can be written, again through
    // the base.
    if (r->slot < 0) return index == DebugRef_WholeValue && DebugRefWrite(r->base, value);
    ZQObjectBase* object = DebugRefObjectOf(base);
    return object != nullptr && SetObjectVariable(object, r->slot, index, value);
}

// The callers pass either an object or a base, not both; reading and writing choose their path by
// whether base is null. base and indexRef are borrowed from the table.
DebugVariableRef* DebugRefNew(DebugVariableRef* base, DebugVariableRef* indexRef, ZQObjectBase* object, int32_t slot,
                         int32_t index, std::string name)
{
    auto* r = new DebugVariableRef();
    r->base = base;
    r->indexRef = indexRef;
    r->target = DebugRefWeakTo(object);
    r->slot = slot;
    r->index = index;
    r->name = std::move(name);
    return r;
}

} // namespace

// Takes over the reference, which DebugVariableRef_FreeAll later deletes. A null slot among the
// used ones is filled before the table grows.
int32_t DebugVariableRef_Register(DebugVariableRef* reference)
{
    for (int32_t i = 0; i < DebugRefs.count; ++i) {
        if (DebugRefs.slots[i] == nullptr) {
            DebugRefs.slots[i] = reference;
            return i;
        }
    }
    if (DebugRefs.count == static_cast<int32_t>(DebugRefs.slots.size())) {
        // An empty table grows to 10 * 3 / 2 = 15 slots, then to 22, 33 and 49. Counting small
        // tables as 10 keeps the first growth from staying at 0.
        const int32_t grown = (DebugRefs.count <= DebugRefTableSmall ? DebugRefTableSmall : DebugRefs.count) * 3 / 2;
        DebugRefs.slots.resize(static_cast<size_t>(grown), nullptr);
    }
    DebugRefs.slots[static_cast<size_t>(DebugRefs.count)] = reference;
    return DebugRefs.count++;
}

int32_t Debug_CreateVariableRef(const char* name, ZQObjectBase* object, int32_t slot, int32_t index)
{
    return DebugVariableRef_Register(
        DebugRefNew(nullptr, nullptr, object, slot, index, DebugRefIndexedName(name != nullptr ? name : "", index)));
}

int32_t Debug_CreateVariableRefIndexed(const char* name, ZQObjectBase* object, int32_t slot, int32_t indexRef)
{
    // A variable "list" indexed by a reference named "i" is called "list@i".
    std::string text = std::string(name != nullptr ? name : "") + "@" + DebugRefNameOf(indexRef);
    return DebugVariableRef_Register(
        DebugRefNew(nullptr, DebugVariableRef_Get(indexRef), object, slot, DebugRef_WholeValue, std::move(text)));
}

// A base index that names no reference still makes an entry, but one with neither base nor object,
// so its reads and writes fail. The same holds for the two functions below.
int32_t Debug_CreateElementRef(int32_t base, int32_t index)
{
    return DebugVariableRef_Register(
        DebugRefNew(DebugVariableRef_Get(base), nullptr, nullptr, -1, index, DebugRefIndexedName(DebugRefNameOf(base), index)));
}

int32_t Debug_CreateMemberRef(int32_t base, int32_t slot, int32_t index)
{
    return DebugVariableRef_Register(
        DebugRefNew(DebugVariableRef_Get(base), nullptr, nullptr, slot, index, DebugRefIndexedName(DebugRefNameOf(base), index)));
}

// The base has to read as an array at the time of access, or reading and writing fail.
int32_t Debug_CreateIndexedRef(int32_t base, int32_t indexRef)
{
    std::string text = DebugRefNameOf(base) + "@" + DebugRefNameOf(indexRef);
    return DebugVariableRef_Register(DebugRefNew(DebugVariableRef_Get(base), DebugVariableRef_Get(indexRef), nullptr,
                                            -1, DebugRef_WholeValue, std::move(text)));
}

// Tests against count and not the capacity.
DebugVariableRef* DebugVariableRef_Get(int32_t index)
{
    return index >= 0 && index < DebugRefs.count ? DebugRefs.slots[static_cast<size_t>(index)] : nullptr;
}

int32_t DebugVariableRef_Count() { return DebugRefs.count; }
int32_t DebugVariableRef_Capacity() { return static_cast<int32_t>(DebugRefs.slots.size()); }

// out is overwritten without being freed, so it must not hold a value that still needs freeing.
// After a failure it is undefined and holds nothing to free.
bool DebugVariableRef_Read(const DebugVariableRef* reference, RValue* out)
{
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
    if (reference == nullptr) return false;
    // Controls read every frame: a place that cannot be read shows as such,
    // it never raises a script error.
    bool read = false;
    // Has to be alive while the read runs. An error it held back counts as a failure even when the
    // read itself reported success.
    ErrorSuppressionGuard quiet;
    try {
        read = DebugRefRead(reference, out) && !quiet.ErrorSeen();
    } catch (const ZQQVLException&) {
        read = false;
    }
    if (!read) {
        // A read that failed late may already have put a value into out.
        out->Free();
        out->kind = KIND_UNDEFINED;
        out->v64 = 0;
    }
    return read;
}

bool DebugVariableRef_Write(const DebugVariableRef* reference, const RValue* value)
{
    if (reference == nullptr || value == nullptr) return false;
    ErrorSuppressionGuard quiet;
    try {
        return DebugRefWrite(reference, value) && !quiet.ErrorSeen();
    } catch (const ZQQVLException&) {
        return false;
    }
}

void DebugVariableRef_MakeHandle(RValue* out, int32_t index)
{
    out->flags = 0;
    out->kind = KIND_REF;
    // The reference type goes into the upper 32 bits and the index into the lower. The index
    // passes through uint32_t because a negative one would be sign-extended over the type.
    out->v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(REFTYPE_DBGREF)) << 32 |
                                    static_cast<uint32_t>(index));
}

// Controls keep plain pointers to these references, so the views have to be destroyed first or not
// be used again.
void DebugVariableRef_FreeAll()
{
    for (int32_t i = 0; i < DebugRefs.count; ++i) {
        DebugVariableRef* r = DebugRefs.slots[static_cast<size_t>(i)];
        if (r == nullptr) continue;
        if (r->target != nullptr) {
            // The collector frees the weak reference once nothing holds it.
            r->target->ClearWeakRefs();
            // Ends the hold that DebugRefWeakTo took, without which the weak reference would stay
            // in the root container.
            ObjectContainer_Remove(r->target);
        }
        delete r;
    }
    // Drops the capacity too, so the next reference gets index 0 in a newly grown table.
    DebugRefs = DebugRefTable{};
}
