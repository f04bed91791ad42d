#pragma once
// Damage the save data's records meet in a loaded document: a value of a kind
// the record cannot take, replaced by its default. Each is reported on its
// own debug line as it is met; the save file object asks afterwards whether
// its document held any, to keep the file's bytes before a save replaces
// them. Main thread only.

#include "game/kit/Kit.h"

namespace game::core {

// One debug line, "save data: <what>", and the load marked as damaged.
void NoteSaveDamage(const kit::Value& what);
// Whether damage was noted since the last call (which forgets it).
bool TakeSaveDamage();

// The kinds a stored member's default has. A number also stands for a flag:
// JSON's true and false read as bools, which the runtime counts as numbers.
enum class SavedKind { Number, Text, List, Object };

bool IsSavedKind(const kit::Value& v, SavedKind kind);

// A stored value when it is of its default's kind; otherwise the damage is
// noted, naming the member (what), and the default is the answer.
kit::Value OfSavedKind(const kit::Value& v, SavedKind kind, const kit::Value& what, const kit::Value& fallback);

} // namespace game::core
