// Calls through the kit: built-ins by the index the lookup pass gave them,
// the game's scripts called directly with optional arguments, method values
// bound in Create, calls through values, and the frames and lines a script
// error reports.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Base/RunnerState.h"
#include "game/kit/MemberCall.h"
#include "game/kit/MemberCells.h"
#include "game/kit/PrototypeCells.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

struct ProbeCall {
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    std::vector<std::string> args;
};
std::vector<ProbeCall> Probes;

void F_KitProbe(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    ProbeCall call{self, other, {}};
    for (int i = 0; i < argc; ++i) call.args.push_back(RValue_TextOf(&args[i]));
    Probes.push_back(call);
    result.InitReal(argc);
}

void F_KitFail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    ReportRuntimeError("kit_fail was called");
}

Builtin kit_probe{"kit_probe"};
Builtin kit_fail{"kit_fail"};
Builtin kit_missing{"kit_missing"};
Builtin string_length{"string_length"};

Var on_hit{"on_hit"};
Var team{"team"};

// ---- script units of the test's own ----------------------------------------------------

// create_hitbox(x, y, sprite, flags, hit_dir, team, destroy_on_hit): the
// probe sees the last four with their defaults 0, 0, 0 and true.
FunctionRefInfo create_hitbox_ref{"qvl_Script_create_hitbox", 100000};
Value Script_create_hitbox(Args args)
{
    line(2);
    return kit_probe(args.opt(3, 0), args.opt(4, 0), args.opt(5, 0), args.opt(6, true));
}
RValue* qvl_Script_create_hitbox(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_create_hitbox", &create_hitbox_ref, self, other, result, argc, args,
                     &Script_create_hitbox);
}
const Script create_hitbox{&qvl_Script_create_hitbox, &create_hitbox_ref};

// Gives self and other back as the probe sees them.
FunctionRefInfo whoami_ref{"qvl_Script_whoami", 100001};
Value Script_whoami(Args)
{
    return kit_probe(self, other);
}
RValue* qvl_Script_whoami(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_whoami", &whoami_ref, self, other, result, argc, args, &Script_whoami);
}
const Script whoami{&qvl_Script_whoami, &whoami_ref};

// Fails on its line 3, called from line 7 of the test unit.
FunctionRefInfo fails_ref{"qvl_Script_fails", 100002};
Value Script_fails(Args)
{
    line(3);
    kit_fail();
    return Value();
}
RValue* qvl_Script_fails(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_fails", &fails_ref, self, other, result, argc, args, &Script_fails);
}
const Script fails{&qvl_Script_fails, &fails_ref};

Var hooks{"hooks"};
Var paused{"paused"};
Builtin array_resize{"array_resize"};

// Empties self's hooks while it runs, as a callback clearing the list it was
// called from does, then shows who ran it.
FunctionRefInfo clear_hooks_ref{"qvl_Script_clear_hooks", 100003};
Value Script_clear_hooks(Args)
{
    array_resize(hooks, 0);
    paused = true;
    return kit_probe(self);
}
RValue* qvl_Script_clear_hooks(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_clear_hooks", &clear_hooks_ref, self, other, result, argc, args,
                     &Script_clear_hooks);
}
const Script clear_hooks{&qvl_Script_clear_hooks, &clear_hooks_ref};

// Replaces the on_hit it was called through and grows self's member table
// while it runs, then shows who ran it.
FunctionRefInfo replace_hook_ref{"qvl_Script_replace_hook", 100004};
Value Script_replace_hook(Args)
{
    on_hit = 5;
    hooks = Array(1, 2);
    paused = false;
    return kit_probe(self);
}
RValue* qvl_Script_replace_hook(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_replace_hook", &replace_hook_ref, self, other, result, argc, args,
                     &Script_replace_hook);
}
const Script replace_hook{&qvl_Script_replace_hook, &replace_hook_ref};

