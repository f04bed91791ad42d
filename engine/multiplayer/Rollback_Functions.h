#pragma once
// The rollback built-ins and their read-only variables: scripts configure a
// session (rollback_define_*, rollback_use_*), create it, read each player's
// input and information while it runs, and leave it.

#include <string>

// Registers the rollback built-ins (first part of the "Multiplayer.." group)
// and binds the six rollback variables.
void Function_Rollback_Register();

// The value after the first '=' of the first command-line token (from the
// second token on) that begins with the key and holds '='; empty when none.
std::string CommandLine_GetValue(const char* key);
