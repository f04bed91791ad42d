// The level methods of SaveFile: the level cursor (world_id, level_id) moved
// through the world table by the level-select screen's rules, the level
// records of the slot in play, world completion, room names from the cursor,
// and whether a level may be entered.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::level_navigation {

namespace {

using namespace kit;

GlobalVar all_levels_unlocked{"all_levels_unlocked"};

Var boss_level{"boss_level"};
Var unlock_requirement{"unlock_requirement"}, uses_thumbs{"uses_thumbs"};
Var success{"success"}, reason{"reason"}, stage{"stage"};


// An entry result: {success, reason, stage}.
Value EntryResult(bool ok, int64_t why, const Value& room)
{
    return Struct({{success, ok}, {reason, integer(why)}, {stage, room}});
}

} // namespace

} // namespace core::level_navigation

// GetCurrentWorldLevelCount(): the number of levels of world world_id.
kit::Value Script_anon_40_6_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value list = worlds[Value(world_id)][levels];
    return is_array(list) ? array_length(list) : Value(0);
}

// GetMutableLevelDataView(world, level), GetLevelData(world, level): the
// version-1 accessors; a current slot keeps its records by level code, so
// they give what the current accessors give.
kit::Value Script_anon_40_7_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    return self[GetMutableLevelDataViewV2](args[0], args[1]);
}

kit::Value Script_anon_40_9_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    return self[GetLevelDataV2](args[0], args[1]);
}

// GetMutableLevelDataViewV2(world = world_id, level = level_id): the level's
// record in the slot in play, made (and kept there) when there is none.
kit::Value Script_anon_40_8_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value world = args.opt(0, world_id);
    const Value level = args.opt(1, level_id);
    const Value code = worlds[world][levels][level];
    line(2);
    const Value container = active_slot[level_data];
    Value record = variable_struct_get(container, code);
    line(3);
    // A stored entry that is no record is replaced as a missing one is.
    if (!is_struct(record)) record = New(LevelDataV2, Struct({{level_id, code}}));
    line(4);
    record[Encode]();
    line(5);
    variable_struct_set(container, code, record);
    return record;
}

// GetLevelDataV2(world = world_id, level = level_id): a deep copy of that
// record; changes to it do not reach the slot.
kit::Value Script_anon_40_10_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    return variable_clone(self[GetMutableLevelDataViewV2](args[0], args[1]));
}

// GetLevelCompletion(world = world_id, level = level_id): the level record's
// completed flag.
kit::Value Script_anon_40_11_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    return self[GetMutableLevelDataViewV2](args[0], args[1])[completed];
}

// GetWorldCompletion(world = world_id): whether the world's boss level is
// completed in the slot in play.
kit::Value Script_anon_40_12_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value world = args.opt(0, world_id);
    line(2);
    if (all_levels_unlocked) return true;
    line(3);
    if (!(world < array_length(worlds))) return false;
    line(4);
    const Value boss = worlds[world][boss_level];
    if (asset_get_index(boss) == -1) return false;
    line(5);
    const Value record = variable_struct_get(active_slot[level_data], boss);
    if (is_struct(record)) return record[completed];
    return false;
}

// IncrementLevel(): the cursor one level on; true when it crossed into
// another world.
kit::Value Script_anon_40_13_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value count = self[GetCurrentWorldLevelCount]();
    bool changed = false;
    line(2);
    level_id += 1;
    if (level_id >= count) {
        level_id = 0;
        self[IncrementWorld]();
        changed = true;
    }
    line(3);
    active_slot[last_selected_stage] = level_id;
    return changed;
}

// IncrementWorld(): the cursor one world on; past the last world, or past
// one that is not complete, back to the first.
kit::Value Script_anon_40_14_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value count = array_length(worlds);
    const Value complete = self[GetWorldCompletion]();
    line(2);
    world_id += 1;
    if (world_id >= count || !complete) world_id = 0;
    line(3);
    active_slot[last_selected_world] = world_id;
    return Value();
}

// DecrementLevel(): the cursor one level back; from a world's first level to
// the last level of the world DecrementWorld gives, returning true.
kit::Value Script_anon_40_15_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    bool changed = false;
    line(2);
    level_id -= 1;
    if (level_id < 0) {
        self[DecrementWorld]();
        level_id = self[GetCurrentWorldLevelCount]() - 1;
        changed = true;
    }
    line(3);
    active_slot[last_selected_stage] = level_id;
    return changed;
}

// DecrementWorld(): the cursor one world back; back from the first world to
// the first world that is not complete (or the last world).
kit::Value Script_anon_40_16_40_qvl_Script_SaveFile(kit::Args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    world_id -= 1;
    line(2);
    if (world_id < 0) {
        world_id = 0;
        while (self[GetWorldCompletion]() && world_id != array_length(worlds) - 1) world_id += 1;
    }
    line(3);
    active_slot[last_selected_world] = world_id;
    return Value();
}

// GenerateRoomCode(part, world = world_id, level = level_id): the room name
// "rm_w{world}_l{level}_{part}", a part below 10 with a leading 0.
kit::Value Script_anon_40_17_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    Value part = args[0];
    const Value world = args.opt(1, world_id);
    const Value level = args.opt(2, level_id);
    line(2);
    if (part < 10) part = string("0{0}"_s, part);
    line(3);
    return string("rm_w{0}_l{1}_{2}"_s, world, level, part);
}

// FindRoomFromCode(code = GenerateRoomCode(0)): the asset of that name, -1
// when there is none.
kit::Value Script_anon_40_18_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value code = args[0].IsUndefined() ? self[GenerateRoomCode](0) : args[0];
    return asset_get_index(code);
}

// ForceEnterLevel(code): to the level's room whenever it has one, locked or
// not.
kit::Value Script_anon_40_19_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value r = self[CanEnterLevel](args[0]);
    if (r[stage] != -1) room_goto(r[stage]);
    return Value();
}

// EnterLevel(code): to the level's room when it may be entered.
kit::Value Script_anon_40_20_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    line(1);
    const Value r = self[CanEnterLevel](args[0]);
    if (r[success]) room_goto(r[stage]);
    return Value();
}

// CanEnterLevel(code): {success, reason, stage}: reason 0 when it may be
// entered, 1 no table entry, 2 no room, 3 no requirement, 4 the slot's count
// below the requirement.
kit::Value Script_anon_40_21_40_qvl_Script_SaveFile(kit::Args args)
{
    using namespace core;
    using namespace core::level_navigation;
    const Value code = args[0];
    line(1);
    const Value entry = variable_struct_get(leveldat, code);
    if (entry.IsUndefined()) return EntryResult(false, 1, -1);
    line(2);
    const Value suffix = struct_get_from_hash(entry, boss_name).IsUndefined() ? Value("_00"_s) : Value(""_s);
    const Value room = asset_get_index(code + suffix);
    if (room == -1) return EntryResult(false, 2, room);
    line(3);
    const Value requirement = struct_get_from_hash(entry, unlock_requirement);
    if (requirement.IsUndefined()) return EntryResult(false, 3, room);
    line(4);
    Value have = active_slot[total_game_carts];
    if (struct_get_from_hash(entry, uses_thumbs) == true) have = active_slot[total_thumbs_up];
    line(5);
    if (requirement > have) return EntryResult(false, 4, room);
    return EntryResult(true, 0, room);
}

} // namespace game
