// MG_punching_controller: the punching-bag scene between a level's end and
// the level-clear room, as a chain of phases. The figure walks in; the
// player presses "action" once while the strength meter swings; the figure
// punches, the bag shakes and spins; the punch's strength becomes the tally,
// the height the slime geyser is raised by and how long the liquid runs;
// the camera follows the geyser's cap up and back; the onions brought out of
// the level are multiplied by the bonus onions caught; then the screen
// fades and the game goes on to the level-clear room.

#include "game/input/InputConstants.h"
#include "game/minigame/MinigameNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace minigame::controller {

using namespace kit;
using namespace game::minigame;

// A variable of the first instance of an object.
Value First(const Value& object, const Var& v)
{
    return Value(object)[v];
}

Value Manager()
{
    return Value(QV);
}

// The game manager's camera back to its default state: every pushed state
// popped, stopping at the stack's bottom even should a popped state never
// compare equal to the default.
void CameraToDefault()
{
    const Value qv = Manager();
    const int32_t most = array_length(qv[qv_cam_state_stack]).Int() + 1;
    for (int32_t k = 0; k < most; ++k) {
        if (qv[PopCameraState]() == qv[default_cam_state]) return;
    }
}

// The pool as flat as the strength: a scale of 0 sits it on its base. The
// controller's record of the pool is read for each pool (other is the
// controller there), so a controller without a pool reads nothing.
void PoolTo(const Value& strength)
{
    with(obj_slime_pool, [&] {
        image_yscale = Value(other[slime_original_scale]) * strength;
        y = Value(ystart) + Value(other[slime_original_height]) / 2 * (Value(1) - strength);
    });
}

} // namespace minigame::controller

void Object_MG_punching_controller_Create_0()
{
    using namespace minigame::controller;
    line(1);
    Update = method(anon_40_1_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseIntro = method(anon_40_2_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseInput = method(anon_40_3_40_qvl_Object_MG_punching_controller_Create_0);
    DoLockIn = method(anon_40_4_40_qvl_Object_MG_punching_controller_Create_0);
    DoPunch = method(anon_40_5_40_qvl_Object_MG_punching_controller_Create_0);
    StartTally = method(anon_40_6_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseLockIn = method(anon_40_7_40_qvl_Object_MG_punching_controller_Create_0);
    PhasePunch = method(anon_40_8_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseTally = method(anon_40_9_40_qvl_Object_MG_punching_controller_Create_0);
    phase = PhaseIntro;
    PhaseFollowGeyser = method(anon_40_10_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseCameraReturn = method(anon_40_11_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseMultiplyOnions = method(anon_40_12_40_qvl_Object_MG_punching_controller_Create_0);
    PhaseExit = method(anon_40_13_40_qvl_Object_MG_punching_controller_Create_0);
    line(2);
    t = 0;
    dir = 1;
    tally_cur = 0;
    tally_max = 1000;
    cam_w_tar = 256;
    cam_w = 256;
    cam_h = 144;
    phase_number = 0;
    extra_dist = 0;
    exit_asked = false;
    exit_callback = method(anon_40_15_40_qvl_Object_MG_punching_controller_Create_0);
    line(3);
    SignalBus = static_get(Signals)[AddBus]("minigame"_s);
    const Value bus = SignalBus;
    bus[AddSignalType]("pressed"_s, method(anon_40_14_40_qvl_Object_MG_punching_controller_Create_0));
    line(4);
    combo_multi = 1;
    line(5);
    minigame::CreateDisplays();
    line(6);
    onions_cache = Value(Manager()[data])[onions];
}

// Update(): the phase, then the camera size eased to its target.
kit::Value Script_anon_40_1_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase();
    line(2);
    cam_w += (Value(cam_w_tar) - cam_w) * 0.3;
    line(3);
    cam_h = Value(cam_w) * 0.5625;
    line(4);
    camera_set_view_size(view_camera[0], cam_w, cam_h);
    line(5);
    const Value w = cam_w, h = cam_h;
    with(QV, [&] {
        cam_w = w;
        cam_h = h;
    });
    return Value();
}

// PhaseIntro(): the pool kept flat while the figure walks in.
kit::Value Script_anon_40_2_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 0;
    PoolTo(0);
    return Value();
}

// PhaseInput(): the meter swings 0 to 1 and back, 80 frames a cycle; the
// strength is its cube.
kit::Value Script_anon_40_3_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 1;
    line(2);
    t += Value(0.025) * dir;
    line(3);
    if (Value(t) >= Value(1) || Value(t) <= Value(0)) {
        dir = -Value(dir);
        t = clamp(t, 0, 1);
    }
    line(4);
    const Value strength = power(t, 3);
    with(obj_punchingbag, [&] { powerbar_percent = strength; });
    line(5);
    const Value speed = Value(0.2) + Value(t) * 0.3;
    with(obj_punchingbag_tumbo, [&] { ispeed = speed; });
    line(6);
    PoolTo(First(obj_punchingbag, powerbar_percent));
    line(7);
    if (InputPressed(input::INPUT_VERB::ACTION, undefined).Truth()) DoLockIn();
    return Value();
}

// DoLockIn()
kit::Value Script_anon_40_4_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    wait = 12;
    phase = PhaseLockIn;
    return Value();
}

// DoPunch(): the camera between figure and bag, and the punch.
kit::Value Script_anon_40_5_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    const Value fx = First(obj_punchingbag_tumbo, x), fy = First(obj_punchingbag_tumbo, y);
    const Value look_x = fx + (First(obj_punchingbag, x) - fx) / 2 - Value(Manager()[cam_w]) / 4;
    line(2);
    Manager()[PushLookat](look_x, fy - 48);
    line(3);
    with(obj_punchingbag_tumbo, [] { Punch(); });
    line(4);
    phase = PhasePunch;
    return Value();
}

// StartTally(): called by the bag once its shake has died down.
kit::Value Script_anon_40_6_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    const Value p = First(obj_punchingbag, powerbar_percent);
    line(2);
    if (p >= Value(1)) set_achievement("ACH_PUNCHING_BAG"_s);
    line(3);
    tally_cur = 0;
    tally_max = round_of(p * 1000);
    line(4);
    extra_dist = TileToDist(floor_of(p * 15));
    line(5);
    const Value spin = tally_max, dist = extra_dist;
    with(obj_punchingbag, [&] { Spin(spin); });
    line(6);
    with(obj_liquid_adjust, [&] {
        time_duration = Value(time_duration) * p;
        time_duration += 15;
    });
    line(7);
    with(obj_geyser_slime, [&] {
        top -= dist;
        const Value c = cap, l = tl, r = tr;
        with(c, [&] { y += dist; });
        with(l, [&] { y -= dist; });
        with(r, [&] { y -= dist; });
    });
    line(8);
    Manager()[PopLookatPos]();
    line(9);
    phase = PhaseTally;
    return Value();
}

