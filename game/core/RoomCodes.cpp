// The room codes of the script asset ini_level_data: between rooms and
// levels. A level code ("rm_w1_l2") names a level; its zone rooms are the
// code, "_" and a zone number of two digits or more ("rm_w1_l2_00"). The
// scans read what a room's stored design places, so they work from any room.

#include "game/core/CoreNames.h"
#include "game/core/LevelRoomIndex.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::room_codes {

namespace {

using namespace kit;

Var world{"world"}, level{"level"};
Var instances{"instances"}, object_index{"object_index"};

Builtin room_get_info{"room_get_info"};
Builtin object_is_ancestor{"object_is_ancestor"};
Builtin string_trim_start{"string_trim_start"};

// The room of a level's zone: the code, then "_0" and the zone below 10,
// else "_" and the zone; -1 when no asset has that name.
Value ZoneRoom(const Value& code, const Value& zone)
{
    const Value suffix = zone < 10 ? Value("_0"_s) : Value("_"_s);
    return asset_get_index(code + string("{0}{1}"_s, suffix, zone));
}

// The placed instances of a room's stored design.
Value PlacedInstances(const Value& room_asset)
{
    const Value info = room_get_info(room_asset, false, true, true, false, false, false);
    return info[instances];
}

// What one placed instance is, for the counts.
struct Placed {
    Value object;
    bool block;
    bool enemy;
    bool feeder;
};

Placed Classify(const Value& instance)
{
    Placed p;
    p.object = asset_get_index(instance[object_index]);
    p.block = object_is_ancestor(p.object, BLOCK).Truth();
    p.enemy = object_is_ancestor(p.object, ENEMY).Truth();
    p.feeder = p.block || p.enemy || p.object == obj_onion_triggered;
    return p;
}

// Blocks, enemies and combo feeders added to the counts of target.
void CountFeeders(const Value& target, const Placed& p)
{
    if (p.block) target[blocks_count] += 1;
    if (p.enemy) target[enemies_count] += 1;
    if (p.feeder) target[max_combo_potential] += 1;
}

} // namespace

} // namespace core::room_codes

// qvl_Script_room_zone_get_cartridges(code, zone): the game carts the zone
// room places (a cart, or a race finish, whose win gives one); undefined
// when the zone has no room.
kit::Value Script_room_zone_get_cartridges(kit::Args args)
{
    using namespace core;
    using namespace core::room_codes;
    line(1);
    const Value found = ZoneRoom(args[0], args[1]);
    if (found == -1) return Value();
    line(2);
    const Value placed = PlacedInstances(found);
    Value carts = 0;
    for (Value i = 0; i < array_length(placed); ++i) {
        const Value object = asset_get_index(placed[i][object_index]);
        if (object == obj_game || object == obj_race_finish) carts += 1;
    }
    return carts;
}

// qvl_Script_room_zone_get_collectables(code, zone, pack): counts the zone
// room's blocks, enemies, combo feeders and game carts into the pack; true,
// or undefined (nothing counted) when the zone has no room.
kit::Value Script_room_zone_get_collectables(kit::Args args)
{
    using namespace core;
    using namespace core::room_codes;
    const Value pack = args[2];
    line(1);
    const Value found = ZoneRoom(args[0], args[1]);
    line(2);
    if (found == -1) return Value();
    line(3);
    const Value placed = PlacedInstances(found);
    line(4);
    for (Value i = 0; i < array_length(placed); ++i) {
        const Placed p = Classify(placed[i]);
        CountFeeders(pack, p);
        if (p.object == obj_game) pack[total_cartridges] += 1;
        if (p.object == obj_race_finish) pack[total_cartridges] += 1;
    }
    line(5);
    return true;
}

// qvl_Script_room_get_collectables_from_code(name, target): the whole room's
// counts, onions among them, into target (whose members are numbers); true,
// or undefined when no room has the name.
kit::Value Script_room_get_collectables_from_code(kit::Args args)
{
    using namespace core;
    using namespace core::room_codes;
    const Value target = args[1];
    line(1);
    const Value found = asset_get_index(args[0]);
    if (found == -1) return Value();
    line(2);
    const Value placed = PlacedInstances(found);
    line(3);
    for (Value i = 0; i < array_length(placed); ++i) {
        const Placed p = Classify(placed[i]);
        CountFeeders(target, p);
        if (p.object == obj_onion || p.object == obj_onion_triggered) target[total_onions] += 1;
        if (p.object == obj_onion_stack) target[total_onions] += 500;
        if (p.object == obj_game) target[total_cartridges] += 1;
    }
    line(4);
    return true;
}

// qvl_Script_get_room_code(): {world, level, subzone} of the current room:
// the cursor, and the zone the room's name gives after the cursor's level
// code (0 for the code itself, 99 for a name without digits).
kit::Value Script_get_room_code(kit::Args)
{
    using namespace core;
    using namespace core::room_codes;
    const Value save_file = static_get(SaveFile);
    line(1);
    const Value code = save_file[GetLevelDataV2]()[level_id];
    line(2);
    const Value name = room_get_name(room);
    line(3);
    if (code == name) {
        return Struct({{world, save_file[world_id]}, {level, save_file[level_id]}, {subzone, 0}});
    }
    line(4);
    const Value rest = string_trim_start(name, Array(code));
    const Value digits = string_digits(rest);
    const Value zone = digits == ""_s ? Value(99) : real(digits);
    line(5);
    return Struct({{world, save_file[world_id]}, {level, save_file[level_id]}, {subzone, zone}});
}

// qvl_Script_set_level_id_from_room(name): the cursor set from a level
// room's name: its first two pieces with digits ("w1", "l2"), each less 1.
kit::Value Script_set_level_id_from_room(kit::Args args)
{
    using namespace core;
    using namespace core::room_codes;
    line(1);
    const Value pieces = string_split(args[0], "_"_s);
    Value numbered[2];
    int kept = 0;
    for (Value i = 0; i < array_length(pieces) && kept < 2; ++i) {
        const Value piece = pieces[i];
        if (string_digits(piece) != ""_s) numbered[kept++] = piece;
    }
    line(2);
    if (kept > 1) {
        const Value save_file = static_get(SaveFile);
        save_file[world_id] = LevelRoomIndex(numbered[0]);
        save_file[level_id] = LevelRoomIndex(numbered[1]);
    }
    return Value();
}

// qvl_Script_get_room_from_code(world, level, subzone): the room
// "rm_w{world}_l{level}" with the zone's suffix, -1 when there is none. The
// numbers go into the name as they are (the first world is 1).
kit::Value Script_get_room_from_code(kit::Args args)
{
    using namespace core;
    using namespace core::room_codes;
    line(1);
    const Value zone = args[2];
    const Value suffix = zone < 10 ? string("_0{0}"_s, zone) : string("_{0}"_s, zone);
    return asset_get_index(string("rm_w{0}_l{1}"_s, args[0], args[1]) + suffix);
}

} // namespace game
