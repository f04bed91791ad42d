#pragma once
// The script table: the game's script functions by slot, read from the game
// data's "SCPT" chunk, with the lookups by id, name, native function and code
// index, the call of any function id with an argument array, the preparation
// of all scripts and the run of the game's global initialisation code
// ("GLOB").
//
// Script ids are 100000 + slot index; the lookups that say so also take the
// bare slot index. An empty slot (record offset 0) is listed as
// "Missing Func" and every lookup treats it as absent.
//
// Start-up: Script_Init before the chunks, Script_Load at "SCPT",
// Script_LoadGlobalInit at "GLOB", the compiled build's lookup pass
// (CompiledGame_LookupPass) after the last chunk, Script_Prepare once while
// the game is prepared; Script_Free at shutdown. After Script_Prepare the
// table is only read. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"

class CInstance;
struct RValue;

// ---- loading and preparation ----------------------------------------------------

// Empties the script table before the chunks are read (when one exists). The
// scripts themselves are not deleted: method values may still name them.
void Script_Init();
// Fills the script table from an SCPT payload inside the game-data image,
// replacing any table that is there. A corrupt payload is reported (naming
// the chunk and the offset) and leaves the table empty; returns false then.
bool Script_Load(const uint8_t* payload, uint32_t size);
// Puts the script table into the asset registry (Script_Load calls it).
void Script_RegisterAssetTable();
// Reads a GLOB payload into the global initialisation list (replacing it).
// A corrupt payload is reported and leaves the list empty; returns false then.
bool Script_LoadGlobalInit(const uint8_t* payload, uint32_t size);
// Creates the method prototype, compiles every script and runs the global
// initialisation code with the global object as self and other. False, with
// "COMPILATION ERROR in Script: ..." reported, when a script cannot be
// compiled, or when a global initialisation entry names no code.
bool Script_Prepare();
// Frees the table, the names, the global initialisation code and the caches.
void Script_Free();

// The prototype of method values ("[[Method]]"), null until Script_Prepare.
ZQObjectBase* Script_GetMethodPrototype();

// ---- lookups ------------------------------------------------------------------------

// Slot index -> script; null outside 0 .. count - 1 or for an empty slot.
CScript* Script_Get(int32_t index);
// An id of 100000 or more is reduced by 100000; true for a filled slot.
bool Script_Exists(int32_t id);
int32_t Script_Count();
// Exact lookup of a listed name; -1 when no slot has it.
int32_t Script_FindIndexByName(const char* name);
// The id (100000 + slot) of the script listed as name or as "qvl_Script_" +
// name; the highest such slot wins. -1 when there is none.
int32_t Script_FindByName(const char* name);
// The listed name of an id (or slot index) without a leading "qvl_Script_";
// "<undefined>" when the id names no script. Never null.
const char* Script_GetName(int32_t id);
// The script whose compiled record has this native function, or null. The
// answer (null too) is cached until the table is freed.
CScript* Script_FindByFunction(CompiledScriptFunction function);
// The script whose code object has this code index, or null; cached alike.
CScript* Script_FindByCodeIndex(int32_t codeIndex);
// Appends 100000 + i for every slot i in order (empty slots included).
void Script_AppendAllIds(std::vector<int32_t>& ids);

// Number of entries of the global initialisation list, and entry i's code
// index (-1 outside the list).
int32_t Script_GlobalInitCount();
int32_t Script_GlobalInitCodeIndex(int32_t i);

// ---- calls by function id ----------------------------------------------------------

// Calls a built-in (0 .. count - 1) or a script (100000 + slot) with argc
// contiguous values as its arguments; the interpreter's current arguments are
// these values for the call and the caller's again afterwards. False, with
// result untouched, for an id that names neither. A negative argc, or null
// args, count as no arguments.
bool CallFunctionIndex(int32_t id, CInstance* self, CInstance* other, int argc, RValue* result, RValue* args);

// An argument list: items points to capacity values.
struct ArgumentValueList {
    int32_t capacity;
    RValue* items;
};
// CallFunctionIndex with the arguments taken from a list (null = none); argc
// is capped at the list's capacity.
bool CallFunctionIndexList(int32_t id, CInstance* self, CInstance* other, int argc, RValue* result,
                           const ArgumentValueList* list);
