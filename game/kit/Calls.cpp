// Calls off the built-in fast path: scripts and extension functions named by
// text, unbound references, calls through values, and method values.

#include "game/kit/Calls.h"

#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Targets.h"

namespace kit {

namespace detail {

void CallFunctionSlow(const VariableSlotRef& ref, int argc, RValue** args, Value* result)
{
    CInstance* self = Current.self;
    CInstance* other = Current.other;
    if (ref.id < 0) {
        ReportRuntimeError("function %s is not known: no built-in, extension function or script has that name",
                           ref.name);
        return;
    }
    if (ref.id >= FunctionId_FirstExtension) {
        CallExtensionFunction(self, other, &result->v, argc, ref.id, args);
        return;
    }
    // A script: the script-call path takes its arguments side by side, as
    // plain copies the callee does not keep.
    std::vector<RValue> contiguous(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) contiguous[static_cast<size_t>(i)] = *args[i];
    if (!CallFunctionIndex(ref.id, self, other, argc, &result->v, contiguous.data())) {
        ReportRuntimeError("function %s (id %d) names no script", ref.name, ref.id);
    }
}

void CallRawSlow(const RValue& callee, int argc, RValue** args, Value* result)
{
    CallMethod(Current.self, Current.other, &result->v, argc, &callee, args);
}

void CallMemberSlow(const Value& target, const RValue& callee, int argc, RValue** args, Value* result)
{
    const CScriptRef* ref = CompiledMethod(callee);
    const bool bound = ref != nullptr ? IsBound(ref)
                                      : callee.Kind() == KIND_STRUCT && callee.pObj != nullptr &&
                                            callee.pObj->m_Kind == ZQOBJECT_KIND_METHOD &&
                                            IsBound(static_cast<const CScriptRef*>(callee.pObj));
    ZQObjectBase* holder = bound ? nullptr : TargetObject(target);
    if (holder == nullptr) {
        // No target: the callee runs as a call through its value does.
        if (!RunCompiledMethod(callee, argc, args, &result->v, MethodOtherIsCaller())) {
            CallRawSlow(callee, argc, args, result);
        }
        return;
    }
    CallMethod(Object_AsInstance(holder), Current.self, &result->v, argc, &callee, args);
}

Value CallMemberOutOfLine(const Value& target, const RValue& callee, int argc, RValue** args)
{
    return CallMember(target, callee, argc, args);
}

Value CallMemberByName(const Value& target, const Var& member)
{
    return target[member]();
}

} // namespace detail

void CallEachDropped(const Value& list, const LoopVar* skipWhile)
{
    // Whether a bound method's other is its caller is a setting of the
    // game, the same for every element.
    const bool otherIsCaller = detail::MethodOtherIsCaller();
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n && i < list.ArrayLength(); ++i) {
        if (skipWhile != nullptr && *skipWhile) continue;
        // A plain copy, as an element is called from: the call reads the
        // callee before what it runs can change the list.
        const RValue callee = list.v.pArray->elements[i];
        Value result;
        if (detail::RunCompiledMethod(callee, 0, nullptr, &result.v, otherIsCaller)) [[likely]] continue;
        CallMethod(Current.self, Current.other, &result.v, 0, &callee, nullptr);
    }
}

void CallElementDropped(const Value& list, int32_t i)
{
    const RValueArray* array = list.Kind() == KIND_ARRAY ? list.v.pArray : nullptr;
    if (array == nullptr || i < 0 || i >= array->length) [[unlikely]] {
        list[i]();
        return;
    }
    if (i + 1 < array->length && array->elements[i + 1].Kind() == KIND_STRUCT) {
        __builtin_prefetch(array->elements[i + 1].pObj);
        __builtin_prefetch(reinterpret_cast<const char*>(array->elements[i + 1].pObj) + 64);
    }
    // A plain copy, as an element is called from: the call reads the callee
    // before what it runs can change the list.
    const RValue callee = array->elements[i];
    detail::CallRaw(callee, 0, nullptr);
}

Value method(const Script& function)
{
    Value out;
    MakeMethod(&out.v, function.native, Current.self);
    return out;
}

namespace {

// The object a method binds to. An instance id names its instance while it
// is deactivated too, as the method built-in has it: a sleeping actor's
// queued pass must run as that actor, not as whoever runs the queue.
ZQObjectBase* MethodTarget(const Value& target)
{
    if (target.Kind() != KIND_STRUCT) {
        const int32_t id = target.Int();
        if (id >= Target_FirstInstanceId) {
            CInstance* instance = FindInstanceById(id);
            return instance != nullptr && instance->IsPresent() ? Instance_AsObject(instance) : nullptr;
        }
    }
    return TargetObject(target);
}

} // namespace

Value method(const Value& target, const Script& function)
{
    // An undefined target makes the method unbound.
    ZQObjectBase* object = target.IsUndefined() ? nullptr : MethodTarget(target);
    Value out;
    MakeMethod(&out.v, function.native, Object_AsInstance(object));
    return out;
}

Value Builtin::CallWithArray(const Value& arguments) const
{
    if (arguments.Kind() != KIND_ARRAY || arguments.v.pArray == nullptr) return Call(0, nullptr);
    const RValueArray* array = arguments.v.pArray;
    const int32_t n = array->length;
    // The usual handful of arguments needs no allocation.
    constexpr int32_t kInline = 16;
    RValue* inline_args[kInline];
    std::vector<RValue*> many;
    RValue** args = inline_args;
    if (n > kInline) {
        many.resize(static_cast<size_t>(n));
        args = many.data();
    }
    for (int32_t i = 0; i < n; ++i) args[i] = &array->elements[i];
    return Call(n, args);
}

bool is_method_of_instance(const RValue& m)
{
    if (m.Kind() != KIND_STRUCT || m.pObj == nullptr || m.pObj->m_Kind != ZQOBJECT_KIND_METHOD) return false;
    const RValue& bound = static_cast<const CScriptRef*>(m.pObj)->m_BoundSelf;
    return bound.Kind() == KIND_STRUCT && bound.pObj != nullptr && bound.pObj->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

Value method_get_self(const Value& m)
{
    Value out;
    if (!is_method(m)) return out;
    const RValue& bound = static_cast<const CScriptRef*>(m.v.pObj)->m_BoundSelf;
    if (bound.Kind() != KIND_STRUCT || bound.pObj == nullptr) return out;
    // An instance comes back as its reference, as the built-in gives it.
    if (bound.pObj->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        return instance_ref(static_cast<const CInstance*>(bound.pObj)->m_ID);
    }
    return Value::Object(bound.pObj);
}

} // namespace kit
