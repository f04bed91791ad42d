#pragma once
// The struct and variable built-ins of the "Misc.." group, and the member
// store compiled code calls directly.

#include <cstdint>

struct RValue;

// Registers variable_struct_*, struct_*, variable_get_hash, variable_clone,
// the variable existence tests, static_get/static_set and weak_ref_*.
void StructFunctions_Register();

// The compiled form of setting a member by a computed name: the name becomes
// text; an empty name and one starting with "@@" are runtime errors;
// otherwise the member of the struct (or of the instance a number names) is
// created or replaced.
void Variable_StructSet(const RValue* target, const RValue* name, const RValue* value);
// The compiled form of reading a member by a computed name, as
// variable_struct_get reads it: result (holding nothing) becomes a copy of
// the member, or undefined when the target has none of that name.
void Variable_StructGet(const RValue* target, const RValue* name, RValue* result);
// variable_struct_exists(target, name): whether the struct (or the instance
// a number names) has a member of that name holding a value.
bool Variable_StructExists(const RValue* target, const RValue* name);
// variable_struct_remove(target, name): the struct's own member of that name
// dropped; instances and unknown targets are left alone.
void Variable_StructRemove(const RValue* target, const RValue* name);

// The last three by the member's slot (what variable_get_hash gives for its
// name), for a caller that has found it already; answers, changes and
// errors are those of the name. The slot of a write is a script slot.
bool Variable_StructExistsSlot(const RValue* target, int32_t slot);
void Variable_StructSetSlot(const RValue* target, int32_t slot, const RValue* value);
void Variable_StructRemoveSlot(const RValue* target, int32_t slot);
