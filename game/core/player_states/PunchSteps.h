#pragma once
// The steps the side and the upward punch share: standing still against
// solids, the jump buffer, the geyser that turns the punch into a dash and
// the buffered jump when the punch ends.

#include "game/core/player_states/MovesNames.h"

namespace game::core::player_moves {

// The player does not move: it is only pushed out of any wall or ground it
// overlaps, with the one-way platforms that must not hold it out of the way.
inline void PunchStandStill()
{
    oneway_displace();
    try_finally([] { collide_pop_out(get_wall_types(), get_ground_types()); }, [] { oneway_return(); });
}

// A jump pressed during the punch is remembered for tune.jump_buffer frames.
inline void PunchCountJumpBuffer(const Value& t)
{
    if (!(t[jump_buffer] > 0)) return;
    if (j_jump_pressed) {
        jump_buffered = t[jump_buffer];
    } else {
        jump_buffered = core::update::max(0, Value(jump_buffered) - 1);
    }
}

// A geyser met while the attack area exists turns the punch into a dash in
// the attack's direction.
inline void PunchGeyserDash()
{
    if (instance_exists(my_hitbox) && instance_place(x, y, obj_geyser) != noone) tumbo_dash(my_hitbox[hit_dir]);
}

// At the punch's end a jump pressed during it is performed on ground, or
// turns into a float in the air.
inline void PunchBufferedJump(const Value& t)
{
    if (!(t[jump_buffer] > 0)) return;
    if (jump_buffered > 0 && grounded) {
        xgum = 0.5;
        ygum = 2;
        vspd = kJumpSpeed;
        grounded = false;
        PlatterPlay("jump"_s);
    } else if (jump_buffered > 0 || j_jump_held) {
        if (!grounded) floating = true;
    }
    jump_buffered = 0;
}

} // namespace game::core::player_moves
