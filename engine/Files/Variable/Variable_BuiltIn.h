#pragma once
// The built-in variable registry: built-in variables are pairs of native
// getter and setter registered under their script names; a variable's slot is
// its index in the table. The registry is empty until the built-in variables
// are registered.

#include <cstdint>

// Slot of a built-in variable name, -1 when no built-in has that name.
int32_t Variable_BuiltIn_Find(const char* name);

// Name of a built-in slot; "<unknown built-in variable>" outside the
// registered range.
const char* Variable_BuiltIn_GetName(int32_t slot);
