#pragma once
// The built-in variable registry.
//
// Built-in variables (x, room, argument0, delta_time ...) are not stored in
// objects: each is a native getter and an optional setter registered under
// its script name. A variable's slot is its index in the registry's table,
// so slots follow the registration order: the per-instance variables first
// (slots 0 .. first global slot - 1), then the global ones. That order is
// fixed by the catalogue of every built-in variable (Variable_BuiltIn_List),
// which registers all of them at every runner start, whether or not the
// subsystem whose state a variable reads exists yet.
//
// The registry is the core's: the interpreter and compiled code read and
// write built-in variables through it, and the variables subsystem fills it
// from its catalogue (Variable/Variable_BuiltIn.h). Also here: the
// global-declaration flags of the script slots, which a loaded saved game
// replaces. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

// Reads the variable for self into out (which holds nothing when called
// through the registry); index is the array index (INT32_MIN: none).
using BuiltinGetter = bool (*)(CInstance* self, int32_t index, RValue* out);
// Writes the variable for self from value.
using BuiltinSetter = bool (*)(CInstance* self, int32_t index, const RValue* value);

// One registered variable.
struct BuiltinVariable {
    char* name;           // copy owned by the table
    BuiltinGetter getter;
    BuiltinSetter setter; // null for read-only variables
    bool canSet;          // a setter was given
};

// Capacity of the table: slots 0 .. 499.
constexpr int32_t BuiltinVariable_Capacity = 500;
// Highest slot number that may name a built-in variable.
constexpr int32_t BuiltinVariable_MaxSlot = 9999;

// ---- registry ----------------------------------------------------------------

// Makes a new name map and clears the table (count 0), before the catalogue
// registers every built-in variable (Variable_BuiltIn_Init).
void Variable_BuiltIn_Reset();

// Registers one variable at slot = count. The 501st registration shows
// "INTERNAL ERROR: Adding too many variables" and registers nothing, as does
// one without a name or a getter.
void Variable_BuiltIn_Add(const char* name, BuiltinGetter getter, BuiltinSetter setter);

// Slot of a registered name, -1 when none. The texts are compared, so a
// script variable whose name only hashes like a built-in's is not taken for it.
int32_t Variable_BuiltIn_Find(const char* name);

// Name of a slot; "<unknown built-in variable>" outside the registered range.
const char* Variable_BuiltIn_GetName(int32_t slot);

// Frees the names and clears the table (count 0), empties the name map and
// frees the global-declaration flags. Shutdown calls it.
void Variable_BuiltIn_Free();

// Number of registered variables.
int32_t Variable_BuiltIn_Count();
// First slot of the global built-in variables; slots below it are
// per-instance.
int32_t Variable_BuiltIn_FirstGlobalSlot();
// Sets the first global slot to the current count (the catalogue calls it
// between the per-instance and the global variables).
void Variable_BuiltIn_StartGlobals();
// Replaces the getter and setter of a registered slot (a binding made after
// the registry started).
void Variable_BuiltIn_Replace(int32_t slot, BuiltinGetter getter, BuiltinSetter setter);
// The table and its count, written only by the registry; here so that the
// lookup below is inline, since compiled code looks up an entry on each
// access of a built-in variable.
namespace builtin_registry {
extern BuiltinVariable Table[BuiltinVariable_Capacity];
extern int32_t Count;
} // namespace builtin_registry

// The table entry of a registered slot, or null.
inline const BuiltinVariable* Variable_BuiltIn_Get(int32_t slot)
{
    if (slot < 0 || slot >= builtin_registry::Count) return nullptr;
    return &builtin_registry::Table[slot];
}

// ---- access by slot ----------------------------------------------------------------

// Releases out and makes it unset, then calls the getter of the slot. False
// for a slot outside 0 .. 9999 or not registered.
bool GetBuiltinVariable(CInstance* self, int32_t slot, int32_t index, RValue* out);
// Calls the setter of the slot. False for a slot outside 0 .. 9999, not
// registered, or without a setter (nothing is written then).
bool SetBuiltinVariable(CInstance* self, int32_t slot, int32_t index, const RValue* value);

// ---- global-declaration flags -------------------------------------------------------

// Flag i belongs to script slot 100000 + i.
constexpr int32_t GlobalFlags_InitialCount = 10000;

// Sizes the flags to 10000 entries, all 0 (the start-up phase logged as
// "Variable_Global_Init()").
void Variable_Global_Init();
// The flag of a script slot; 0 outside the array.
uint8_t Variable_GetGlobalFlag(int32_t slot);
// Number of flags and the array (null while there are none).
int32_t Variable_GlobalFlags_Count();
const uint8_t* Variable_GlobalFlags_Data();
// Replaces the flags with count entries, all 0 (0: no array). A loaded saved
// game sets them with Variable_GlobalFlags_Set. False when memory ran out.
bool Variable_GlobalFlags_Resize(int32_t count);
void Variable_GlobalFlags_Set(int32_t index, uint8_t value);
