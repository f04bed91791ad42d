/*
 * Governs the lifetime of method objects and makes copies of them bound to another self. The
 * constructor leaves both value fields unset and the destructor releases them; Free and ThreadFree
 * differ in how the base part is emptied, but both end by deleting the object, so a caller must
 * not touch it afterwards.
 */
#include "engine/Files/Code/Object/ScriptRef.h"

#include "engine/Files/Code/Collector/GC.h"

CScriptRef::CScriptRef() : ZQObjectBase(ZQOBJECT_KIND_METHOD)
{
    m_StaticStruct.flags = 0;
    m_StaticStruct.SetUnset();
    m_BoundSelf.flags = 0;
    m_BoundSelf.SetUnset();
}

CScriptRef::~CScriptRef()
{
    ObjectCell_Release(&m_StaticStruct);
    m_StaticStruct.SetUnset();
    ObjectCell_Release(&m_BoundSelf);
    m_BoundSelf.SetUnset();
}

void CScriptRef::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

void CScriptRef::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

// The self that from is bound to is not carried over: a null self gives an unbound method even
// when from was bound.
void ScriptRef_CopyBound(RValue& result, const CScriptRef* from, ZQObjectBase* self)
{
    NewScriptRefValue(&result);
    auto* method = static_cast<CScriptRef*>(result.pObj);
    method->m_Script = from->m_Script;
    method->m_Native = from->m_Native;
    method->m_Compiled = from->m_Compiled;
    // Only the pointer is copied, so the text must outlive both methods.
    method->m_Name = from->m_Name;
    method->m_ExtensionIndex = from->m_ExtensionIndex;
    method->m_BuiltinIndex = from->m_BuiltinIndex;
    method->m_HasInstance = from->m_HasInstance;
    method->m_Construct = from->m_Construct;
    method->m_ClassName = from->m_ClassName;
    // Adds just the constructor bit to the flags the new object already has; other flags of from
    // are left behind.
    method->m_Flags |= from->m_Flags & ObjectFlag_Constructor;
    if (from->m_StaticStruct.Kind() == KIND_STRUCT && from->m_StaticStruct.pObj != nullptr) {
        // Both methods share the one static struct.
        method->m_StaticStruct.InitObject(from->m_StaticStruct.pObj);
        GC_WriteBarrier(method, from->m_StaticStruct.pObj);
    }
    if (from->m_NewObjectPrototype != nullptr) {
        method->m_NewObjectPrototype = from->m_NewObjectPrototype;
        GC_WriteBarrier(method, from->m_NewObjectPrototype);
    }
    if (self != nullptr) {
        method->m_BoundSelf.InitObject(self);
        GC_WriteBarrier(method, self);
    }
}
