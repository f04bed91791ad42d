#include "engine/Files/Code/Object/JS_Object.h"

#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/Method_Accessor.h"
#include "engine/Files/Code/Object/Method_Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"

namespace {

bool IsAbsent(const RValue& v)
{
    return v.Kind() == KIND_UNSET || v.Kind() == KIND_UNDEFINED;
}

// The property object of an accessor property's cell.
ZQObjectBase* PropertyObject(const RValue& v)
{
    return JS_IsAccessorProperty(&v) ? v.pObj : nullptr;
}

// Whether a property object has a setter (slot 1 neither unset nor undefined).
bool HasSetter(const ZQObjectBase* property)
{
    const RValue* setter = property->FindSlot(1);
    return setter != nullptr && !IsAbsent(*setter);
}

// Stores a counted copy of value with flags into an own cell of object. The
// object is the barrier's holder.
void StoreMember(ZQObjectBase* object, RValue* cell, const RValue& value, uint32_t flags)
{
    GCRootsGuard root(object);
    cell->AssignValue(value);
    cell->flags = flags;
}

} // namespace

void MemberModel_InstallHooks()
{
    g_ObjectStandardHooks.get = &Object_GetOwnMember;
    g_ObjectStandardHooks.del = &JS_DeleteProperty;
    g_ObjectStandardHooks.define = &JS_DefineOwnProperty;
}

// ---- helpers -----------------------------------------------------------------------

bool JS_IsAccessorProperty(const RValue* value)
{
    return value != nullptr && value->Kind() == KIND_STRUCT && value->pObj != nullptr &&
           value->pObj->m_Kind == ZQOBJECT_KIND_PROPERTY_PAIR;
}

ObjectGetHook JS_FindGetHook(const ZQObjectBase* object)
{
    for (; object != nullptr; object = object->m_Prototype) {
        if (object->m_GetHook != nullptr) return object->m_GetHook;
    }
    return nullptr;
}

ObjectDeleteHook JS_FindDeleteHook(const ZQObjectBase* object)
{
    for (; object != nullptr; object = object->m_Prototype) {
        if (object->m_DeleteHook != nullptr) return object->m_DeleteHook;
    }
    return nullptr;
}

ObjectDefineHook JS_FindDefineHook(const ZQObjectBase* object)
{
    for (; object != nullptr; object = object->m_Prototype) {
        if (object->m_DefineHook != nullptr) return object->m_DefineHook;
    }
    return nullptr;
}

int32_t JS_DefineThroughHooks(ZQObjectBase* object, const char* name, RValue* value, bool throwOnRefusal)
{
    if (ObjectDefineHook hook = JS_FindDefineHook(object)) return hook(object, name, value, throwOnRefusal);
    return JS_DefineOwnProperty(object, name, value, throwOnRefusal);
}

bool Object_HasClassName(const ZQObjectBase* object, const char* className)
{
    return object != nullptr && object->m_ClassName != nullptr && std::strcmp(object->m_ClassName, className) == 0;
}

ZQObjectBase* ArrayLike_GetElements(const ZQObjectBase* object)
{
    if (object == nullptr) return nullptr;
    const RValue* cell = object->FindSlot(1);
    return cell != nullptr && cell->Kind() == KIND_STRUCT ? cell->pObj : nullptr;
}

int64_t ArrayLike_ElementCount(const ZQObjectBase* elements)
{
    return elements != nullptr ? static_cast<int64_t>(elements->m_DeclaredCount) : 0;
}

bool Name_IsDigits(const char* name)
{
    if (name == nullptr) return false;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
    }
    return true;
}

bool Name_ToElementIndex(const char* name, bool allowEmpty, int32_t* index)
{
    if (name == nullptr) return false;
    if (name[0] == '\0' && !allowEmpty) return false;
    int64_t value = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        if (value > INT32_MAX) return false;
    }
    *index = static_cast<int32_t>(value);
    return true;
}

// ---- reads -------------------------------------------------------------------------

void Object_GetOwnMember(ZQObjectBase* object, RValue* result, const char* name)
{
    result->flags = 0;
    result->SetUnset();
    if (object == nullptr || object->varMap == nullptr || name == nullptr) return;
    const RValue* cell = object->FindSlot(Code_Variable_FindOrAdd(name));
    if (cell != nullptr) *result = *cell;
}

void JS_GetOwnProperty(ZQObjectBase* object, RValue* result, const char* name)
{
    result->flags = 0;
    result->SetUnset();
    if (ObjectGetHook hook = JS_FindGetHook(object)) hook(object, result, name);
}

void JS_GetProperty(ZQObjectBase* object, RValue* result, const char* name)
{
    result->flags = 0;
    result->SetUnset();
    for (ZQObjectBase* o = object; o != nullptr; o = o->m_Prototype) {
        ObjectGetHook hook = JS_FindGetHook(o);
        if (hook == nullptr) continue;
        hook(o, result, name);
        if (result->Kind() != KIND_UNSET) return;
    }
}

