#include "engine/Files/Code/Object/ScriptRef.h"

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
