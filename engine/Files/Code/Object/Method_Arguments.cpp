/*
 * Builds the arguments object of a call and gives its elements their own read and write paths. The
 * arguments themselves live in a second object in slot 1, and that object's declared slot count
 * serves as the element count. Reads and writes first try the name as an element index and fall
 * back to ordinary members, so both must agree on what counts as an index.
 */
#include "engine/Files/Code/Object/Method_Arguments.h"

#include <algorithm>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Prototypes.h"

namespace {

constexpr int32_t kElementsSlot = 1;

} // namespace

void Arguments_Create(RValue* result, ZQObjectBase* method, int argc, const RValue* args, bool noCallee)
{
    if (argc < 0 || args == nullptr) argc = 0;
    JS_NewObject(result);
    ZQObjectBase* arguments = result->pObj;
    GCRootsGuard root(arguments);

    arguments->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    arguments->m_GetHook = &Arguments_GetMember;
    arguments->m_ClassName = "Arguments";
    arguments->SetSlotReal(Code_Variable_FindOrAdd("length"), static_cast<double>(argc), MEMBER_FLAGS_RUNTIME);

    const int32_t declared = Function_DeclaredLength(method);
    // With 3 declared parameters and 1 argument given, the elements object declares 3 slots but
    // only slot 0 gets a cell; indices 1 and 2 then read as undefined.
    ZQObjectBase* elements =
        ZQObjectBase_Alloc(static_cast<uint32_t>(std::max(declared, argc)), KIND_UNDEFINED, ZQOBJECT_KIND_STRUCT);
    // Attached before it is filled, so the elements object can be reached from the rooted
    // arguments object while the values are copied in.
    arguments->SetSlotObject(kElementsSlot, elements, 0);

    for (int i = argc - 1; i >= 0; --i) elements->SetSlotValue(i, &args[i], MEMBER_FLAGS_ORDINARY);

    if (!noCallee && method != nullptr) {
        RValue callee;
        callee.InitObject(method);
        callee.flags = MEMBER_FLAGS_RUNTIME;
        JS_DefineThroughHooks(arguments, "callee", &callee, false);
    }
}

void Arguments_GetMember(ZQObjectBase* object, RValue* result, const char* name)
{
    int32_t index = 0;
    if (Name_ToElementIndex(name, true, &index)) {
        ZQObjectBase* elements = ArrayLike_GetElements(object);
        // An index at or past the count is not answered as undefined here: it falls through to the
        // ordinary lookup of a member with that name.
        if (index < ArrayLike_ElementCount(elements)) {
            const RValue* element = elements->FindSlot(index);
            if (element != nullptr && element->Kind() != KIND_UNSET) {
                *result = *element;
            } else {
                result->flags = MEMBER_FLAGS_ORDINARY;
                result->kind = KIND_UNDEFINED;
                result->v64 = 0;
            }
            return;
        }
    }
    Object_GetOwnMember(object, result, name);
}

void Arguments_SetMember(ZQObjectBase* object, const RValue* value, const char* name)
{
    if (object == nullptr || value == nullptr) return;
    int32_t index = 0;
    ZQObjectBase* elements = ArrayLike_GetElements(object);
    if (elements != nullptr && Name_ToElementIndex(name, true, &index)) {
        // SetSlotValue holds the elements object on the root stack for the copy.
        elements->SetSlotValue(index, value, MEMBER_FLAGS_ORDINARY);
        // A new index beyond the count is an element from now on.
        if (static_cast<uint32_t>(index) >= elements->m_DeclaredCount) {
            // With a count of 2, writing index 5 makes the count 6; indices 2 to 4 get no cell and
            // read as undefined.
            elements->m_DeclaredCount = static_cast<uint32_t>(index) + 1;
        }
        return;
    }
    RValue v = *value;
    v.flags = 0;
    JS_DefineThroughHooks(object, name, &v, false);
}
