#pragma once
// The two reference lists of the compiled game: every variable and every
// function that game code names by text. Each declaration (Var, GlobalVar,
// Builtin, and the generated table's own) adds its VariableSlotRef record
// here while the program starts, beside the code that uses it; the
// compiled-game descriptor hands the gathered lists to the runtime, whose
// start-up lookup pass fills in the ids. Game code then only reads the ids:
// nothing is looked up by name while the game runs. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Variable.h"

namespace kit {

// Adds a record to a list (static initialisation; the record outlives the
// program's use of the list).
void References_AddVariable(VariableSlotRef* ref);
void References_AddFunction(VariableSlotRef* ref);

// The null-terminated lists of the records added so far, in the order they
// were added, for the compiled-game descriptor. Every record's id is set
// back to unbound (-1 for variables, 0 for functions) first, so each load of
// game data binds them afresh.
VariableSlotRef** References_VariableList();
VariableSlotRef** References_FunctionList();
int32_t References_VariableCount();
int32_t References_FunctionCount();
// Counts the loads of game data (each hands out the variable list afresh):
// what game code keeps for one game's objects, such as which static structs
// it has initialised, it keeps with the count it was made under.
namespace detail {
extern uint64_t ReferencesGeneration;
} // namespace detail
// Inline: every function with statics asks on every call.
inline uint64_t References_Generation()
{
    return detail::ReferencesGeneration;
}

} // namespace kit
