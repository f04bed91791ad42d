#pragma once
// The names the two plane states share beyond the swole form's and the
// dash's (SwoleNames.h): the air current's push, the puff's built-in speed,
// the easing built-in, and the flight's tuning.

#include "game/core/player_states/SwoleNames.h"

namespace game::player_plane {

using namespace player_swole;
using core::manager::lerp;
using core::update::old_iindex;

// The push an air current gives, and the built-in speed the puff drifts by.
inline Var xspd_max{"xspd_max"}, yspd_max{"yspd_max"}, hspeed{"hspeed"};

// The lean: degrees of nose per pixel a frame of vertical speed, its limit
// and how fast the nose turns.
inline constexpr double kLeanPerSpeed = 6, kMaxLean = 45, kLeanRate = 2;
// Speed change a frame on an axis with its direction held, and without.
inline constexpr double kAccelHeld = 0.6, kAccelFree = 0.3;
// The longest target speed, and the floor of the length it is divided by.
inline constexpr double kMaxTarget = 6, kMinLength = 0.0001;
// The engine's pitch reaches its top at this speed; it eases by this share
// of the remaining difference a frame.
inline constexpr double kPitchFullSpeed = 5, kPitchEase = 0.25;
// The exhaust: frames between puffs times the steering speed, where the puff
// starts behind the player, and how fast it drifts back.
inline constexpr double kExhaustPeriod = 20, kExhaustBehind = 15, kExhaustDrift = -1;
// The lunge's speed over the steering speed, the punch's frame speed and the
// frame it ends on.
inline constexpr double kLungeFactor = 1.2, kPunchFrameSpeed = 0.3, kPunchLastFrame = 4;
// The squash of the lunge.
inline constexpr double kLungeGum = 1.2;

} // namespace game::player_plane
