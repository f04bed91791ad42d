#pragma once
// Calls: built-ins (and extension functions and scripts named by text)
// resolved once at load, the game's own script functions called directly,
// method values, and a unit's arguments.
//
//   Builtin instance_place{"instance_place"};   Value g = instance_place(x, y, obj_geyser);
//   actor_state_normal()                         a script of the game (gen/CodeUnits.h)
//   state = actor_state_normal;                  the script as a value (a script ref)
//   on_hit = method(player_on_hit);              a method bound to self (in Create)
//   on_hit(a, b); state();                       calls through the values variables hold
//   voice[__Update](dt);                         a method of a struct: an unbound one runs on the struct
//   Value team = args.opt(5, 0);                 an optional argument: 0 when missing or undefined
//
// Every call runs with the scope's self and other. Arguments are passed as
// pointers to values that live for the call; the results are values of the
// caller's. Main thread only.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "game/kit/References.h"
#include "game/kit/Scope.h"
#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

namespace detail {

// One argument of a call: a value of the caller's is passed as it is, any
// other operand (a number, a variable, an asset) is made a value that lives
// until the call returns.
class Arg {
public:
    LH_KIT_INLINE Arg(const Value& value) : p_(const_cast<RValue*>(&value.v)) {}
    LH_KIT_INLINE Arg(const Var& variable) { Hold(variable.get()); }
    template <class T>
        requires(!std::same_as<T, Value> && !std::same_as<T, Var> && std::constructible_from<Value, const T&>)
    LH_KIT_INLINE Arg(const T& operand)
    {
        Hold(Value(operand));
    }
    LH_KIT_INLINE ~Arg()
    {
        if (p_ == &own_) own_.Free();
    }
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;

    LH_KIT_INLINE RValue* get() const { return p_; }

protected:
    struct BorrowTag {};
    // A set variable of self passed from where it lives.
    LH_KIT_INLINE Arg(const Var& variable, BorrowTag) : p_(const_cast<RValue*>(variable.Peek()))
    {
        if (p_ == nullptr) [[unlikely]] Hold(variable.get());
    }

private:
    LH_KIT_INLINE void Hold(Value&& value)
    {
        own_ = value.Release();
        p_ = &own_;
    }

    RValue own_; // holds a value of its own only when p_ points to it
    RValue* p_;
};

// An argument of a built-in call. The call takes plain copies of its
// arguments before the built-in runs, so a variable of self needs no copy of
// its own. (A script's arguments are read while it runs: they are copies.)
class BuiltinArg : public Arg {
public:
    using Arg::Arg;
    LH_KIT_INLINE BuiltinArg(const Var& variable) : Arg(variable, BorrowTag{}) {}
};

// The arguments of one call: each operand held as Held makes it, and the
// pointers the callee reads.
template <class Held, size_t N>
class Arguments {
public:
    template <class... A>
    LH_KIT_INLINE explicit Arguments(const A&... operands) : held_{Held(operands)...}
    {
        for (size_t i = 0; i < N; ++i) pointers_[i] = held_[i].get();
    }
    LH_KIT_INLINE int count() const { return static_cast<int>(N); }
    LH_KIT_INLINE RValue** pointers() { return pointers_; }

private:
    const Held held_[N];
    RValue* pointers_[N];
};

template <class Held>
class Arguments<Held, 0> {
public:
    int count() const { return 0; }
    RValue** pointers() { return nullptr; }
};

// Calls of ids that are not built-ins (scripts, extension functions) and of
// unbound references. In Calls.cpp.
void CallFunctionSlow(const VariableSlotRef& ref, int argc, RValue** args, Value* result);

// Whether a bound method runs with its caller as other: a setting of the
// game (bit 32 of its options clear), read where the options word lies.
LH_KIT_INLINE inline bool MethodOtherIsCaller()
{
    return ((GameOptions_Get() >> 32) & 1u) == 0;
}

// The method record a value holds when it is a method of a compiled
// function (null for every other callee, which takes the engine's call).
LH_KIT_INLINE inline const CScriptRef* CompiledMethod(const RValue& callee)
{
    if (callee.Kind() != KIND_STRUCT || callee.pObj == nullptr || callee.pObj->m_Kind != ZQOBJECT_KIND_METHOD) {
        return nullptr;
    }
    const CScriptRef* ref = static_cast<const CScriptRef*>(callee.pObj);
    return ref->m_Compiled != nullptr ? ref : nullptr;
}
LH_KIT_INLINE inline bool IsBound(const CScriptRef* ref)
{
    return ref->m_BoundSelf.Kind() == KIND_STRUCT && ref->m_BoundSelf.pObj != nullptr;
}

// A method of a compiled function run at once, its native entry called
// with the self and other the engine's method call gives it (a bound
// method its own self and, as the game sets it, the caller as other), its
// result in an undefined result; false for any other callee.
LH_KIT_INLINE inline bool RunCompiledMethod(const RValue& callee, int argc, RValue** args, RValue* result,
                                            bool otherIsCaller)
{
    const CScriptRef* ref = CompiledMethod(callee);
    if (ref == nullptr) return false;
    CInstance* self = Current.self;
    CInstance* other = Current.other;
    if (IsBound(ref)) {
        if (otherIsCaller) other = self;
        self = Object_AsInstance(ref->m_BoundSelf.pObj);
    }
    ref->m_Compiled(self, other, result, argc, args);
    return true;
}

// The engine's call of any other callee (in Calls.cpp).
void CallRawSlow(const RValue& callee, int argc, RValue** args, Value* result);
void CallMemberSlow(const Value& target, const RValue& callee, int argc, RValue** args, Value* result);

// A call of the method or function callee holds (callee is only read).
LH_KIT_INLINE inline Value CallRaw(const RValue& callee, int argc, RValue** args)
{
    Value result;
    if (!RunCompiledMethod(callee, argc, args, &result.v, MethodOtherIsCaller())) [[unlikely]] {
        CallRawSlow(callee, argc, args, &result);
    }
    return result;
}
LH_KIT_INLINE inline Value CallValue(const Value& callee, int argc, RValue** args)
{
    return CallRaw(callee.v, argc, args);
}
// target.member(...): an unbound method (or a function) the member holds
// runs with the target as self and the caller as other, as the script's
// method call does; a bound method runs on its own self, as CallValue.
// A class's methods are compiled functions called on structs once per
// struct and frame: they run at once, with the self and other the engine's
// method call would give them.
LH_KIT_INLINE inline Value CallMember(const Value& target, const RValue& callee, int argc, RValue** args)
{
    Value result;
    const CScriptRef* ref = CompiledMethod(callee);
    if (ref != nullptr) [[likely]] {
        CInstance* self = Current.self;
        CInstance* other = Current.other;
        if (IsBound(ref)) {
            if (MethodOtherIsCaller()) other = self;
            self = Object_AsInstance(ref->m_BoundSelf.pObj);
            ref->m_Compiled(self, other, &result.v, argc, args);
            return result;
        }
        if (target.Kind() == KIND_STRUCT && target.v.pObj != nullptr) [[likely]] {
            ref->m_Compiled(Object_AsInstance(target.v.pObj), self, &result.v, argc, args);
            return result;
        }
    }
    CallMemberSlow(target, callee, argc, args, &result);
    return result;
}
LH_KIT_INLINE inline Value CallMember(const Value& target, const Value& callee, int argc, RValue** args)
{
    return CallMember(target, callee.v, argc, args);
}
// The same two calls kept out of line, for the rare path of a caller whose
// own fast path has already run what a class's method would (Calls.cpp).
Value CallMemberOutOfLine(const Value& target, const RValue& callee, int argc, RValue** args);
Value CallMemberByName(const Value& target, const Var& member);

} // namespace detail

