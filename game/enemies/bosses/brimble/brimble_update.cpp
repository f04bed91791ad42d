// The Brimble boss from frame to frame outside its attacks: the
// always-update (the water's scroll, the timers and the exhaust, the shield
// count, the hurtbox it gives or takes, the rocking spring and the shield's
// throw of the player) and main_state (the zoom, the ring's turn, the laser
// trigger, the path up and down or the flight from the player, the
// attackers, the tilt and the animation).

#include "game/enemies/bosses/brimble/BrimbleMethods.h"

namespace game {

namespace enemies::bosses::brimble::update {

// The zoomed view the fight eases to, and the easing's width step.
constexpr double kZoomW = 384, kZoomH = 216, kZoomStep = 3;
// The ring's turn with the full shield, and what each broken piece adds.
constexpr double kTurn = 4, kTurnPerBroken = 0.75;
// The attack waits until the ring has passed this many whole turns more
// than there are pieces standing.
constexpr double kTurnsBeforeLaser = 2;
// What each broken piece adds to the boss's speed, and takes off the spawn
// interval.
constexpr double kSpeedPerBroken = 0.25, kSpawnPerBroken = 5, kSpawnAfter = 90;
// An attacker off the view by more than this is removed.
constexpr double kAttackerMargin = 32;
// Where attackers enter: beyond the right edge, or just before the left.
constexpr double kEnterRight = 40, kEnterLeft = 10;
// The exhaust's period and the puff's drift.
constexpr double kSmokeEvery = 6, kSmokeHspd = 1.2, kSmokeVspd = -0.4;
// The water's scroll and its wrap distance.
constexpr double kWaterScroll = 2, kWaterWrap = 32;

// The attack list of the frame: three of one attacker, two of another, one
// from the left, and two spikes for each landed hit past the second.
Value AttackList()
{
    Value list = Array(kAttackerA, kAttackerA, kAttackerA, kAttackerB, kAttackerB, kAttackerLeft);
    const double spikes = (Value(hits).Real() - 2) * 2;
    for (int32_t i = 0; i < spikes; ++i) array_push(list, obj_brimble_spike);
    return list;
}

// One entry of the list, each with the same chance: choose over them all.
Value ChooseFrom(const Value& list)
{
    return choose.CallWithArray(list);
}

// The throw of every player: to the left and up, squashed, with the push's
// hit-stop, shake, sound and burst.
void ThrowPlayers()
{
    const Value hs = -Value(push_max), vs = -Value(push_up);
    with(obj_tumbo, [&] {
        hspd = hs;
        vspd = vs;
        floating = false;
        xgum = 2.2;
        ygum = 0.5;
        AddGummy(1.8, 0.6, 7);
        AddGummy(1, 1, 4);
        hitstop(3);
        screenshake(10, 5);
        PlatterPlay(kShieldPushSound, false, 1, random_range(0.45, 0.6));
        static_get(DebrisTypes)[ImpactDebris][CreateSilentAt](x, y, Value(depth) - 1);
    });
}

} // namespace enemies::bosses::brimble::update

// The always-update.
kit::Value Script_anon_40_2236_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::update;
    line(1);
    with(kWater, [] {
        x -= kWaterScroll;
        if (distance_to_point(xstart, y) >= kWaterWrap) x = xstart;
    });
    line(2);
    tink_t -= 1;
    line(3);
    if (Value(death_state) == 0 && !Value(QV)[IsInMenu]().Truth()) {
        const bool due = Value(smoke_t) <= 0;
        smoke_t -= 1;
        if (due) {
            smoke_t = kSmokeEvery;
            const Value puff = instance_create_depth(Value(x) + smoke_x, Value(y) + smoke_y, Value(depth) + 1, kExhaust);
            puff[hspd] = kSmokeHspd;
            puff[vspd] = kSmokeVspd;
        }
    }
    line(4);
    if (Value(death_state) != 0) return kit::Value();
    line(5);
    count = shield_pieces;
    {
        double broken = 0;
        with(obj_brimble_wall, [&] {
            const Value s = death_state;
            if (s != 0 && s != 3) broken += 1;
        });
        count -= broken;
    }
    line(6);
    if (Value(count) <= 0) {
        if (!hurtbox_exists().Truth()) create_hurtbox(x, y, sprite_index, ini_team);
    } else if (hurtbox_exists().Truth()) {
        destroy_hurtbox();
    }
    line(7);
    if (Value(count) == 0 && Value(shield_was_up).Truth()) PlatterPlay(kShieldDownSound);
    line(8);
    rock_spd += (0 - Value(rock)) * 0.1;
    rock_spd *= 0.9;
    rock += rock_spd;
    line(9);
    shield_was_up = Value(count) > 0;
    line(10);
    zap_t -= 1;
    line(11);
    if (Value(count) > 0 && instance_exists(obj_tumbo).Truth()) {
        const Value player = obj_tumbo;
        const Value reach = Value(shield_radii) + push_pad;
        const bool push = point_distance(x, y, player[x], player[y]) < reach && player[death_state] == 0;
        if (push && !Value(push_was).Truth()) ThrowPlayers();
        push_was = push;
        if (push) zap_t = zap_hold;
    }
    return kit::Value();
}

