// The signal-revealed onion obj_onion_triggered: hidden until its reveal
// signal holds, then a dust poof, then out to be touched or hit for one
// onion, for a limited time or until its hide signal holds; it hides with a
// small poof and waits for the next reveal, or ends for good when asked to.
// While out its wobble quickens along the onion curve as its time runs out.

#include <cmath>

#include "game/level/onions/CollectibleOnionNames.h"

namespace game {

namespace level::triggered_onion {

using namespace level::collect_onions;

const kit::Script& ComboPredicateFn = anon_40_1_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& HiddenStateFn = anon_40_2_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& IntroPoofFn = anon_40_3_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& NormalStateFn = anon_40_4_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& StateRunnerFn = anon_40_5_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& DyingUpdateFn = anon_40_6_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& DeathUpdateFn = anon_40_7_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& AnimationFn = anon_40_8_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& CollectOnionFn = anon_40_9_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& IniFn = anon_40_10_40_qvl_Object_obj_onion_triggered_Create_0;
const kit::Script& OnHitFn = anon_40_11_40_qvl_Object_obj_onion_triggered_Create_0;

// The curve that shapes the wobble's speed while the onion is out, and the
// sprite whose playback speed the reveal poof plays at.
inline constexpr kit::AnimCurveAsset kOnionCurve = ac_onion;
inline constexpr kit::SpriteAsset kPoofSpeedSource = spr_onion_poof;

// Touching: the player's hurtbox within this circle around the onion.
constexpr double kTouchRadius = 28;
// The flight's share of the remaining distance per update.
constexpr double kFlight = 0.15;
// The level's onion count from which a pickup brings out Swumbo.
constexpr double kSwumboCount = 499;

// Whether the player's hurtbox lies within the touch circle; nothing to
// touch without a player.
bool TouchesPlayer()
{
    if (!instance_exists(obj_tumbo).Truth()) return false;
    const Value hurtbox = Value(obj_tumbo)[my_hurtbox];
    return collision_circle(x, y, kTouchRadius, hurtbox, false, true) != noone;
}

// How far through its time out the onion is, from 0 at the reveal to 1 when
// the time is up (and 1 with no time limit). A limit raised after the last
// ini would start it below 0, outside the curve: it is held to the curve.
Value Progress()
{
    const Value span = max_anim_duration;
    const Value left = max(duration, 0);
    return clamp((span - left) / span, 0, 1);
}

} // namespace level::triggered_onion

void Object_obj_onion_triggered_PreCreate_0()
{
    using namespace level::triggered_onion;
    line(1);
    event_inherited();
    line(2);
    spawned = false;
}

void Object_obj_onion_triggered_Create_0()
{
    using namespace level::triggered_onion;
    line(1);
    event_inherited();
    line(2);
    ini_team = integer(3);
    can_start_combo = false;
    has_ini_hurtbox = false;
    combo_granted = false;
    combo_predicate = method(ComboPredicateFn);
    line(3);
    hidden_state = method(HiddenStateFn);
    state_intro_poof = method(IntroPoofFn);
    state_normal = method(NormalStateFn);
    line(4);
    AddToAlwaysUpdateEvents(method(StateRunnerFn));
    AddToSelfDyingEvents(method(DyingUpdateFn));
    AddToSelfDeathEvents(method(DeathUpdateFn));
    AddToAlwaysUpdateEvents(method(AnimationFn));
    line(5);
    CollectOnion = method(CollectOnionFn);
    parent_ini = ini;
    tile_size = TileToDist(1);
    line(6);
    const Value rest = gum_default;
    rest[x_orig] = 0;
    rest[y_orig] = 0;
    line(7);
    ini = method(IniFn);
    attracting = false;
    frequency_base = Value(ispeed) * kPi * 2 / image_number;
    frequency = Value(ispeed) * kPi * 2 / image_number;
    i_xscale = 1;
    i_yscale = 1;
    xscale = 1;
    yscale = 1;
    timr2 = 0;
    line(8);
    amplitude = random_range(0.08, 0.1);
    t_start = Value(iindex) * 2 / kPi;
    period_seconds = 2;
    duration_max_seconds = 5;
    max_anim_duration = game_get_speed(0) * duration_max_seconds;
    duration = 0;
    line(9);
    reveal_signal = ""_s;
    hide_signal = ""_s;
    curve_name = "disappearing_onion"_s;
    reveal_delay = 0;
    reveal_ispeed = sprite_get_speed(kPoofSpeedSource);
    signal_bus = static_get(Signals);
    increases_combo = false;
    poof_inst = noone;
    dies_on_hidden = false;
    line(10);
    ini_state = hidden_state;
    on_hit = method(OnHitFn);
}

// combo_predicate(dir, hitter): the first player's hit while out raises the
// combo, once per ini.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args args)
{
    using namespace level::triggered_onion;
    line(1);
    if (!Value(increases_combo).Truth() || Value(combo_granted).Truth()) return false;
    line(2);
    if (Value(state) == Value(state_normal) && args[1][object_index] == Value(obj_tumbo)) {
        combo_granted = true;
        return true;
    }
    return false;
}

// hidden_state(): unseen until the reveal signal holds, then the poof.
kit::Value Script_anon_40_2_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    visible = false;
    line(2);
    if (!Value(signal_bus)[GetSignalStatus](reveal_signal).Truth()) return Value();
    line(3);
    state = state_intro_poof;
    duration = game_get_speed(0) * duration_max_seconds;
    line(4);
    poof_inst = instance_create_layer(x, y, "decals"_s, obj_dust);
    line(5);
    // A poof that removed itself at once (off camera) takes nothing.
    const Value speed = reveal_ispeed, delay = reveal_delay;
    with(poof_inst, [&] {
        ispeed = speed;
        pause_frames = delay;
    });
    return Value();
}

