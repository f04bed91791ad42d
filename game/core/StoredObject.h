#pragma once
// What the save records do to the stored objects they wrap.

#include "game/kit/Kit.h"

namespace game::core {

// Empties a stored object in place: the document that holds it keeps the
// same object and sees the new content; keys no record knows are gone.
void ClearInPlace(const kit::Value& object);

} // namespace game::core
