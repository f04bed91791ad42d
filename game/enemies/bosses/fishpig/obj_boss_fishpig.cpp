// obj_boss_fishpig: the third world's boss. It rides a chain of five paths
// ahead of the player, waits for a section of the fight at the end of each,
// fires lobbed missiles, jams its weapon in the last section and is crushed
// by a crate there. This source holds the object itself: its variables and
// methods, the fight's set-up, the idle sway, its own per-frame update (the
// animation, the lean spring, the bobbing and the smoke), the first state,
// the End key that skips a section, and its drawing.

#include "game/enemies/bosses/fishpig/FishpigNames.h"
#include "game/kit/Maths.h"

namespace game {

namespace enemies::bosses::fishpig {

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& SwayFn = anon_40_2_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& OwnUpdateFn = anon_40_3_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& IniStateFn = anon_40_4_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FollowPathFn = anon_40_5_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& SectionWaitingFn = anon_40_6_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& Wait0Fn = anon_40_7_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& Wait1Fn = anon_40_8_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& Wait2Fn = anon_40_9_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& Wait3Fn = anon_40_10_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& Wait4Fn = anon_40_11_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& TryFireFn = anon_40_12_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& BorkedFn = anon_40_13_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& TryFixingFn = anon_40_14_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FiringFn = anon_40_15_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& SetReloadSprFn = anon_40_16_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& ReloadFn = anon_40_17_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& ForcedFireFn = anon_40_18_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FireLobbedFn = anon_40_19_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& StartPathFn = anon_40_20_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FakeHitFn = anon_40_21_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FakeHurtFn = anon_40_22_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FakeGoNextFn = anon_40_23_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& FakeReturnFn = anon_40_24_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& SqueelFn = anon_40_25_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& DropCageFn = anon_40_26_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& StartDeathFn = anon_40_27_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& DyingFn = anon_40_28_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& OnHitFn = anon_40_29_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& OnHitOtherFn = anon_40_30_40_qvl_Object_obj_boss_fishpig_Create_0;

// The fight's numbers.
constexpr double kMaxShots = 3, kReloadSpeed = 0.5, kFadeColour = 3153933, kCageX = 3920, kCageY = 216;
constexpr double kLastPath = 5;
// The smoke: a puff every lerp(kSmokeRest, kSmokeMoving, p) frames, p the
// share of 3 pixels moved this frame; it drifts down from under the pod.
constexpr double kSmokeRest = 20, kSmokeMoving = 4, kSmokeFullMove = 3, kSmokeBelow = 14;
constexpr double kSmokeBack = -20, kSmokeNear = -5, kSmokeDrift = 0.3;
// The lean spring: degrees per pixel moved, its limit, pull and damping.
constexpr double kLeanPerPixel = 5, kLeanLimit = 14, kLeanPull = 0.08, kLeanDamping = 0.85;

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

void Object_obj_boss_fishpig_Create_0()
{
    line(1);
    event_inherited();
    line(2);
    path_state = 1;
    dist_traveled = 0;
    current_path = noone;
    path_len = 0;
    timr = 0;
    timr2 = 0;
    spawn_timer = 0;
    shots_fired = 0;
    current_max_shots = kMaxShots;
    harm_bounce_timer = 0;
    line(3);
    parent_ini = ini;
    cycled_anim = false;
    ini = method(IniFn);
    line(4);
    smk = 0;
    smk_x = x;
    smk_y = y;
    lean = 0;
    lean_v = 0;
    bob = 0;
    sway = method(SwayFn);
    line(5);
    AddToUpdateEvents(method(OwnUpdateFn));
    line(6);
    ini_state = method(IniStateFn);
    follow_path_state = method(FollowPathFn);
    section_waiting_state = method(SectionWaitingFn);
    waiting_states = Array(method(Wait0Fn), method(Wait1Fn), method(Wait2Fn), method(Wait3Fn), method(Wait4Fn));
    try_fire_missile_state = method(TryFireFn);
    borked_weapon_state = method(BorkedFn);
    try_fixing_weapon_state = method(TryFixingFn);
    saw_swole = false;
    crate_sent = false;
    fire_started = false;
    firing_missiles_state = method(FiringFn);
    reload_step = 0;
    reload_spd = kReloadSpeed;
    reload_sprs = Array(spr_fishpig_jammed, spr_fishpig_repair, spr_fishpig_reload);
    reload_mults = Array(1, 1, 0.5);
    set_reload_spr = method(SetReloadSprFn);
    reload_state = method(ReloadFn);
    forced_fire_state = method(ForcedFireFn);
    fire_lobbed_missile = method(FireLobbedFn);
    start_path = method(StartPathFn);
    fake_timr = 0;
    fake_prev = undefined;
    fake_advance = false;
    fake_hx = 0;
    fake_hy = 0;
    FakeHit = method(FakeHitFn);
    fake_hurt = method(FakeHurtFn);
    fake_go_next = method(FakeGoNextFn);
    fake_return = method(FakeReturnFn);
    squeel_piggy = method(SqueelFn);
    fade = 0;
    fade_col = kFadeColour;
    cage_x = kCageX;
    cage_y = kCageY;
    drop_cage = method(DropCageFn);
    start_death = method(StartDeathFn);
    dying_like_a_pig = method(DyingFn);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
}

// ini(): the actor's set-up, then the whole fight from path 1: the weapon's
// counters and flags cleared, the missiles and markers gone, the room's
// force-missile triggers made anew (armed again) and the ten crates back in
// their list.
kit::Value Script_anon_40_1_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    parent_ini();
    line(2);
    path_state = 1;
    dist_traveled = 0;
    spawn_timer = 0;
    shots_fired = 0;
    timr2 = 0;
    line(3);
    start_path();
    line(4);
    cycled_anim = false;
    line(5);
    instance_destroy(obj_squabber_missile);
    line(6);
    with(obj_fishpig_force_missile_rearmed, [] { event_perform(kEvCreate, 0); });
    line(7);
    instance_destroy(obj_squabber_lockon);
    line(8);
    harm_bounce_timer = 0;
    saw_swole = false;
    fire_started = false;
    crate_sent = false;
    line(9);
    crates = Array();
    for (int32_t i = 0; i < kCrateCount; ++i) array_push(crates, instance_ref(kFirstCrate + i));
    return kit::Value();
}

// sway(): the lean plus a slow swing of two degrees either way.
kit::Value Script_anon_40_2_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    iangle = Value(lean) + kit::cos(Value(current_time) / 150) * 2;
    return kit::Value();
}

