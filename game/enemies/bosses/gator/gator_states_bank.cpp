// The master gator's states on the bank: the idle wait that decides the
// next attack every 90 frames, the imposing walk at the player with its
// attack in front, and the slide after a punch. Each keeps its timers as
// the script's remembered values, shared by every gator, with a reset the
// boss's reset_all calls (the walk has none).

#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator::bank {

const kit::Script& IdleResetFn = anon_40_1_40_qvl_Script_gator_state_idle;
const kit::Script& PushedResetFn = anon_40_1_40_qvl_Script_gator_state_pushed;

// Idle: frames between decisions, and where an idle pick sets the count
// (the next decision 20 frames later).
constexpr double kIdleTimer = 90, kIdleAgain = 70;
constexpr double kGravity = 0.3, kFallCap = 5, kHop = -5;
// The walk's probe beyond its leading edge, its footstep pace and voice.
constexpr double kProbe = 16, kStepEvery = 3, kStepGain = 1.6, kStepPitchMin = 0.55, kStepPitchMax = 0.7;
// The slide: a puff after more frames than this, its speed limit and friction.
constexpr double kPuffAfter = 6, kPuffBack = 10, kPuffDrop = 10;
constexpr double kSlideLimit = 5, kSlideLimitPerPush = 0.25, kFriction = 0.965, kFrictionPerPush = 0.01;
constexpr double kSlideRest = 1, kPushesMax = 4, kSlideFrame = 2;

Value Player()
{
    return Value(obj_tumbo);
}

} // namespace enemies::gator::bank