// PhaseLockIn(): the figure held on its punch's first frame for 12 frames.
kit::Value Script_anon_40_7_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 2;
    line(2);
    with(obj_punchingbag_tumbo, [] {
        ispeed = 0;
        iindex = 0;
        sprite_index = spr_tumbo_punch;
    });
    line(3);
    if (Value(wait) > Value(0)) wait -= 1;
    else DoPunch();
    return Value();
}

// PhasePunch(): until the bag calls StartTally.
kit::Value Script_anon_40_8_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 3;
    return Value();
}

// PhaseTally(): counts up with a rising tick until the liquid runs.
kit::Value Script_anon_40_9_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 4;
    line(2);
    if (Value(tally_cur) < Value(tally_max)) {
        const Value d = Value(tally_max) - tally_cur;
        if (d > Value(100)) tally_cur += 10;
        else if (d > Value(50)) tally_cur += 4;
        else tally_cur += 1;
        tally_cur = min_of(tally_cur, tally_max);
        PlatterPlay(snd_tick, false, 1, Value(3) - d / tally_max * 3, undefined, undefined);
    }
    line(3);
    cam_w_tar = 256;
    line(4);
    if (Value(Value(First(obj_liquid_adjust, SignalBus))[GetSignalStatus]("pressed"_s)).Truth()) {
        wait = 100;
        phase = PhaseFollowGeyser;
    }
    return Value();
}

// PhaseFollowGeyser(): the camera on the rising cap until the geyser's
// signal has been on for 101 frames.
kit::Value Script_anon_40_10_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 5;
    line(2);
    if (Value(Value(First(obj_geyser_slime, SignalBus))[GetSignalStatus]("pressed"_s)).Truth()) {
        const Value taken = wait;
        wait -= 1;
        if (taken <= Value(0)) {
            phase = PhaseCameraReturn;
            Manager()[PopCameraState]();
        }
    } else {
        line(3);
        Manager()[PopCameraState]();
        Manager()[PushLookat](First(obj_geyser_slime, x), First(obj_geyser_slime, cap_top) - 72);
    }
    return Value();
}

