#pragma once
// The developers' run recorder, on only with the run option "-devrec": the
// game manager's `rec` struct and the takes it writes under "recs" in the
// save folder, one data row a frame and the events of the run. The game's
// own code reaches it through these three calls; the recording tools through
// the scripts rec_start, rec_stop, rec_event and rec_latest_path.

#include "game/kit/Kit.h"

namespace game::race {

// From the game manager's Create (self the manager): with "-devrec" among
// the run options, gives the manager its `rec` struct, nothing recording.
void rec_attach();
// After the game manager's Step (self the manager): the frame's events and
// its data row of the player into the current take; starts the automatic
// take where nothing records and a player is there, and ends it (kept) when
// the room it was started in has gone.
void rec_step();
// From hit resolution: a level piece the player's hitbox struck. Writes a
// "hit_block" event for a button, a cloud platform, an action block or any
// "obj_destructible…" object while a take records; nothing otherwise.
void rec_hit(const kit::Value& attacker, const kit::Value& target);

} // namespace game::race
