#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Property_Load.h"

#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Value/Code_Memory.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VM_ArrayWriteState.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Object/GlobalObject.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kArrayTag = "Files/Code/Code_Main";

bool IsArray(const RValue& v)
{
    return v.Kind() == KIND_ARRAY;
}

bool HoldsArray(const RValue& v)
{
    return v.Kind() == KIND_ARRAY && v.pArray != nullptr;
}

// Holder for the write barrier when a value outside any object gets a new
// array: the object being written into, else the global object.
ZQObjectBase* BarrierHolder()
{
    ZQObjectBase* top = GCRoots_Top();
    return top != nullptr ? top : GlobalObject;
}

// Makes v (whose counted payload the caller has released) an array value
// holding a new empty array. False when memory ran out (already reported).
bool MakeNewArray(RValue* v)
{
    RValueArray* array = Array_Create();
    v->kind = KIND_ARRAY;
    v->flags = 0;
    v->pArray = array;
    return array != nullptr;
}

// True when p addresses one of the array's allocated elements.
bool PointsIntoStorage(const RValueArray* array, const RValue* p)
{
    if (array->elements == nullptr || p == nullptr) return false;
    std::less<const RValue*> before;
    return !before(p, array->elements) && before(p, array->elements + array->capacity);
}

// Makes index a valid element: length becomes index + 1 when it is not
// already larger; storage is reallocated when the capacity is smaller
// (capacity x 3 / 2 for a grow-by-half array unless exactFit, never less than
// needed). New elements are the number 0. False, with nothing changed, when
// the array would exceed ARRAY_MAX_LENGTH or memory ran out (both reported).
bool GrowToHold(RValueArray* array, int32_t index, bool exactFit)
{
    if (index < array->length) return true;
    // 64-bit arithmetic: index + 1 and capacity x 3 / 2 overflow 32 bits near
    // the top of the index range.
    const int64_t needed = static_cast<int64_t>(index) + 1;
    if (needed > ARRAY_MAX_LENGTH) {
        ReportRuntimeError("Array index %d is too large: an array holds at most %d elements", index,
                           ARRAY_MAX_LENGTH);
        return false;
    }
    const int32_t oldCapacity = array->capacity;
    if (needed > oldCapacity) {
        int64_t capacity = needed;
        if (!exactFit && (array->flags & ARRAY_FLAG_GROW_BY_HALF) != 0) {
            const int64_t byHalf = static_cast<int64_t>(oldCapacity) * 3 / 2;
            if (byHalf > capacity) capacity = byHalf < ARRAY_MAX_LENGTH ? byHalf : ARRAY_MAX_LENGTH;
        }
        // The added tail comes zeroed.
        void* grown = MemoryManager_Realloc(array->elements, static_cast<uint64_t>(capacity) * sizeof(RValue),
                                            __FILE__, __LINE__, true);
        if (grown == nullptr) return false; // reported by the allocator; the old storage stays
        array->elements = static_cast<RValue*>(grown);
        array->capacity = static_cast<int32_t>(capacity);
    }
    // Storage between the length and the old capacity may hold stale bytes
    // left by code that shortened the array; elements that appear read as 0.
    const int64_t staleEnd = needed < oldCapacity ? needed : oldCapacity;
    if (staleEnd > array->length) {
        std::memset(static_cast<void*>(array->elements + array->length), 0,
                    static_cast<size_t>(staleEnd - array->length) * sizeof(RValue));
    }
    array->length = static_cast<int32_t>(needed);
    return true;
}

// GrowToHold for a store whose value may be an element of the same array:
// the value's address follows the storage when it moves.
bool GrowKeepingValue(RValueArray* array, int32_t index, bool exactFit, const RValue** value)
{
    if (!PointsIntoStorage(array, *value)) return GrowToHold(array, index, exactFit);
    const ptrdiff_t offset = *value - array->elements;
    if (!GrowToHold(array, index, exactFit)) return false;
    *value = array->elements + offset;
    return true;
}

bool IsImmutable(const RValueArray* array)
{
    return (array->flags & ARRAY_FLAG_IMMUTABLE) != 0;
}

void ReportImmutable()
{
    ReportRuntimeError("Unable to write to immutable array");
}

