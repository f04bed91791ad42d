#include "engine/Files/Code/ObjectPrototypes.h"

#include "engine/Files/Code/ObjectContainer.h"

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
    // Its "toString" member joins with the struct text routine.
    if (g_StructPrototype == nullptr) g_StructPrototype = MakeSharedPrototype("___struct___");
    return g_StructPrototype;
}

ZQObjectBase* Object_GetInstancePrototype()
{
    if (g_InstancePrototype == nullptr) g_InstancePrototype = MakeSharedPrototype("[[Instance]]");
    return g_InstancePrototype;
}

void Object_ReleaseSharedPrototypes()
{
    g_StructPrototype = nullptr;
    g_InstancePrototype = nullptr;
}