// main_state().
kit::Value Script_anon_40_4379_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::update;
    line(1);
    {
        const Value manager = QV;
        const Value ratio = manager[cam_h] / manager[cam_w];
        manager[cam_w] = approach(manager[cam_w], kZoomW, kZoomStep);
        manager[cam_h] = approach(manager[cam_h], kZoomH, ratio * kZoomStep);
    }
    line(2);
    sprite_index = idle_sprite;
    line(3);
    const Value broken = Value(shield_pieces) - count;
    shield_angle += broken * kTurnPerBroken + kTurn;
    line(4);
    if (Value(count) > 0 && Value(count) != Value(shield_pieces)) {
        const double turns = std::trunc(Value(shield_angle).Real() / 360);
        if (Value(turns) > Value(count) + kTurnsBeforeLaser) {
            shield_angle = std::fmod(Value(shield_angle).Real(), 360.0);
            state = slazer_beam_align_state;
        }
    }
    line(5);
    Value spd_now = Value(spd_base) + broken * kSpeedPerBroken;
    line(6);
    if (Value(count) <= 0) {
        sprite_index = kHurtSprite;
        ispeed = sprite_get_speed(sprite_index);
        spd_now = flee_spd;
        if (instance_exists(obj_tumbo).Truth()) {
            Value d = sign(Value(y) - Value(obj_tumbo)[y]);
            if (d == 0) d = moving_dir;
            moving_dir = d;
        }
    }
    line(7);
    y += spd_now * moving_dir;
    line(8);
    {
        Value over;
        bool turn;
        if (Value(moving_dir) > 0) {
            over = (Value(y) - ystart) - move_dist;
            turn = over > -1;
        } else {
            over = Value(y) - ystart;
            turn = over < 1;
        }
        if (turn) {
            y -= over;
            moving_dir *= -1;
        }
    }
    line(9);
    const Value chosen = ChooseFrom(AttackList());
    line(10);
    timr += 1;
    line(11);
    const Value manager = QV;
    const Value lane = manager[cam_h] / 4;
    line(12);
    if (Value(timr) > kSpawnAfter - broken * kSpawnPerBroken) {
        Value sx = manager[cam_x] + manager[cam_w] + kEnterRight;
        if (chosen == kAttackerLeft) sx = manager[cam_x] - kEnterLeft;
        const Value sy = manager[cam_y] + irandom(3) * lane + lane / 2;
        const Value inst = create_actor_instance(sx, sy, layer, chosen, Struct({{ignore_cull_test, true}}));
        with(inst, [] { AddToAlwaysUpdateEvents(method(OffCameraFn)); });
        array_push(active_instances, inst);
        timr = 0;
    }
    line(13);
    tilt_spd += (Value(tilt_max) * moving_dir - tilt) * tilt_spring;
    tilt_spd *= tilt_damp;
    tilt += tilt_spd;
    line(14);
    shake = 0;
    line(15);
    iangle = Value(tilt) + dsin(Value(timr2) * 1.7) * tilt_bob + rock;
    line(16);
    ispeed = sprite_get_speed(sprite_index);
    if (Value(count) <= 0) ispeed *= flee_ispeed;
    line(17);
    animate_actor();
    return kit::Value();
}

// An attacker's off-camera check: gone once it has left the widened view.
kit::Value Script_anon_40_6240_40_qvl_Script_anon_40_4379_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::update;
    line(1);
    if (!in_camera_view(kAttackerMargin, kAttackerMargin).Truth()) instance_destroy();
    return kit::Value();
}

} // namespace game
