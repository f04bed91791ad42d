// The save slot record SaveSlotDataV2: one of the three save slots, mirrored
// from its encoded form `ref`, the slot's object inside the save document:
// the last selection, the totals, the completion flag and the level records
// keyed by level code; and the conversion of a version-1 slot.

#include <utility>

#include "game/core/CoreNames.h"
#include "game/core/LevelMembers.h"
#include "game/core/SaveDamage.h"
#include "game/core/StoredObject.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::save_slot {

namespace {

using namespace kit;

Var Generate{"Generate"};
const Var game_completed{"game_completed"};
// The level records' members, and the version-1 layout's.
Var world_data{"world_data"}, records{"records"};

Builtin asset_get_ids{"asset_get_ids"};
Builtin string_join_ext{"string_join_ext"};
Builtin array_pop{"array_pop"};

// asset_get_ids' kind of rooms.
constexpr double kAssetRoom = 3;

// The level code of a room: its name without a last "_" piece that holds a
// digit ("rm_w3_l1_02" gives "rm_w3_l1", "rm_title" stays).
Value LevelCode(const Value& room)
{
    const Value pieces = string_split(room_get_name(room), "_"_s);
    const Value last = array_pop(pieces);
    if (string_digits(last) == ""_s) array_push(pieces, last);
    return string_join_ext("_"_s, pieces);
}

// The totals and the flag, taken from `ref` when the stored value counts as
// true; other values leave the member as it is.
void TakeTotals()
{
    const Value stored = ref;
    for (const Var* key : {&total_game_carts, &total_thumbs_up, &game_completed}) {
        const Value v = struct_get_from_hash(stored, *key);
        if (v.IsUndefined()) continue;
        // A text or a list has no truth of its own: testing it would stop
        // the load with a script error.
        if (!is_numeric(v)) {
            NoteSaveDamage(string("the slot's {0} is not a number or a bool; it stays {1}"_s,
                                  Value::String(key->name()), self[*key]));
            continue;
        }
        if (v) self[*key] = v;
    }
}

// A stored value, or the default when it is absent, undefined or null.
Value Stored(const Value& object, const Var& key, const Value& fallback)
{
    const Value v = struct_get_from_hash(object, key);
    return is_nullish(v) ? fallback : v;
}

// The level record under a code in the container, or undefined when there
// is none that is a record.
Value RecordOf(const Value& code)
{
    const Value found = variable_struct_get(level_data, code);
    return is_struct(found) ? found : Value();
}

} // namespace

} // namespace core::save_slot

// qvl_Script_SaveSlotDataV2(ref = {}): the slot over its stored object. Only
// the selection is taken from it here; Decode takes the rest. A stored slot
// that is not an object is taken as missing.
kit::Value Script_SaveSlotDataV2(kit::Args args)
{
    using namespace core;
    using namespace core::save_slot;
    statics([](const Value& s) {
        line(1);
        s[Generate] = method(undefined, anon_40_1_40_qvl_Script_SaveSlotDataV2);
        s[Decode] = method(undefined, anon_40_2_40_qvl_Script_SaveSlotDataV2);
        s[Encode] = method(undefined, anon_40_3_40_qvl_Script_SaveSlotDataV2);
        s[RegenFromV1Save] = method(undefined, anon_40_4_40_qvl_Script_SaveSlotDataV2);
    });
    line(2);
    Value stored = args[0];
    if (!stored.IsUndefined() && (!is_struct(stored) || is_callable(stored))) {
        core::NoteSaveDamage(string("a save slot is not an object ({0}); it starts empty"_s, stored));
        stored = Value();
    }
    ref = stored.IsUndefined() ? Struct({}) : stored;
    line(3);
    total_game_carts = 0;
    total_thumbs_up = 0;
    game_completed = false;
    line(4);
    level_data = New(LevelDataV2Holder);
    line(5);
    for (const Var* selection : {&last_selected_world, &last_selected_stage}) {
        self[*selection] = OfSavedKind(Stored(ref, *selection, 0), SavedKind::Number,
                                       "the slot's "_s + Value::String(selection->name()), 0);
    }
    return Value();
}

// Generate(): a level record for every stage level the container lacks.
kit::Value Script_anon_40_1_40_qvl_Script_SaveSlotDataV2(kit::Args)
{
    using namespace core;
    using namespace core::save_slot;
    line(1);
    const Value rooms = asset_get_ids(kAssetRoom);
    for (Value i = 0; i < array_length(rooms); ++i) {
        const Value room = rooms[i];
        if (!check_if_stage(room)) continue;
        line(2);
        const Value code = LevelCode(room);
        if (!variable_struct_get(level_data, code).IsUndefined()) continue;
        line(3);
        const Value record = New(LevelDataV2);
        record[level_id] = code;
        variable_struct_set(level_data, code, record);
        record[Encode]();
    }
    return Value();
}

