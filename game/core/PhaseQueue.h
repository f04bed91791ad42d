#pragma once
// Queueing a phase: script_execute_ext(array_push, phase) in one built-in
// call, the phase array's element 0 (a game manager's shared list) taking
// every later element, with no copy of the array and no allocation for the
// usual handful of callables.

#include "game/kit/Kit.h"

namespace game::core::update {

void QueuePhase(const kit::Value& phase);

} // namespace game::core::update