// state_intro_poof(): out, and touchable, from the update after the poof.
kit::Value Script_anon_40_3_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    if (instance_exists(poof_inst).Truth()) return Value();
    line(2);
    create_hurtbox(x, y, sprite_index, 3);
    poof_inst = noone;
    state = state_normal;
    return Value();
}

// state_normal(): the time out counted down (cut short by the hide signal),
// then either hiding or the quickened wobble and the touch test.
kit::Value Script_anon_40_4_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    visible = true;
    line(2);
    if (Value(signal_bus)[GetSignalStatus](hide_signal).Truth()) duration = 1;
    line(3);
    duration -= 1;
    line(4);
    if (duration == 0) {
        if (Value(dies_on_hidden).Truth()) {
            if (Value(spawned).Truth()) {
                instance_destroy();
            } else {
                DeactivateActor();
            }
        } else {
            destroy_hurtbox();
            state = hidden_state;
        }
        instance_create_layer(x, y, "decals"_s, obj_dust_small);
        return Value();
    }
    line(5);
    const Value channel = animcurve_get_channel(kOnionCurve, curve_name);
    line(6);
    frequency = Value(frequency_base) * animcurve_channel_evaluate(channel, Progress());
    line(7);
    if (TouchesPlayer()) CollectOnion();
    return Value();
}

// The state runner: the current state while awake (alive or dying).
kit::Value Script_anon_40_5_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    if (!IsAsleep().Truth()) state();
    return Value();
}

// The flight: dead within 2 pixels of the player's hurtbox, and 15 % closer
// to the player every update. With no player the onion waits where it is.
kit::Value Script_anon_40_6_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return Value();
    const Value player = Value(obj_tumbo);
    if (distance_to_object(player[my_hurtbox]) < 2) KillActor();
    line(2);
    x = lerp(x, player[x], kFlight);
    y = lerp(y, player[y], kFlight);
    return Value();
}

// The arrival: the pop (or Swumbo at the onion cap), the coin, the flash,
// one onion counted, and the onion gone or asleep until its next ini.
kit::Value Script_anon_40_7_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    const Value manager = Value(QV);
    if (manager[data][onions] < kSwumboCount) {
        with(obj_tumbo, [] {
            xgum = 1.5;
            ygum = 1.5;
        });
        xgum = 2;
        ygum = 2;
        AddGummy(1, 1, 3);
    } else if (!manager[level_complete].get().Truth()) {
        line(2);
        enter_swumbo();
    }
    line(3);
    PlatterPlay("coin"_s);
    line(4);
    instance_create_layer(x, y, "decals"_s, obj_impact);
    line(5);
    add_onions(1, spawned);
    line(6);
    if (Value(spawned).Truth()) {
        instance_destroy();
    } else {
        DeactivateActor();
    }
    return Value();
}

// The wobble: the frame advanced, and a squash whose depth and speed follow
// the curve's factor over the rest frequency.
kit::Value Script_anon_40_8_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    animate_actor();
    line(2);
    timr2 += 1;
    line(3);
    // An onion without animation speed has no rest frequency to compare
    // with: it holds still rather than turning its squash into NaN.
    const Value base = frequency_base;
    const Value k = base == 0 ? Value(0) : Value(frequency) / base;
    line(4);
    const Value swing = Value(amplitude) * cos(Value(t_start) + Value(timr2) * frequency) * k;
    xgum = 1 + swing;
    line(5);
    ygum = 1 - swing;
    return Value();
}

// CollectOnion(): the pop queued and off to the player, the hurtbox kept.
kit::Value Script_anon_40_9_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    AddGummy(2.5, 2.5, 2);
    AddGummy(1, 1, 5);
    line(2);
    KillActor();
    return Value();
}

// ini(): the parent's (hidden again, no hurtbox), then the frame by
// position, the rest frequency and the curve's span for this time limit.
kit::Value Script_anon_40_10_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    parent_ini();
    line(2);
    combo_granted = false;
    xscale = 1;
    yscale = 1;
    attracting = false;
    line(3);
    Value frame = std::trunc((Value(x) + y).Real() / Value(tile_size).Real());
    frame %= 4;
    iindex = frame;
    line(4);
    ispeed = ini_ispeed;
    line(5);
    t_start = Value(iindex) * 2 / kPi;
    line(6);
    frequency_base = Value(ispeed) * kPi * 2 / image_number / period_seconds;
    line(7);
    max_anim_duration = max(1, game_get_speed(0) * duration_max_seconds);
    line(8);
    visible = false;
    return Value();
}

// on_hit(dir): only the player's hits, and only while out, collect.
kit::Value Script_anon_40_11_40_qvl_Object_obj_onion_triggered_Create_0(kit::Args)
{
    using namespace level::triggered_onion;
    line(1);
    if (Value(state) == Value(state_normal) && Value(hit_owner)[object_index] == Value(obj_tumbo)) CollectOnion();
    return Value();
}

} // namespace game
