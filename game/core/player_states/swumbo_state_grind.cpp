// The player state swumbo_state_grind: the swole form rides a straight rail
// under its own push, turns back at walls, is carried when the rail moves,
// carries an attack area aimed down and hops off on jump or at the rail's
// end.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::grind {

// The push added along the facing each frame and the speed limit.
constexpr double kPush = 0.3, kMaxSpeed = 4.5;
// How far below the player's origin the rail is looked for.
constexpr double kRailProbe = 23, kRailProbeFar = 27;
// The trail's period and its height below the origin.
constexpr double kTrailPeriod = 5, kTrailDrop = 18;
// The hop off the rail, and the extra push along the facing at its end.
constexpr double kHopSpeed = -4, kEndPush = 2;
// Once started, the grind animation loops from this frame.
constexpr double kLoopFrame = 5;

// Leaving the rail with a hop.
inline void HopOff()
{
    PlatterStop(snd_grind_line);
    PlatterPlay("grind_mount"_s);
    PlatterPlay("jump"_s);
    iindex = 0;
    loop_me = false;
    vspd = kHopSpeed;
    state = Value(swumbo_state_normal);
}

} // namespace player_swole::grind

// swumbo_state_grind(): one frame on the rail.
kit::Value Script_swumbo_state_grind(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::grind;
    line(1);
    create_hitbox(x, y, sprite_index, integer(3), 270, 0);
    line(2);
    sprite_index = spr_swumbo_grind;
    line(3);
    hspd += Value(xscale) * kPush;
    hspd = clamp(hspd, -kMaxSpeed, kMaxSpeed);
    line(4);
    ignore_owp = true;
    vspd = 0;
    line(5);
    const Value c = collide_bounce(1, 1);
    if (c[collide_x].get().Truth()) xscale = -Value(xscale);
    line(6);
    timr += 1;
    line(7);
    if (iindex > kLoopFrame) loop_me = true;
    if (loop_me) iindex = max(iindex, kLoopFrame);
    line(8);
    if (j_jump_pressed) HopOff();
    line(9);
    if (timr > kTrailPeriod) {
        timr = 0;
        instance_create_depth(x, Value(y) + kTrailDrop, depth, obj_dust);
    }
    line(10);
    Value r = instance_place(x, Value(y) + kRailProbe, obj_rail);
    if (r == Value(noone)) r = instance_place(x, Value(y) + kRailProbeFar, obj_rail);
    if (r != Value(noone)) {
        x += r[simulate_last_move_x]();
        y += r[simulate_last_move_y]();
    }
    line(11);
    if (!place_meeting(x, Value(y) + kRailProbe, obj_rail).Truth()) {
        HopOff();
        hspd += Value(xscale) * kEndPush;
    }
    line(12);
    animate_actor();
    return Value();
}

} // namespace game
