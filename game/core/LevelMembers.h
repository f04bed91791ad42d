#pragma once
// A level record's members as a loaded document gives them: each is taken
// only when it is of its default's kind, and of the carts only those the
// game can take. Both the current layout's Decode and the version-1
// conversion take their values this way.

#include "game/kit/Kit.h"

namespace game::core {

// Sets the record's member key from a stored value v (the carts as a deep
// copy of the good ones). A value of another kind leaves the member as it
// is; the damage is noted, naming the member of the level `where`. False
// when v was not taken as it is.
bool TakeLevelMember(const kit::Value& record, const kit::Var& key, const kit::Value& v, const kit::Value& where);

} // namespace game::core