// A function named by text: a built-in, an extension function or a script.
class Builtin {
public:
    explicit Builtin(const char* name) : ref_{name, VariableSlot_None} { References_AddFunction(&ref_); }
    Builtin(const Builtin&) = delete;

    const char* name() const { return ref_.name; }
    int32_t id() const { return ref_.id; }
    const VariableSlotRef& ref() const { return ref_; }

    template <class... A>
    LH_KIT_INLINE Value operator()(const A&... arguments) const
    {
        detail::Arguments<detail::BuiltinArg, sizeof...(A)> held(arguments...);
        return Call(held.count(), held.pointers());
    }

    // The built-in with the elements of an array as its arguments, in
    // order, as script_execute_ext(f, array) calls it: no copy of the array
    // (the built-in copies its arguments before it runs). Not an array, or
    // an empty one: a call without arguments.
    Value CallWithArray(const Value& arguments) const;

    LH_KIT_INLINE Value Call(int argc, RValue** args) const
    {
        Value result;
        if (ref_.id >= 0 && ref_.id < FunctionId_FirstScript) [[likely]] {
            CallBuiltin(Current.self, Current.other, &result.v, argc, ref_.id, args);
        } else {
            detail::CallFunctionSlow(ref_, argc, args, &result);
        }
        return result;
    }

private:
    VariableSlotRef ref_;
};

namespace detail {

// Whether a built-in's record runs the engine's own routine of that name:
// the kit's in-place forms of a built-in stand in for that routine alone.
LH_KIT_INLINE inline bool RunsEnginesRoutine(const Builtin& builtin, TRoutine engines)
{
    const int32_t id = builtin.id();
    if (engines == nullptr || id < 0 || id >= FunctionId_FirstScript) return false;
    const RFunction* record = Function_Get(id);
    return record != nullptr && record->function == engines;
}

} // namespace detail

// A script function of the game: its native unit and its reference record
// (the generated table declares one per script, gen/CodeUnits.h).
struct Script {
    CompiledScriptFunction native;
    FunctionRefInfo* ref;

    int32_t id() const { return ref->id; }

    // Calls the unit directly, with the scope's self and other.
    template <class... A>
    Value operator()(const A&... arguments) const
    {
        detail::Arguments<detail::Arg, sizeof...(A)> held(arguments...);
        Value result;
        native(Current.self, Current.other, &result.v, held.count(), held.pointers());
        return result;
    }