// Gives the value holding array a private copy when copy-on-write asks for
// it: another scope owns the array and other values still refer to it.
void CopyIfShared(RValue* v)
{
    RValueArray* array = v->pArray;
    if (g_ArrayCopyOnWrite == 0) return;
    if (array->ownerId == g_CurrentArrayOwner || array->refCount == 1) return;
    RValueArray* copy = Array_CreateCopy(array, g_CurrentArrayOwner, 0, ARRAY_COPY_ALL);
    if (copy == nullptr) return;
    v->pArray = copy;
    GC_WriteBarrier(BarrierHolder(), copy->holder);
}

// The number 0 in a destination, releasing what it held.
void SetZero(RValue* dest)
{
    dest->FreeCounted();
    dest->flags = 0;
    dest->InitReal(0.0);
}

// ---- accessor objects ---------------------------------------------------------

// RValue_IsAccessorObject in line: every member read asks it.
inline bool HoldsAccessor(const RValue& v)
{
    // The whole kind word: a value marked as a nested list or map is no accessor.
    return v.kind == KIND_STRUCT && v.pObj != nullptr && v.pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR;
}

// The store and routines of an accessor object.
struct AccessorParts {
    ZQObjectBase* store = nullptr;
    TRoutine getter = nullptr;
    TRoutine setter = nullptr;
};

// From the member cells; false when the store or setter cell is missing.
bool ReadAccessorCells(ZQObjectBase* accessor, AccessorParts* parts)
{
    const RValue* store = accessor->FindSlot(PROPERTY_SLOT_STORE);
    const RValue* getter = accessor->FindSlot(PROPERTY_SLOT_GETTER);
    const RValue* setter = accessor->FindSlot(PROPERTY_SLOT_SETTER);
    if (store != nullptr) parts->store = static_cast<ZQObjectBase*>(store->ptr);
    if (getter != nullptr) parts->getter = reinterpret_cast<TRoutine>(getter->ptr);
    if (setter != nullptr) parts->setter = reinterpret_cast<TRoutine>(setter->ptr);
    return store != nullptr && setter != nullptr;
}

// From the fields of an accessor made by Property_Create, else the cells.
inline bool ReadAccessor(ZQObjectBase* accessor, AccessorParts* parts)
{
    if ((accessor->m_Flags & ZQOBJECT_FLAG_ROUTINE_FIELDS) == 0) return ReadAccessorCells(accessor, parts);
    const auto* property = static_cast<const RoutineAccessor*>(accessor);
    parts->store = property->store;
    parts->getter = property->getter;
    parts->setter = property->setter;
    return true;
}

// Native routines take self and other as instances; an accessor's store may
// be any collected object, which the routine knows how to treat.
CInstance* AsRoutineSelf(ZQObjectBase* object)
{
    return reinterpret_cast<CInstance*>(object);
}

void ReportNoTarget()
{
    ReportRuntimeError("Dynamically bound property called with NULL self");
}

// Releases a routine's result on every exit, also when the routine throws.
class ScratchResult {
public:
    ScratchResult() { value_.InitReal(0.0); }
    ~ScratchResult() { value_.Free(); }
    ScratchResult(const ScratchResult&) = delete;
    ScratchResult& operator=(const ScratchResult&) = delete;
    RValue& Get() { return value_; }

private:
    RValue value_{};
};

} // namespace

RoutineAccessor::RoutineAccessor(ZQObjectBase* storeObject, TRoutine getterRoutine, TRoutine setterRoutine)
    : ZQObjectBase(ZQOBJECT_KIND_ACCESSOR), store(storeObject), getter(getterRoutine), setter(setterRoutine)
{
    m_Flags |= ZQOBJECT_FLAG_ROUTINE_FIELDS;
}

void RoutineAccessor::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

void RoutineAccessor::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

void Property_RefuseLoad(TRoutine getter, const ZQObjectBase* target)
{
    if (getter == nullptr) {
        ReportRuntimeError("Unable to get property");
    } else if (target == nullptr) {
        ReportNoTarget();
    }
}

void Property_NoteResult(const RValue* dest)
{
    ZQObjectBase* object = dest->Kind() == KIND_ARRAY
                               ? (dest->pArray != nullptr ? static_cast<ZQObjectBase*>(dest->pArray->holder) : nullptr)
                               : dest->pObj;
    GC_WriteBarrier(GCRoots_Top(), object);
}

