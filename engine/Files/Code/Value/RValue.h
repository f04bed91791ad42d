#pragma once
// The script value: every piece of script data (variables, array elements,
// struct members, arguments, results) is one 16-byte RValue.
//
// An RValue has no constructor or destructor: whoever holds one releases it
// explicitly before overwriting or dropping it. Strings and arrays point to
// reference-counted bodies (RValueString.h, Array.h); structs, methods and
// accessors point to objects owned by the collector (GC.h).
//
// Values belong to the main thread; only string reference counts are also
// changed by the collector's thread (see RValueString.h).

#include <cstdint>
#include <type_traits>

class ZQObjectBase;
class IBuffer;
struct RValueString;
struct RValueArray;

// Kind codes, in the low 24 bits of the kind word.
enum RValueKind : uint32_t {
    KIND_NUMBER = 0,     // double
    KIND_STRING = 1,     // RValueString* (may be null)
    KIND_ARRAY = 2,      // RValueArray* (may be null)
    KIND_PTR = 3,        // raw pointer; owned object when flags has RVALUE_FLAG_OWNS_OBJECT
    KIND_VEC3 = 4,
    KIND_UNDEFINED = 5,
    KIND_STRUCT = 6,     // ZQObjectBase* ("method" when it is a method object)
    KIND_INT32 = 7,      // int32 in the low half
    KIND_VEC4 = 8,
    KIND_VEC44 = 9,
    KIND_INT64 = 10,
    KIND_ACCESSOR = 11,  // ZQObjectBase*
    KIND_NULL = 12,
    KIND_BOOL = 13,      // double 1.0 or 0.0
    KIND_ITERATOR = 14,
    KIND_REF = 15,       // typed handle: type code << 32 | index
    KIND_UNSET = 0xFFFFFF,
};

constexpr uint32_t RVALUE_KIND_MASK = 0xFFFFFF;
// Marks set in the kind word of values that the data-structure maps store as a
// nested list or map.
constexpr uint32_t RVALUE_MARK_NESTED_LIST = 1u << 30;
constexpr uint32_t RVALUE_MARK_NESTED_MAP = 1u << 31;

// Bit masks indexed by the low 5 bits of the kind word.
constexpr uint32_t RVALUE_COUNTED_KINDS = 0x46;    // string, array, struct
constexpr uint32_t RVALUE_COLLECTED_KINDS = 0x844; // array, struct, accessor

// Flags: a ptr value owns its object; a struct member may be deleted.
constexpr uint32_t RVALUE_FLAG_DELETABLE = 2;
constexpr uint32_t RVALUE_FLAG_OWNS_OBJECT = 8;

inline bool RValueKind_IsCounted(uint32_t kindWord)
{
    return ((RVALUE_COUNTED_KINDS >> (kindWord & 31)) & 1) != 0;
}
// The counted kinds whose release does something: a struct lives until its
// collector frees it, so releasing one is nothing, and the inline Free forms
// skip the call for it.
constexpr uint32_t RVALUE_RELEASED_KINDS = RVALUE_COUNTED_KINDS & ~(1u << KIND_STRUCT); // string, array
inline bool RValueKind_NeedsRelease(uint32_t kindWord)
{
    return ((RVALUE_RELEASED_KINDS >> (kindWord & 31)) & 1) != 0;
}
inline bool RValueKind_IsCollected(uint32_t kindWord)
{
    return ((RVALUE_COLLECTED_KINDS >> (kindWord & 31)) & 1) != 0;
}
// Kinds whose copy is more than the 8 payload bytes: a counted kind takes a
// reference, and a collector-owned object (an accessor too, though nothing
// counts it) is stored behind the write barrier.
inline bool RValueKind_HasRefPayload(uint32_t kindWord)
{
    return (((RVALUE_COUNTED_KINDS | RVALUE_COLLECTED_KINDS) >> (kindWord & 31)) & 1) != 0;
}

// The name of a kind code ("number", "string", ... "ref"); kind 6 gives
// "struct"; a code outside 0..15 gives "unknown".
const char* RValueKind_GetName(uint32_t kindWord);

// An object that a ptr value may own (flags RVALUE_FLAG_OWNS_OBJECT): releasing
// the value destroys it through its virtual destructor.
class RValueOwnedObject {
public:
    virtual ~RValueOwnedObject();
};

// Process-wide settings of the value model.
// Arrays are copied on write (1 at start; set from the game options).
extern uint8_t g_ArrayCopyOnWrite;
// The array owner id of the running script scope (0 = none).
extern uint64_t g_CurrentArrayOwner;

struct RValue {
    union {
        double val;
        int32_t v32;
        int64_t v64;
        void* ptr;
        RValueString* pStr;
        RValueArray* pArray;
        ZQObjectBase* pObj;
    };
    uint32_t flags;
    uint32_t kind;

    uint32_t Kind() const { return kind & RVALUE_KIND_MASK; }

    // ---- release and copy ------------------------------------------------