// The boss's own main-phase update, after the enemy's: the animation, the
// lean spring pulled by the horizontal move, the bobbing, and a smoke puff
// that comes faster the faster the boss moves.
kit::Value Script_anon_40_3_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    cycled_anim = animate_actor();
    line(2);
    const Value p = clamp(point_distance(x, y, smk_x, smk_y) / kSmokeFullMove, 0, 1);
    line(3);
    const Value target = clamp((Value(smk_x) - x) * kLeanPerPixel, -kLeanLimit, kLeanLimit);
    line(4);
    lean_v += (target - lean) * kLeanPull;
    lean_v *= kLeanDamping;
    lean += lean_v;
    line(5);
    bob = sin_of(Value(current_time) / 250) * 2;
    line(6);
    smk_x = x;
    smk_y = y;
    line(7);
    const Value taken = smk;
    smk += 1;
    if (taken > lerp(kSmokeRest, kSmokeMoving, p)) {
        smk = 0;
        const Value offset = irandom(1) > 0.5 ? Value(kSmokeNear) : Value(kSmokeBack);
        const Value puff = instance_create_depth(Value(x) + offset * xscale, Value(y) + kSmokeBelow + bob,
                                                 Value(depth) + 1, obj_plane_exhaust);
        puff[hspd] = random_range(-kSmokeDrift, kSmokeDrift);
        puff[vspd] = 1;
    }
    return kit::Value();
}

// ini_state(): twelve frames, then the current path.
kit::Value Script_anon_40_4_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    const Value taken = timr;
    timr += 1;
    if (taken > 10) {
        start_path();
        timr = 0;
    }
    return kit::Value();
}

// The End key: straight on to the start of the next path, whatever the boss
// was doing; past the last path there is none, and the key does nothing.
void Object_obj_boss_fishpig_KeyPress_35()
{
    line(1);
    if (path_state >= kLastPath) return;
    path_state += 1;
    start_path();
}

// Draw: the boss moved by its bobbing; while it falls dying and the fade has
// not ended, drawn here tinted towards the fade colour (with the actor's
// shadow), else by the parents. The position is put back afterwards.
void Object_obj_boss_fishpig_Draw_0()
{
    constexpr double kWhite = 16777215, kShadowColour = 1381653, kShadowAlpha = 0.5, kShadowOffset = 2;
    line(1);
    // The position comes back as it was, not by subtracting the offset
    // again: positions are stored in single precision.
    const Value y_before = y;
    y += bob;
    line(2);
    if (Value(state) == Value(dying_like_a_pig) && Value(fade).Real() < 1) {
        const Value c = merge_colour(kWhite, fade_col, fade);
        const Value sx = Value(xscale) * xgum, sy = Value(yscale) * ygum;
        draw_sprite_ext(sprite_index, iindex, Value(x) + kShadowOffset, Value(y) + kShadowOffset, sx, sy, iangle,
                        kShadowColour, kShadowAlpha);
        draw_sprite_ext(sprite_index, iindex, x, y, sx, sy, iangle, c, ialpha);
    } else {
        line(3);
        event_inherited();
    }
    line(4);
    y = y_before;
}

} // namespace game