kit::Value Script_gator_state_idle(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::bank;
    const Value s = statics([](const Value& st) {
        st[timer] = 0;
        st[idle_timer] = kIdleTimer;
        st[reset] = method(st, IdleResetFn);
    });
    line(1);
    set_sprite_data();
    line(2);
    s[timer] = s[timer] + 1;
    line(3);
    // This comes before the decision below, so on a decision frame the choice made there replaces
    // it.
    if (IsLive(in_slime)) state = swim_cannon_binding;
    line(4);
    vspd = approach(vspd, kFallCap, kGravity);
    line(5);
    collide();
    line(6);
    xscale = sign(Player()[x] - x);
    line(7);
    if (s[timer] >= s[idle_timer]) {
        with(obj_phwish, [] {
            if (IsDead().Truth()) ini();
        });
        // Panic scales the number of trashbags allowed: a maximum of 4 with a multiplier of 1.5
        // makes 6. At the limit the gator dives; below it, the next state is an even pick between
        // walking and idling on.
        const Value limit = Value(trash_max_count) * (is_panicked ? Value(panicked_multi) : Value(1));
        if (instance_number(obj_trashbag) >= limit) {
            state = jump_enter_binding;
            vspd = kHop;
            s[timer] = 0;
        } else {
            const Value pick = choose(walk_binding, idle_binding);
            state = pick;
            // The timer is set by hand because it outlives the state. An idle pick leaves it at
            // 70, and 20 more frames bring it to 90.
            s[timer] = pick == Value(walk_binding) ? Value(0) : Value(kIdleAgain);
        }
    }
    line(8);
    animate_actor();
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_idle(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    timer = 0;
    idle_timer = enemies::gator::bank::kIdleTimer;
    return kit::Value();
}

kit::Value Script_gator_state_imposing_walk(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::bank;
    // -1 matches no animation frame, so the very first frame of the walk counts as a new one.
    const Value s = statics([](const Value& st) { st[step_fr] = -1; });
    line(1);
    set_sprite_data();
    line(2);
    vspd = 0;
    hspd = Value(wlkspd) * xscale;
    line(3);
    create_hitbox(x, y, sprite_index, integer(kBodyFlags), xscale == 1 ? 0 : 180, integer(kEnemyTeam), false);
    line(4);
    const Value player = Player();
    // The player has got behind the gator, or stands at exactly its x, where the sign is 0: the
    // walk is given up with a hop.
    if (sign(xscale) != sign(player[x] - x)) {
        vspd = kHop;
        hspd = 0;
        state = swim_cannon_binding;
    }
    line(5);
    // With bbox_right at 300 the probe stands at 316. The ground test below adds this frame's step
    // and looks one pixel down.
    const Value probe = xscale == -1 ? Value(bbox_left) - kProbe : Value(bbox_right) + kProbe;
    line(6);
    // At a ledge the gator stops but does not leave at once. It turns and hops off when its hitbox
    // is spent or the player is on the ground; while the player is in the air with the hitbox
    // unspent, it waits at the edge.
    if (!place_meeting(probe + hspd, Value(y) + 1, get_ground_types()).Truth()) {
        hspd = 0;
        const Value box = my_hitbox;
        const bool spent = IsLive(box) && box[is_dead].get().Truth();
        if (spent || player[grounded].get().Truth()) {
            destroy_hitbox();
            vspd = kHop;
            state = swim_cannon_binding;
            xscale = -Value(xscale);
        }
    }
    line(7);
    if (place_meeting(x, y, obj_slime_pool).Truth()) state = swim_cannon_binding;
    line(8);
    bool player_in = false;
    // Inside the with block x and y are the player's, so this tests the player's own place in the
    // pool.
    with(player, [&] { player_in = place_meeting(x, y, obj_slime_pool).Truth(); });
    if (player_in) state = swim_cannon_binding;
    line(9);
    collide();
    line(10);
    animate_actor();
    line(11);
    const Value fr = floor_of(iindex);
    // An animation frame can last several game frames; remembering it lets a footstep sound once,
    // on frames 0, 3, 6 and so on, and not while standing.
    if (fr != s[step_fr]) {
        s[step_fr] = fr;
        if (fr % kStepEvery == 0 && hspd != 0) {
            PlatterPlay(snd_gator_step, false, kStepGain, random_range(kStepPitchMin, kStepPitchMax));
        }
    }
    line(12);
    if (Value(state) == Value(swim_cannon_binding)) {
        // Leaving for the water forgets the pushes counted so far. The pushed state has no
        // remembered values until it has first run, and the empty handler lets that case pass.
        try_catch([] { StateStatics(gator_state_pushed)[reset](); }, [](const Value&) {});
    }
    return kit::Value();
}

kit::Value Script_gator_state_pushed(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::bank;
    const Value s = statics([](const Value& st) {
        st[timer] = 0;
        st[max_time] = kPuffAfter;
        st[hit_count] = 0;
        st[reset] = method(st, PushedResetFn);
    });
    line(1);
    s[timer] = s[timer] + 1;
    if (s[timer] > s[max_time]) {
        instance_create_depth(x - kPuffBack * Value(xscale), Value(y) + kPuffDrop, layer_get_depth(layer) - 1,
                              obj_dust);
        s[timer] = 0;
    }
    line(2);
    // Each counted push makes the next slide slower and shorter: after 2, the limit is 4.5 and the
    // friction 0.945. With none, a slide from 5 falls below 1 after 46 frames.
    const Value limit = kSlideLimit - kSlideLimitPerPush * s[hit_count];
    hspd = clamp(hspd, -limit, limit);
    line(3);
    iindex = kSlideFrame;
    line(4);
    hspd *= kFriction - kFrictionPerPush * s[hit_count];
    line(5);
    vspd = approach(vspd, kFallCap, kGravity);
    line(6);
    if (abs_of(hspd) < kSlideRest) {
        hspd = 0;
        // hit_count is kept on the way back to the walk, so pushes add up across slides; a fifth
        // one sends the gator to the water below.
        state = walk_binding;
    }
    line(7);
    const Value qv = QV;
    if (s[hit_count] > kPushesMax) {
        s[hit_count] = 0;
        qv[PopCameraState]();
        state = swim_cannon_binding;
    }
    line(8);
    // Whatever collide() does to hspd is undone, which leaves the limit and friction to slow the
    // slide.
    const Value kept = hspd;
    collide();
    if (hspd != kept) hspd = kept;
    line(9);
    // The probe looks one step behind the movement, so the gator counts as off the ledge only when
    // no ground is left there either. Coming last, this overrides a state chosen above.
    if (instance_place(x - Value(hspd), Value(y) + 1, get_ground_types()) == Value(noone)) {
        s[hit_count] = 0;
        qv[PopCameraState]();
        qv[PushLookat]();
        // Facing the room's centre, the gator dives with its speed kept; facing away, it stops
        // dead and swims at once.
        if (sign(xscale) == sign(Value(room_width) / 2 - x)) {
            state = jump_enter_binding;
        } else {
            vspd = 0;
            hspd = 0;
            state = swim_cannon_binding;
        }
    }
    return kit::Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_gator_state_pushed(kit::Args)
{
    using namespace enemies::gator;
    line(1);
    timer = 0;
    // Clearing the count also restores the full slide limit and friction for the next push.
    hit_count = 0;
    return kit::Value();
}

} // namespace game
