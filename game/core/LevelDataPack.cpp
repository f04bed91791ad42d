// The level data pack LevelDataPack: the counters of one run through one
// level, in memory only: what the level's zone rooms hold, and what the
// player has gathered so far (onions per zone by source, onions held,
// deaths, time, blocks destroyed). Per-zone lists are indexed by the game
// manager's zone_index. ini_level_data makes a pack for a level of the world
// table and counts its zone rooms into it.

#include "game/core/CoreNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::level_data_pack {

namespace {

using namespace kit;

Var onions_cashout{"onions_cashout"}, onions_spawned{"onions_spawned"}, deaths{"deaths"};
Var GetZoneOnionsSpawned{"GetZoneOnionsSpawned"}, GetZoneOnionsCashedOut{"GetZoneOnionsCashedOut"},
    GetZoneOnionsCollected{"GetZoneOnionsCollected"}, GetZoneTotalOnionsCollected{"GetZoneTotalOnionsCollected"},
    GetTotalOnionsCollected{"GetTotalOnionsCollected"}, AddToCurrentOnionCount{"AddToCurrentOnionCount"},
    AddToOnionsSpawned{"AddToOnionsSpawned"}, AddToOnionsCashedOut{"AddToOnionsCashedOut"},
    AddToTotalOnionsCollected{"AddToTotalOnionsCollected"}, AddToLevelOnionsCollected{"AddToLevelOnionsCollected"},
    FlushOnionsSpawned{"FlushOnionsSpawned"}, FlushCurrentOnionsCashedOut{"FlushCurrentOnionsCashedOut"},
    FlushLevelOnionsCollected{"FlushLevelOnionsCollected"}, FlushTotalOnionsCollected{"FlushTotalOnionsCollected"};
Var zone_index{"zone_index"};


// The zone the game manager is in.
Value Zone()
{
    return Value(QV)[zone_index];
}

// The list's entry for the zone; 0 for a zone it has no entry for.
Value ZoneEntry(const Var& list)
{
    const Value zone = Zone();
    if (zone < 0 || !(zone < array_length(list))) return 0;
    return list[zone];
}

// Adds n to the zone's entry, the list growing with zeros to reach it.
void AddToZone(const Var& list, const Value& n)
{
    const Value zone = Zone();
    while (array_length(list) <= zone) array_push(list, 0);
    list[zone] += n;
}

// Sets the zone's entry back to 0 when the list has one.
void FlushZone(const Var& list)
{
    const Value zone = Zone();
    if (zone >= 0 && zone < array_length(list)) list[zone] = 0;
}

} // namespace

} // namespace core::level_data_pack

// qvl_Script_LevelDataPack(): a new pack; each per-zone list holds zone 0's 0.
kit::Value Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    statics([](const Value& s) {
        line(1);
        s[GetZoneOnionsSpawned] = method(undefined, anon_40_1_40_qvl_Script_LevelDataPack);
        s[GetZoneOnionsCashedOut] = method(undefined, anon_40_2_40_qvl_Script_LevelDataPack);
        s[GetZoneOnionsCollected] = method(undefined, anon_40_3_40_qvl_Script_LevelDataPack);
        s[GetZoneTotalOnionsCollected] = method(undefined, anon_40_4_40_qvl_Script_LevelDataPack);
        s[GetTotalOnionsCollected] = method(undefined, anon_40_5_40_qvl_Script_LevelDataPack);
        s[AddToCurrentOnionCount] = method(undefined, anon_40_6_40_qvl_Script_LevelDataPack);
        s[AddToOnionsSpawned] = method(undefined, anon_40_7_40_qvl_Script_LevelDataPack);
        s[AddToOnionsCashedOut] = method(undefined, anon_40_8_40_qvl_Script_LevelDataPack);
        s[AddToTotalOnionsCollected] = method(undefined, anon_40_9_40_qvl_Script_LevelDataPack);
        s[AddToLevelOnionsCollected] = method(undefined, anon_40_10_40_qvl_Script_LevelDataPack);
        s[FlushOnionsSpawned] = method(undefined, anon_40_11_40_qvl_Script_LevelDataPack);
        s[FlushCurrentOnionsCashedOut] = method(undefined, anon_40_12_40_qvl_Script_LevelDataPack);
        s[FlushLevelOnionsCollected] = method(undefined, anon_40_13_40_qvl_Script_LevelDataPack);
        s[FlushTotalOnionsCollected] = method(undefined, anon_40_14_40_qvl_Script_LevelDataPack);
    });
    line(2);
    total_onions = Array(0);
    onions = 0;
    onions_collected = Array(0);
    onions_cashout = Array(0);
    onions_spawned = Array(0);
    total_cartridges = 0;
    deaths = 0;
    time = 0;
    blocks_count = 0;
    blocks_destroyed = 0;
    enemies_count = 0;
    max_combo_potential = 0;
    return Value();
}

