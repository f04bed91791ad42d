#pragma once
// Variable names and slots.
//
// Every variable name has one integer slot for the whole program:
//   0 .. 9999        built-in variable (index in the built-in variable table)
//   10000 .. 99999   never used for variables
//   100000 and up    script variable: slot - 100000 is the position of its name
//   -1               no such variable
// Script variable slots are given once and never taken back; a slot keeps its
// name for the life of the process. Main thread only.

#include <cstdint>

constexpr int32_t VariableSlot_None = -1;
constexpr int32_t VariableSlot_FirstScript = 100000;
constexpr int32_t VariableSlot_BuiltInLimit = 10000;

// A variable or function name used by compiled code, with the id that the
// start-up lookup pass fills in (a slot id or a function id).
struct VariableSlotRef {
    const char* name;
    int32_t id;
};
static_assert(sizeof(VariableSlotRef) == 16, "VariableSlotRef is a 16-byte record of the compiled game");

// Selects which name list names slots: game data of bytecode version 15 and
// later (and compiled builds) use the variable name list, older data the code
// variable list. Set by the game-data loader while it reads the header.
void Code_Variable_SetNewFormat(bool newFormat);
bool Code_Variable_IsNewFormat();

// Empties the variable name list (giving it room for entryCount names) and
// the code variable list, and replaces the variable name map by a new empty
// one of 8 cells.
void Code_Variable_Init(int32_t entryCount);

// True once Code_Variable_Init (or the first name lookup that needs it) has
// made the variable name map: from then on runtime errors on the main thread
// are thrown as script exceptions.
bool Code_Variable_HasNameTable();

// Run-time form: the slot of a name, giving a new script slot to a new name.
int32_t Code_Variable_FindOrAdd(const char* name);
// Load-time form, used while the game data's variable table is bound.
int32_t Code_Variable_FindOrAddAtLoad(const char* name);
// Form for game data below bytecode version 15 (the code variable list).
int32_t Code_Variable_FindOrAppend(const char* name);
// Enters the name into the variable name map with the given slot (an entry
// with an equal name is overwritten).
void Code_Variable_AddName(const char* name, int32_t slot);
// Binds a name to a script slot chosen elsewhere (compiled code's preset
// slots): the name is placed in both name lists at slot - 100000 and entered
// with Code_Variable_AddName. Slots below 100000 are ignored.
void Code_Variable_AddNameAtSlot(const char* name, int32_t slot);

// The variable name map alone: -1 for unknown names and for built-in names.
int32_t Code_Variable_Find(const char* name);
// Script slot from the map, else the built-in slot, else -1.
int32_t Code_Variable_FindAny(const char* name);
// Changes only when a name the map holds may have been given another slot
// (the map made anew, an entry overwritten): a script slot found for a name
// stays its slot while this count stays. Adding new names leaves it alone.
uint32_t Code_Variable_Rebinds();
// For code patched in by the debugger link: the built-in slot of a built-in
// name; else, for reference kinds 0, 1, 2 and 4, the map's slot; else -1.
int32_t Code_Variable_FindByKind(const char* name, int32_t kind);

// The name of a slot, or "<unknown variable>" / "<unknown built-in variable>".
// Never null.
const char* Code_Variable_GetName(int32_t slot);

// True when the slot names a variable: a registered built-in variable, or a
// script slot some name was given.
bool Code_Variable_IsNamed(int32_t slot);
// Shutdown hook: the tables last until the process ends.
void Code_Variable_Free();
