#pragma once
// Queueing a phase: script_execute_ext(array_push, phase) in one built-in
// call, the phase array's element 0 (a game manager's shared list) taking
// every later element, with no copy of the array and no allocation for the
// usual handful of callables.

#include "game/kit/Kit.h"

namespace game::core::update {

void QueuePhase(const kit::Value& phase);

// The parts of the root update object's Begin Step that an object with its
// own update runner shares, run with self the object: the families it left
// at the no-op marker forgotten on its first step; the player's phases for
// the player's life state; its own phases due for its life state.
void ForgetNoOpFamilies();
void QueuePlayerPhases();
void QueueDuePhases();

} // namespace game::core::update
