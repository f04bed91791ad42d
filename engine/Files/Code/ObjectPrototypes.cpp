/*
 * Creates on first use, and then shares, the prototype objects for structs and for instances. Both
 * are built alike and entered in the object container; the struct one also gets a native
 * "toString" that runs Struct_ToText.
 */
#include "engine/Files/Code/ObjectPrototypes.h"

#include "engine/Files/Code/Code_Variable.h"
#include "engine/Files/Code/FunctionValue.h"
#include "engine/Files/Code/GC_Roots.h"
#include "engine/Files/Code/JS_Object.h"
#include "engine/Files/Code/ObjectContainer.h"
#include "engine/Files/Code/ScriptRef.h"
#include "engine/Files/Code/Struct_Text.h"

namespace {

ZQObjectBase* g_StructPrototype = nullptr;
ZQObjectBase* g_InstancePrototype = nullptr;

ZQObjectBase* MakeSharedPrototype(const char* className)
{
    ZQObjectBase* prototype = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROTOTYPE);
    prototype->m_ClassName = className;
    prototype->m_GetHook = g_ObjectStandardHooks.get;
    ObjectContainer_Add(prototype);
    return prototype;
}

} // namespace

ZQObjectBase* Object_GetStructPrototype()
{
    if (g_StructPrototype == nullptr) {
        ZQObjectBase* prototype = MakeSharedPrototype("___struct___");
        // Set first: the function below is made while the prototype is in use.
        g_StructPrototype = prototype;
        // Lives to the end of the block, so it covers both the creation of the function and its
        // store into the prototype.
        GCRootsGuard hold(prototype);
        ZQObjectBase* toString = Function_CreateNative(&Struct_ToText, 0, false);
        prototype->SetSlotObject(Code_Variable_FindOrAdd("toString"), toString, MEMBER_FLAGS_RUNTIME);
    }
    return g_StructPrototype;
}

ZQObjectBase* Object_GetInstancePrototype()
{
    if (g_InstancePrototype == nullptr) g_InstancePrototype = MakeSharedPrototype("[[Instance]]");
    return g_InstancePrototype;
}

// Only forgets the pointers and frees nothing. The next call of either getter builds a new
// prototype, so pointers fetched earlier would no longer match it.
void Object_ReleaseSharedPrototypes()
{
    g_StructPrototype = nullptr;
    g_InstancePrototype = nullptr;
}