bool JS_HasProperty(ZQObjectBase* object, const char* name)
{
    if (object == nullptr) return false;
    RValue found;
    JS_GetOwnProperty(object, &found, name);
    if (found.Kind() != KIND_UNSET) return true;
    if (object->m_Prototype == nullptr) return false;
    JS_GetProperty(object->m_Prototype, &found, name);
    return found.Kind() != KIND_UNSET;
}

bool JS_GetIndexedMember(const RValue* objectValue, const RValue* key, RValue* result)
{
    if (objectValue == nullptr || objectValue->Kind() != KIND_STRUCT || objectValue->pObj == nullptr) return false;
    ZQObjectBase* object = objectValue->pObj;
    if (Object_HasClassName(object, "Array")) {
        result->flags = 0;
        result->kind = KIND_UNDEFINED;
        result->v64 = 0;
        if (key == nullptr || key->Kind() == KIND_UNDEFINED) return true;
        const int32_t index = key->Kind() == KIND_NUMBER ? Real_ToInt32(key->val) : Arg_GetInt32(key, 0);
        ZQObjectBase* elements = ArrayLike_GetElements(object);
        if (index < 0 || index >= ArrayLike_ElementCount(elements)) return true;
        if (const RValue* element = elements->FindSlot(index); element != nullptr && element->Kind() != KIND_UNSET) {
            result->CopyConstruct(*element);
        }
        return true;
    }
    if (key == nullptr || key->Kind() != KIND_STRING || key->pStr == nullptr || key->pStr->text == nullptr) return false;
    const RValue* cell = ZQObjectBase_FindSlotByName(object, key->pStr->text);
    if (cell == nullptr || cell->Kind() == KIND_UNSET) return false;
    result->CopyConstruct(*cell);
    return true;
}

// ---- writes --------------------------------------------------------------------------

bool JS_CanPut(ZQObjectBase* object, const char* name)
{
    if (object == nullptr) return false;
    RValue own;
    JS_GetOwnProperty(object, &own, name);
    if (!IsAbsent(own)) {
        if (ZQObjectBase* property = PropertyObject(own)) return HasSetter(property);
        return (own.flags & MEMBER_WRITABLE) != 0;
    }
    if (object->m_Prototype != nullptr) {
        RValue inherited;
        JS_GetProperty(object->m_Prototype, &inherited, name);
        if (inherited.Kind() != KIND_UNSET && !JS_IsAccessorProperty(&inherited)) {
            return (inherited.flags & MEMBER_WRITABLE) != 0;
        }
    }
    return object->IsExtensible();
}

void JS_PutProperty(ZQObjectBase* object, const RValue* value, const char* name, bool strict)
{
    if (object == nullptr || value == nullptr) return;
    if (!JS_CanPut(object, name)) {
        if (strict) ReportRuntimeError("NoMessage");
        return;
    }
    RValue own;
    JS_GetOwnProperty(object, &own, name);
    RValue v = *value;
    if (IsAbsent(own) || JS_IsAccessorProperty(&own)) {
        RValue found;
        JS_GetProperty(object, &found, name);
        if (JS_IsAccessorProperty(&found)) {
            Accessor_CallSetter(object, value, &found);
            return;
        }
        v.flags = MEMBER_FLAGS_ORDINARY;
        // An element of an Arguments object that reads undefined (not given)
        // is still an element: defining a member of that name would hide the
        // write from every element read.
        if (Object_HasClassName(object, "Arguments") && Name_IsDigits(name)) {
            Arguments_SetMember(object, &v, name);
            return;
        }
        JS_DefineThroughHooks(object, name, &v, strict);
        return;
    }
    v.flags = own.flags;
    if (Object_HasClassName(object, "Array")) {
        Array_SetMember(object, &v, name);
    } else if (Object_HasClassName(object, "Arguments")) {
        Arguments_SetMember(object, &v, name);
    } else {
        JS_DefineThroughHooks(object, name, &v, strict);
    }
}

