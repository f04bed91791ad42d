// The steel multiblock obj_destructible_steel_multiblock: the plain body,
// broken only by strong hits, its solid kept out of its fall by its mask,
// and its cells given as a flat list of tile numbers if the room likes.

#include "game/level/destructibles/MultiblockNames.h"

namespace game {

namespace level::multiblock {

const kit::Script& SteelOnHitFn = anon_40_2_40_qvl_Object_obj_destructible_steel_multiblock_Create_0;
const kit::Script& SteelUpdateFn = anon_40_3_40_qvl_Object_obj_destructible_steel_multiblock_Create_0;

} // namespace level::multiblock

void Object_obj_destructible_steel_multiblock_PreCreate_0()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
    tileset = noone;
    tiles = Array();
}

void Object_obj_destructible_steel_multiblock_Create_0()
{
    using namespace level::multiblock;
    line(1);
    event_inherited();
    SetUpBody();
    line(4);
    ConvertFlatTiles();
    line(5);
    on_hit = method(SteelOnHitFn);
    line(6);
    AddToUpdateEvents(method(SteelUpdateFn));
    line(7);
    AddToSelfDyingEvents(on_dying_standard);
    AddToSelfDeathEvents(on_dead_standard);
    line(8);
    AddToMovementFinishedEvents(method(BodyMovedFn));
}

// Draw: the plain body's.
void Object_obj_destructible_steel_multiblock_Draw_0()
{
    Object_obj_destructible_multiblock_Draw_0();
}

// The flat-list test (the triggered body's too): an element that is not a
// struct.
kit::Value Script_anon_40_1_40_qvl_Object_obj_destructible_steel_multiblock_Create_0(kit::Args args)
{
    using namespace level::multiblock;
    line(1);
    return !is_struct(args[0]).Truth();
}

// The update: the fall with the solid's mask switched off.
kit::Value Script_anon_40_3_40_qvl_Object_obj_destructible_steel_multiblock_Create_0(kit::Args)
{
    using namespace level::multiblock;
    FallWithSolidSwitched();
    return Value();
}

} // namespace game
