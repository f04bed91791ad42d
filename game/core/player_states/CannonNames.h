#pragma once
// The names the player's cannon sources share beyond the swole form's: what
// a cannon answers and the method that fires it, the room's size the flight
// bounces inside, and the sprites of the wait and the flight.

#include "game/core/player_states/SwoleNames.h"

namespace game::player_cannon {

using namespace player_swole;
using core::manager::room_height, core::manager::room_width;

// What a cannon answers, and the method that starts its firing sequence.
using core::manager::loaded;
inline Var fire_ze_cannons{"fire_ze_cannons"};

// The hidden pose of the normal form in a cannon, and both forms' poses in
// flight; the swole form waits in its flight pose. The normal form's wait
// pose is never drawn (the player is hidden); it is the dig hitbox's sprite.
inline constexpr kit::SpriteAsset normal_wait_sprite = spr_dig_hitbox, normal_ball_sprite = spr_tumbo_launched,
                                  swole_ball_sprite = spr_swumbo_override;

// The floating loops each form stops while it waits.
inline constexpr kit::SoundAsset normal_float_loop = snd_float_loop, swole_float_loop = snd_motor_loop;

// A flight of this many frames ends; none is caught before the catch frame.
inline constexpr double kFlightFrames = 90, kCatchFrames = 10;

// The entry of either form: the player loses its vulnerable area, loads the
// cannon and moves onto its origin, an impact effect left where it was (on
// the "decals" layer, or at the player's depth; the swole form's entry uses
// the layer when the room has one), in the waiting state given.
void EnterCannon(const Value& cannon, const Value& wait_state, bool effect_on_decals);
// One waiting frame of either form: the pose, the ride along with a loaded
// cannon and the firing press.
void WaitInCannon(const Value& wait_sprite, const Value& float_loop, bool normal_form);
// A flight's catch by another cannon than the one that fired it, after its
// first frames and not while that cannon fires, through the form's entry.
void CatchByCannon(const kit::Script& entry);
// Forgets the firing cannon once the player no longer overlaps it.
void LeaveFiringCannon();
// Reverses a speed component whose position lies strictly outside the room.
void BounceOffRoomEdges();
// The time-out of a flight into the form's normal state.
void TimeOut(const kit::Script& normal_state);
// What every attack out of a flight starts with: the timers and the attack
// area gone, the float over, the punch sound, gravity once.
void StartAttackOutOfFlight();
// The middle of an instance's box along x, where a dive lines up.
Value CentreX(const Value& box);
// An autohole below a flight shows the player; one that points down takes
// it into the form's automatic dig from its bottom centre.
void AutoholeDive(const Value& auto_hole, const kit::Script& dig_state);
// The impact burst of a dive into the ground at (x, y, depth).
void ImpactBurst(const Value& at_depth);

} // namespace game::player_cannon
