#pragma once
// The lookups of the game's script table (Script/Script_Main.h) that the core
// makes: a script by slot, whether an id names one, its name, a slot by name,
// the script of a native function or code index, and the prototype of method
// values. The script table puts its own functions into the table as the
// program starts; until then, and in a program without it, there are no
// scripts: every lookup finds nothing and every name reads "<undefined>".
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Compiled/CompiledCode.h"

class CScript;
class ZQObjectBase;

struct ScriptLookupTable {
    CScript* (*get)(int32_t index);                              // Script_Get
    bool (*exists)(int32_t id);                                  // Script_Exists
    const char* (*name)(int32_t id);                             // Script_GetName
    int32_t (*findIndexByName)(const char* name);                // Script_FindIndexByName
    CScript* (*findByFunction)(CompiledScriptFunction function); // Script_FindByFunction
    CScript* (*findByCodeIndex)(int32_t codeIndex);              // Script_FindByCodeIndex
    ZQObjectBase* (*methodPrototype)();                          // Script_GetMethodPrototype
};

extern ScriptLookupTable g_ScriptLookup;