class KitCallsTest : public KitWorld {
protected:
    void RegisterTestBuiltins() override
    {
        Function_Add("kit_probe", F_KitProbe, -1, false);
        Function_Add("kit_fail", F_KitFail, 0, false);
    }
    void SetUp() override
    {
        KitWorld::SetUp();
        Probes.clear();
        MakeObject(0);
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
        enemy_ = Instance_AsObject(Spawn(0));
    }

    static std::string Text(const Value& v) { return RValue_TextOf(&v.v); }

    ZQObjectBase* player_ = nullptr;
    ZQObjectBase* enemy_ = nullptr;
};

TEST_F(KitCallsTest, BuiltinsAreCalledByTheirRegistryIndexWithSelfAndOther)
{
    int32_t probe = -1;
    ASSERT_TRUE(Function_Find("kit_probe", &probe));
    EXPECT_EQ(kit_probe.id(), probe);
    RunUnit(
        player_,
        [] {
            const Value n = kit_probe(1.5, "text"_s, integer(3), ObjectAsset{2});
            EXPECT_EQ(n.Real(), 4.0);
            EXPECT_EQ(string_length("lantern"_s).Real(), 7.0);
        },
        enemy_);
    ASSERT_EQ(Probes.size(), 1u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), player_);
    EXPECT_EQ(Instance_AsObject(Probes[0].other), enemy_);
    EXPECT_EQ(Probes[0].args, (std::vector<std::string>{"1.50", "text", "3", "ref object 2"}));
}

TEST_F(KitCallsTest, ABuiltinCalledWithAnArrayTakesItsElementsAsArguments)
{
    RunUnit(
        player_,
        [] {
            EXPECT_EQ(kit_probe.CallWithArray(Array(1, "two"_s, integer(3))).Real(), 3.0);
            EXPECT_EQ(kit_probe.CallWithArray(Array()).Real(), 0.0);
            EXPECT_EQ(kit_probe.CallWithArray(5).Real(), 0.0) << "not an array: no arguments";
            // More arguments than the inline buffer holds.
            Value many = Array();
            for (int i = 0; i < 20; ++i) many[i] = i;
            EXPECT_EQ(kit_probe.CallWithArray(many).Real(), 20.0);
        },
        enemy_);
    ASSERT_EQ(Probes.size(), 4u);
    EXPECT_EQ(Probes[0].args, (std::vector<std::string>{"1", "two", "3"}));
    EXPECT_EQ(Probes[3].args.back(), "19");
}

TEST_F(KitCallsTest, AFunctionNoOneRegisteredIsAClearError)
{
    EXPECT_EQ(kit_missing.id(), -1);
    EXPECT_EQ(ErrorOf(player_, [] { kit_missing(1); }),
              "function kit_missing is not known: no built-in, extension function or script has that name");
}

TEST_F(KitCallsTest, OptionalArgumentsTakeTheirDefaultWhenMissingOrUndefined)
{
    RunUnit(player_, [] {
        create_hitbox(1, 2, SpriteAsset{178});
        create_hitbox(1, 2, SpriteAsset{178}, 1, undefined, 2);
        create_hitbox(1, 2, SpriteAsset{178}, 1, 90, undefined, false);
    });
    ASSERT_EQ(Probes.size(), 3u);
    EXPECT_EQ(Probes[0].args, (std::vector<std::string>{"0", "0", "0", "1"}));
    EXPECT_EQ(Probes[1].args, (std::vector<std::string>{"1", "0", "2", "1"}));
    EXPECT_EQ(Probes[2].args, (std::vector<std::string>{"1", "90", "0", "0"}));
}

TEST_F(KitCallsTest, AMethodBoundInCreateRunsOnItsInstanceWhoeverCallsIt)
{
    RunUnit(player_, [] { on_hit = method(whoami); }); // the player's Create
    RunUnit(enemy_, [&] {
        Value::Object(player_)[on_hit]();
        Value unbound = method(undefined, whoami);
        unbound();
    });
    ASSERT_EQ(Probes.size(), 2u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), player_);
    EXPECT_EQ(Instance_AsObject(Probes[0].other), enemy_) << "other is the caller";
    EXPECT_EQ(Instance_AsObject(Probes[1].self), enemy_) << "an unbound method runs on the caller";
}

