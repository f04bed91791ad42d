// The script asset Signals: the signal bus through which level pieces
// switch each other, and its start-up body, which makes the global bus (the
// constructor's statics) and registers the game-wide signal types on it.
//
// A bus made by AddBus has tables of its own; any other bus (NullBus, the
// temporal buses of ThatMatch and WithTests) reads the global bus's through
// its prototype, and a store into a table it reads lands in that table.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::signals {

namespace {

using namespace kit;

Var tests{"tests"}, test_names{"test_names"}, bus_insts{"bus_insts"}, FAIL{"FAIL"}, NullBus{"NullBus"},
    bus_id{"bus_id"}, status{"status"}, predicate{"predicate"}, type{"type"}, token_or_tokens{"token_or_tokens"},
    test_or_tests{"test_or_tests"}, SignalBus{"SignalBus"}, map{"map"};
Var AddSignalType{"AddSignalType"}, ThatMatch{"ThatMatch"}, WithTests{"WithTests"}, GetResultsOf{"GetResultsOf"},
    AddBus{"AddBus"}, GetBus{"GetBus"}, GetSignalStatus{"GetSignalStatus"}, GetSignalRaw{"GetSignalRaw"},
    Flush{"Flush"}, Update{"Update"};
Var level_complete{"level_complete"}, combo{"combo"}, state{"state"};
Var was_clicked{"was_clicked"}, time_since_click{"time_since_click"};

Builtin array_push{"array_push"}, array_resize{"array_resize"}, array_union{"array_union"},
    array_intersection{"array_intersection"}, array_length{"array_length"};
Builtin variable_struct_set{"variable_struct_set"}, struct_get_names{"struct_get_names"};
Builtin string_split{"string_split"}, is_string{"is_string"}, is_handle{"is_handle"};
Builtin instance_exists{"instance_exists"};
Builtin mouse_check_button{"mouse_check_button"}, static_get{"static_get"}, script_get_name{"script_get_name"};

// Whether a player state holds the state function of that name.
bool InState(const Value& st, const ConstString& name)
{
    return !is_method(st) && script_get_name(st) == Value(name);
}

// A name as an array of names: a text becomes a one-element array.
Value AsList(const Value& v)
{
    return is_string(v) ? Array(v) : v;
}

// A predicate bound to an instance that is gone: its owner was destroyed
// while its bus was still listed. Its test keeps its last status.
bool OwnerGone(const Value& test)
{
    const Value p = ReadPath(test, {predicate});
    if (!is_method(p)) return false;
    // An instance owner comes back as its reference; a struct owner as itself.
    const Value owner = method_get_self(p);
    return owner.Kind() == KIND_REF && !instance_exists(owner);
}

// One bus's tests, in the order of its names, each with the test as self.
// The walk covers the names present when it starts, and stops early when a
// predicate has shortened the list under it.
void EvaluateTests(const Value& bus)
{
    const Value names = bus[test_names];
    const Value table = bus[tests];
    const int32_t n = names.ArrayLength();
    for (int32_t i = 0; i < n && i < names.ArrayLength(); ++i) {
        const Value test = struct_get(table, names[i]);
        if (!test.IsStruct() || OwnerGone(test)) continue;
        with(test, [] { status = predicate(); });
    }
}

} // namespace

} // namespace core::signals

// qvl_GlobalScript_Signals: the global bus and the game's signal types.
kit::Value GlobalScript_Signals(kit::Args)
{
    using namespace core::signals;
    line(2);
    New(Signals);
    line(3);
    const Value global_bus = static_get(Signals);
    global_bus[AddSignalType]("off"_s, method(undefined, anon_40_1_40_Signals));
    global_bus[AddSignalType]("on"_s, method(undefined, anon_40_2_40_Signals));
    global_bus[AddSignalType]("level_complete"_s, method(undefined, anon_40_3_40_Signals));
    global_bus[AddSignalType]("MouseClicked"_s, method(undefined, anon_40_4_40_Signals));
    global_bus[AddSignalType]("slime_pump_exists"_s, method(undefined, anon_40_5_40_Signals));
    global_bus[AddSignalType]("in_combo"_s, method(undefined, anon_40_6_40_Signals));
    global_bus[AddSignalType]("tumbo_auto_digging"_s, method(undefined, anon_40_7_40_Signals));
    global_bus[AddSignalType]("LevelStart"_s, method(undefined, anon_40_8_40_Signals));
    return Value();
}

