#pragma once
// The Brimble boss's plain attackers: enemies that fly straight across the
// view at a steady speed, bobbing a little, from the edge the boss spawned
// them at, until the boss's view check removes them. A punch knocks one out
// like any enemy, and its flying body breaks a shield piece.

#include "game/enemies/bosses/brimble/BrimblePartsNames.h"

namespace game::enemies::brimble_parts::attacker {

// How each attacker flies: pixels per frame across (negative: to the left),
// and the height and period of its bob.
struct Flight {
    double speed;
    double bob;
    double bob_period;
};

inline constexpr Flight kFlyer{-2.5, 0.6, 24}, kSwooper{-3.5, 1.5, 40}, kDart{3, 0, 1};

// The Create of every attacker: the enemy's own, then the flight state.
inline void AttackerCreate(const kit::Script& fly)
{
    line(1);
    event_inherited();
    line(2);
    ispeed = sprite_get_speed(sprite_index);
    fly_state = method(fly);
    ini_state = fly_state;
    state = fly_state;
}

// One frame of the flight: across, the bob, the boxes along, the animation.
inline void Fly(const Flight& f)
{
    line(1);
    x += f.speed;
    if (f.bob != 0) y += sin_b(Value(timr2) / Value(f.bob_period)) * Value(f.bob);
    timr2 += 1;
    line(2);
    update_bboxes();
    animate_actor();
}

} // namespace game::enemies::brimble_parts::attacker
