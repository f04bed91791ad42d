#pragma once
// Code objects: one unit of script code as the runtime addresses it (an
// object event, a script, a room's or an instance's creation code), by its
// code index, the unit's position in the game data's code table.
//
// In a compiled build (CompiledGame.h) a code object names the record of the
// compiled-function table with its code index; in a bytecode build it owns a
// VMBuffer holding the unit's instruction words from the game data's code
// entry (Code_Entries.h), plus optional debug pairs that map instructions to
// source positions (Code_DebugLines.h). A compiled build whose game data also
// carries code entries runs the entries of the code indices its compiled
// table has no record for as bytecode.
//
// Code objects are made while the game data is prepared and live until
// shutdown. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class VMBuffer;
class ZQObjectBase;
struct CompiledFunction;

// Kinds of code object (1 + the kind byte given at construction).
constexpr int32_t CodeKind_Code = 1;
constexpr int32_t CodeKind_Code2 = 2;
constexpr int32_t CodeKind_Constant = 3;

// Bit 31 of a code index: the unit is a constructor.
constexpr uint32_t CodeIndex_ConstructorBit = 0x80000000u;

// flags bits from the code entry's argument field.
constexpr uint32_t CodeFlag_ArgumentsObject = 0x1;  // the unit reads its arguments object
constexpr uint32_t CodeFlag_KeepMethodLocals = 0x2; // a method call keeps the locals object it made
constexpr uint32_t CodeFlag_NoLocals = 0x4;         // the unit runs without its own locals object

class CCode {
public:
    // index: the code index (bit 31 marks a constructor); kindByte: 0 for
    // code. Binds the compiled record or the bytecode of that index; an index
    // beyond both leaves the object without code (name null), and running it
    // does nothing.
    CCode(int32_t index, uint8_t kindByte);
    // Leaves the global list (unless detached) and deletes vm and the debug
    // buffer (whose words belong to the debug information and stay).
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    // Runs the unit's bytecode as one native level of the interpreter with
    // argc values (padded with undefined up to argsCount; the caller keeps
    // its values) and copies the value left on top into result (which holds
    // nothing to release), when given. locals, when given, is the unit's
    // locals object (the caller's to free); an arguments object, when given,
    // is kept in the locals' slot 0, where enclosing functions' arguments are
    // found. A unit without bytecode does nothing. Runtime errors leave as
    // native ZQQVLException unless a try block of the running bytecode takes
    // them.
    void Execute(CInstance* self, CInstance* other, RValue* result, ZQObjectBase* locals, int argc, RValue* args,
                 ZQObjectBase* argumentsObject = nullptr);

    CCode* next = nullptr; // global list, newest first
    int32_t kind;
    uint8_t compiled = 1;
    const char* sourceText = ""; // the unit's source text from the debug information
    RValue value;                // the constant of a kind-3 object; unset otherwise
    VMBuffer* vm = nullptr;      // instruction words (bytecode builds); owned
    VMBuffer* debugInfo = nullptr; // debug pairs {bytecode offset, character position}
    const char* text = "";       // same as sourceText
    const char* name = "";
    int32_t index;
    CompiledFunction* compiledEntry = nullptr;
    uint8_t detached = 0; // when set, the destructor leaves the global list alone
    // Bytecode: byte offset in the words where execution starts. Compiled:
    // 1 for units of the script calling style ("qvl_Script..." and
    // "qvl_GlobalScript..."), 0 for event-style units.
    int32_t startOffset = 0;
    int32_t localsCount = 0;
    int32_t argsCount = 0;
    // Bits 0-2: the top three bits of the entry's argument field; bit 31:
    // constructor.
    uint32_t flags;
    ZQObjectBase* staticStruct = nullptr;
};

// A new "Locals" object of n slots (a plain struct of class "Locals" with no
// outer scope), or null for n <= 0.
ZQObjectBase* MakeLocals(int32_t n);

// The global list of live code objects (newest first) and its length.
extern CCode* Code_ListHead;
extern int32_t Code_ListCount;

// The first live code object with that code index, or null.
CCode* Code_FindInList(int32_t index);

// ---- the code table -----------------------------------------------------------

// Appends one entry to the code table and returns its position. The entry is
// a new code object when the game data has a CODE chunk or the build is
// compiled and index is not -1, else null. Returns -1 when the table cannot
// grow (nothing is appended).
int32_t Code_AppendEntry(int32_t index, uint8_t kindByte);
// The entry, or null when i is outside the table.
CCode* Code_Get(int32_t i);
int32_t Code_TableCount();
// Deletes every entry and frees the table (shutdown, restart, tests).
void Code_FreeTable();

// Runs the code through the code executor (CompiledCode.h); when that
// reports failure the error is raised as a runtime error and the
// error-pending flag is cleared. Returns the executor's result.
bool Code_ExecuteChecked(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
