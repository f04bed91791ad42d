// Small objects level designers place and the framework tests for by type:
// the plain solid and one-way platform (seen only in the collision debug
// view), the solid setter that keeps its solids at a fixed offset from the
// camera, the no-collide marker, the hazard whose hits reach only the
// player, the instance killer, and the example actor that circles, pushes
// the other example actors it runs into and shakes the screen.

#include "game/core/HitNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::collision_markers {

namespace {

using namespace kit;
using namespace core::movement;
using namespace core::hits;

Var solids{"solids"}, xstart{"xstart"}, cam_x{"cam_x"}, default_cam_pos{"default_cam_pos"},
    has_ini_hitbox{"has_ini_hitbox"}, has_ini_hurtbox{"has_ini_hurtbox"}, ispeed{"ispeed"}, iindex{"iindex"},
    movedir{"movedir"}, dir{"dir"};
Builtin instance_deactivate_object{"instance_deactivate_object"},
    instance_activate_object{"instance_activate_object"}, draw_sprite_ext{"draw_sprite_ext"};

// The example actor pushes the example actors it is about to run into; it
// never finds itself.
constexpr ObjectAsset kExampleActor = obj_example_actor_2;

// The collision debug view's flag, false until the game manager sets it:
// markers placed in a room the manager has not started yet step before it.
Var debug_view{"hitbox_visible"};
bool DebugView()
{
    return struct_get_from_hash(global, debug_view).Truth();
}

// The no-collide marker's picture in the collision debug view.
constexpr SpriteAsset kNoCollideSprite{291};
constexpr double kNoCollideAlpha = 0.6;

} // namespace

} // namespace core::collision_markers

void Object_obj_solid_Step_0()
{
    using namespace core::collision_markers;
    line(1);
    visible = DebugView();
}

void Object_obj_owp_Step_0()
{
    using namespace core::collision_markers;
    line(1);
    visible = DebugView();
}

void Object_obj_solid_setter_PreCreate_0()
{
    using namespace core::collision_markers;
    line(1);
    event_inherited();
}

void Object_obj_solid_setter_Create_0()
{
    using namespace core::collision_markers;
    line(1);
    solids = ConstArray();
}

// Room Start: gathers the solids under the setter's mask. Each found solid
// is deactivated, so the next search finds another; then all come back.
void Object_obj_solid_setter_Other_4()
{
    using namespace core::collision_markers;
    line(1);
    Value inst = instance_place(x, y, obj_solid);
    line(2);
    const Value list = solids;
    while (inst != Value(noone)) {
        core::array_push(list, inst);
        instance_deactivate_object(inst);
        inst = instance_place(x, y, obj_solid);
    }
    line(3);
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n; ++i) instance_activate_object(list[i]);
}

// Begin Step: the gathered solids keep their room place relative to the
// camera's horizontal travel since the level start.
void Object_obj_solid_setter_Step_1()
{
    using namespace core::collision_markers;
    line(1);
    const Value list = solids;
    const Value qv = QV;
    const int32_t n = list.ArrayLength();
    for (int32_t i = 0; i < n; ++i) {
        const Value solid = list[i];
        solid[x] = solid[xstart] + qv[cam_x] - qv[default_cam_pos][x];
    }
}

void Object_obj_nocollide_PreCreate_0()
{
    using namespace core::collision_markers;
    line(1);
    event_inherited();
}

void Object_obj_nocollide_Draw_0()
{
    using namespace core::collision_markers;
    line(1);
    if (DebugView()) draw_sprite_ext(kNoCollideSprite, 0, x, y, image_xscale, image_yscale, 0, -1, kNoCollideAlpha);
}

void Object_obj_hazard_Create_0()
{
    using namespace core::collision_markers;
    line(1);
    event_inherited();
    line(2);
    xscale = image_xscale;
    yscale = image_yscale;
    has_ini_hitbox = true;
    has_ini_hurtbox = false;
    on_hit = method(anon_40_1_40_qvl_Object_obj_hazard_Create_0);
    on_hit_other = method(anon_40_2_40_qvl_Object_obj_hazard_Create_0);
}

// on_hit(): the hazard takes no hits.
kit::Value Script_anon_40_1_40_qvl_Object_obj_hazard_Create_0(kit::Args)
{
    return kit::Value();
}

// on_hit_other(hurtbox, flags, hit_dir): only the player is hurt; anything
// else is reached but not called.
kit::Value Script_anon_40_2_40_qvl_Object_obj_hazard_Create_0(kit::Args args)
{
    using namespace core::collision_markers;
    const Value hurtbox = args[0];
    line(1);
    const Value res = Value(HITBOX)[get_on_hit_other_results_struct](hurtbox);
    line(2);
    if (hurtbox[owner][object_index] != Value(obj_tumbo)) res[hit_success] = false;
    line(3);
    return res;
}

void Object_obj_hazard_Draw_0() {}

void Object_obj_inst_killer_Collision_ROOT_UPDATEABLE()
{
    using namespace core::collision_markers;
    line(1);
    instance_destroy(other);
}

void Object_obj_example_actor_2_Create_0()
{
    using namespace core::collision_markers;
    line(1);
    event_inherited();
    line(2);
    Update = method(anon_40_1_40_qvl_Object_obj_example_actor_2_Create_0);
    hspd = 0;
    vspd = 0;
    ispeed = 0.1;
    iindex = 0;
    xscale = 1;
    movedir = 0;
}

// Update(): a speed of one pixel a frame turning a degree a frame; whatever
// example actor lies ahead is pushed away and the screen shakes.
kit::Value Script_anon_40_1_40_qvl_Object_obj_example_actor_2_Create_0(kit::Args)
{
    using namespace core::collision_markers;
    line(1);
    movedir = movedir + 1;
    line(2);
    hspd = lengthdir_x(1, movedir);
    vspd = lengthdir_y(1, movedir);
    line(3);
    xscale = hspd < 0 ? -1 : 1;
    line(4);
    const Value inst = instance_place(x + hspd, y + vspd, kExampleActor);
    line(5);
    if (inst != Value(noone)) {
        with(inst, [&] {
            dir = point_direction(other[x], other[y], x, y);
            hspd = hspd + lengthdir_x(1, dir);
            vspd = vspd + lengthdir_y(1, dir);
        });
        screenshake(5, 2);
    }
    line(6);
    x = x + hspd;
    y = y + vspd;
    line(7);
    animate_actor();
    return kit::Value();
}

void Object_obj_example_actor_2_Draw_0()
{
    using namespace core::collision_markers;
    line(1);
    draw_sprite_ext(sprite_index, iindex, x, y, xscale, 1, 0, -1, 1);
}

} // namespace game