TEST_F(KitCallsTest, AStructsUnboundMethodRunsOnTheStructWhenCalledThroughIt)
{
    // A class's methods are unbound (its statics hold them): called as
    // voice.__Update(), the struct is self and the caller is other.
    ZQObjectBase* voice = nullptr;
    RunUnit(player_, [&] {
        Value s = Struct({{on_hit, method(undefined, whoami)}});
        voice = s.v.pObj;
        s[on_hit]();
        // A bound method keeps its own self.
        Value b = Struct({{on_hit, method(Value::Object(enemy_), whoami)}});
        b[on_hit]();
    });
    ASSERT_EQ(Probes.size(), 2u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), voice);
    EXPECT_EQ(Instance_AsObject(Probes[0].other), player_);
    EXPECT_EQ(Instance_AsObject(Probes[1].self), enemy_);
}

TEST_F(KitCallsTest, AMembersFunctionRunsWithItsHolderAsSelfUnlessBoundElsewhere)
{
    RunUnit(player_, [] { on_hit = method(undefined, whoami); });
    RunUnit(enemy_, [] { team = method(whoami); });
    RunUnit(enemy_, [&] {
        Value::Object(player_)[on_hit]();
        Value::Object(enemy_)[on_hit] = Value::Object(player_)[on_hit].get();
        Value::Object(player_)[team] = Value::Object(enemy_)[team].get();
        Value::Object(player_)[team]();
    });
    ASSERT_EQ(Probes.size(), 2u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), player_) << "an unbound function runs on the member's holder";
    EXPECT_EQ(Instance_AsObject(Probes[0].other), enemy_) << "other is the caller";
    EXPECT_EQ(Instance_AsObject(Probes[1].self), enemy_) << "a bound method keeps its own self";
}

TEST_F(KitCallsTest, CallingAValueThatHoldsNoFunctionIsAnError)
{
    EXPECT_EQ(ErrorOf(player_, [] { Value("x"_s)(); }), "argument is not a method, unable to call");
    EXPECT_EQ(ErrorOf(player_, [] {
                  team = 99999;
                  team();
              }),
              "attempting to call invalid function with script index 99999");
}

TEST_F(KitCallsTest, AnArraysElementCalledInPlaceMayEmptyTheArrayUnderItself)
{
    RunUnit(player_, [&] {
        paused = false;
        hooks = Array(method(clear_hooks), method(whoami), 3, 4, 5, 6, 7, 8, 9);
        const Value list = hooks;
        const int32_t n = list.ArrayLength();
        // The runner's walk: lengths taken before, the flag read between calls.
        for (int32_t i = 0; i < n && i < list.ArrayLength(); ++i) {
            if (paused) continue;
            EXPECT_EQ(list[i]().Real(), 1.0);
        }
        EXPECT_EQ(list.ArrayLength(), 0);
        EXPECT_TRUE(static_cast<bool>(paused));
        EXPECT_FALSE(!paused);
    });
    ASSERT_EQ(Probes.size(), 1u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), player_);
}

// The list runner calls each callee as list[i]() would (self, other and
// the error of a callee that is no function alike), stops where a callback
// empties the list under it, and passes elements over while its flag holds.
TEST_F(KitCallsTest, ARunOfAListCallsEachElementAsTheElementCallDoes)
{
    std::vector<ProbeCall> byElement;
    Value onEnemy;
    RunUnit(enemy_, [&] { onEnemy = method(whoami); });
    RunUnit(player_, [&] {
        const Value list = Array(method(whoami), onEnemy, method(undefined, whoami));
        for (int32_t i = 0; i < list.ArrayLength(); ++i) list[i]();
        byElement = Probes;
        Probes.clear();
        CallEachDropped(list, nullptr);
    });
    ASSERT_EQ(Probes.size(), 3u);
    for (size_t i = 0; i < Probes.size(); ++i) {
        EXPECT_EQ(Probes[i].self, byElement[i].self) << "element " << i;
        EXPECT_EQ(Probes[i].other, byElement[i].other) << "element " << i;
    }
    EXPECT_EQ(Instance_AsObject(Probes[1].self), enemy_);
    EXPECT_EQ(ErrorOf(player_, [] { CallEachDropped(Array(method(whoami), "x"_s), nullptr); }),
              "argument is not a method, unable to call");

    Probes.clear();
    RunUnit(player_, [&] {
        paused = false;
        hooks = Array(method(clear_hooks), method(whoami), method(whoami));
        CallEachDropped(hooks, nullptr);
        EXPECT_EQ(Value(hooks).ArrayLength(), 0);
        // While the flag holds every element is passed over; the run reads
        // it before each one.
        const LoopVar held(paused);
        CallEachDropped(Array(method(whoami), method(whoami)), &held);
        paused = false;
        CallEachDropped(Array(method(whoami), method(clear_hooks), method(whoami)), &held);
    });
    ASSERT_EQ(Probes.size(), 3u); // clear_hooks, then whoami and clear_hooks
}