    // Drops what the value holds: a string reference (payload becomes null),
    // an array's copy-on-write count, an owned object. The kind word stays.
    void Release();
    // Release when the kind is counted; the unwinding form never throws.
    void Free() noexcept
    {
        if (RValueKind_NeedsRelease(kind)) Release();
    }
    void FreeIfCounted()
    {
        if (RValueKind_NeedsRelease(kind)) Release();
    }
    void FreeCounted()
    {
        if (RValueKind_NeedsRelease(kind)) Release();
    }

    // Copies the payload of a kind that has a reference payload, taking a
    // reference for counted kinds; a collector-owned object (array holder,
    // struct, accessor) runs the write barrier with the top of the root stack
    // as holder. The kind word and flags of this value are already those of
    // src.
    void CopyRefPayload(const RValue& src);

    // Initialise this value (holding nothing) as a copy of src.
    void CopyConstruct(const RValue& src)
    {
        kind = src.kind;
        flags = src.flags;
        if (RValueKind_HasRefPayload(src.kind)) {
            CopyRefPayload(src);
        } else {
            v64 = src.v64;
        }
    }
    RValue* InitFrom(const RValue& src)
    {
        CopyConstruct(src);
        return this;
    }

    // Copy into a value whose old payload the caller has already released;
    // overwriting an array, struct or accessor with undefined is noted as a
    // dropped reference for the collector.
    void Assign(const RValue& src);

    // Full assignment: nothing when both are the same value; otherwise the old
    // counted payload is released and src copied. Safe when src lives inside
    // (or shares a body with) the value being replaced.
    void AssignValue(const RValue& src)
    {
        if (this == &src) return;
        if (!RValueKind_HasRefPayload(kind) && !RValueKind_HasRefPayload(src.kind)) {
            // Neither side holds a reference or a collected object.
            flags = src.flags;
            kind = src.kind;
            v64 = src.v64;
            return;
        }
        AssignValueSlow(src);
    }

    void SetUnset()
    {
        kind = KIND_UNSET;
        v64 = 0;
    }

    // ---- initialisers: the value holds nothing; flags are left as they are ----

    void InitReal(double d)
    {
        kind = KIND_NUMBER;
        val = d;
    }
    void InitInt(int i) { InitReal(static_cast<double>(i)); }
    void InitFloat(float f) { InitReal(static_cast<double>(f)); }
    void InitBool(bool b)
    {
        kind = KIND_BOOL;
        val = b ? 1.0 : 0.0;
    }
    void InitInt32(int32_t i)
    {
        v64 = 0;
        kind = KIND_INT32;
        v32 = i;
    }
    void InitInt64(int64_t i)
    {
        kind = KIND_INT64;
        v64 = i;
    }
    // A struct value; no write barrier.
    void InitObject(ZQObjectBase* object)
    {
        kind = KIND_STRUCT;
        pObj = object;
    }
    // A ref value from a compiled asset constant: top byte the asset type,
    // low 24 bits the index.
    void InitAssetRef(int32_t assetIndex);

    // ---- assignments: release the old counted payload, then store ---------

    void AssignReal(double d)
    {
        FreeCounted();
        InitReal(d);
    }
    void AssignInt(int i)
    {
        FreeCounted();
        InitInt(i);
    }
    void AssignFloat(float f)
    {
        FreeCounted();
        InitFloat(f);
    }
    void AssignBool(bool b)
    {
        FreeCounted();
        InitBool(b);
    }
    void AssignInt64(int64_t i)
    {
        FreeCounted();
        InitInt64(i);
    }
    // A struct value, then the write barrier with the top of the root stack
    // as holder.
    void SetObject(ZQObjectBase* object);

    // ---- element access of compiled code (Array.cpp) ------------------------

    // The element to read at index: null (after a runtime error) when the
    // array does not hold the index; this value itself (after a runtime
    // error) when it is no array.
    RValue* Index(int32_t index);
    // Array_GetWritableElement, then the array's holder is pushed on the
    // collector root stack; the caller pops it after the store.
    RValue* IndexForWrite(int32_t index);

    // ---- engine buffers (Buffer/Buffer_Values.cpp) -------------------------

    // Appends the serialised form at the buffer's position. False when the
    // buffer refused a write (a fixed buffer is full) or when an array
    // contains itself or is nested too deeply (reported as a runtime error).
    bool WriteBuffer(IBuffer* buffer) const;

private:
    void AssignValueSlow(const RValue& src);
};

static_assert(sizeof(RValue) == 16, "RValue is a 16-byte value record");
static_assert(std::is_trivial_v<RValue>, "RValue has no constructor or destructor of its own");

// Zeroes dst, then initialises it as a copy of src.
void RValue_CopyConstruct(RValue* dst, const RValue* src);
// Releases the old counted payload of dst, then copies src (the assignment
// offered to extensions; safe when dst and src are the same value).
void RValue_AssignFrom(RValue* dst, const RValue* src);