// qvl_Script_Signals(bus_id = ""): the statics (the global bus) on first use.
kit::Value Script_Signals(kit::Args args)
{
    using namespace core::signals;
    statics([](const Value& s) {
        line(1);
        s[tests] = Struct({});
        s[test_names] = Array();
        s[bus_insts] = Array();
        s[FAIL] = Struct({{status, false}});
        s[NullBus] = New(Signals);
        s[bus_id] = ""_s;
        s[AddSignalType] = method(undefined, anon_40_1_40_qvl_Script_Signals);
        s[ThatMatch] = method(undefined, anon_40_2_40_qvl_Script_Signals);
        s[WithTests] = method(undefined, anon_40_3_40_qvl_Script_Signals);
        s[GetResultsOf] = method(undefined, anon_40_4_40_qvl_Script_Signals);
        s[AddBus] = method(undefined, anon_40_5_40_qvl_Script_Signals);
        s[GetBus] = method(undefined, anon_40_6_40_qvl_Script_Signals);
        s[GetSignalStatus] = method(undefined, anon_40_7_40_qvl_Script_Signals);
        s[GetSignalRaw] = method(undefined, anon_40_8_40_qvl_Script_Signals);
        s[Flush] = method(undefined, anon_40_9_40_qvl_Script_Signals);
        s[Update] = method(undefined, anon_40_10_40_qvl_Script_Signals);
    });
    line(2);
    bus_id = args.opt(0, ""_s);
    return Value();
}

// AddSignalType(T, P, N = undefined): registers T and "!" + T; returns self.
kit::Value Script_anon_40_1_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    const Value T = args[0], P = args[1];
    Value N = args[2];
    line(1);
    const Value table = tests;
    const Value negated = "!"_s + T;
    line(2);
    if (struct_get(table, T).IsUndefined()) array_push(test_names, T);
    line(3);
    if (struct_get(table, negated).IsUndefined()) array_push(test_names, negated);
    line(4);
    if (is_nullish(N)) N = method(Struct({{type, T}, {tests, table}}), anon_40_11_40_qvl_Script_Signals);
    line(5);
    variable_struct_set(table, T, Struct({{status, false}, {predicate, P}}));
    line(6);
    variable_struct_set(table, negated, Struct({{status, false}, {predicate, N}}));
    return self;
}

// The derived negation: not the current status of the positive test.
kit::Value Script_anon_40_11_40_qvl_Script_Signals(kit::Args)
{
    using namespace core::signals;
    line(1);
    return !struct_get(tests, type)[status];
}

// ThatMatch(token_or_tokens): a temporal bus over the buses one of whose id
// parts is a token, their tests merged into the tables it reads.
kit::Value Script_anon_40_2_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    const Value matcher = Struct({{token_or_tokens, AsList(args[0])}});
    line(2);
    matcher[predicate] = method(matcher, anon_40_12_40_qvl_Script_Signals);
    line(3);
    const Value temporal = New(Signals, "temporal_data_bus"_s);
    line(4);
    const Value from = bus_insts;
    const Value matched = Array();
    for (int32_t i = 0; i < from.ArrayLength(); ++i) {
        const Value bus = from[i];
        if (matcher[predicate](bus) >= Value(1)) array_push(matched, bus);
    }
    temporal[bus_insts] = matched;
    line(6);
    for (int32_t i = 0; i < matched.ArrayLength(); ++i) {
        const Value bus = matched[i];
        temporal[test_names] = array_union(temporal[test_names], bus[test_names]);
        const Value own = bus[tests];
        const Value names = struct_get_names(own);
        const Value into = temporal[tests];
        for (int32_t k = 0; k < names.ArrayLength(); ++k) variable_struct_set(into, names[k], struct_get(own, names[k]));
    }
    return temporal;
}

// The id matcher: how many distinct tokens are parts of the bus's id.
kit::Value Script_anon_40_12_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    const Value parts = string_split(args[0][bus_id], ":"_s);
    return array_length(array_intersection(token_or_tokens, parts));
}

// WithTests(test_or_tests): a temporal bus over the buses that have one of
// the named tests; nothing is merged.
kit::Value Script_anon_40_3_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    const Value matcher = Struct({{test_or_tests, AsList(args[0])}});
    line(2);
    matcher[predicate] = method(matcher, anon_40_13_40_qvl_Script_Signals);
    line(3);
    const Value temporal = New(Signals, "temporal_data_bus"_s);
    const Value from = bus_insts;
    const Value matched = Array();
    for (int32_t i = 0; i < from.ArrayLength(); ++i) {
        const Value bus = from[i];
        if (matcher[predicate](bus) >= Value(1)) array_push(matched, bus);
    }
    temporal[bus_insts] = matched;
    return temporal;
}

kit::Value Script_anon_40_13_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    return array_length(array_intersection(test_or_tests, args[0][test_names]));
}

