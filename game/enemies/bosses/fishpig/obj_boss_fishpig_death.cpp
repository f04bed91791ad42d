// The fishpig boss's death: a swell, a hard shake and a short freeze, the
// achievement, the music stopped and three sounds; then it is flung up
// towards the middle of the view, spinning, falling and trailing puffs, and
// fades into the background for 180 frames, at whose end the cage drops.

#include "game/enemies/bosses/fishpig/FishpigNames.h"

namespace game {

namespace enemies::bosses::fishpig {

const kit::Script& FirstSoundFn = anon_40_1_40_qvl_Script_anon_40_27_40_qvl_Object_obj_boss_fishpig_Create_0;
const kit::Script& SecondSoundFn = anon_40_2_40_qvl_Script_anon_40_27_40_qvl_Object_obj_boss_fishpig_Create_0;

constexpr double kFadeFrames = 180, kFirstSoundDelay = 12, kSecondSoundDelay = 30;
constexpr double kFling = -2, kDrift = 0.4, kGravity = 0.02, kSpin = 10, kPuffPeriod = 4;
// The boss ends just in front of the background.
constexpr double kBeforeBackground = 10;

// The delayed sounds run on the engine's time sources, which go on after
// the boss is gone and across rooms: each is bound to a record naming the
// boss and plays only while that boss is still there.
void DelayedSound(const kit::Script& sound, double delay)
{
    call_later(delay, integer(kFrames), method(Struct({{boss, id}}), sound));
}

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

// drop_cage(): the cage's paused sequence plays.
kit::Value Script_anon_40_26_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    with(instance_ref(kCage), [] { play_seq(); });
    return kit::Value();
}

// start_death(): the start of the death, see above.
kit::Value Script_anon_40_27_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    AddGummy(3, 3, 2, 4);
    line(2);
    AddGummy(0, 0, kFadeFrames, 1000000);
    line(3);
    screenshake(10, 20);
    line(4);
    screenpause(15);
    line(5);
    set_achievement("ACH_FISHPIG"_s);
    line(6);
    static_get(SoundPlayer)[StopLevelTrack]();
    line(7);
    PlatterPlay("impact"_s, false, 1, 0.6);
    line(8);
    DelayedSound(FirstSoundFn, kFirstSoundDelay);
    line(9);
    DelayedSound(SecondSoundFn, kSecondSoundDelay);
    line(10);
    const Value qv = QV;
    hspd = sign(Value(qv[cam_x]) + Value(qv[cam_w]) / 2 - x) * kDrift;
    line(11);
    vspd = kFling;
    line(12);
    const Value l = layer_get_id("Effect_color_tint"_s);
    depth = l != -1 ? Value(layer_get_depth(l)) - 1 : Value(qv[background_depth]) - kBeforeBackground;
    line(13);
    fade = 0;
    line(14);
    state = dying_like_a_pig;
    return kit::Value();
}

// The first delayed sound, 12 frames after the start.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_27_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    if (IsLive(boss)) PlatterPlay(snd_sfx_058);
    return kit::Value();
}

// The second, 30 frames after the start.
kit::Value Script_anon_40_2_40_qvl_Script_anon_40_27_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    if (IsLive(boss)) PlatterPlay(snd_sfx_059);
    return kit::Value();
}

// dying_like_a_pig(): the fall and the fade; the cage drops once, when the
// fade completes.
kit::Value Script_anon_40_28_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    // The fade is compared exactly, not within the script epsilon: 180
    // steps of 1/180 stop just short of 1, and the fade ends (and the cage
    // drops) on the 181st run.
    if (Value(fade).Real() < 1) {
        fade = min(Value(fade) + Value(1) / kFadeFrames, 1);
        if (Value(fade).Real() >= 1) {
            depth = Value(Value(QV)[background_depth]) - kBeforeBackground;
            drop_cage();
        }
    }
    line(2);
    vspd += kGravity;
    line(3);
    iangle += kSpin;
    line(4);
    x += hspd;
    y += vspd;
    line(5);
    const Value taken = harm_bounce_timer;
    harm_bounce_timer += 1;
    if (taken % kPuffPeriod == 0) instance_create_depth(x, y, Value(depth) - 1, obj_dust);
    return kit::Value();
}

} // namespace game
