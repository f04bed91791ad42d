// The triggered multiblock obj_destructible_triggered_multiblock: the plain
// body, which attacks never break and which breaks when the bus of the
// instance in `signal_bus` reports "pressed"; it can be its own bus. Its
// cells may be a flat list of tile numbers.

#include "game/level/destructibles/MultiblockNames.h"

namespace game {

namespace level::multiblock {

const kit::Script& TriggeredIniFn = anon_40_1_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0;
const kit::Script& PressedTestFn = anon_40_2_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0;
const kit::Script& TriggeredUpdateFn = anon_40_3_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0;
const kit::Script& TriggeredOnHitFn = anon_40_4_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0;

// A body wider than this throws metal near its edges too.
constexpr double kWideBreak = 24;
// How far inside the edges those bursts are.
constexpr double kEdgeInset = 4;

// Whether the bus named by `signal_bus` reports "pressed". A named instance
// that is gone (a destroyed button) has no bus to read: it reads as not
// pressed, and the block says so once.
bool SignalPressed()
{
    if (Value(signal_bus) == noone) return false;
    if (!instance_exists(signal_bus).Truth()) {
        if (!variable_instance_exists(id, "signal_bus_reported"_s).Truth()) {
            signal_bus_reported = true;
            show_debug_message(string_of(
                "obj_destructible_triggered_multiblock {0}: the instance in signal_bus is gone; it reads as not pressed"_s,
                id));
        }
        return false;
    }
    return Value(signal_bus)[SignalBus][GetSignalStatus]("pressed"_s).Truth();
}

} // namespace level::multiblock

void Object_obj_destructible_triggered_multiblock_PreCreate_0()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
    tileset = noone;
    tiles = Array();
    signal_bus = noone;
}

void Object_obj_destructible_triggered_multiblock_Create_0()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
    SetUpBody();
    line(4);
    combo_added = 0;
    line(5);
    ConvertFlatTiles();
    line(6);
    block_ini = ini;
    ini = method(TriggeredIniFn);
    line(7);
    struck_by_special = false;
    line(8);
    if (Value(signal_bus) == Value(id)) {
        const Value bus = static_get(Signals)[AddBus](string_of("multiblock:{0}"_s, id));
        SignalBus = bus;
        bus[AddSignalType]("pressed"_s, method(PressedTestFn));
    }
    line(9);
    AddToUpdateEvents(method(TriggeredUpdateFn));
    line(10);
    AddToMovementFinishedEvents(method(BodyMovedFn));
    line(11);
    on_hit = method(TriggeredOnHitFn);
    line(12);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
}

// Begin Step: the parent's, the phase runner.
void Object_obj_destructible_triggered_multiblock_Step_1()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
}

// Draw: the plain body's.
void Object_obj_destructible_triggered_multiblock_Draw_0()
{
    Object_obj_destructible_multiblock_Draw_0();
}

// ini(): the block's own initialisation, and the flag of its own bus down.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    block_ini();
    line(2);
    struck_by_special = false;
    return Value();
}

// "pressed" of the block's own bus.
kit::Value Script_anon_40_2_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    return struck_by_special;
}

// The update: the trigger test first (a pressed bus breaks the body with
// impact and metal debris from its centre), then the fall with the solid's
// mask switched off.
kit::Value Script_anon_40_3_40_qvl_Object_obj_destructible_triggered_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    line(1);
    if (SignalPressed()) {
        const Value cx = (bbox_left + bbox_right) / 2, cy = (bbox_top + bbox_bottom) / 2;
        const Value debris = static_get(DebrisTypes);
        const Value metal = debris[fx::debris::MetalDebris];
        debris[fx::debris::ImpactDebris][fx::debris::CreateAt](cx, cy, depth - 1);
        metal[fx::debris::CreateAt](cx, cy, depth - 1);
        if (bbox_right - bbox_left > kWideBreak) {
            metal[fx::debris::CreateAt](bbox_left + kEdgeInset, cy, depth - 1);
            metal[fx::debris::CreateAt](bbox_right - kEdgeInset, cy, depth - 1);
        }
        destroy_hurtbox();
        KillActor();
    }
    FallWithSolidSwitched();
    return Value();
}

} // namespace game