// GetZoneOnionsSpawned(), GetZoneOnionsCashedOut(), GetZoneOnionsCollected(),
// GetZoneTotalOnionsCollected(): the zone's entry of the list.
kit::Value Script_anon_40_1_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    return ZoneEntry(onions_spawned);
}

kit::Value Script_anon_40_2_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    return ZoneEntry(onions_cashout);
}

kit::Value Script_anon_40_3_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    return ZoneEntry(onions_collected);
}

kit::Value Script_anon_40_4_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    return ZoneEntry(total_onions);
}

// GetTotalOnionsCollected(): every zone's onions, summed from the first.
kit::Value Script_anon_40_5_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    const Value list = total_onions;
    Value sum = list[Value(0)];
    for (Value i = 1; i < array_length(list); ++i) sum += list[i];
    return sum;
}

// AddToCurrentOnionCount(n): onions held += n.
kit::Value Script_anon_40_6_40_qvl_Script_LevelDataPack(kit::Args args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    onions += args[0];
    return Value();
}

// AddToOnionsSpawned(n), AddToOnionsCashedOut(n), AddToTotalOnionsCollected(n),
// AddToLevelOnionsCollected(n): the zone's entry of the list += n.
kit::Value Script_anon_40_7_40_qvl_Script_LevelDataPack(kit::Args args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    AddToZone(onions_spawned, args[0]);
    return Value();
}

kit::Value Script_anon_40_8_40_qvl_Script_LevelDataPack(kit::Args args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    AddToZone(onions_cashout, args[0]);
    return Value();
}

kit::Value Script_anon_40_9_40_qvl_Script_LevelDataPack(kit::Args args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    AddToZone(total_onions, args[0]);
    return Value();
}

kit::Value Script_anon_40_10_40_qvl_Script_LevelDataPack(kit::Args args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    AddToZone(onions_collected, args[0]);
    return Value();
}

// FlushOnionsSpawned(), FlushCurrentOnionsCashedOut(),
// FlushLevelOnionsCollected(), FlushTotalOnionsCollected(): the zone's entry
// of the list back to 0.
kit::Value Script_anon_40_11_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    FlushZone(onions_spawned);
    return Value();
}

kit::Value Script_anon_40_12_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    FlushZone(onions_cashout);
    return Value();
}

kit::Value Script_anon_40_13_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    FlushZone(onions_collected);
    return Value();
}

kit::Value Script_anon_40_14_40_qvl_Script_LevelDataPack(kit::Args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    FlushZone(total_onions);
    return Value();
}

// qvl_Script_ini_level_data(world, level): a new pack for that level of the
// world table, its zone rooms counted in from zone 0 up to the first zone
// without a room; the level table's game-cart count replaces the counted one.
kit::Value Script_ini_level_data(kit::Args args)
{
    using namespace core;
    using namespace core::level_data_pack;
    line(1);
    const Value code = worlds[args[0]][levels][args[1]];
    line(2);
    const Value pack = New(LevelDataPack);
    line(3);
    for (Value zone = 0; room_zone_get_collectables(code, zone, pack) == true; ++zone) {
    }
    line(4);
    const Value entry = variable_struct_get(leveldat, code);
    if (is_struct(entry)) {
        const Value carts = struct_get_from_hash(entry, total_cartridges);
        if (!carts.IsUndefined()) pack[total_cartridges] = carts;
    }
    line(5);
    return pack;
}

} // namespace game