void Property_LoadByCells(RValue* dest, ZQObjectBase* accessor, ZQObjectBase* self, int32_t index)
{
    AccessorParts parts;
    ReadAccessorCells(accessor, &parts);
    Property_RunGetter(dest, parts.getter, parts.store != nullptr ? parts.store : self, index);
}

// ---- settings --------------------------------------------------------------------

void Array_ReadCopyOnWriteOption()
{
    g_ArrayCopyOnWrite = GameOptions_ArrayCopyOnWrite() ? 1 : 0;
}

// ---- bodies ----------------------------------------------------------------------

RValueArray* Array_Create()
{
    auto* holder = new GCArrayThing();
    RValueArray* array = holder->m_pArray;
    if (array == nullptr) {
        // The allocator has reported the failure.
        delete holder;
        return nullptr;
    }
    if (g_ArrayCopyOnWrite != 0) {
        array->refCount = 1;
        array->ownerId = 0;
    }
    return array;
}

RValueArray* Array_CreateSized(int32_t n)
{
    RValueArray* array = Array_Create();
    if (array == nullptr || n <= 0) return array;
    if (n > ARRAY_MAX_LENGTH) {
        GrowToHold(array, n - 1, false);
        return array;
    }
    // A new body has no storage, no flags and length 0: the growth's
    // reallocation of null storage to exactly n zeroed elements, without its
    // general checks.
    auto* elements = static_cast<RValue*>(
        MemoryManager_Alloc(static_cast<uint64_t>(n) * sizeof(RValue), __FILE__, __LINE__, true));
    if (elements == nullptr) return array; // reported by the allocator
    array->elements = elements;
    array->capacity = n;
    array->length = n;
    return array;
}

RValueArray* Array_CreateCopy(RValueArray* source, uint64_t ownerId, int32_t first, int32_t count)
{
    RValueArray* copy = Array_Create();
    if (copy == nullptr) return nullptr;
    copy->ownerId = ownerId;
    if (g_ArrayCopyOnWrite != 0) copy->refCount = 1;
    if (source == nullptr) return copy;

    // Clip the range to the source.
    const int32_t length = source->length;
    if (first < 0) first = 0;
    if (first > length) first = length;
    const int32_t available = length - first;
    const int32_t n = (count == ARRAY_COPY_ALL || count > available) ? available : (count < 0 ? 0 : count);

    if (n > 0) {
        auto* elements = static_cast<RValue*>(
            MemoryManager_Alloc(static_cast<uint64_t>(n) * sizeof(RValue), kArrayTag, __LINE__, true));
        if (elements == nullptr) return copy; // reported by the allocator
        copy->elements = elements;
        copy->capacity = n;
        // The copy's holder is the object written into while elements are copied.
        GCRootsGuard root(copy->holder);
        for (int32_t i = 0; i < n; ++i) {
            elements[i].CopyConstruct(source->elements[first + i]);
            copy->length = i + 1;
        }
    }
    if (g_ArrayCopyOnWrite != 0) --source->refCount;
    return copy;
}

// ---- compiled code -----------------------------------------------------------------

RValue* Array_GetWritableElement(RValue* v, int32_t index)
{
    if (!HoldsArray(*v)) {
        v->FreeCounted();
        if (!MakeNewArray(v)) return nullptr;
        v->pArray->ownerId = g_CurrentArrayOwner;
        GC_WriteBarrier(BarrierHolder(), v->pArray->holder);
    } else {
        CopyIfShared(v);
    }
    RValueArray* array = v->pArray;
    if (IsImmutable(array)) {
        ReportImmutable();
        return nullptr;
    }
    if (index < 0) return nullptr;
    if (!GrowToHold(array, index, false)) return nullptr;
    return &array->elements[index];
}

RValue* RValue::Index(int32_t index)
{
    if (Kind() != KIND_ARRAY) {
        ReportRuntimeError("trying to index variable that is not an array");
        return this;
    }
    RValueArray* array = pArray;
    if (array != nullptr && index >= 0 && index < array->length) return &array->elements[index];
    ReportRuntimeError("index out of bounds request %d maximum size is %d", index,
                       array != nullptr ? array->length : 0);
    return nullptr;
}

RValue* RValue::IndexForWrite(int32_t index)
{
    RValue* element = Array_GetWritableElement(this, index);
    if (HoldsArray(*this)) GCRoots_Push(pArray->holder);
    return element;
}

