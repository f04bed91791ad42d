#pragma once
// The compiled-function table: every unit of script code (script function,
// script file body, object event, room and instance creation code, nested
// anonymous function, struct-literal constructor) exists as a native function
// compiled with the game. Record i of the table is the native form of code
// index i: code objects and scripts take their record by index (bit 31 of a
// code index, the constructor mark, cleared), never by name. Names serve the
// start-up lookup pass and the lookups by name.
//
// Record names, each beginning "qvl_":
//   "qvl_Script_" + function name   script function; nested ones are
//       "anon@<offset>@<outer>" or "___struct___<n>@<outer>"
//   "qvl_GlobalScript_" + script    top-level body of a script file
//   "qvl_Object_<object>_<event>_<subkind>", "qvl_RoomCC_<room>_<n>_PreCreate",
//   "qvl_Room_<room>_Create"
//
// The game's compiled code supplies the table through a CompiledGameInfo; a
// build without one (CompiledGame_Get() null) is a bytecode build. Main
// thread only.

#include <cstdint>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/StackTrace.h"

// The reference record of one compiled function: its name with every '@'
// written as "_40_", and its function id (100000 + its record index as
// generated; the lookup pass may replace it). Compiled code reads the id to
// use the function as a value and to fetch its static struct.
struct FunctionRefInfo {
    const char* name;
    int32_t id;
};

// Record of the compiled-function table. function has the script calling
// style; a unit of the event style is stored cast to CompiledScriptFunction
// and cast back before it is called (which style a unit has is told by its
// code object's start offset).
struct CompiledFunction {
    const char* name;
    CompiledScriptFunction function;
    FunctionRefInfo* refInfo;
};

// The descriptor of the compiled game, one per process.
struct CompiledGameInfo {
    const void* embeddedData;   // a game-data image held in memory, or null
    uint32_t embeddedDataSize;  // read only when embeddedData is set
    int32_t globalVariableCount;
    int32_t variableCount;
    int32_t compiledFunctionCount;
    VariableSlotRef** variableRefs; // null-terminated list
    VariableSlotRef** functionRefs; // null-terminated list of built-in references
    CompiledFunction* compiledFunctions;
    StackTraceFrame** stackTraceHead;
};

// Fills the descriptor (embeddedData null) and returns 0. Supplied with the
// game's compiled code, not by the engine.
int CompiledGameInfo_Init(CompiledGameInfo* info);

// Makes the descriptor the compiled game in use (null: a bytecode build).
// The descriptor is not copied and must outlive its use. A negative count or
// a missing table counts as an empty table.
void CompiledGame_Set(CompiledGameInfo* info);
CompiledGameInfo* CompiledGame_Get();
// Number of records (0 in a bytecode build).
int32_t CompiledGame_Count();
// The record of a code index (bit 31 ignored); null in a bytecode build and
// for an index outside the table.
CompiledFunction* CompiledGame_Record(int32_t codeIndex);

// The start-up lookup pass, run once after every chunk is read: binds the
// variable references to slots (a record keeps a slot it was given before
// the chunks unless the game data has since given that slot another name;
// then it is bound by its name), the built-in references to built-in indices
// (-1 for unknown names, each named on the DebugConsole) and gives each
// record's reference record the id of the script of the same name when there
// is one. Logs the times and counts on the DebugConsole. Does nothing in a
// bytecode build.
void CompiledGame_LookupPass();
