#include "engine/Files/Code/Object/ObjectPrototypes.h"

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Text.h"

namespace {

ZQObjectBase* g_StructPrototype = nullptr;
ZQObjectBase* g_InstancePrototype = nullptr;
// The slots the struct prototype's "toString" and that function's "length"
// were stored at.
int32_t g_StructToStringSlot = -1;
int32_t g_StructLengthSlot = -1;

ZQObjectBase* MakeSharedPrototype(const char* className)
{
    ZQObjectBase* prototype = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_PROTOTYPE);
    prototype->m_ClassName = className;
    prototype->m_GetHook = g_ObjectStandardHooks.get;
    ObjectContainer_Add(prototype);
    return prototype;
}

void AddToString(ZQObjectBase* prototype)
{
    GCRootsGuard hold(prototype);
    ZQObjectBase* toString = Function_CreateNative(&Struct_ToText, 0, false);
    g_StructLengthSlot = Code_Variable_FindOrAdd("length");
    g_StructToStringSlot = Code_Variable_FindOrAdd("toString");
    prototype->SetSlotObject(g_StructToStringSlot, toString, MEMBER_FLAGS_RUNTIME);
}

// The variable-name table may have been rebuilt since the prototype was made
// (the game data's variable chunk starts it afresh): the members move to the
// slots their names have now, so no script variable can alias them.
void RebindStructNames(ZQObjectBase* prototype)
{
    if (Code_Variable_FindAny("toString") == g_StructToStringSlot &&
        Code_Variable_FindAny("length") == g_StructLengthSlot) {
        return;
    }
    const int32_t toStringSlot = Code_Variable_FindOrAdd("toString");
    const int32_t lengthSlot = Code_Variable_FindOrAdd("length");
    const RValue* cell = prototype->FindSlot(g_StructToStringSlot);
    ZQObjectBase* function = cell != nullptr && cell->Kind() == KIND_STRUCT ? cell->pObj : nullptr;
    Prototypes_MoveMember(prototype, g_StructToStringSlot, toStringSlot);
    Prototypes_MoveMember(function, g_StructLengthSlot, lengthSlot);
    g_StructToStringSlot = toStringSlot;
    g_StructLengthSlot = lengthSlot;
}

} // namespace

ZQObjectBase* Object_GetStructPrototype()
{
    if (g_StructPrototype == nullptr) {
        // Set first: the function is made while the prototype is in use.
        g_StructPrototype = MakeSharedPrototype("___struct___");
        AddToString(g_StructPrototype);
    } else {
        RebindStructNames(g_StructPrototype);
    }
    return g_StructPrototype;
}

// A bare prototype that chains to nothing, rather than a method-style struct
// chained to a shared prototype: a name an instance has not set must stay
// unset for the instance (the "not set before reading" error, exists tests,
// variable lists), which it would not be if the instance could reach the
// members of the struct or function prototype through its own.
ZQObjectBase* Object_GetInstancePrototype()
{
    if (g_InstancePrototype == nullptr) g_InstancePrototype = MakeSharedPrototype("[[Instance]]");
    return g_InstancePrototype;
}

void Object_ReleaseSharedPrototypes()
{
    g_StructPrototype = nullptr;
    g_InstancePrototype = nullptr;
    // The native classes' prototypes lived in the same container.
    ZQObjectBase::ForgetNativePrototypes();
}
