#pragma once
// The names the player's grounding, spring, normal and punch sources share
// beyond the player's own (PlayerNames.h): the tuning struct and its
// members, the air-time counter, what the springboards, cannons and moving
// platforms answer, and the built-ins these sources call. Declared once here.

#include "game/core/HitNames.h"
#include "game/core/MovementNames.h"
#include "game/core/PlayerNames.h"

namespace game::core::player_moves {

using namespace core::player;

// The tuning struct, and the jump factor of the recording tools.
inline GlobalVar tune{"tune"}, rec_boost_jump{"rec_boost_jump"};
inline Var punch_buffer{"punch_buffer"}, punch_bump{"punch_bump"}, punch_bump_up{"punch_bump_up"},
    punch_bump_2nd{"punch_bump_2nd"}, punch_bump_3rd{"punch_bump_3rd"}, punch_bump_decay{"punch_bump_decay"},
    jump_buffer{"jump_buffer"};

// The actor's air time, and what other objects answer.
inline Var air_t{"air_t"}, launching{"launching"}, Bounce{"Bounce"}, simulate_last_move_y{"simulate_last_move_y"},
    start_payout{"start_payout"};

using core::floor;
using core::hits::hit_dir;
using core::movement::instance_place;
inline Builtin point_distance{"point_distance"};

// The punch lockout: frames after a punch or dash before the next punch.
inline constexpr double kPunchLockout = 15;
// The jump speed, before the recording tools' factor.
inline constexpr double kJumpSpeed = -3;
// The vertical speed never leaves this range after the normal state's gravity.
inline constexpr double kMaxVspd = 7;
// A float cuts the fall to this before its gravity is added.
inline constexpr double kFloatCap = 0.25;
// The animation frame from which a punch has its attack area.
inline constexpr double kPunchHitFrame = 4;
// The attack flags of every attack of the normal form.
inline constexpr double kNormalFormHitFlags = 1;

} // namespace game::core::player_moves
