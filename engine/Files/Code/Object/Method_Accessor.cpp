/*
 * Runs the getter or setter held in a property object and offers a member read that does so on the
 * way. A call first reads the wanted slot of the pair, then picks how to run what it found:
 * bytecode, a native built-in, or a registered engine routine. The registered routines form a list
 * shared by the whole process, so a routine must be registered before the first access that needs
 * it. JS_GetPropertyValue sits on top: it looks the member up along the prototype chain and hands
 * back a counted value.
 */
#include "engine/Files/Code/Object/Method_Accessor.h"

#include <algorithm>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Compiled/Script_Class.h"

namespace {

constexpr int32_t kGetterSlot = 0;
constexpr int32_t kSetterSlot = 1;

// The list is a function-local static, so it is built on first use and start-up code of another
// translation unit can register routines in whatever order the units initialise.
std::vector<const void*>& Registered()
{
    static std::vector<const void*> routines;
    return routines;
}

void SetUndefined(RValue* value)
{
    value->flags = 0;
    value->kind = KIND_UNDEFINED;
    value->v64 = 0;
}

// A value the call owns, released when the scope ends.
struct OwnedValue {
    RValue v;
    OwnedValue() { SetUndefined(&v); }
    ~OwnedValue() { v.Free(); }
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;
};

// What an accessor slot asks for: nothing (no call), "undefined" (an unset
// slot), or a call of the object it holds.
enum class SlotState { Nothing, Missing, Call };

// Writes *function only when it answers Call; for the other two states the caller's pointer stays
// as it was.
SlotState ReadSlot(const RValue* property, int32_t slot, ZQObjectBase** function)
{
    if (!JS_IsAccessorProperty(property)) return SlotState::Nothing;
    const RValue* cell = property->pObj->FindSlot(slot);
    // A cell holding undefined is not Missing: it fails the kind test below and gives Nothing,
    // which leaves a getter's result unwritten.
    if (cell == nullptr || cell->Kind() == KIND_UNSET) return SlotState::Missing;
    if ((cell->Kind() != KIND_ACCESSOR && cell->Kind() != KIND_STRUCT) || cell->pObj == nullptr) {
        return SlotState::Nothing;
    }
    *function = cell->pObj;
    return SlotState::Call;
}

// The engine routine of a "[[Call_Cpp_Builtin]]" member, or null when the
// function has none. A pointer the engine did not register is refused.
NativeAccessorRoutine EngineRoutine(ZQObjectBase* function)
{
    const RValue* member = ZQObjectBase_FindSlotByName(function, "[[Call_Cpp_Builtin]]");
    if (member == nullptr || member->Kind() != KIND_PTR) return nullptr;
    if (!NativeAccessor_IsRegistered(member->ptr)) {
        ReportRuntimeError("Unable to call the accessor: its \"[[Call_Cpp_Builtin]]\" member does not hold an engine "
                           "routine");
        return nullptr;
    }
    return reinterpret_cast<NativeAccessorRoutine>(member->ptr);
}

// Runs an accessor function with the object as self and other; argc is 0
// (getter) or 1 (setter, value).
void CallAccessor(ZQObjectBase* object, ZQObjectBase* functionObject, RValue* result, RValue* value)
{
    // A method object that is no CScriptRef gives null here, which skips the bytecode and native
    // branches and leaves only the engine routine to try.
    auto* function = functionObject->m_Kind == ZQOBJECT_KIND_METHOD ? dynamic_cast<CScriptRef*>(functionObject)
                                                                    : nullptr;
    const int argc = value != nullptr ? 1 : 0;
    if (function != nullptr && function->m_Script != nullptr && function->m_Script->code != nullptr) {
        // The setter's result is not wanted: it goes to a scratch value.
        RValue scratch;
        scratch.flags = 0;
        scratch.kind = KIND_UNDEFINED;
        scratch.v64 = 0;
        // A bytecode setter writes into the scratch value, a getter straight into the caller's
        // result. The scratch value starts as undefined so that Free has a valid kind to look at
        // in both cases.
        RValue* into = value != nullptr ? &scratch : result;
        GCRootsGuard root(object);
        Function_CallScriptRef(Object_AsInstance(object), Object_AsInstance(object), into, function, argc, value);
        scratch.Free();
        return;
    }
    if (function != nullptr && function->m_Native != nullptr) {
        GCRootsGuard root(object);
        function->m_Native(*result, Object_AsInstance(object), Object_AsInstance(object), argc, value);
        return;
    }
    if (NativeAccessorRoutine routine = EngineRoutine(functionObject)) {
        GCRootsGuard root(object);
        // One parameter serves both directions: a setter's routine reads its argument from it, a
        // getter's routine writes its answer into it.
        routine(object, 0, value != nullptr ? value : result);
    }
}

} // namespace

void NativeAccessor_Register(NativeAccessorRoutine routine)
{
    if (routine == nullptr) return;
    const void* p = reinterpret_cast<const void*>(routine);
    auto& routines = Registered();
    if (std::find(routines.begin(), routines.end(), p) == routines.end()) routines.push_back(p);
}

bool NativeAccessor_IsRegistered(const void* routine)
{
    if (routine == nullptr) return false;
    const auto& routines = Registered();
    return std::find(routines.begin(), routines.end(), routine) != routines.end();
}

void Accessor_CallGetter(ZQObjectBase* object, RValue* result, const RValue* property)
{
    ZQObjectBase* getter = nullptr;
    switch (ReadSlot(property, kGetterSlot, &getter)) {
    case SlotState::Nothing:
        return;
    case SlotState::Missing:
        SetUndefined(result);
        return;
    case SlotState::Call:
        break;
    }
    CallAccessor(object, getter, result, nullptr);
}

void Accessor_CallSetter(ZQObjectBase* object, const RValue* value, const RValue* property)
{
    ZQObjectBase* setter = nullptr;
    if (ReadSlot(property, kSetterSlot, &setter) != SlotState::Call) return;
    // The setter gets a plain copy, as built-ins do; its result is dropped.
    RValue argument = *value;
    // A native setter may leave a counted value here, and the scope end releases it.
    OwnedValue result;
    CallAccessor(object, setter, &result.v, &argument);
}

void JS_GetPropertyValue(ZQObjectBase* object, RValue* result, const char* name)
{
    RValue found;
    // The view in found is borrowed, so it is never freed here; a plain value is copied with its
    // count before it leaves.
    JS_GetProperty(object, &found, name);
    result->flags = 0;
    if (found.Kind() == KIND_UNSET || found.Kind() == KIND_UNDEFINED) {
        // The kind is passed on as found, so the caller can tell an absent member (unset) from one
        // that holds undefined.
        result->kind = found.kind;
        result->v64 = 0;
        return;
    }
    if (!JS_IsAccessorProperty(&found)) {
        result->CopyConstruct(found);
        return;
    }
    // Set before the getter is looked at, so that a slot holding no callable object still leaves a
    // value the caller can read and release.
    SetUndefined(result);
    const RValue* getter = found.pObj->FindSlot(kGetterSlot);
    if (getter == nullptr || getter->Kind() == KIND_UNSET || getter->Kind() == KIND_UNDEFINED) return;
    Accessor_CallGetter(object, result, &found);
}
