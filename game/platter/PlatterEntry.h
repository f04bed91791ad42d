#pragma once
// What every reader of a configuration entry shares: a member that may be
// absent (undefined then) and the check of the member names against the
// keys the entry's kind accepts.

#include <initializer_list>

#include "game/kit/Kit.h"

namespace game {

// The entry's member of that name, undefined when it has none.
kit::Value PlatterField(const kit::Value& entry, const kit::ConstString& name);
// The first member name of the entry (in the order struct_get_names gives)
// that is none of the allowed keys; undefined when every name is allowed.
kit::Value PlatterUnsupportedKey(const kit::Value& entry, std::initializer_list<const char*> allowed);

} // namespace game