// GetResultsOf(T): the status of T in every listed bus, false where a bus
// has no such test.
kit::Value Script_anon_40_4_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    const Value mapper = Struct({{type, args[0]}});
    mapper[map] = method(mapper, anon_40_14_40_qvl_Script_Signals);
    line(2);
    const Value from = bus_insts;
    const Value results = Array();
    for (int32_t i = 0; i < from.ArrayLength(); ++i) array_push(results, mapper[map](from[i]));
    return New(SignalsMultiTestWrapper, results);
}

kit::Value Script_anon_40_14_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    const Value test = struct_get(args[0][tests], type);
    // The mapper is a plain struct: FAIL is read where it lives, on the
    // global bus.
    return test.IsUndefined() ? static_get(Signals)[FAIL][status].get() : test[status].get();
}

// AddBus(suffix): a bus with tables of its own, listed on the global bus.
kit::Value Script_anon_40_5_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    const Value bus = New(Signals, Value(bus_id) + args[0]);
    line(2);
    bus[tests] = Struct({});
    bus[test_names] = Array();
    line(3);
    array_push(static_get(Signals)[bus_insts], bus);
    return bus;
}

// GetBus(key): a member of self by name, or the SignalBus of the instances a
// reference names (the last visited wins); NullBus for anything else.
kit::Value Script_anon_40_6_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    const Value key = args[0];
    line(1);
    if (is_string(key)) {
        const Value found = struct_get(self, key);
        return is_nullish(found) ? Value(NullBus) : found;
    }
    line(2);
    if (is_handle(key)) {
        Value found = NullBus;
        with(key, [&] { found = struct_get_from_hash(self, SignalBus); });
        return is_nullish(found) ? Value(NullBus) : found;
    }
    line(3);
    return NullBus;
}

// GetSignalStatus(T): the status of T in self's tables, false without one.
kit::Value Script_anon_40_7_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    Value test = struct_get(tests, args[0]);
    if (is_nullish(test)) test = FAIL;
    return test[status];
}

// GetSignalRaw(T): the test stored under T, or undefined.
kit::Value Script_anon_40_8_40_qvl_Script_Signals(kit::Args args)
{
    using namespace core::signals;
    line(1);
    return struct_get(tests, args[0]);
}

// Flush(): self's bus list emptied in place, so every reader sees it empty.
kit::Value Script_anon_40_9_40_qvl_Script_Signals(kit::Args)
{
    using namespace core::signals;
    line(1);
    array_resize(bus_insts, 0);
    return Value();
}

// Update(): self's tests, then those of every listed bus, in list order.
kit::Value Script_anon_40_10_40_qvl_Script_Signals(kit::Args)
{
    using namespace core::signals;
    line(1);
    EvaluateTests(self);
    line(2);
    const Value list = bus_insts;
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n && i < list.ArrayLength(); ++i) EvaluateTests(list[i]);
    return Value();
}

// ---- the game-wide signal types' predicates -----------------------------------------

kit::Value Script_anon_40_1_40_Signals(kit::Args)
{
    return false;
}

kit::Value Script_anon_40_2_40_Signals(kit::Args)
{
    return true;
}

kit::Value Script_anon_40_3_40_Signals(kit::Args)
{
    using namespace core::signals;
    kit::line(1);
    return Value(QV)[level_complete];
}

// The click latch: a click holds for eleven updates, then one update reads
// false before the buttons are sampled again.
kit::Value Script_anon_40_4_40_Signals(kit::Args)
{
    using namespace core::signals;
    const Value s = statics([](const Value& s) {
        line(1);
        s[was_clicked] = false;
        s[time_since_click] = 0;
    });
    line(2);
    if (s[was_clicked]) {
        if (s[time_since_click] >= Value(10)) {
            s[was_clicked] = false;
            s[time_since_click] = -1;
        }
        s[time_since_click] += 1;
    } else {
        line(3);
        s[was_clicked] = mouse_check_button(-1);
    }
    return s[was_clicked];
}

kit::Value Script_anon_40_5_40_Signals(kit::Args)
{
    using namespace core::signals;
    kit::line(1);
    return instance_exists(obj_slime_pump);
}

kit::Value Script_anon_40_6_40_Signals(kit::Args)
{
    using namespace core::signals;
    kit::line(1);
    return Value(QV)[combo];
}

kit::Value Script_anon_40_7_40_Signals(kit::Args)
{
    using namespace core::signals;
    line(1);
    Value result = false;
    with(obj_tumbo, [&] {
        const Value st = state;
        result = InState(st, "tumbo_state_autodig"_s) || InState(st, "swumbo_state_autodig"_s);
        return false;
    });
    return result;
}

kit::Value Script_anon_40_8_40_Signals(kit::Args)
{
    using namespace core::signals;
    line(1);
    Value result = false;
    with(obj_tumbo, [&] {
        result = InState(state, "tumbo_state_spawn"_s);
        return false;
    });
    return result;
}

} // namespace game
