// GetThumbsConfig: the thumbs-up thresholds of one level, worked out from its
// entry in the level table: ordinary levels from their subzones' figures,
// boss levels fixed, either overridden by the entry's targets; a default set
// for a level the table cannot describe.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::thumbs_config {

namespace {

using namespace kit;

// The function's constants.
Var base_time_min{"base_time_min"}, base_time_max{"base_time_max"}, stage_time_min{"stage_time_min"},
    stage_time_max{"stage_time_max"}, blocks_min_mult{"blocks_min_mult"}, blocks_max_mult{"blocks_max_mult"},
    onions_min_mult{"onions_min_mult"}, onions_max_mult{"onions_max_mult"},
    onions_window_min_mult{"onions_window_min_mult"}, onions_window_max_mult{"onions_window_max_mult"},
    combo_min_mult{"combo_min_mult"}, combo_max_mult{"combo_max_mult"}, override_names{"override_names"},
    defaults{"defaults"};
// A threshold set and its pairs.
// What the level table's entries hold.
Var subzones{"subzones"}, thumbs_targets{"thumbs_targets"}, onions_placed{"onions_placed"},
    combo_potential{"combo_potential"}, time_offset{"time_offset"};

Builtin round{"round"};

// A boss level gives the player a minute more in both time thresholds.
constexpr double kBossExtraTime = 60000000;

// Builds a new struct on each call, so the pairs of one set can be written without touching
// another set's.
Value Pair(const Value& low, const Value& high)
{
    return Struct({{min, low}, {max, high}});
}

// The order is blocks, onions, combo, time. All four parameters have the same type, so swapped
// arguments would still compile.
Value ThresholdSet(const Value& b, const Value& o, const Value& c, const Value& t)
{
    return Struct({{blocks, b}, {onions, o}, {combo, c}, {time, t}});
}

// A subzone's figure; absent or undefined counts as 0.
Value Figure(const Value& subzone, const Var& name)
{
    // Without this replacement, one subzone lacking the figure would bring undefined into the
    // level's sum.
    const Value v = struct_get_from_hash(subzone, name);
    return v.IsUndefined() ? Value(0) : v;
}

} // namespace

} // namespace core::thumbs_config

