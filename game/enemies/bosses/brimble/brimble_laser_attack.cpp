// The Brimble boss's slime-laser attack: the align state turns the ring
// until a broken piece's gap faces forward, then charges with a growing
// shake, a squash and the muzzle puff and fires one laser; the fire state
// waits for the laser to end.

#include "game/enemies/bosses/brimble/BrimbleMethods.h"

namespace game {

namespace enemies::bosses::brimble::laser_attack {

// The charge's marks, on the charge timer: the squash, the puff with its
// sound, and the last value before the shot.
constexpr double kSquashAt = 20, kPuffAt = 30, kFireAfter = 60;
// The shake grows by one degree every 14 frames, up to 5.
constexpr double kShakeRate = 14, kShakeMax = 5;
// The ring's search turn while no gap faces forward.
constexpr double kSearchTurn = 2;

// Whether a wall's gap faces forward; the first wall that says so has
// already turned the ring onto it, and no later wall is asked.
bool GapForward()
{
    bool open = false;
    const Value ang = shield_angle, step = Value(360) / shield_pieces;
    with(obj_brimble_wall, [&] {
        if (!open) open = IsOpenForward(ang, step).Truth();
        return !open;
    });
    return open;
}

} // namespace enemies::bosses::brimble::laser_attack

// slazer_beam_align_state().
kit::Value Script_anon_40_6759_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    using namespace enemies::bosses::brimble::laser_attack;
    line(1);
    tilt_spd += (0 - Value(tilt)) * tilt_spring * 2;
    tilt_spd *= tilt_damp;
    tilt += tilt_spd;
    line(2);
    iangle = Value(tilt) + dsin(Value(timr2) * 1.7) * tilt_bob + rock + random_range(-Value(shake), shake);
    line(3);
    animate_actor();
    line(4);
    const bool open = GapForward();
    line(5);
    if (!open) {
        shield_angle += kSearchTurn;
        shake = 0;
        return kit::Value();
    }
    line(6);
    shake = min(kShakeMax, Value(timr) / kShakeRate);
    line(7);
    if (Value(timr) == kPuffAt) {
        puff_i = 0;
        PlatterPlay(kChargeSound);
    }
    line(8);
    if (Value(timr) == kSquashAt) {
        xgum = 0.85;
        ygum = 1.2;
        AddGummy(1, 1, 40);
    }
    line(9);
    const bool fire = Value(timr) > kFireAfter;
    timr += 1;
    if (fire) {
        timr = 0;
        const Value beam = create_actor_instance(Value(x) + laser_x, Value(y) + laser_y, layer,
                                                 obj_brimble_slime_laser, undefined);
        beam[depth] = Value(depth) - 1;
        PlatterPlay(kFireSound);
        sprite_index = kFireSprite;
        puff_i = -1;
        shake = 0;
        iangle = 0;
        xgum = 1.5;
        ygum = 0.7;
        AddGummy(1, 1, 8);
        state = slazer_beam_fire_state;
    }
    return kit::Value();
}

// slazer_beam_fire_state(): back to main_state once no laser is left.
kit::Value Script_anon_40_7980_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    if (!instance_exists(obj_brimble_slime_laser).Truth()) state = main_state;
    return kit::Value();
}

} // namespace game
