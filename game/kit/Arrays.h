#pragma once
// Arrays emptied in place as game code empties its lists every step:
//
//   array_empty(list);      array_resize(list, 0)
//
// Main thread only.

#include "game/kit/Value.h"

namespace kit {

class Var;

// array_resize(list, 0): every holder sees the list empty. A list that is
// empty already is left as it is without a call of the built-in (the
// built-in would change nothing); anything else, errors included, is the
// built-in's.
void array_empty(const Value& list);
void array_empty(const Var& list);

} // namespace kit