// A value called through the kit runs a compiled method itself; it sees the
// self, other and result the engine's method call gives, for methods bound
// to an instance, to a struct and to nothing, and the error of a value that
// holds no function, with a bound method's other either way.
TEST_F(KitCallsTest, ACallOfAValueSeesWhatTheEnginesMethodCallGives)
{
    const uint64_t options = GameOptions_Get();
    for (const bool otherIsCaller : {true, false}) {
        GameOptions_Set(otherIsCaller ? options & ~(uint64_t{1} << 32) : options | (uint64_t{1} << 32));
        ASSERT_EQ(GameOptions_MethodOtherIsCaller(), otherIsCaller);
        RunUnit(player_, [&] {
            const Value callees[] = {method(whoami), method(Value::Object(enemy_), whoami),
                                     method(Struct({}), whoami), method(undefined, whoami)};
            for (size_t k = 0; k < std::size(callees); ++k) {
                Probes.clear();
                const Value byKit = callees[k]();
                const std::vector<ProbeCall> kitSaw = Probes;
                Probes.clear();
                Value byEngine;
                CallMethod(Current.self, Current.other, &byEngine.v, 0, &callees[k].v, nullptr);
                ASSERT_EQ(Probes.size(), 1u) << k;
                ASSERT_EQ(kitSaw.size(), 1u) << k;
                EXPECT_EQ(kitSaw[0].self, Probes[0].self) << k << " other is caller " << otherIsCaller;
                EXPECT_EQ(kitSaw[0].other, Probes[0].other) << k << " other is caller " << otherIsCaller;
                EXPECT_EQ(byKit.Kind(), byEngine.Kind()) << k;
                EXPECT_EQ(byKit.Real(), byEngine.Real()) << k;
            }
        }, enemy_); // other is not self, so the setting shows
        const auto engineCall = [] {
            const Value text = "x"_s;
            Value out;
            CallMethod(Current.self, Current.other, &out.v, 0, &text.v, nullptr);
        };
        EXPECT_EQ(ErrorOf(player_, [] { Value("x"_s)(); }), ErrorOf(player_, engineCall));
    }
    GameOptions_Set(options);
}

TEST_F(KitCallsTest, AVariableCalledInPlaceMayReplaceItselfWhileItRuns)
{
    RunUnit(player_, [&] {
        on_hit = method(replace_hook);
        EXPECT_EQ(on_hit().Real(), 1.0);
        EXPECT_EQ(Value(on_hit).Real(), 5.0);
        EXPECT_EQ(Value(hooks).ArrayLength(), 2);
    });
    ASSERT_EQ(Probes.size(), 1u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), player_);
    // A variable never set is the read's error, not a call of nothing.
    EXPECT_EQ(ErrorOf(enemy_, [] { on_hit(); }).find("not set before reading it") != std::string::npos, true);
}

