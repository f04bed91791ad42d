// obj_seal_ball: the ball a seal balances on its nose and throws. Its own
// update finds the water and the rider, renews its hurtbox and runs its
// state: balancing (carrying a player standing on it), rolling free
// (obj_seal_ball_physics.cpp) or the respawn puff that puts it back on its
// seal. Its answer to hits is in obj_seal_ball_hit.cpp. It never dies.

#include "game/enemies/seal/BallNames.h"

namespace game {

namespace enemies::seal_ball {

using namespace balls;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& IsBalancingFn = anon_40_3_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& BalanceFn = anon_40_4_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& RespawnFn = anon_40_5_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& BounceFn = anon_40_6_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& HitStateFn = anon_40_7_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& OnHitFn = anon_40_8_40_qvl_Object_obj_seal_ball_Create_0;

// The team of the ball's hurtbox.
constexpr int64_t kBallTeam = 3;
// The probes of the update: water this far above, a rider this far above.
constexpr double kWaterProbe = 8, kRiderProbe = 2;
// The respawn puff: its scale and frame speed.
constexpr double kPuffScale = 2, kPuffSpeed = 0.25;
// The shadow's offset, colour and alpha; the body's colour.
constexpr double kShadowOffset = 2, kShadowColour = 0x151515, kShadowAlpha = 0.5, kWhite = 0xFFFFFF;

} // namespace enemies::seal_ball

void Object_obj_seal_ball_PreCreate_0()
{
    using namespace enemies::seal_ball;
    line(1);
    event_inherited();
    line(2);
    owning_seal = noone;
}

void Object_obj_seal_ball_Create_0()
{
    using namespace enemies::seal_ball;
    line(1);
    event_inherited();
    line(2);
    ini_team = integer(kBallTeam);
    in_water = noone;
    has_ini_hitbox = false;
    idle_sprite = spr_seal_ball;
    grounded = false;
    mask_index = spr_seal_ball;
    parent_ini = ini;
    draw_depth = layer_get_depth(layer);
    ignore_cull_test = true;
    timr = 0;
    rider = noone;
    line(3);
    ini = method(IniFn);
    hit_state = method(HitStateFn);
    balance_state = method(BalanceFn);
    is_balancing = method(IsBalancingFn);
    respawn_state = method(RespawnFn);
    ini_state = balance_state;
    on_hit = method(OnHitFn);
    Bounce = method(BounceFn);
    line(4);
    AddToUpdateEvents(method(UpdateFn));
}

// Draw: the shadow and the ball, at the depth the ball was last sent to.
void Object_obj_seal_ball_Draw_0()
{
    using namespace enemies::seal_ball;
    line(1);
    const Value own = layer_get_depth(layer);
    const bool moved = Value(draw_depth) != own;
    if (moved) gpu_set_depth(draw_depth);
    line(2);
    const Value sx = Value(xscale) * xgum, sy = Value(yscale) * ygum;
    draw_sprite_ext(sprite_index, iindex, Value(x) + kShadowOffset, Value(y) + kShadowOffset, sx, sy, iangle,
                    kShadowColour, kShadowAlpha);
    line(3);
    draw_sprite_ext(sprite_index, iindex, x, y, sx, sy, iangle, kWhite, ialpha);
    line(4);
    if (moved) gpu_set_depth(own);
}

// The update, each frame: the water and the rider found, the hurtbox made
// anew where the ball is, then its state.
kit::Value Script_anon_40_1_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    using namespace enemies::seal_ball;
    line(1);
    mask_index = spr_seal_ball;
    line(2);
    // get_water_types() makes the same kinds anew each call: kept once.
    const Value s = statics([](const Value& st) { st[water_kinds] = get_water_types(); });
    in_water = instance_place(x, Value(y) - kWaterProbe, s[water_kinds]);
    line(3);
    rider = instance_place(x, Value(y) - kRiderProbe, obj_tumbo);
    line(4);
    create_hurtbox(x, y, spr_seal_ball_spin, ini_team);
    line(5);
    state();
    line(6);
    update_bboxes();
    return kit::Value();
}

// ini(): the actor's re-initialisation, without a hitbox or recent hits.
kit::Value Script_anon_40_2_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    using namespace enemies::seal_ball;
    line(1);
    parent_ini();
    line(2);
    destroy_hitbox();
    ignore_owp = false;
    hits = 0;
    return kit::Value();
}

// is_balancing(): whether the ball sits on its seal.
kit::Value Script_anon_40_3_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    using namespace enemies::seal_ball;
    line(1);
    return Value(state) == Value(balance_state);
}

// balance_state(): spinning in place, carrying a rider with it.
kit::Value Script_anon_40_4_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    using namespace enemies::seal_ball;
    line(1);
    sprite_index = spr_seal_ball_spin;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    const Value r = rider;
    if (r != Value(noone)) {
        r[x] = r[x] + (Value(x) - xprevious);
        r[y] = r[y] + (Value(bbox_top) - r[bbox_bottom]);
    }
    line(3);
    animate_actor();
    return kit::Value();
}

// respawn_state(): the puff, then back at the start: loose while its seal
// dies, on the seal (wherever it stands now) while it lives.
kit::Value Script_anon_40_5_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    using namespace enemies::seal_ball;
    line(1);
    sprite_index = spr_respawn_poof;
    mask_index = spr_generic_mask;
    xscale = kPuffScale;
    yscale = kPuffScale;
    ispeed = kPuffSpeed;
    hspd = 0;
    vspd = 0;
    timr = 0;
    line(2);
    destroy_hurtbox();
    destroy_hitbox();
    line(3);
    if (!animate_actor().Truth()) return kit::Value();
    line(4);
    mask_index = -1;
    xscale = 1;
    yscale = 1;
    x = xstart;
    y = ystart;
    line(5);
    const Value seal = owning_seal;
    const bool has_seal = IsLive(seal);
    if (has_seal && seal[death_state] != Value(ALIVE)) {
        state = hit_state;
    } else if (has_seal) {
        line(6);
        x += seal[x] - seal[xstart];
        y += seal[y] - seal[ystart];
        state = ini_state;
        draw_depth = layer_get_depth(seal[layer]) - Value(1);
        seal[state] = seal[ini_state];
    } else {
        line(7);
        state = ini_state;
    }
    return kit::Value();
}

// Bounce(actor): a spring check on the ball never bounces.
kit::Value Script_anon_40_6_40_qvl_Object_obj_seal_ball_Create_0(kit::Args)
{
    return false;
}

} // namespace game
