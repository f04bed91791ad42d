// obj_shark: the unkillable pursuer of a chase: it hangs at the view's
// top-left corner, easing toward its left edge slowly and its top edge
// quickly, so a fast scroll leaves it behind and a slow one lets it close in.

#include "game/enemies/SeaEnemyNames.h"

namespace game {

namespace enemies::shark {

using namespace sea;

const kit::Script& NothingFn = anon_40_1_40_qvl_Object_obj_shark_Create_0;
const kit::Script& ChaseFn = anon_40_2_40_qvl_Object_obj_shark_Create_0;
const kit::Script& NoHitFn = anon_40_3_40_qvl_Object_obj_shark_Create_0;

constexpr double kFollowX = 0.02, kFollowY = 0.35;
constexpr double kChompFrame = 1;
constexpr double kShadowAlpha = 0.5, kShadowOffset = 2;
constexpr int64_t kBlack = 0, kWhite = 0xFFFFFF;

} // namespace enemies::shark

void Object_obj_shark_Create_0()
{
    using namespace enemies::shark;
    line(1);
    event_inherited();
    line(2);
    hits = 0;
    ignore_owp = false;
    iindex = 0;
    ispeed = 1;
    iangle = 0;
    xscale = 1;
    yscale = 1;
    depth = 100;
    spd = 2;
    hspd = 0;
    vspd = 0;
    grav = 0.3;
    grounded = false;
    death_dir = 0;
    ini_team = integer(1);
    has_ini_hitbox = true;
    in_collision = false;
    hit_x_offset = 0;
    hit_y_offset = 0;
    hurt_x_offset = 0;
    hurt_y_offset = 0;
    ignore_cull_test = true;
    wait = 100;
    line(3);
    state = method(NothingFn);
    main_update = method(ChaseFn);
    on_hit = method(NoHitFn);
    line(4);
    AddToUpdateEvents(main_update);
    AddToSelfDyingEvents(Value(enemy_state_hurt));
    AddToSelfDeathEvents(Value(enemy_state_death));
}

// Draw: a soft shadow snapped to whole pixels, then the shark untinted.
void Object_obj_shark_Draw_0()
{
    using namespace enemies::shark;
    line(1);
    const Value sx = xscale * xgum, sy = yscale * ygum;
    draw_sprite_ext(sprite_index, iindex, round_of(x) + kShadowOffset, round_of(y) + kShadowOffset, sx, sy, iangle,
                    kBlack, kShadowAlpha);
    line(2);
    draw_sprite_ext(sprite_index, iindex, x, y, sx, sy, iangle, kWhite, image_alpha);
}

// state(): the shark has no behaviour of its own to switch.
kit::Value Script_anon_40_1_40_qvl_Object_obj_shark_Create_0(kit::Args)
{
    return kit::Value();
}

// on_hit(hit_dir): the shark takes no harm, and the hit counts for nothing
// on the attacker's side either: it answers as an enemy that skips a hit.
// An answer of nothing would count as a hit that landed, and the player's
// hit-stop for it would hold the game while the player's hitbox still
// overlaps, the next frame's hit renewing it, for ever.
kit::Value Script_anon_40_3_40_qvl_Object_obj_shark_Create_0(kit::Args)
{
    using namespace enemies::shark;
    line(1);
    const Value refused = Value(HURTBOX)[get_on_hit_results_struct]();
    refused[skip_hit] = true;
    return refused;
}

// main_update(): trail the first view's corner, chomp on frame 1, and keep
// the camera out of side-scroll while no camera state is pushed.
kit::Value Script_anon_40_2_40_qvl_Object_obj_shark_Create_0(kit::Args)
{
    using namespace enemies::shark;
    line(1);
    animate_actor();
    line(2);
    const Value camera = view_camera[Value(0)];
    const Value view_left = camera_get_view_x(camera), view_top = camera_get_view_y(camera);
    line(3);
    x = lerp(x, view_left, kFollowX);
    y = lerp(y, view_top, kFollowY);
    line(4);
    in_collision = false;
    line(5);
    set_hitbox_position(x + hit_x_offset * xscale, y + hit_y_offset * yscale);
    line(6);
    if (iindex == Value(kChompFrame)) PlatterPlay("chomp_big"_s);
    line(7);
    state();
    line(8);
    const Value manager = Value(QV);
    if (array_length(manager[qv_cam_state_stack]) == Value(0)) {
        manager[SetSideScrollMode](false);
        animate_actor();
    }
    return Value();
}

} // namespace game
