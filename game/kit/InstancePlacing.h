#pragma once
// One instance, named by the id a variable holds, put at a new place in one
// step: every actor places its hitbox and hurtbox so each frame,
//
//   if (const RValue* cell = my_hitbox.Peek()) {
//       if (kit::place_by_id(*cell, at_x, at_y) != kit::PlaceById::Unjudged) return;
//   }
//   ... the general test and the two writes ...
//
// instead of asking instance_exists and then writing x and y by id, which
// finds the instance three times and sends it through the position's setter
// twice. Main thread only.

#include "engine/Files/Code/Value/RValue.h"
#include "game/kit/Value.h"

namespace kit {

enum class PlaceById {
    Placed,   // an existing instance, now at (x, y)
    None,     // noone or an id whose instance does not exist: nothing written
    Unjudged, // any other case: nothing done, the caller takes the general path
};

// What `if (instance_exists(id)) { id.x = x; id.y = y; }` does, for an id
// held as a ref, an integer or a whole number (as instance_exists reads it)
// and numbers for the place. The writes are the position setter's: the place
// narrowed to floats, the box marked for its refresh when the place changed.
// Unjudged, with nothing done, for every other value, for places that are no
// numbers, and for an instance the engine might refuse to write by id (a
// running rollback's managed one, a write by a number kind of id).
PlaceById place_by_id(const RValue& id, const Value& x, const Value& y);

} // namespace kit