// The same through a struct's member: the member is read once, before the
// call, and the struct's own table may grow under it.
TEST_F(KitCallsTest, AMemberCalledInPlaceMayReplaceItselfWhileItRuns)
{
    ZQObjectBase* holder = nullptr;
    RunUnit(player_, [&] {
        const Value s = Struct({{on_hit, method(undefined, replace_hook)}});
        holder = s.v.pObj;
        EXPECT_EQ(s[on_hit]().Real(), 1.0);
        EXPECT_EQ(Value(s[on_hit]).Real(), 5.0);
        EXPECT_EQ(Value(s[hooks]).ArrayLength(), 2);
        // A member the struct lacks is the read's error, not a call of nothing.
        const Value empty = Struct({});
        EXPECT_EQ(ErrorOf(player_, [&] { empty[on_hit](); }).rfind("Unable to get variable on_hit from object", 0), 0u);
    });
    ASSERT_EQ(Probes.size(), 1u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), holder);
}

TEST_F(KitCallsTest, CallingAnElementThatHoldsNoFunctionIsAnError)
{
    const struct {
        const char* name;
        std::function<void()> call;
        std::string error;
    } cases[] = {
        {"text", [] { Array("x"_s)[integer(0)](); }, "argument is not a method, unable to call"},
        {"past the end", [] { Array(method(whoami))[integer(1)](); }, "index out of bounds request 1 maximum size is 1"},
        {"before the start", [] { Array(method(whoami))[integer(-1)](); },
         "index out of bounds request -1 maximum size is 1"},
        {"not an array", [] { Value(2)[integer(0)](); }, "trying to index variable that is not an array"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(player_, c.call), c.error) << c.name;
    EXPECT_TRUE(Probes.empty());
}

TEST_F(KitCallsTest, AScriptErrorNamesEachUnitWithTheLineItWasOn)
{
    std::vector<std::string> trace;
    try {
        RunUnit(player_, [] {
            line(7);
            fails();
        });
    } catch (const ZQQVLException& e) {
        const RValue* texts = ZQObjectBase_FindSlotByName(e.value.pObj, "stacktrace");
        ASSERT_NE(texts, nullptr);
        ASSERT_EQ(texts->Kind(), KIND_ARRAY);
        for (int32_t i = 0; i < texts->pArray->length; ++i) trace.push_back(RValue_TextOf(&texts->pArray->elements[i]));
    }
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "qvl_Script_fails (line 3)");
    EXPECT_EQ(trace[1], "qvl_Object_kit_test_0 (line 7)");
}

} // namespace

namespace {

Builtin is_method_builtin{"is_method"};
Builtin method_get_self_builtin{"method_get_self"};

TEST_F(KitCallsTest, IsMethodAndMethodGetSelfAnswerAsTheBuiltinsDo)
{
    RunUnit(player_, [&] {
        const Value owned = Struct({});
        const Value cases[] = {
            method(whoami),                        // bound to an instance: its reference
            method(owned, whoami),                 // bound to a struct: the struct
            method(undefined, whoami),             // unbound
            Value(whoami),                         // a script ref is no method value
            owned,                                 // a plain struct
            Value(3.0),
            "whoami"_s,
            Value(),
        };
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Value& v = cases[i];
            EXPECT_EQ(is_method(v), is_method_builtin(v).Truth()) << "case " << i;
            const Value mine = method_get_self(v);
            const Value theirs = method_get_self_builtin(v);
            EXPECT_EQ(mine.Kind(), theirs.Kind()) << "case " << i;
            EXPECT_EQ(mine.v.v64, theirs.v.v64) << "case " << i;
            EXPECT_EQ(is_method_of_instance(v.v), theirs.Kind() == KIND_REF) << "case " << i;
        }
        EXPECT_EQ(method_get_self(cases[0]).Kind(), static_cast<uint32_t>(KIND_REF));
        EXPECT_EQ(method_get_self(cases[1]).v.pObj, owned.v.pObj);
        EXPECT_TRUE(method_get_self(cases[2]).IsUndefined());
    });
}

