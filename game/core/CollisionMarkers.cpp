// Small objects level designers place and the framework tests for by type:
// the plain solid and one-way platform (seen only in the collision debug
// view), the solid setter that keeps its solids at a fixed offset from the
// camera, the no-collide marker, the hazard whose hits reach only the
// player, and the instance killer.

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
    has_ini_hitbox{"has_ini_hitbox"}, has_ini_hurtbox{"has_ini_hurtbox"};
Builtin instance_deactivate_object{"instance_deactivate_object"},
    instance_activate_object{"instance_activate_object"}, draw_sprite_ext{"draw_sprite_ext"};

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

} // namespace game
