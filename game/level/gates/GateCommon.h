#pragma once
// What the button-driven gates (the portcullis and the flip wall) do alike,
// run with self the gate: the layer their solids live on, the signal that
// drives them, their Begin Step, a solid switched on or off, and whether
// their origin is in view for the shake. In GateCommon.cpp.

#include "game/level/gates/GatesNames.h"

namespace game::level::gates {

// The room's "solids" layer, made at depth -1000 when the room lacks it.
kit::Value SolidsLayer();
// Whether the signal named `trigger` holds on the bus of `button_inst`; off
// while the gate names no button or one that no longer exists.
bool SignalOn();
// Begin Step: the tick queued for the game manager's main update and, on
// every frame of the player's respawn, the reset for its respawn queue.
void QueueTickAndRespawnReset();
// A solid the gate keeps, switched.
void SwitchSolid(const kit::Value& solid, bool on);
// Whether the gate's origin lies in the game manager's camera rectangle.
bool OriginInView();

} // namespace game::level::gates
