#pragma once
// The script table: the game's script functions by slot, name, native
// function and code index, with the compiled-function table that binds code
// indices to the game's native functions.
//
// Until the game data's script chunk is read here, the table is empty: every
// lookup answers "no such script".

#include <cstdint>

#include "engine/Files/Code/CompiledCode.h"

class CCode;
class ZQObjectBase;

struct FunctionRefInfo;

// Record of the compiled-function table; record i stands for code index i.
// function has the script calling style; a unit of the event style is stored
// cast to CompiledScriptFunction and cast back before it is called (which
// style a unit has is told by its code object's start offset).
struct CompiledFunction {
    const char* name;
    CompiledScriptFunction function;
    FunctionRefInfo* refInfo;
};

// The reference record of one compiled function: its name (every '@' written
// as "_40_") and its function id.
struct FunctionRefInfo {
    const char* name;
    int32_t id;
};

class CScript {
public:
    explicit CScript(const char* scriptName) : name(scriptName) {}
    virtual ~CScript() = default;
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    CCode* code = nullptr;                     // bytecode builds: the unit's code object
    CompiledFunction* compiledEntry = nullptr; // compiled builds: the unit's record
    ZQObjectBase* staticStruct = nullptr;      // made when first needed
    int32_t codeIndex = 0;                     // bit 31 set: the script is a constructor
    const char* name;
};

constexpr uint32_t Script_ConstructorBit = 0x80000000u;

// Slot index -> script, null outside 0 .. count - 1 or for an empty slot.
CScript* Script_Get(int32_t index);
// An id of 100000 or more is reduced by 100000; true for a filled slot.
bool Script_Exists(int32_t id);
int32_t Script_Count();
// Exact lookup of a listed name; -1 when no slot has it.
int32_t Script_FindIndexByName(const char* name);
// The script whose compiled record has this native function, or null.
CScript* Script_FindByFunction(CompiledScriptFunction function);