// call_member(target, member) is target[member]() made inline: the same self
// and other, the callee read before the call, and the read's error for a
// member the struct lacks.
TEST_F(KitCallsTest, AMemberCalledInlineRunsAsTheMemberCallDoes)
{
    ZQObjectBase* voice = nullptr;
    ZQObjectBase* holder = nullptr;
    RunUnit(player_, [&] {
        const Value s = Struct({{on_hit, method(undefined, whoami)}});
        voice = s.v.pObj;
        call_member(s, on_hit);
        const Value b = Struct({{on_hit, method(Value::Object(enemy_), whoami)}});
        call_member(b, on_hit);
        const Value r = Struct({{on_hit, method(undefined, replace_hook)}});
        holder = r.v.pObj;
        EXPECT_EQ(call_member(r, on_hit).Real(), 1.0);
        EXPECT_EQ(Value(r[on_hit]).Real(), 5.0);
        const Value empty = Struct({});
        EXPECT_EQ(ErrorOf(player_, [&] { call_member(empty, on_hit); }), ErrorOf(player_, [&] { empty[on_hit](); }));
        EXPECT_EQ(ErrorOf(player_, [] { call_member(Value("x"_s), on_hit); }),
                  ErrorOf(player_, [] { Value("x"_s)[on_hit](); }));
    });
    ASSERT_EQ(Probes.size(), 3u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), voice) << "an unbound method runs on the struct";
    EXPECT_EQ(Instance_AsObject(Probes[0].other), player_) << "other is the caller";
    EXPECT_EQ(Instance_AsObject(Probes[1].self), enemy_) << "a bound method keeps its own self";
    EXPECT_EQ(Instance_AsObject(Probes[2].self), holder);
}

// Given the cells a site keeps for each struct, the call finds the method
// where the plain call does: on the prototype, or the struct's own one that
// shadows it once the struct holds one.
TEST_F(KitCallsTest, AMemberCalledThroughASitesKeptCellsFindsWhatThePlainCallFinds)
{
    ZQObjectBase* plain = nullptr;
    ZQObjectBase* shadowing = nullptr;
    RunUnit(player_, [&] {
        const Value kind = Struct({{on_hit, method(undefined, whoami)}});
        const Value a = Struct({});
        const Value b = Struct({{hooks, 0}});
        a.v.pObj->m_Prototype = kind.v.pObj;
        b.v.pObj->m_Prototype = kind.v.pObj;
        plain = a.v.pObj;
        shadowing = b.v.pObj;
        static MemberCells<1> cells;
        const auto call = [&](const Value& s) { return call_member(s, on_hit, cells.Of(s.v.pObj, {&on_hit})[0]); };
        call(a);
        call(b);
        b[on_hit] = method(undefined, replace_hook);
        EXPECT_EQ(call(b).Real(), 1.0) << "its own method now";
        call(a);
    });
    ASSERT_EQ(Probes.size(), 4u);
    EXPECT_EQ(Instance_AsObject(Probes[0].self), plain);
    EXPECT_EQ(Instance_AsObject(Probes[1].self), shadowing);
    EXPECT_EQ(Instance_AsObject(Probes[2].self), shadowing);
    EXPECT_EQ(Instance_AsObject(Probes[3].self), plain) << "the prototype's method again";
}

// Three classes for the structs of a call site, made inside a unit: kindA's
// method is whoami, kindB's create_hitbox, and between lacks the method
// that its own prototype, base, holds (whoami).
struct ThreeClasses {
    Value kindA = Struct({{on_hit, method(undefined, whoami)}});
    Value kindB = Struct({{on_hit, method(undefined, create_hitbox)}});
    Value base = Struct({{on_hit, method(undefined, whoami)}});
    Value between = Struct({});

    ThreeClasses() { between.v.pObj->m_Prototype = base.v.pObj; }
    // a, b and c made structs of kindA, kindB and between.
    void Derive(const Value& a, const Value& b, const Value& c) const
    {
        a.v.pObj->m_Prototype = kindA.v.pObj;
        b.v.pObj->m_Prototype = kindB.v.pObj;
        c.v.pObj->m_Prototype = between.v.pObj;
    }
};