RValue* Array_ReadArgElement(RValue* v, int32_t index)
{
    if (v->Kind() == KIND_UNSET) {
        ReportRuntimeError("ARRAY argument is unset");
        return nullptr;
    }
    if (!HoldsArray(*v)) return nullptr;
    RValueArray* array = v->pArray;
    if (index < 0 || index >= array->length) return nullptr;
    return &array->elements[index];
}

// ---- interpreter, variable access, built-ins ------------------------------------------

bool RValue_IsAccessorObject(const RValue& v)
{
    return HoldsAccessor(v);
}

bool Array_AccessElement(RValue* dest, RValue* v, ZQObjectBase* self, int32_t index, bool writeMode, bool grow)
{
    if (index == ARRAY_INDEX_WHOLE_VALUE) {
        if (HoldsAccessor(*v)) {
            Property_Load(dest, v->pObj, self, index);
        } else {
            if (g_ArrayCopyOnWrite != 0 && HoldsArray(*v) && v->pArray->ownerId == 0) {
                v->pArray->ownerId = g_CurrentArrayOwner;
            }
            dest->AssignValue(*v);
        }
        return true;
    }

    if (!IsArray(*v)) {
        if (!writeMode) {
            if (HoldsAccessor(*v)) {
                Property_Load(dest, v->pObj, self, index);
                return true;
            }
            ReportRuntimeError("trying to index a variable which is not an array");
            SetZero(dest);
            return false;
        }
        if (index < 0) {
            // Nothing to reach: the value keeps what it holds.
            ArrayIndexError_Set(index, 0);
            SetZero(dest);
            return false;
        }
        v->FreeCounted();
        if (!MakeNewArray(v)) {
            SetZero(dest);
            return false;
        }
        GC_WriteBarrier(BarrierHolder(), v->pArray->holder);
    }

    RValueArray* array = v->pArray;
    if (array != nullptr && array->ownerId == 0) array->ownerId = g_CurrentArrayOwner;

    if (index >= 0 && array != nullptr) {
        if (writeMode && grow) {
            if (g_ArrayCopyOnWrite != 0 && array->ownerId != g_CurrentArrayOwner) {
                // The other holders keep the array as it is, length included.
                RValueArray* copy = Array_CreateCopy(array, g_CurrentArrayOwner, 0, ARRAY_COPY_ALL);
                if (copy == nullptr) {
                    SetZero(dest);
                    return false;
                }
                v->pArray = copy;
                GC_WriteBarrier(BarrierHolder(), copy->holder);
                array = copy;
            }
            if (index >= array->length) {
                if (IsImmutable(array)) {
                    ReportImmutable();
                    SetZero(dest);
                    return false;
                }
                const RValue* destAddress = dest;
                if (!GrowKeepingValue(array, index, true, &destAddress)) {
                    SetZero(dest);
                    return false;
                }
                dest = const_cast<RValue*>(destAddress);
            }
        }
        if (index < array->length) {
            RValue* element = &array->elements[index];
            if (!writeMode) {
                Array_LoadElement(dest, element, self, index);
                return true;
            }
            if (!IsArray(*element)) {
                if (IsImmutable(array)) {
                    ReportImmutable();
                    SetZero(dest);
                    return false;
                }
                element->FreeCounted();
                if (!MakeNewArray(element)) {
                    SetZero(dest);
                    return false;
                }
                GC_WriteBarrier(array->holder, element->pArray->holder);
            }
            dest->FreeCounted();
            dest->kind = KIND_PTR;
            dest->flags = VM_RecordArrayReference(array->holder, index);
            dest->ptr = element;
            VM_ArrayWriteContainer = array->holder;
            return true;
        }
    }

    ArrayIndexError_Set(index, array != nullptr ? array->length : 0);
    SetZero(dest);
    return false;
}