int32_t JS_DefineOwnProperty(ZQObjectBase* object, const char* name, RValue* value, bool throwOnRefusal)
{
    const int32_t refused = throwOnRefusal ? 2 : 0;
    if (object == nullptr || value == nullptr || name == nullptr) return refused;
    GCRootsGuard root(object);
    const RValue v = *value;
    uint32_t flags = v.flags;

    RValue current;
    JS_GetOwnProperty(object, &current, name);
    if (IsAbsent(current)) {
        if (!object->IsExtensible()) return refused;
        RValue* cell = ZQObjectBase_GetOrCreateSlot(object, Code_Variable_FindOrAdd(name));
        if (cell == nullptr) return refused; // the allocator has reported it
        StoreMember(object, cell, v, flags);
        return 1;
    }
    if (v.Kind() == KIND_UNSET) return 1;
    if (JS_SameValue(&current, &v) && current.flags == flags) return 1;

    const bool configurable = (current.flags & MEMBER_CONFIGURABLE) != 0;
    if (!configurable) {
        if ((flags & MEMBER_CONFIGURABLE) != 0) return refused;
        if ((flags & MEMBER_ENUMERABLE) != 0 && (current.flags & MEMBER_ENUMERABLE) == 0) return refused;
    }
    const bool currentIsAccessor = JS_IsAccessorProperty(&current);
    const bool newIsAccessor = JS_IsAccessorProperty(&v);
    if (currentIsAccessor && newIsAccessor) {
        ReportRuntimeError("these are both accessors i guess??");
    } else if (!currentIsAccessor && !newIsAccessor) {
        if (!configurable && (current.flags & MEMBER_WRITABLE) == 0) {
            if ((flags & MEMBER_WRITABLE) != 0 || !JS_SameValue(&current, &v)) return refused;
        }
    } else {
        if (!configurable) return refused;
        flags &= current.flags | ~(MEMBER_ENUMERABLE | MEMBER_CONFIGURABLE);
    }

    const int32_t slot = Code_Variable_FindAny(name);
    if (slot == -1) {
        // Reported by a hook but not a member of the object's own map.
        if (!object->IsExtensible()) return 1;
        RValue* cell = ZQObjectBase_GetOrCreateSlot(object, Code_Variable_FindOrAdd(name));
        if (cell != nullptr) StoreMember(object, cell, v, flags);
        return 1;
    }
    RValue* cell = ZQObjectBase_GetOrCreateSlot(object, slot);
    if (cell != nullptr) StoreMember(object, cell, v, flags);
    return 1;
}

void ObjectCell_Delete(RValue* cell)
{
    RValue old = *cell;
    cell->flags = 0;
    cell->SetUnset();
    ZQObjectBase* dropped = nullptr;
    if (old.Kind() == KIND_STRUCT || old.Kind() == KIND_ACCESSOR) dropped = old.pObj;
    if (old.Kind() == KIND_ARRAY && old.pArray != nullptr) dropped = old.pArray->holder;
    old.FreeCounted();
    GC_NoteDroppedReference(dropped);
}

void JS_DeleteProperty(ZQObjectBase* object, RValue* result, const char* name, bool strict)
{
    result->flags = 0;
    result->InitBool(false);
    if (object == nullptr || name == nullptr) return;

    if ((Object_HasClassName(object, "Array") || Object_HasClassName(object, "Arguments")) && name[0] != '\0' &&
        Name_IsDigits(name)) {
        int32_t index = 0;
        ZQObjectBase* elements = ArrayLike_GetElements(object);
        // Digits beyond the int32 range name no element either.
        if (!Name_ToElementIndex(name, false, &index) || index >= ArrayLike_ElementCount(elements)) return;
        if (RValue* element = elements->FindSlot(index)) {
            RValue undefined;
            undefined.flags = 0;
            undefined.kind = KIND_UNDEFINED;
            undefined.v64 = 0;
            StoreMember(elements, element, undefined, element->flags);
        }
        result->InitBool(true);
        return;
    }

    const int32_t slot = Code_Variable_FindAny(name);
    RValue* cell = slot != -1 ? object->FindSlot(slot) : nullptr;
    if (cell == nullptr || cell->Kind() == KIND_UNSET) {
        result->InitBool(true);
        return;
    }
    if ((cell->flags & MEMBER_CONFIGURABLE) != 0) {
        ObjectCell_Delete(cell);
        result->InitBool(true);
        return;
    }
    if (strict) ReportRuntimeError("Trying to delete a non-configurable variable in a strict mode script.");
}

void Array_SetMember(ZQObjectBase* object, const RValue* value, const char* name)
{
    if (object == nullptr || value == nullptr) return;
    if (Object_HasClassName(object, "Array") && Name_IsDigits(name)) return;
    RValue v = *value;
    JS_DefineThroughHooks(object, name, &v, false);
}

bool JS_SameValue(const RValue* stored, const RValue* value)
{
    if (stored == nullptr || value == nullptr) return false;
    const uint32_t kind = stored->Kind();
    if (kind != value->Kind() || kind > KIND_REF) return false;
    switch (kind) {
    case KIND_NUMBER:
        return stored->val == value->val;
    case KIND_INT32:
        return static_cast<double>(stored->v32) == static_cast<double>(value->v32);
    case KIND_INT64:
    case KIND_REF:
        // Exact: as doubles, neighbouring values above 2^53 (and every ref,
        // whose type code fills the high word) would compare equal, and a
        // redefinition with a different value would then store nothing.
        return stored->v64 == value->v64;
    case KIND_STRING: {
        const char* a = stored->pStr != nullptr && stored->pStr->text != nullptr ? stored->pStr->text : "";
        const char* b = value->pStr != nullptr && value->pStr->text != nullptr ? value->pStr->text : "";
        return std::strcmp(a, b) == 0;
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
        return true;
    case KIND_STRUCT:
        return stored->pObj == value->pObj;
    default:
        return false;
    }
}