// PhaseCameraReturn(): until the manager's camera stands at its target.
kit::Value Script_anon_40_11_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 6;
    const Value qv = Manager();
    if (Value(qv[cam_x]) == Value(qv[cam_xtar]) && Value(qv[cam_y]) == Value(qv[cam_ytar])) {
        wait = 1;
        phase = PhaseMultiplyOnions;
    }
    return Value();
}

// PhaseMultiplyOnions(): c, 2c, ... m x c onions, a step every 9 frames;
// then the level's counters, and the exit once the counter is on its way.
kit::Value Script_anon_40_12_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 7;
    line(2);
    const Value taken = wait;
    wait -= 1;
    if (taken > Value(0)) return Value();
    line(3);
    const Value level = Manager()[data];
    if (Value(combo_multi) > Value(1) && Value(onions_cache) > Value(0)) {
        combo_multi -= 1;
        if (Value(combo_multi).Truth()) level[onions] = Value(level[onions]) + onions_cache;
        wait = 8;
        return Value();
    }
    line(4);
    level[FlushLevelOnionsCollected]();
    combo_multi = -1;
    if (Value(Value(ui_onions)[iter]) > Value(0.5)) {
        add_onions(Value(level[onions]), false, false);
        wait = 8;
        phase = PhaseExit;
        cam_w_tar = 128;
        const Value fx = First(obj_punchingbag_tumbo, x), fy = First(obj_punchingbag_tumbo, y);
        Manager()[PushLookat](fx - Value(cam_w_tar) / 2, fy - Value(cam_w_tar) * 0.5625 / 2);
    }
    return Value();
}

// PhaseExit(): the exit pose, then on the 9th frame the sound and the fade.
// A fader still busy with another wipe refuses the request, and the scene
// would never be left: the request is made again each frame until this
// scene's wipe is the one the fader runs.
kit::Value Script_anon_40_13_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    phase_number = 8;
    line(2);
    const Value pose_speed = sprite_get_speed(spr_punchingbag_tumbo_exit);
    with(obj_punchingbag_tumbo, [&] {
        sprite_index = spr_punchingbag_tumbo_exit;
        ispeed = pose_speed;
    });
    line(3);
    const Value taken = wait;
    wait -= 1;
    if (Value(exit_asked).Truth() || taken > Value(0)) return Value();
    const Value qv = Manager();
    if (taken == Value(0)) {
        PlatterPlay(snd_cage_victory, undefined, undefined, undefined, undefined, undefined);
        const Value fx = First(obj_punchingbag_tumbo, x), fy = First(obj_punchingbag_tumbo, y);
        qv[cam_x] = fx - Value(qv[cam_w]) / 2;
        qv[cam_y] = fy - Value(qv[cam_h]) / 2;
    }
    fade_out(undefined, undefined, exit_callback);
    if (instance_exists(FADER).Truth() && Value(First(FADER, callback)) == Value(exit_callback)) exit_asked = true;
    return Value();
}

// The signal test of "pressed": on from the tally to the end of the scene.
kit::Value Script_anon_40_14_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    return Value(phase_number) >= Value(4);
}

// The exit callback, run by the fader behind the closed screen.
kit::Value Script_anon_40_15_40_qvl_Object_MG_punching_controller_Create_0(kit::Args)
{
    using namespace minigame::controller;
    line(1);
    const Value qv = Manager();
    qv[cam_x] = 0;
    qv[cam_y] = 0;
    qv[cam_w] = 256;
    qv[cam_h] = 144;
    line(2);
    CameraToDefault();
    line(3);
    camera_set_view_size(view_camera[0], qv[cam_w], qv[cam_h]);
    line(4);
    stats_punch(tally_max);
    line(5);
    room_goto(rm_lvl_clear);
    line(6);
    fade_in(undefined, undefined, undefined);
    return Value();
}

// Room Start: the pool as the room placed it.
void Object_MG_punching_controller_Other_4()
{
    using namespace minigame::controller;
    line(1);
    slime_original_scale = First(obj_slime_pool, image_yscale);
    slime_original_height = First(obj_slime_pool, sprite_height);
}

void Object_MG_punching_controller_Step_0()
{
    using namespace minigame::controller;
    line(1);
    Update();
    line(2);
    minigame::UpkeepDisplays();
}

} // namespace game