// qvl_Script_GetThumbsConfig(level = undefined): a threshold set {blocks,
// onions, combo, time}, each {min, max}; the shared defaults themselves for
// a level the table cannot describe.
kit::Value Script_GetThumbsConfig(kit::Args args)
{
    using namespace core;
    using namespace core::thumbs_config;
    const Value s = statics([](const Value& s) {
        line(1);
        // Times are in microseconds: 120000000 is two minutes, on the same scale as the extra boss
        // minute.
        s[base_time_min] = 120000000;
        s[base_time_max] = 240000000;
        s[stage_time_min] = 120000000;
        s[stage_time_max] = 270000000;
        s[blocks_min_mult] = 0.6;
        s[blocks_max_mult] = 1.1;
        s[onions_min_mult] = 0.5;
        s[onions_max_mult] = 0.75;
        s[onions_window_min_mult] = 0.75;
        s[onions_window_max_mult] = 1.25;
        s[combo_min_mult] = 0.4;
        s[combo_max_mult] = 0.65;
        // These strings look up both the entry's targets and the set's pairs, so they must match
        // the keys ThresholdSet uses.
        s[override_names] = Array("blocks"_s, "onions"_s, "combo"_s, "time"_s);
        s[defaults] = ThresholdSet(Pair(60, 120), Pair(300, 500), Pair(150, 300), Pair(120000000, 240000000));
    });
    const Value level = args[0];
    line(2);
    // The caller receives the shared struct, not a copy; writing to it would change the defaults
    // for later calls.
    if (level.IsUndefined()) return s[defaults];
    line(3);
    const Value entry = variable_struct_get(leveldat, level);
    if (entry.IsUndefined()) return s[defaults];
    line(4);
    const Value zones = struct_get_from_hash(entry, subzones);
    // The presence of boss_name alone decides this. A boss entry that also has subzones still
    // takes the fixed figures.
    const bool boss = !struct_get_from_hash(entry, boss_name).IsUndefined();
    // Turning away an empty list here also keeps n above zero for the combo average below.
    if ((!is_array(zones) || array_length(zones) == 0) && !boss) return s[defaults];
    line(5);
    Value set = ThresholdSet(Pair(0, 0), Pair(0, 0), Pair(0, 0), Pair(s[base_time_min], s[base_time_max]));
    if (!boss) {
        line(6);
        const Value n = array_length(zones);
        // B, O, T and C are sums of blocks, onions, time_offset and combo_potential; P is the
        // largest single combo_potential and Op the sum of onions_placed.
        Value B = 0, O = 0, T = 0, C = 0, P = 0, Op = 0;
        bool every_placed = true;
        for (Value i = 0; i < n; ++i) {
            const Value zone = zones[i];
            B += Figure(zone, blocks);
            O += Figure(zone, onions);
            T += Figure(zone, time_offset);
            const Value potential = Figure(zone, combo_potential);
            C += potential;
            if (potential > P) P = potential;
            // Read without Figure, because absence matters here: one subzone without onions_placed
            // moves the whole level to the other onion formula, while an explicit 0 counts as
            // given.
            const Value placed = struct_get_from_hash(zone, onions_placed);
            if (placed.IsUndefined()) {
                every_placed = false;
            } else {
                Op += placed;
            }
        }
        line(7);
        // With 100 blocks in the level, the pair becomes 60 and 110.
        set[blocks][min] = round(B * s[blocks_min_mult]);
        set[blocks][max] = round(B * s[blocks_max_mult]);
        line(8);
        // Placed counts use lower multipliers: Op = 40 gives 20 and 30, whereas falling back to O
        // = 40 gives 30 and 50.
        if (every_placed) {
            set[onions][min] = round(Op * s[onions_min_mult]);
            set[onions][max] = round(Op * s[onions_max_mult]);
        } else {
            set[onions][min] = round(O * s[onions_window_min_mult]);
            set[onions][max] = round(O * s[onions_window_max_mult]);
        }
        line(9);
        // The low bound uses the average subzone, the high bound the best one. Potentials of 100
        // and 300 give 200 * 0.4 = 80 and 300 * 0.65 = 195.
        set[combo][min] = round(C / n * s[combo_min_mult]);
        set[combo][max] = round(P * s[combo_max_mult]);
        line(10);
        // A larger time_offset total lowers both bounds, stopping at 0. A total of 150000000 gives
        // 0 and 120000000.
        set[time][min] = max_of(0, s[stage_time_min] - T);
        set[time][max] = max_of(0, s[stage_time_max] - T);
    } else {
        line(11);
        // No finite block count reaches infinity, but the entry's targets can still replace it
        // below.
        set[blocks][min] = infinity;
        set[blocks][max] = infinity;
        set[onions][min] = 50;
        set[onions][max] = 120;
        set[combo][min] = 20;
        set[combo][max] = 50;
        set[time][min] = s[base_time_min] + kBossExtraTime;
        set[time][max] = s[base_time_max] + kBossExtraTime;
    }
    line(12);
    const Value targets = struct_get_from_hash(entry, thumbs_targets);
    if (is_struct(targets)) {
        const Value names = s[override_names];
        for (Value i = 0; i < array_length(names); ++i) {
            const Value name = names[i];
            const Value target = variable_struct_get(targets, name);
            // A target must be an array of exactly two items, otherwise the worked-out pair
            // stands. An undefined item keeps its side: [undefined, 90] changes only max. Values
            // are taken as given, without rounding or clamping.
            if (!is_array(target) || array_length(target) != 2) continue;
            // pair is the struct inside set, so writing to it changes the result directly.
            const Value pair = variable_struct_get(set, name);
            if (!target[Value(0)].get().IsUndefined()) pair[min] = target[Value(0)];
            if (!target[Value(1)].get().IsUndefined()) pair[max] = target[Value(1)];
        }
    }
    line(13);
    return set;
}

} // namespace game