// Decode(): the totals, the flag and the level records from `ref`. The level
// records are made over a deep copy of the stored level objects.
kit::Value Script_anon_40_2_40_qvl_Script_SaveSlotDataV2(kit::Args)
{
    using namespace core;
    using namespace core::save_slot;
    line(1);
    TakeTotals();
    line(2);
    const Value stored_levels = struct_get_from_hash(ref, level_data);
    if (is_struct(stored_levels) && !is_callable(stored_levels)) {
        level_data = variable_clone(stored_levels);
    } else if (!stored_levels.IsUndefined()) {
        core::NoteSaveDamage(string("the slot's level_data is not an object ({0}); it is left out"_s, stored_levels));
    }
    line(3);
    const Value container = level_data;
    const Value names = struct_get_names(container);
    for (Value i = 0; i < array_length(names); ++i) {
        const Value name = names[i];
        const Value value = variable_struct_get(container, name);
        if (!is_struct(value) || is_callable(value)) {
            // Kept as it was; the next Encode writes only level records.
            core::NoteSaveDamage(string("the level entry {0} is not an object ({1}); it is left out"_s, name, value));
            continue;
        }
        line(4);
        const Value record = New(LevelDataV2, value);
        variable_struct_set(container, name, record);
        record[Decode]();
    }
    return Value();
}

// Encode(): `ref` rebuilt in place: the six keys of an encoded slot, its
// level_data a new object holding the records' own objects, one for each
// record whose level code some room has.
kit::Value Script_anon_40_3_40_qvl_Script_SaveSlotDataV2(kit::Args)
{
    using namespace core;
    using namespace core::save_slot;
    line(1);
    const Value stored = ref;
    core::ClearInPlace(stored);
    line(2);
    stored[last_selected_stage] = last_selected_stage;
    stored[last_selected_world] = last_selected_world;
    stored[total_game_carts] = total_game_carts;
    stored[total_thumbs_up] = total_thumbs_up;
    stored[game_completed] = game_completed;
    line(3);
    const Value levels = Struct({});
    stored[level_data] = levels;
    line(4);
    const Value rooms = asset_get_ids(kAssetRoom);
    for (Value i = 0; i < array_length(rooms); ++i) {
        const Value record = RecordOf(LevelCode(rooms[i]));
        if (record.IsUndefined()) continue;
        record[Encode]();
        variable_struct_set(levels, record[level_id], record[ref]);
    }
    return Value();
}

// RegenFromV1Save(): the slot's current form built from the version-1 layout
// `ref` still holds (worlds of levels by number, from 0), then encoded.
kit::Value Script_anon_40_4_40_qvl_Script_SaveSlotDataV2(kit::Args)
{
    using namespace core;
    using namespace core::save_slot;
    line(1);
    self[Generate]();
    line(2);
    TakeTotals();
    line(3);
    const Value worlds = struct_get_from_hash(ref, world_data);
    if (worlds.IsUndefined()) {
        self[Encode]();
        return Value();
    }
    line(4);
    const Value no_time = static_get(TimeData)[Empty][time_in_microseconds];
    for (Value w = 0; w < array_length(worlds); ++w) {
        const Value world = worlds[w];
        if (!is_struct(world)) {
            if (!world.IsUndefined()) core::NoteSaveDamage(string("version-1 world {0} is not an object"_s, w));
            continue;
        }
        const Value levels = struct_get_from_hash(world, level_data);
        if (levels.IsUndefined()) continue;
        for (Value l = 0; l < array_length(levels); ++l) {
            line(5);
            const Value old = levels[l];
            const Value record = RecordOf(string("rm_w{0}_l{1}"_s, w, l));
            if (record.IsUndefined() || old.IsUndefined()) continue;
            if (!is_struct(old)) {
                core::NoteSaveDamage(string("version-1 level {0} of world {1} is not an object"_s, l, w));
                continue;
            }
            line(6);
            const Value where = string("version-1 level {0} of world {1}"_s, l, w);
            record[completed] = false;
            TakeLevelMember(record, completed, Stored(old, completed, false), where);
            record[game_carts_found] = Array();
            TakeLevelMember(record, game_carts_found, Stored(old, game_carts_found, Array()), where);
            line(7);
            const Value old_records = struct_get_from_hash(old, records);
            if (old_records.IsUndefined()) continue;
            if (!is_struct(old_records)) {
                core::NoteSaveDamage(string("the records of version-1 level {0} of world {1} are not an object"_s, l, w));
                continue;
            }
            // Each takes its default first: a value of another kind leaves it.
            const std::pair<const Var*, Value> taken[] = {
                {&no_hit, false},          {&pacifist, false},
                {&record_blocks_destroyed, 0}, {&record_onions_collected, 0},
                {&record_highest_combo, 0}, {&record_level_time, no_time}};
            for (const auto& [key, fallback] : taken) {
                record[*key] = fallback;
                TakeLevelMember(record, *key, Stored(old_records, *key, fallback), where);
            }
            record[Encode]();
        }
    }
    line(8);
    self[Encode]();
    return Value();
}

} // namespace game