// The calls probed ran, in turn, whoami with the given self or, where that
// is null, create_hitbox (which shows its four defaults).
void ExpectRan(const std::vector<ZQObjectBase*>& whoamiSelf)
{
    ASSERT_EQ(Probes.size(), whoamiSelf.size());
    for (size_t i = 0; i < Probes.size(); ++i) {
        if (whoamiSelf[i] == nullptr) {
            EXPECT_EQ(Probes[i].args.size(), 4u) << "create_hitbox ran on call " << i;
        } else {
            EXPECT_EQ(Probes[i].args.size(), 2u) << "whoami ran on call " << i;
            EXPECT_EQ(Instance_AsObject(Probes[i].self), whoamiSelf[i]) << "call " << i;
        }
    }
}

// With the site's prototype cells as well, a struct lacking the method runs
// the one its prototype holds now: after the prototype's method is replaced
// in place, after the prototype's table grows, through a prototype that
// lacks it to the one past it, and with the read's error once none holds it.
// whoami shows self; create_hitbox shows its four defaults.
TEST_F(KitCallsTest, AMethodCalledThroughASitesPrototypeCellsIsTheOneThePrototypesHoldNow)
{
    ZQObjectBase* first = nullptr;
    ZQObjectBase* third = nullptr;
    std::string keptError, plainError;
    RunUnit(player_, [&] {
        const ThreeClasses classes;
        const Value &kindA = classes.kindA, &kindB = classes.kindB;
        const Value a = Struct({}), b = Struct({}), c = Struct({});
        classes.Derive(a, b, c);
        first = a.v.pObj;
        third = c.v.pObj;
        static MemberCells<1> cells;
        static PrototypeCells inherited;
        const auto call = [&](const Value& s) {
            return call_member(s, on_hit, cells.Of(s.v.pObj, {&on_hit})[0], inherited);
        };
        for (int round = 0; round < 2; ++round) {
            call(a);
            call(b);
            call(c);
        }
        kindA[on_hit] = method(undefined, create_hitbox);
        call(a);
        for (int i = 0; i < 20; ++i) struct_set(kindA, Value::String("grown_" + std::to_string(i)), i);
        kindA[on_hit] = method(undefined, whoami);
        call(a);
        struct_remove(kindB, "on_hit"_s);
        keptError = ErrorOf(player_, [&] { call(b); });
        plainError = ErrorOf(player_, [&] { b[on_hit](); });
    });
    const std::vector<ZQObjectBase*> whoamiSelf{first, nullptr, third, first, nullptr, third, nullptr, first};
    ExpectRan(whoamiSelf);
    EXPECT_NE(keptError, "<not thrown>");
    EXPECT_EQ(keptError, plainError);
}

// Whatever a class's prototype holds under the member, a call through the
// site's prototype cells runs what the plain call runs, with the same self,
// other and arguments, or fails with the same error: only an unbound method
// of a compiled function takes the site's own way, and a bound method, a
// script reference or a value that is no function take the member call's.
TEST_F(KitCallsTest, WhatAPrototypeHoldsIsCalledThroughASitesCellsAsThePlainCallCallsIt)
{
    struct Case {
        const char* what;
        std::function<Value()> make;
    };
    const std::vector<Case> cases{
        {"an unbound compiled method", [] { return method(undefined, whoami); }},
        {"a method bound to another instance", [this] { return method(Value::Object(enemy_), whoami); }},
        {"a method bound to a struct", [] { return method(Struct({}), whoami); }},
        {"a script reference", [] { return Value(whoami); }},
        {"a number", [] { return Value(3.0); }},
        {"a string", [] { return Value("whoami"_s); }},
        {"undefined", [] { return Value(); }},
    };
    static MemberCells<1> cells;
    static PrototypeCells inherited;
    for (const Case& c : cases) {
        std::vector<ProbeCall> kept, plain;
        std::string keptError, plainError;
        RunUnit(player_, [&] {
            const Value kind = Struct({{on_hit, c.make()}});
            const Value s = Struct({});
            s.v.pObj->m_Prototype = kind.v.pObj;
            const auto keptCall = [&] { call_member(s, on_hit, cells.Of(s.v.pObj, {&on_hit})[0], inherited); };
            Probes.clear();
            keptError = ErrorOf(player_, keptCall);
            kept = Probes;
            Probes.clear();
            plainError = ErrorOf(player_, [&] { s[on_hit](); });
            plain = Probes;
        });
        EXPECT_EQ(keptError, plainError) << c.what;
        ASSERT_EQ(kept.size(), plain.size()) << c.what;
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].self, plain[i].self) << c.what;
            EXPECT_EQ(kept[i].other, plain[i].other) << c.what;
            EXPECT_EQ(kept[i].args, plain[i].args) << c.what;
        }
    }
}