    // The script as a value: a ref whose tag comes from the function's id.
    operator Value() const
    {
        RValue raw;
        raw.flags = 0;
        raw.InitAssetRef(ref->id | 0x5000000);
        return Value::Adopt(raw);
    }
};

// Element i of a list of callbacks called without arguments, its result
// dropped, as list[i]() calls it: the runner of a list that may grow under
// it (i within the list). A method of a compiled function is run at once, as
// the engine's method call runs it; any other callee takes that call. The
// next element's method is fetched ahead: a list's callbacks were made one by
// one, all over the heap, and each call would otherwise wait for its own.
void CallElementDropped(const Value& list, int32_t i);

// The callbacks of a list called without arguments, their results dropped,
// as a runner over the list calls them: each element the list holds when
// its turn comes, in order, up to the number it held at the start (fewer
// when it shrinks under the run); while skip_while (when given) holds, an
// element is passed over. A method of a compiled function is run at once,
// as the engine's method call runs it; any other callee takes that call.
void CallEachDropped(const Value& list, const LoopVar* skipWhile);

// A method of a script bound to self (or to target).
Value method(const Script& function);
Value method(const Value& target, const Script& function);

// is_method(v) and method_get_self(m) as the built-ins answer them, without
// a call through the built-in table: code that tests every callable of a
// list each step asks them often.
// Only a method value's object has the method kind, so the kind alone
// tells, as the engine's method calls take it.
LH_KIT_INLINE inline bool is_method(const Value& v)
{
    return v.Kind() == KIND_STRUCT && v.v.pObj != nullptr && v.v.pObj->m_Kind == ZQOBJECT_KIND_METHOD;
}
Value method_get_self(const Value& m);
// Whether m is a method bound to an instance: the one kind of owner that can
// be gone while its method lives.
bool is_method_of_instance(const RValue& m);

// The arguments of a script-style unit.
class Args {
public:
    Args(int argc, RValue** args) : argc_(argc), args_(args) {}

    int count() const { return argc_; }
    // Argument i; undefined when it was not given.
    LH_KIT_INLINE Value operator[](int i) const { return i >= 0 && i < argc_ ? Value::Copy(*args_[i]) : Value(); }
    // Argument i, or the fallback when it was not given or is undefined.
    LH_KIT_INLINE Value opt(int i, const Value& fallback) const
    {
        if (i < 0 || i >= argc_ || args_[i]->Kind() == KIND_UNDEFINED) return fallback;
        return Value::Copy(*args_[i]);
    }
    RValue** raw() const { return args_; }

private:
    int argc_;
    RValue** args_;
};

// ---- calls through the values variables and elements hold ---------------------

template <class... A>
Value Value::operator()(const A&... arguments) const
{
    detail::Arguments<detail::Arg, sizeof...(A)> held(arguments...);
    return detail::CallValue(*this, held.count(), held.pointers());
}

template <class... A>
LH_KIT_INLINE inline Value Var::operator()(const A&... arguments) const
{
    // A set variable of self is called from a plain copy of its cell, as an
    // element is (Element::operator() below): the call reads the callee
    // before what it runs can change self, and the collector never runs
    // inside script code.
    if (const RValue* cell = Peek()) [[likely]] {
        const RValue callee = *cell;
        detail::Arguments<detail::Arg, sizeof...(A)> held(arguments...);
        return detail::CallRaw(callee, held.count(), held.pointers());
    }
    return get()(arguments...);
}

template <class... A>
Value GlobalVar::operator()(const A&... arguments) const
{
    return get()(arguments...);
}

// target.f(...) runs an unbound f (a script, an unbound method) with the
// target as self, as the script's call of a member does; a bound method keeps
// its own self.
template <class... A>
Value Member::operator()(const A&... arguments) const
{
    // A set member is called from a plain copy of its cell, as a variable of
    // self is (Var::operator() above).
    if (const RValue* cell = Peek()) [[likely]] {
        const RValue callee = *cell;
        detail::Arguments<detail::Arg, sizeof...(A)> held(arguments...);
        return detail::CallMember(target_, callee, held.count(), held.pointers());
    }
    detail::Arguments<detail::Arg, sizeof...(A)> held(arguments...);
    return detail::CallMember(target_, get(), held.count(), held.pointers());
}

template <class... A>
LH_KIT_INLINE inline Value Element::operator()(const A&... arguments) const
{
    // An element of an array value is called from a plain copy of its cell:
    // the call reads the callee before anything it runs can change the array,
    // and the collector never runs inside script code, so the callee needs
    // neither a counted copy nor the write barrier one would run.
    if (const RValue* cell = PeekLocal()) [[likely]] {
        const RValue callee = *cell;
        detail::Arguments<detail::Arg, sizeof...(A)> held(arguments...);
        return detail::CallRaw(callee, held.count(), held.pointers());
    }
    return get()(arguments...);
}

} // namespace kit
