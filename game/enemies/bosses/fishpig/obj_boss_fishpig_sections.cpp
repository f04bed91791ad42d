// The fishpig boss's section waits, one after each of its five paths: it
// holds its place, fires volleys on a timer in the first two, drops the row
// of crates in the third, and moves on when the section's switch reports
// or the crates are used up; the fifth hands over to the jammed weapon.

#include "game/enemies/bosses/fishpig/FishpigNames.h"

namespace game {

namespace enemies::bosses::fishpig {

// A volley once the timer passes this many frames.
constexpr double kVolleyFrames = 120;
// The crate drop's gap: kDropScale × ln(crates left + 1) + kDropBase frames.
constexpr double kDropScale = 22, kDropBase = 25;

// The volley timer: past its mark it starts a volley from frame 0.
void VolleyTest()
{
    if (spawn_timer > kVolleyFrames) {
        spawn_timer = 0;
        state = firing_missiles_state;
        iindex = 0;
    }
}

// Turn to the player; right when the player is level with the boss.
void FacePlayer()
{
    const Value dx = Value(Value(obj_tumbo)[x]) - x;
    xscale = dx == 0 ? Value(1) : sign(dx);
}

void MoveOn()
{
    path_state += 1;
    start_path();
}

// The status of a switch's named test; a switch the room lacks reads as not
// reported.
bool SwitchReports(int32_t switch_id, const Value& test)
{
    bool reported = false;
    with(instance_ref(switch_id), [&] { reported = Value(SignalBus)[GetSignalStatus](test).Truth(); });
    return reported;
}

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

// section_waiting_state(): declared with the others; no section uses it.
kit::Value Script_anon_40_6_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    return kit::Value();
}

// Wait 0, after path 1: volleys until switch 100692 is no longer pressed.
kit::Value Script_anon_40_7_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    spawn_timer += 1;
    line(2);
    sway();
    line(3);
    VolleyTest();
    line(4);
    if (SwitchReports(kSwitchWait0, "!pressed"_s)) MoveOn();
    return kit::Value();
}

// Wait 1, after path 2: volleys, facing the player, until the button 100752
// is pressed.
kit::Value Script_anon_40_8_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    spawn_timer += 1;
    line(2);
    FacePlayer();
    line(3);
    sway();
    line(4);
    VolleyTest();
    line(5);
    if (SwitchReports(kSwitchWait1, "pressed"_s)) MoveOn();
    return kit::Value();
}

// Wait 2, after path 3: the crates drop one by one, faster as the row
// empties; the boss moves on with the last.
kit::Value Script_anon_40_9_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sway();
    line(2);
    timr += 1;
    const Value n = array_length(crates);
    if (timr > Value(kDropScale) * ln(n + 1) + kDropBase) {
        timr = 0;
        const Value crate = array_shift(crates);
        with(crate, [] { Begin(); });
    }
    line(3);
    FacePlayer();
    line(4);
    if (array_length(crates) == 0) MoveOn();
    return kit::Value();
}

// Wait 3, after path 4: until switch 100634 is pressed.
kit::Value Script_anon_40_10_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    sway();
    line(2);
    if (SwitchReports(kSwitchWait3, "pressed"_s)) MoveOn();
    return kit::Value();
}

// Wait 4, after path 5: straight to the weapon that will jam.
kit::Value Script_anon_40_11_40_qvl_Object_obj_boss_fishpig_Create_0(kit::Args)
{
    line(1);
    FacePlayer();
    iindex = 0;
    state = try_fire_missile_state;
    return kit::Value();
}

} // namespace game
