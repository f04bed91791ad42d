// tumbo_state_exit_dig (script file tubmo_state_exit_dig): the player digs
// out of a zone along direction objects, using each one up, and at the zone
// exit the sound effects and the screen fade out; the fade's end loads the
// exit's room and fades back in, which ends the zone transition.
//
// The fader starts a fade-out only while it rests. Should another wipe be
// running when the player reaches the exit, the player would dig on past it
// and the transition would never end; so the exit's room, once reached, is
// kept and the fade asked for again each frame until the room changes.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_dig::exit_dig {

// The room of the zone exit the player reached in this state, or undefined.
inline Value ReachedRoom()
{
    return struct_get_from_hash(self, exit_dig_room);
}

inline void LeaveFor(const Value& next)
{
    with(FADER, [&] { metadata_room = next; });
    PlatterMixVoicesFadeOut("sfx"_s, 1, undefined);
    fade_out(undefined, undefined, method(anon_40_1_40_qvl_Script_tumbo_state_exit_dig));
}

} // namespace player_dig::exit_dig

kit::Value Script_tumbo_state_exit_dig(kit::Args)
{
    using namespace player_dig;
    using namespace player_dig::exit_dig;
    line(1);
    sprite_index = spr_hitbox_jump;
    if (is_swole.get().Truth()) sprite_index = spr_swumbo_dig;
    line(2);
    with(QV, [] { in_zone_transition = true; });
    line(3);
    ispeed = 0.5;
    timr += 1;
    timr2 += 1;
    line(4);
    if (timr > 3) {
        timr = 0;
        instance_create_depth(x, y, depth, obj_dirt);
    }
    line(5);
    if (timr2 > 10) {
        PlatterPlay("digdive"_s);
        timr2 = 0;
        ThrowRockFan(x, y, depth - 1);
    }
    line(6);
    if (vspd == Value(0) && hspd == Value(0)) vspd = 3;
    line(7);
    x += hspd;
    y += vspd;
    line(8);
    const Value d = instance_place(x, y, __level_transition_direction);
    if (d != Value(noone)) {
        x = d[x] + 8;
        y = d[y] + 8;
        hspd = d[xdir] * kNodeSpeed;
        vspd = d[ydir] * kNodeSpeed;
        instance_destroy(d);
    }
    line(9);
    const Value z = instance_place(x, y, obj_level_goto);
    if (z != Value(noone)) {
        exit_dig_room = z[next_room];
        LeaveFor(z[next_room]);
    } else if (!ReachedRoom().IsUndefined()) {
        LeaveFor(ReachedRoom());
    }
    line(10);
    animate_actor();
    return Value();
}

// on_faded_out: the exit's room, then the fade back in.
kit::Value Script_anon_40_1_40_qvl_Script_tumbo_state_exit_dig(kit::Args)
{
    using namespace player_dig;
    line(1);
    room_goto(instance_find(FADER, 0)[metadata_room]);
    line(2);
    fade_in(undefined, undefined, method(anon_40_1_40_qvl_Script_anon_40_1_40_qvl_Script_tumbo_state_exit_dig));
    return Value();
}

// on_faded_in: the zone transition is over and no freeze is left pending.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_1_40_qvl_Script_tumbo_state_exit_dig(kit::Args)
{
    using namespace player_dig;
    line(1);
    with(QV, [] { in_zone_transition = false; });
    line(2);
    with(QV, [] { pause_frames = 0; });
    return Value();
}

} // namespace game
