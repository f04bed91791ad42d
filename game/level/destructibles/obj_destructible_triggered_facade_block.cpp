// The triggered facade block obj_destructible_triggered_facade_block: a
// facade that no attack breaks; it vanishes, without debris, once the bus
// of the instance in its signal_bus reports "pressed". Its vanishing is
// counted as a broken block and adds nothing to the combo.

#include "game/level/destructibles/DestructibleHits.h"

namespace game {

namespace level::triggered_facade_block {

using namespace level::destructibles;

const kit::Script& OnHitFn = anon_40_1_40_qvl_Object_obj_destructible_triggered_facade_block_Create_0;
const kit::Script& WatchFn = anon_40_2_40_qvl_Object_obj_destructible_triggered_facade_block_Create_0;

constexpr double kHalfTile = 8;

} // namespace level::triggered_facade_block

void Object_obj_destructible_triggered_facade_block_PreCreate_0()
{
    using namespace level::triggered_facade_block;
    line(1);
    event_inherited();
    line(2);
    tileset = noone;
    tile_id = 0;
    signal_bus = noone;
}

void Object_obj_destructible_triggered_facade_block_Create_0()
{
    using namespace level::triggered_facade_block;
    line(1);
    event_inherited();
    line(2);
    ispeed = 0;
    iindex = 0;
    xscale = 1;
    yscale = 1;
    alpha = 1;
    combo_added = 0;
    ini_team = 2;
    line(3);
    if (tileset == noone) visible = false;
    line(4);
    on_hit = method(OnHitFn);
    line(5);
    if (signal_bus != noone) {
        bus_missing_noted = false;
        AddToUpdateEvents(method(WatchFn));
    }
    line(6);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

void Object_obj_destructible_triggered_facade_block_Draw_0()
{
    using namespace level::triggered_facade_block;
    line(1);
    if (tileset != noone) draw_tile(tileset, tile_id, 0, Value(x) - kHalfTile, Value(y) - kHalfTile);
}

// on_hit(dir): every hit fails and feeds no combo.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_triggered_facade_block_Create_0(kit::Args)
{
    using namespace level::triggered_facade_block;
    line(1);
    return RefusedHit();
}

// The signal watch: gone once the bus says "pressed". A bus whose instance
// has been destroyed is never pressed, and neither is an instance that
// keeps no SignalBus (content that names the wrong thing as a trigger):
// the block stays, inert, and says so once.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_triggered_facade_block_Create_0(kit::Args)
{
    using namespace level::triggered_facade_block;
    line(1);
    if (!instance_exists(signal_bus).Truth()) {
        if (!Value(bus_missing_noted).Truth()) {
            bus_missing_noted = true;
            show_debug_message(
                string_of("obj_destructible_triggered_facade_block {0}: its signal_bus {1} no longer exists; "
                          "it stays until it is re-initialised"_s,
                          id, signal_bus));
        }
        return Value();
    }
    line(2);
    Value bus = undefined;
    with(signal_bus, [&] { bus = struct_get_from_hash(self, SignalBus); });
    if (is_nullish(bus)) {
        if (!Value(bus_missing_noted).Truth()) {
            bus_missing_noted = true;
            show_debug_message(
                string_of("obj_destructible_triggered_facade_block {0}: its signal_bus {1} keeps no SignalBus; "
                          "it is never pressed and stays"_s,
                          id, signal_bus));
        }
        return Value();
    }
    if (bus[GetSignalStatus]("pressed"_s).Truth()) {
        KillActor();
        destroy_hitbox();
        destroy_hurtbox();
    }
    return Value();
}

} // namespace game
