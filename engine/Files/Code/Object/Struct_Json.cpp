/*
 * Builds a json-c object from a script object's member cells, working from the object itself
 * outwards along its prototypes, while a guard owns the half-built result because a getter run on
 * the way may raise a script error.
 */
#include "engine/Files/Code/Object/Struct_Json.h"

#include <json-c/json.h>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Support/Json_Value.h"

namespace {

// Puts a JSON value when the scope is left by an exception.
struct JsonGuard {
    json_object* json;
    ~JsonGuard() { json_object_put(json); }
    // Hands the reference to the caller. The destructor then puts null, which json-c ignores.
    json_object* Release()
    {
        json_object* out = json;
        json = nullptr;
        return out;
    }
};

void AddMembers(json_object* json, ZQObjectBase* from, ZQObjectBase* self)
{
    Struct_ForEachMember(from, [&](int32_t slot, const RValue& cell) {
        if (slot == MemberSlot_Hidden || cell.Kind() == KIND_UNSET) return;
        const char* name = Code_Variable_GetName(slot);
        // The nearer object wins: a name added earlier shadows the same name further up the chain,
        // whose getter is then not run.
        if (json_object_object_get_ex(json, name, nullptr)) return;
        ScopedRValue read;
        Array_LoadElement(&read.v, &cell, self, ARRAY_INDEX_WHOLE_VALUE);
        json_object_object_add(json, name, Json_FromRValue(name, &read.v));
    });
}

} // namespace

json_object* Struct_ToJsonObject(ZQObjectBase* object)
{
    JsonGuard json{json_object_new_object()};
    if (json.json == nullptr || object == nullptr) return json.Release();
    for (ZQObjectBase* o = object; o != nullptr; o = o->m_Prototype) {
        AddMembers(json.json, o, object);
        if (o == object && (object->m_Kind == ZQOBJECT_KIND_STRUCT || object->m_Kind == ZQOBJECT_KIND_INSTANCE)) break;
    }
    return json.Release();
}