int RValue_SetIndexed(RValue* target, const RValue* value, ZQObjectBase* self, int32_t index)
{
    if ((!IsArray(*target) && index == ARRAY_INDEX_WHOLE_VALUE) || HoldsAccessor(*target)) {
        Array_StoreElement(target, value, self, index);
        return 0;
    }
    if (IsArray(*target) && index == ARRAY_INDEX_WHOLE_VALUE) {
        target->AssignValue(*value);
        return HoldsArray(*target) ? target->pArray->length : 0;
    }
    if (index < 0) {
        // Checked before the target changes, so a refused store loses nothing.
        const int32_t length = HoldsArray(*target) ? target->pArray->length : 0;
        ArrayIndexError_Set(index, length);
        return length;
    }

    // The value may be the target itself, which is about to change: store
    // from a counted copy of it.
    RValue held{};
    struct HeldRelease {
        RValue& v;
        ~HeldRelease() { v.Free(); }
    } heldRelease{held};
    if (value == target) {
        held.CopyConstruct(*value);
        value = &held;
    }

    if (IsArray(*target)) {
        if (target->pArray == nullptr) {
            if (!MakeNewArray(target)) return 0;
            GC_WriteBarrier(GCRoots_Top(), target->pArray->holder);
        } else {
            CopyIfShared(target);
        }
    } else {
        target->FreeCounted();
        if (!MakeNewArray(target)) return 0;
        GC_WriteBarrier(GCRoots_Top(), target->pArray->holder);
    }

    // From here on only the body is used: the target may itself be an element
    // of the array, and growth would move it.
    RValueArray* array = target->pArray;
    if (array->ownerId == 0) array->ownerId = g_CurrentArrayOwner;
    if (IsImmutable(array)) {
        ReportImmutable();
        return array->length;
    }
    if (!GrowKeepingValue(array, index, false, &value)) return array->length;

    GCRootsGuard root(array->holder);
    Array_StoreElement(&array->elements[index], value, self, index);
    return array->length;
}

int Array_SetElement(RValue* arrayValue, const RValue* value, ZQObjectBase* self, int32_t index)
{
    // Anything but a value holding an array takes the full path.
    if (!HoldsArray(*arrayValue)) return RValue_SetIndexed(arrayValue, value, self, index);

    RValueArray* array = arrayValue->pArray;
    if (IsImmutable(array)) {
        ReportImmutable();
        return array->length;
    }
    if (index < 0) {
        ArrayIndexError_Set(index, array->length);
        return array->length;
    }
    if (!GrowKeepingValue(array, index, false, &value)) return array->length;

    GCRootsGuard root(array->holder);
    Array_StoreElement(&array->elements[index], value, self, index);
    return array->length;
}

void Array_StoreElement(RValue* element, const RValue* value, ZQObjectBase* self, int32_t index)
{
    if (HoldsAccessor(*element)) {
        AccessorParts parts;
        if (!ReadAccessor(element->pObj, &parts)) return;
        TRoutine setter = parts.setter;
        if (setter == nullptr) {
            ReportRuntimeError("Unable to set property");
            return;
        }
        ZQObjectBase* target = parts.store != nullptr ? parts.store : self;
        if (target == nullptr) {
            ReportNoTarget();
            return;
        }
        // The value and the index; the count covers both, so a setter that
        // honours it can see the index.
        RValue args[2];
        std::memcpy(static_cast<void*>(&args[0]), value, sizeof(RValue));
        args[1].flags = 0;
        args[1].InitInt64(index);
        ScratchResult result;
        setter(result.Get(), AsRoutineSelf(target), AsRoutineSelf(target), 2, args);
        return;
    }
    if (element == value) return;
    element->AssignValue(*value);
}

void Array_LoadElement(RValue* dest, const RValue* element, ZQObjectBase* self, int32_t index)
{
    if (HoldsAccessor(*element)) {
        Property_Load(dest, element->pObj, self, index);
        return;
    }
    dest->AssignValue(*element);
}

// ---- accessor objects --------------------------------------------------------------------

ZQObjectBase* Property_Create(ZQObjectBase* store, TRoutine getter, TRoutine setter)
{
    ZQObjectBase* object = new RoutineAccessor(store, getter, setter);
    object->m_DeclaredCount = 3;
    object->m_LargestDeclaredCount = 3;
    object->m_DefaultCellKind = KIND_UNSET;
    object->m_ClassName = "Property";
    object->m_GetHook = g_ObjectStandardHooks.get;
    object->m_DeleteHook = g_ObjectStandardHooks.del;
    object->m_DefineHook = g_ObjectStandardHooks.define;
    void* const pointers[3] = {store, reinterpret_cast<void*>(getter), reinterpret_cast<void*>(setter)};
    for (int32_t slot = 0; slot < 3; ++slot) {
        RValue* cell = ZQObjectBase_GetOrCreateSlot(object, slot);
        cell->FreeCounted();
        cell->kind = KIND_PTR;
        cell->flags = 0;
        cell->ptr = pointers[slot];
    }
    return object;
}
