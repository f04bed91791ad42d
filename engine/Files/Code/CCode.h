#pragma once
// Code objects: one unit of script code as the runtime addresses it (an
// object event, a script, a room's or an instance's creation code), by its
// code index. In a compiled build a code object names the compiled function
// that stands for it; in a bytecode build it owns the unit's instruction
// words.
//
// What is here is the record and the global list of live code objects. The
// code table, the binding to the compiled-function table and the instruction
// words join when the game data's code is loaded here; until then a new code
// object has no compiled function and no instructions.

#include <cstdint>

#include "engine/Files/Code/RValue.h"

class VMBuffer;
class ZQObjectBase;
struct CompiledFunction;

// Kinds of code object (1 + the kind byte given at construction).
constexpr int32_t CodeKind_Code = 1;
constexpr int32_t CodeKind_Code2 = 2;
constexpr int32_t CodeKind_Constant = 3;

class CCode {
public:
    // index: the code index (bit 31 marks a constructor); kindByte: 0 for code.
    CCode(int32_t index, uint8_t kindByte);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    CCode* next = nullptr; // global list, newest first
    int32_t kind;
    uint8_t compiled = 1;
    const char* sourceText = "";
    RValue value;           // the constant of a kind-3 object; unset otherwise
    VMBuffer* vm = nullptr; // instruction words (bytecode builds)
    VMBuffer* debugInfo = nullptr;
    const char* text = "";
    const char* name = "";
    int32_t index;
    CompiledFunction* compiledEntry = nullptr;
    uint8_t detached = 0; // when set, the destructor leaves the global list alone
    // Compiled builds: 1 for units of the script calling style, 0 for events.
    int32_t startOffset = 0;
    int32_t localsCount = 0;
    int32_t argsCount = 0;
    uint32_t flags;
    ZQObjectBase* staticStruct = nullptr;
};

// The global list of live code objects (newest first) and its length.
extern CCode* Code_ListHead;
extern int32_t Code_ListCount;

// The first live code object with that code index, or null.
CCode* Code_FindInList(int32_t index);
