/*
 * Builds code objects, links them into a global list and keeps the code table that addresses them
 * by position. The constructor binds an index to a compiled record first, then to bytecode, and
 * otherwise leaves the object without code. Code_AppendEntry creates the table's objects and
 * Code_FreeTable deletes them, each destructor unlinking its object from the list unless it is
 * detached. Code_ExecuteChecked turns a failed run into a runtime error.
 */
#include "engine/Files/Code/VM/CCode.h"

#include <cstring>
#include <memory>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Base/GameDataImage.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Platform/MemoryManager.h"

CCode* Code_ListHead = nullptr;
int32_t Code_ListCount = 0;

namespace {

// Units of the script calling style.
bool HasScriptStyle(const char* name)
{
    return std::strncmp(name, "qvl_Script", 10) == 0 || std::strncmp(name, "qvl_GlobalScript", 16) == 0;
}

} // namespace

CCode::CCode(int32_t codeIndex, uint8_t kindByte)
    : kind(1 + kindByte),
      index(codeIndex & 0x7FFFFFFF),
      flags(static_cast<uint32_t>(codeIndex) & CodeIndex_ConstructorBit)
{
    value.flags = 0;
    value.SetUnset();

    CodeEntryInfo entry{};
    CompiledFunction* record = CompiledGame_Get() != nullptr ? CompiledGame_Record(index) : nullptr;
    if (record != nullptr) {
        compiledEntry = record;
        sourceText = "";
        name = record->name != nullptr ? record->name : "";
        startOffset = HasScriptStyle(name) ? 1 : 0;
    } else if (Code_GetEntry(index, &entry)) {
        // Bytecode; a compiled build runs it for the code indices its
        // compiled table does not cover.
        auto words = std::make_unique<VMBuffer>();
        // Both buffers stay in unique_ptrs until the end of this branch, because the destructor
        // does not run for an object whose constructor throws.
        words->code = entry.words;
        words->size = entry.length;
        words->locals = entry.locals;
        words->args = entry.argField;
        std::unique_ptr<VMBuffer> pairs;
        uint32_t* debugWords = nullptr;
        uint32_t debugWordCount = 0;
        if (Code_GetDebugRecord(index, &debugWords, &debugWordCount)) {
            pairs = std::make_unique<VMBuffer>();
            pairs->code = debugWords;
            // The size is in bytes: 6 debug words give 24, which Code_GetDebugPair reads as three
            // pairs.
            pairs->size = static_cast<int32_t>(debugWordCount * 4);
        }
        name = entry.name;
        sourceText = Code_HasDebugSourceTable() ? Code_GetDebugSourceText(index) : nullptr;
        localsCount = entry.locals;
        startOffset = entry.startOffset;
        // The low 13 bits count arguments and the bits above are flags: 0x4002 gives two arguments
        // and, shifted by 13, the value 2, CodeFlag_KeepMethodLocals.
        argsCount = entry.argField & 0x1FFF;
        flags |= static_cast<uint32_t>(entry.argField >> 13);
        vm = words.release();
        debugInfo = pairs.release();
    } else {
        // A null name marks a unit with no code; Code_ExecuteChecked reports it as "<unknown>".
        name = nullptr;
        sourceText = "";
    }
    text = sourceText;

    next = Code_ListHead;
    Code_ListHead = this;
    ++Code_ListCount;
}

CCode::~CCode()
{
    value.Free();
    GetStaticStruct_ForgetAll();
    if (detached == 0) {
        // Walking the links rather than the objects lets the head be removed like any other entry.
        for (CCode** link = &Code_ListHead; *link != nullptr; link = &(*link)->next) {
            if (*link == this) {
                *link = next;
                --Code_ListCount;
                break;
            }
        }
    }
    delete vm;
    vm = nullptr;
    if (debugInfo != nullptr) {
        // The pairs belong to the debug information, which outlives us.
        debugInfo->code = nullptr;
        delete debugInfo;
        debugInfo = nullptr;
    }
}

CCode* Code_FindInList(int32_t codeIndex)
{
    // Stored indices have bit 31 cleared, so codeIndex must come without the constructor bit to
    // match.
    for (CCode* code = Code_ListHead; code != nullptr; code = code->next) {
        if (code->index == codeIndex) return code;
    }
    return nullptr;
}

// ---- the code table -----------------------------------------------------------

namespace {

CCode** Table = nullptr;
int32_t TableCount = 0;
int32_t TableCapacity = 0;

// Number of code units of the game: the compiled table's records, or the
// code entries of the game data.
int32_t CodeUnitCount()
{
    return CompiledGame_Get() != nullptr ? CompiledGame_Count() : Code_EntryCount();
}

} // namespace

int32_t Code_AppendEntry(int32_t codeIndex, uint8_t kindByte)
{
    if (TableCount == INT32_MAX) return -1;
    if (TableCount + 1 > TableCapacity) {
        // Grows by half, rounded up: 5 becomes 8. The 64-bit product cannot overflow, and a
        // capacity of 0 stays 0, which selects the unit count below.
        int64_t capacity = (int64_t{TableCapacity} * 3 + 1) / 2;
        if (capacity == 0) capacity = CodeUnitCount();
        // Growing must make room for this entry even when the game has no
        // code units to size the table from.
        if (capacity < int64_t{TableCount} + 1) capacity = int64_t{TableCount} + 1;
        if (capacity > INT32_MAX) capacity = INT32_MAX;
        auto* grown = static_cast<CCode**>(MemoryManager_Realloc(
            Table, sizeof(CCode*) * static_cast<uint64_t>(capacity), "Platform/MemoryManager", __LINE__, true));
        if (grown == nullptr) return -1;
        Table = grown;
        TableCapacity = static_cast<int32_t>(capacity);
    }
    CCode* code = nullptr;
    // -1 must be caught here, since CCode would take it for a constructor unit with index
    // 0x7FFFFFFF.
    if ((GameData_HasCodeChunk() || CompiledGame_Get() != nullptr) && codeIndex != -1) {
        code = new CCode(codeIndex, kindByte);
    }
    Table[TableCount] = code;
    return TableCount++;
}

CCode* Code_Get(int32_t i)
{
    // Null also comes back for a position inside the table whose entry was appended without a code
    // object.
    if (i < 0 || i >= TableCount) return nullptr;
    return Table[i];
}

int32_t Code_TableCount()
{
    return TableCount;
}

void Code_FreeTable()
{
    for (int32_t i = 0; i < TableCount; ++i) delete Table[i];
    MemoryManager_Free(Table);
    // Resetting all three lets Code_AppendEntry start over and size a new table from the unit
    // count then in force.
    Table = nullptr;
    TableCount = 0;
    TableCapacity = 0;
}

bool Code_ExecuteChecked(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc)
{
    const bool ran = Code_Execute(self, other, code, result, argc);
    if (!ran) {
        // Cleared first: the report does not return when it throws.
        ErrorSeenWhileSuppressed = false;
        const char* name = code != nullptr && code->name != nullptr ? code->name : "<unknown>";
        ReportRuntimeError("Unable to run code '%s'", name);
    }
    return ran;
}
