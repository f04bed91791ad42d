#pragma once
// Lists grown and cut as game code grows and cuts them on its hot paths,
// without the call of a built-in:
//
//   array_push(list, entry);      array_push(list, entry)
//   array_delete(list, i, 1);     array_delete(list, i, 1)
//
// The common case (an array that may be written, one value pushed, a
// position within the list and a count not below 0 cut) is done
// here as the built-in does it; anything else, errors and warnings
// included, goes to the built-in. Main thread only.

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

void array_push(const Value& list, const Value& value);
void array_delete(const Value& list, int32_t index, int32_t count);

} // namespace kit
