#pragma once
// Structs read as game code reads them on its hot paths, without the call of
// a built-in:
//
//   Value entry = struct_get(cache, name);      variable_struct_get(cache, name)
//   if (!struct_exists(seen, key)) ...          variable_struct_exists(seen, key)
//   struct_set(seen, key, true);                variable_struct_set(seen, key, true)
//   struct_remove(seen, key);                   variable_struct_remove(seen, key)
//   struct_set(seen, RefName(piece), true);     variable_struct_set(seen, string(piece), true)
//   Value element = weak_ref_target(entry);     weak_ref_alive(entry) ? entry.ref : undefined
//
// and one question no built-in answers: whether a member name belongs to the
// engine (struct_has_native_member).
//
// Main thread only.

#include "game/kit/Value.h"
#include "game/kit/Variables.h"

namespace kit {

// The member of the struct (or of the instance a number names) whose name
// is the text of name, as variable_struct_get gives it: undefined when there
// is none.
Value struct_get(const Value& target, const Value& name);
// The same, the name read where it lies in its array (or the target and
// the name where self holds them), not copied: a walk of a table by a list
// of its names does it for every name, every step. Answers and errors are
// those of the copies.
Value struct_get(const Value& target, const Element& name);
Value struct_get(const Var& target, const Var& name);

// The other members by computed name, as the built-ins answer and change
// them (their errors included).
bool struct_exists(const Value& target, const Value& name);
void struct_set(const Value& target, const Value& name, const Value& value);
void struct_remove(const Value& target, const Value& name);

// The name string(ref) gives, for the members of a struct keyed by
// instances: the slot of an instance reference's name is remembered from
// the reference, so that a struct that meets the same few thousand pieces
// scan after scan neither makes their names' texts nor looks them up again.
// Answers, changes and errors are those of the text; any value but an
// instance reference is taken through its text.
struct RefName {
    explicit RefName(const Value& value) : ref(value) {}
    const Value& ref;
};
bool struct_exists(const Value& target, const RefName& name);
void struct_set(const Value& target, const RefName& name, const Value& value);
void struct_remove(const Value& target, const RefName& name);

// The target of a weak reference while it lives; undefined once the
// collector has freed it, and for a value that is no weak reference.
Value weak_ref_target(const Value& weak);

// Whether the struct's class gives it a computed member of that name (a
// sequence instance's headPosition, a track's posx): writing such a name
// reaches the engine's setter, not a member of the game's own. False for
// plain members, names no class defines, and values that are no struct.
bool struct_has_native_member(const Value& target, const Value& name);

// A hint, nothing more: the struct's members are asked of memory at once,
// ahead of code that reads many of them, so that each read need not wait
// for its own. Values that are no struct are left alone.
void prefetch_members(const Value& target);

} // namespace kit
