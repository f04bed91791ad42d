#pragma once
// Method and function values: a struct value whose object is a CScriptRef
// (object kind 3) stands for a bytecode function, a compiled script
// function, a native built-in or an extension function, optionally bound to
// a self. How a call uses the fields belongs to the calls through values;
// here they are laid out and given their initial values.

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"

class CScript;

// Asked by instanceof for native function objects: (function object, value).
using HasInstanceHook = int32_t (*)(ZQObjectBase* function, const RValue* value);

class CScriptRef final : public ZQObjectBase {
public:
    CScriptRef();
    // Releases the captured values, then the base.
    ~CScriptRef() override;

    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    CScript* m_Script = nullptr;
    TRoutine m_Native = nullptr;
    CompiledScriptFunction m_Compiled = nullptr;
    RValue m_StaticStruct;  // unset at creation
    RValue m_BoundSelf;     // unset at creation
    ZQObjectBase* m_NewObjectPrototype = nullptr;
    HasInstanceHook m_HasInstance = nullptr;
    TRoutine m_Construct = nullptr;
    const char* m_Name = nullptr;
    int32_t m_ExtensionIndex = -1;
    // The registry index of the built-in m_Native was taken from, -1 for a
    // native routine of no record: a call through the method is that
    // built-in's call (its count, its name) while the record still holds
    // m_Native.
    int32_t m_BuiltinIndex = -1;
};

// result (holding nothing) becomes a new method object doing what from does,
// bound to self (null: unbound).
void ScriptRef_CopyBound(RValue& result, const CScriptRef* from, ZQObjectBase* self);