// A queue's cells kept by position find, for each struct at each place,
// what the plain call and the plain read find now: the prototype's method
// after it is replaced in place, after the prototype's table grows and after
// the struct is given another prototype; the struct's own method once it
// holds one; the member past a prototype that lacks it; the struct's own
// cell after its table grows; each struct again once the structs trade
// places; and the read's error once no prototype holds the method.
// whoami shows self; create_hitbox shows its four defaults.
TEST_F(KitCallsTest, AQueuesCellsKeptByPlaceFindWhatThePlainCallAndReadFindNow)
{
    ZQObjectBase* first = nullptr;
    ZQObjectBase* second = nullptr;
    ZQObjectBase* third = nullptr;
    std::vector<double> teams;
    std::string keptError, plainError;
    RunUnit(player_, [&] {
        const ThreeClasses classes;
        const Value &kindA = classes.kindA, &kindB = classes.kindB;
        const Value a = Struct({{team, 1}}), b = Struct({{team, 2}}), c = Struct({{team, 3}});
        classes.Derive(a, b, c);
        first = a.v.pObj;
        second = b.v.pObj;
        third = c.v.pObj;
        static QueueMemberCells<2> cells;
        static const Var* const members[] = {&on_hit, &team};
        const auto call = [&](uint32_t place, const Value& s) {
            const auto& found = cells.At(place, s.v.pObj, members);
            teams.push_back(found.cells[1] != nullptr ? found.cells[1]->val : -1);
            return call_found_member(s, on_hit, found.First(s.v.pObj, on_hit));
        };
        for (int round = 0; round < 2; ++round) {
            call(0, a);
            call(1, b);
            call(2, c);
        }
        kindA[on_hit] = method(undefined, create_hitbox);
        call(0, a);
        // A member removed and set again lives in another cell; the one it
        // left goes to the next member set first.
        for (int i = 0; i < 20; ++i) struct_set(kindA, Value::String("grown_" + std::to_string(i)), i);
        struct_remove(kindA, "on_hit"_s);
        struct_set(kindA, "taken"_s, 0);
        kindA[on_hit] = method(undefined, whoami);
        call(0, a);
        a.v.pObj->m_Prototype = kindB.v.pObj;
        call(0, a);
        a.v.pObj->m_Prototype = kindA.v.pObj;
        for (int i = 0; i < 20; ++i) struct_set(a, Value::String("own_" + std::to_string(i)), i);
        struct_remove(a, "team"_s);
        struct_set(a, "taken"_s, 0);
        a[team] = 4;
        call(0, a);
        b[on_hit] = method(undefined, whoami);
        call(1, b);
        call(0, c);
        call(2, a);
        struct_remove(b, "on_hit"_s);
        struct_remove(kindB, "on_hit"_s);
        keptError = ErrorOf(player_, [&] { call(1, b); });
        plainError = ErrorOf(player_, [&] { b[on_hit](); });
    });
    const std::vector<ZQObjectBase*> whoamiSelf{first,  nullptr, third, first, nullptr, third, nullptr,
                                                first,  nullptr, first, second, third, first};
    ExpectRan(whoamiSelf);
    EXPECT_EQ(teams, (std::vector<double>{1, 2, 3, 1, 2, 3, 1, 1, 1, 4, 2, 3, 4, 2}));
    EXPECT_NE(keptError, "<not thrown>");
    EXPECT_EQ(keptError, plainError);
}

} // namespace
