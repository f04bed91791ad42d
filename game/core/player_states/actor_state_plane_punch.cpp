// The player state actor_state_plane_punch: the lunge out of the flight. The
// speeds are not steered, so the lunge's push carries the plane; the attack
// and vulnerable areas turn with the nose, and the punch hands back to the
// flight once its frame index reaches the last punch frame.

#include "game/core/player_states/PlaneNames.h"

namespace game {

namespace player_plane::punch {

// Back to the flight, without the punch's attack area.
inline void EndPunch()
{
    destroy_hitbox();
    ispeed = 1;
    sprite_index = spr_tumbo_plane;
    state = Value(actor_state_plane);
}

} // namespace player_plane::punch

// actor_state_plane_punch(): one frame of the plane punch.
kit::Value Script_actor_state_plane_punch(kit::Args)
{
    using namespace player_plane;
    using namespace player_plane::punch;
    line(1);
    const Value angle = iangle;
    with(my_hitbox, [&] { image_angle = angle; });
    with(my_hurtbox, [&] { image_angle = angle; });
    line(2);
    stimr = 0;
    turn_spd = 0;
    line(3);
    // A punch sprite without frames never moves its index; it has nothing to
    // play, so the punch is over at once.
    if (iindex >= kPunchLastFrame || Value(image_number) == 0) EndPunch();
    line(4);
    collide_no_grav();
    // A punch sprite too short to reach the last punch frame wraps its index
    // back instead; the punch is over when its animation has run through.
    const bool wrapped = animate_actor().Truth();
    if (wrapped && Value(state) == Value(actor_state_plane_punch)) EndPunch();
    return undefined;
}

} // namespace game
