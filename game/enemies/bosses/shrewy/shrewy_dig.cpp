// The shrewy boss under ground: it drills down until no boss is left in the
// view, waits hidden, reappears below the view's edge farther from the
// player and rises out of the ground into its kick.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::dig {

using namespace shrewy;

// The descent: its top speed and the step towards it.
constexpr double kDigSpeed = 5, kDigAccel = 0.2;
// The rise: its speed out of the teleport, its slowing, its length and the
// freeze before the kick.
constexpr double kRiseSpeed = -4, kRiseSlowing = 0.1, kRiseFrames = 30, kKickFreeze = 15;
// How far in from the view's edge the boss comes back, beyond half its width.
constexpr double kEdgeInset = 8;

} // namespace enemies::bosses::shrewy::dig

namespace enemies::bosses::shrewy {

// No boss of this object overlaps the view (bounding boxes).
bool OffScreen()
{
    const Value manager = QV;
    const Value left = manager[cam_x], top = manager[cam_y];
    return collision_rectangle(left, top, left + manager[cam_w], top + manager[cam_h], object_index, false,
                               false) == noone;
}

} // namespace enemies::bosses::shrewy

// shrewy_dig(): down through the floor; once out of the view, frozen and
// hidden for a while before the teleport.
kit::Value Script_anon_40_9_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::dig;
    line(1);
    can_hit = false;
    line(2);
    vspd = approach(vspd, kDigSpeed, kDigAccel);
    line(3);
    ispeed = sprite_get_speed(sprite_index) * vspd / kDigSpeed;
    line(4);
    y += vspd;
    line(5);
    if (!PlatterIsPlaying(kDigSound).Truth()) PlatterPlay(kDigSound);
    line(6);
    if (OffScreen()) {
        vspd = 0;
        pause_frames = off_screen_teleport_delay;
        PlatterStop(kDigSound);
        state = shrewy_teleport;
    }
    line(7);
    animate_actor(undefined);
    return kit::Value();
}

// shrewy_teleport(): under the view's edge away from the player (the right
// one when the player stands in the middle), rising.
kit::Value Script_anon_40_10_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::dig;
    line(1);
    can_hit = false;
    line(2);
    const Value manager = QV;
    const Value left = manager[cam_x], width = manager[cam_w];
    const Value p = Value(obj_tumbo)[x];
    const Value half = Value(sprite_width) / 2;
    if ((abs_of(p - left) - abs_of(p - (left + width))).Real() > kEpsilon) {
        x = left + half + kEdgeInset;
        xscale = -1;
    } else {
        x = left + width - half - kEdgeInset;
        xscale = 1;
    }
    line(3);
    vspd = kRiseSpeed;
    line(4);
    state = shrewy_exit_dig;
    return kit::Value();
}

// shrewy_exit_dig(): up out of the ground, shaking it while inside; after
// the rise, a freeze and a squash, then the kick.
kit::Value Script_anon_40_11_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::dig;
    line(1);
    can_hit = false;
    line(2);
    vspd = approach(vspd, 0, kRiseSlowing);
    line(3);
    y += vspd;
    line(4);
    ispeed = sprite_get_speed(sprite_index) * abs_of(vspd) / kDigSpeed;
    line(5);
    if (place_meeting(x, y, get_ground_types()).Truth()) {
        screenshake(1, 1);
        if (!PlatterIsPlaying(kDigSound).Truth()) PlatterPlay(kDigSound);
    }
    line(6);
    const Value before = exit_timer;
    exit_timer += 1;
    if (before > kRiseFrames) {
        PlatterStop(kDigSound);
        PlatterStop(kSpinSound);
        exit_timer = 0;
        set_jump_params();
        pause_frames = kKickFreeze;
        AddGummy(2, 0.5, pause_frames);
        AddGummy(0.5, 2, 4);
        state = shrewy_kick_state;
    }
    line(7);
    animate_actor(undefined);
    return kit::Value();
}

} // namespace game
