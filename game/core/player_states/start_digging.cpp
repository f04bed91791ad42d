// start_digging(hole, dx = 0, dy = 1): the player goes into the ground
// through a hole, from above, from below or from the side. The room turns
// to its underground view, effects mark the entry, and the player is placed
// inside the hole with the dig hitbox and the dig state's entry speed. The
// view switches shared with the way out live here too.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_dig {

// Without an underground instance layer there is nothing to dig through:
// the surface's instances stay active rather than leave the room with no
// solids at all.
void ShowUnderground()
{
    layer_set_visible("Tiles_1"_s, false);
    layer_set_visible("TilesUnderground"_s, true);
    if (layer_exists("dig_vignette"_s).Truth()) layer_set_visible("dig_vignette"_s, true);
    if (!layer_exists("UndergroundInstances"_s).Truth()) return;
    instance_deactivate_layer(layer_get_id("Instances"_s));
    instance_activate_layer(layer_get_id("UndergroundInstances"_s));
}

void ShowSurface()
{
    layer_set_visible("Tiles_1"_s, true);
    layer_set_visible("TilesUnderground"_s, false);
    if (layer_exists("dig_vignette"_s).Truth()) layer_set_visible("dig_vignette"_s, false);
    instance_activate_layer(layer_get_id("Instances"_s));
    if (layer_exists("UndergroundInstances"_s).Truth()) instance_deactivate_layer(layer_get_id("UndergroundInstances"_s));
}

Value MakeImpact()
{
    if (layer_exists("decals"_s).Truth()) return instance_create_layer(x, y, "decals"_s, obj_impact);
    return instance_create_depth(x, y, depth, obj_impact);
}

void ThrowRockFan(const Value& at_x, const Value& at_y, const Value& at_depth)
{
    for (double angle : kRockFan) {
        const Value rock = instance_create_depth(at_x, at_y, at_depth, obj_object_173);
        rock[hspd] = lengthdir_x(kDebrisSpeed, angle);
        rock[vspd] = lengthdir_y(kDebrisSpeed, angle);
    }
}

} // namespace player_dig

kit::Value Script_start_digging(kit::Args args)
{
    using namespace player_dig;
    const Value hole = args[0];
    const Value dx = args.opt(1, 0), dy = args.opt(2, 1);
    line(1);
    if (hole[object_index] == Value(obj_hole_dir) && dx == Value(0) && dy == Value(1) &&
        hole[enter_dir] != "down"_s) {
        return Value();
    }
    line(2);
    PlatterPlay("impact"_s);
    PlatterPlay("digdive"_s);
    instance_destroy(obj_object_173);
    PlatterPlay(snd_loop_053);
    line(3);
    ShowUnderground();
    line(4);
    create_hurtbox(x, y, spr_idle, integer(0));
    line(5);
    for (double angle : kImpactAngles) {
        const Value impact = MakeImpact();
        if (!instance_exists(impact).Truth()) continue;
        impact[dir] = angle;
        impact[spd] = 0.9;
    }
    line(6);
    ThrowRockFan(x, y - 32, depth - 1);
    line(7);
    const Value arrival_dir = point_direction(0, 0, hspd, vspd);
    x = (hole[bbox_left] + hole[bbox_right]) * 0.5 + dx * 24;
    y = dy < 0 ? hole[y] + dy * 28 : hole[y] + dy * 24;
    line(8);
    dig = true;
    line(9);
    screenpause(10);
    screenshake(6, 4);
    line(10);
    create_hitbox(x, y, spr_dig_hitbox, integer(2), arrival_dir, integer(0), false);
    line(11);
    vspd = dy * kDigSpeed;
    if (dx != Value(0)) hspd = dx * kDigSpeed;
    line(12);
    state = Value(actor_state_dig);
    return Value();
}

} // namespace game
