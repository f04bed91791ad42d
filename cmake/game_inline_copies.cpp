// Optimised copies of the header functions the game's code calls most.
//
// The address-sanitizer build compiles the game's own sources unoptimised
// (cmake/Lanternhop.cmake says why), and a function defined in a header is
// compiled into each of them that calls it, unoptimised too: the kit's
// argument holders, variable reads and member lookups, the value's release
// and copy, the engine's member table and operators. A profile of a recorded
// run found about a seventh of its processor time in those copies. This
// source is compiled at -O1 and linked first into the game's library
// (game/CMakeLists.txt), so the linker keeps its copies, which every
// unoptimised object of the library then calls.
//
// A function is copied into an object only when a call to it is left
// there; the optimiser would inline most of the calls below and leave no
// copy, so the one function that makes them is itself left unoptimised
// (optnone), which inlines nothing into it. It is never run.

#include "game/kit/Kit.h"

namespace {

using namespace kit;

struct Operands {
    RValue a, b, result;
    double number;
    int32_t int32;
    int64_t int64;
    bool truth;
    ZQObjectBase* object;
    CInstance* instance;
    StackTraceFrame* frame;
    const FunctionRefInfo* unit;
};

// One call of each: those the game makes with every statement it runs.
[[gnu::used, clang::optnone]] void CallEach(Operands& o, const Var& var, const Value& value, const Script& script,
                                            const Builtin& builtin, const ConstString& text, ObjectAsset objectAsset,
                                            SpriteAsset spriteAsset, EventBody event, ScriptBody scriptBody)
{
    // The value's kinds, release and copies.
    o.truth = RValueKind_NeedsRelease(o.a.kind) || RValueKind_HasRefPayload(o.a.kind) ||
              RValueKind_IsCollected(o.a.kind) || o.a.Kind() != 0;
    o.a.Free();
    o.a.FreeIfCounted();
    o.a.FreeCounted();
    o.a.CopyConstruct(o.b);
    o.a.InitFrom(o.b);
    o.a.AssignValue(o.b);
    o.a.InitReal(o.number);
    o.a.InitBool(o.truth);
    o.a.InitInt32(o.int32);
    o.a.InitInt64(o.int64);
    // The script operators on two values.
    o.truth = RValue_BothNumbers(o.a, o.b) || RValue_AsBool(o.a) || RValue_Greater(o.a, o.b);
    RValue_StoreNumberLike(o.result, o.number, o.a);
    RValue_Add(o.result, o.a, o.b);
    RValue_Sub(o.result, o.a, o.b);
    RValue_Mul(o.result, o.a, o.b);
    RValue_Div(o.result, o.a, o.b);
    o.int32 = RValue_Compare(o.a, o.b, o.number, o.truth) + RValue_CompareEq(o.a, o.b) +
              RValue_CompareNumbers(o.number, o.number, o.number) + RValue_AsInt32(o.a);
    o.number = RValue_AsReal(o.a);
    // Members of instances and structs, and the scope.
    o.a.ptr = o.object->FindSlot(o.int32);
    o.object = Instance_AsObject(o.instance);
    o.object = SelfObject();
    line(o.int32);
    o.frame = StackTrace_PushFrame(o.frame, "", o.int32);
    o.frame = StackTrace_PopFrame(o.frame);
    {
        ScopeGuard scope(o.instance, o.instance, o.frame, o.unit);
        GCRootsGuard root(o.object);
    }
    RunScript("", o.unit, o.instance, o.instance, &o.result, o.int32, nullptr, scriptBody);
    RunEvent("", o.instance, o.instance, event);
    // Variables, members and the values they give.
    {
        Value read = var;
        Value element = value[var];
        Member member = value[var];
        Value fromMember = member;
        var = value;
        o.truth = read.Truth() || element.Truth() || fromMember.Truth();
        o.unit = reinterpret_cast<const FunctionRefInfo*>(&var.ref());
    }
    // A built-in's arguments, of every common kind. Each is made here on
    // its own: made inside a call's argument list, the optimiser builds it
    // in place and leaves no copy of its constructor.
    {
        Member member = value[var];
        detail::BuiltinArg a(o.number), b(o.int32), c(o.int64), d(o.truth), e(value), f(var), g(member), h(text),
            i(undefined), j(static_cast<int>(o.int32));
        detail::BuiltinArg objects(objectAsset), sprites(spriteAsset), sounds(SoundAsset{o.int32}),
            rooms(RoomAsset{o.int32}), scripts(ScriptAsset{o.int32}), fonts(FontAsset{o.int32}),
            shaders(ShaderAsset{o.int32}), sequences(SequenceAsset{o.int32}), curves(AnimCurveAsset{o.int32}),
            particles(ParticleSystemAsset{o.int32});
        o.a.ptr = a.get();
    }
    // Whole calls of built-ins, scripts and method values.
    {
        Member member = value[var];
        Value a = builtin(o.number);
        Value b = builtin(o.int32, o.int64, o.truth);
        Value c = builtin(var, value, member, text);
        Value d = builtin(objectAsset, spriteAsset, o.number, o.number);
        Value e = builtin(static_cast<int>(o.int32), o.number, value, var, o.number);
        Value f = script();
        Value g = script(value);
        Value h = script(var);
        Value i = script(member);
        Value j = value(var);
        o.truth = a.Truth() || b.Truth() || c.Truth() || d.Truth() || e.Truth() || f.Truth() || g.Truth() ||
                  h.Truth() || i.Truth() || j.Truth();
    }
}

} // namespace
