// The player's plane methods: whether the Brimble boss's outro is under way,
// the flight into the plane-start room, that flight as a state, and the
// rescue that flies a fallen player back in once the boss is beaten. While
// the player flies in, the arena's own plane stays hidden and out of play.

#include "game/core/PlayerNames.h"

namespace game {

namespace core::player_brimble {

using namespace core::player;

Var after_death{"after_death"}, hspeed{"hspeed"}, depth{"depth"};

// The flight: where it starts, how fast it goes, when it hands over.
constexpr double kStartX = -40, kRescueBack = 40, kFlightSpeed = 3, kLevelStep = 2, kHandOver = 48;
// The engine ticks once per this many frames divided by the plane speed.
constexpr double kMotorFrames = 20;
// The puff comes out behind the plane and drifts back.
constexpr double kPuffBack = 15, kPuffDrift = -1;

// Every arena plane hidden and out of play; with keep_after_death the
// plane's memory of a death stays as it was.
void HidePlanes(bool keep_after_death)
{
    with(obj_plane, [&] {
        visible = false;
        if (!keep_after_death) after_death = false;
        death_state = integer(DEACTIVATED);
    });
}

// The flight as both starts leave it: level, still, in the plane sprite.
void SitInPlane()
{
    hspd = 0;
    vspd = 0;
    iangle = 0;
    xscale = 1;
    yscale = 1;
    xgum = 1;
    ygum = 1;
}

} // namespace core::player_brimble

// brimble_outro(): whether the Brimble boss is beaten and its outro runs.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player_brimble;
    line(1);
    if (!instance_exists(obj_boss_brimble).Truth()) return false;
    return Value(obj_boss_brimble)[death_state] != Value(0);
}

// brimble_plane_entry(): the flight in from the left, on its own, until the
// player is well inside the view and steers the plane.
kit::Value Script_anon_40_2_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player_brimble;
    line(1);
    hspd = kFlightSpeed;
    vspd = 0;
    line(2);
    iangle = approach(iangle, 0, kLevelStep);
    line(3);
    timr += 1;
    if (timr > Value(kMotorFrames) / Value(planespd)) {
        timr = 0;
        PlatterPlay(snd_motor2, false, 1, motor_p);
        const Value puff = instance_create_depth(Value(x) - Value(kPuffBack), y, depth, obj_plane_exhaust);
        puff[hspeed] = kPuffDrift;
    }
    line(4);
    x += hspd;
    line(5);
    animate_actor();
    line(6);
    HidePlanes(false);
    line(7);
    const Value qv = QV;
    if (Value(x) > Value(qv[cam_x]) + Value(kHandOver)) {
        level_started = true;
        qv[in_zone_transition] = false;
        state = actor_state_plane;
    }
    return Value();
}

// brimble_plane_start(): the flight begins left of the room at the start
// height.
kit::Value Script_anon_40_3_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player_brimble;
    line(1);
    destroy_hitbox();
    line(2);
    x = kStartX;
    y = ystart;
    line(3);
    SitInPlane();
    line(4);
    sprite_index = spr_tumbo_plane;
    ispeed = 1;
    timr = 0;
    death_state = integer(ALIVE);
    line(5);
    state = brimble_plane_entry;
    line(6);
    PlatterPlay("motor"_s);
    line(7);
    HidePlanes(false);
    return Value();
}

// brimble_plane_rescue(): a player who fell or died after the boss was
// beaten flies back in from the left of the view at half its height, with
// no death effect, pause or shake left running.
kit::Value Script_anon_40_4_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::player_brimble;
    line(1);
    destroy_hitbox();
    destroy_hurtbox();
    line(2);
    instance_destroy(obj_death_particle_controller);
    line(3);
    death_timer = 0;
    line(4);
    const Value qv = QV;
    qv[ss_t] = 0;
    qv[ss_mag] = 0;
    qv[pause_frames] = 0;
    line(5);
    x = Value(qv[cam_x]) - Value(kRescueBack);
    y = Value(qv[cam_y]) + Value(qv[cam_h]) / Value(2);
    line(6);
    SitInPlane();
    invul = 0;
    hurt_timer = 0;
    death_state = integer(ALIVE);
    line(7);
    sprite_index = spr_tumbo_plane;
    ispeed = 1;
    timr = 0;
    line(8);
    state = brimble_plane_entry;
    line(9);
    PlatterPlay("motor"_s);
    line(10);
    HidePlanes(true);
    return Value();
}

} // namespace game
