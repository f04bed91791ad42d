/*
 * Turns an object's members into a json-c object. Struct_ToJsonObject creates the result and calls
 * AddMembers for the object itself and, unless it is a struct or an instance, for each prototype
 * above it. Names already present are kept, so the member nearest the object wins.
 */
#include "engine/Files/Code/Struct_Json.h"

#include <json-c/json.h>

#include <vector>

#include "engine/Files/Code/Array.h"
#include "engine/Files/Code/Code_Variable.h"
#include "engine/Files/Code/JS_Object.h"
#include "engine/Files/Code/ObjectBase.h"
#include "engine/Files/Support/Json_Value.h"

namespace {

// A member value read for conversion, released when the scope ends.
struct ReadValue {
    RValue v;
    ReadValue()
    {
        v.flags = 0;
        v.kind = KIND_UNDEFINED;
        v.v64 = 0;
    }
    ~ReadValue() { v.Free(); }
    ReadValue(const ReadValue&) = delete;
    ReadValue& operator=(const ReadValue&) = delete;
};

// Puts a JSON value when the scope is left by an exception.
struct JsonGuard {
    json_object* json;
    ~JsonGuard() { json_object_put(json); }
    json_object* Release()
    {
        // Clearing the pointer hands ownership to the caller; the destructor then puts null, which
        // json-c ignores.
        json_object* out = json;
        json = nullptr;
        return out;
    }
};

void AddMembers(json_object* json, ZQObjectBase* from, ZQObjectBase* self)
{
    if (from->varMap == nullptr) return;
    // Slots first: a getter may change the member map.
    std::vector<int32_t> slots;
    slots.reserve(static_cast<size_t>(from->varMap->Count()));
    for (int32_t i = 0; i < from->varMap->Capacity(); ++i) {
        const SlotMap::Cell* entry = from->varMap->CellAt(i);
        if (SlotMap::IsUsed(*entry) && entry->value != nullptr) slots.push_back(entry->key);
    }
    for (int32_t slot : slots) {
        if (slot == MemberSlot_Hidden) continue;
        // The slot is looked up again because an earlier getter may have removed it.
        const RValue* cell = from->FindSlot(slot);
        if (cell == nullptr || cell->Kind() == KIND_UNSET) continue;
        const char* name = Code_Variable_GetName(slot);
        if (json_object_object_get_ex(json, name, nullptr)) continue;
        ReadValue read;
        // self stays the converted object even when the cell was found on a prototype.
        Array_LoadElement(&read.v, cell, self, ARRAY_INDEX_WHOLE_VALUE);
        // The add takes over the new JSON value's reference, so only the RValue needs releasing
        // here.
        json_object_object_add(json, name, Json_FromRValue(name, &read.v));
    }
}

} // namespace

json_object* Struct_ToJsonObject(ZQObjectBase* object)
{
    JsonGuard json{json_object_new_object()};
    // A null object yields an empty JSON object; null comes back only when json-c could not create
    // one.
    if (json.json == nullptr || object == nullptr) return json.Release();
    for (ZQObjectBase* o = object; o != nullptr; o = o->m_Prototype) {
        AddMembers(json.json, o, object);
        if (o == object && (object->m_Kind == ZQOBJECT_KIND_STRUCT || object->m_Kind == ZQOBJECT_KIND_INSTANCE)) break;
    }
    return json.Release();
}
