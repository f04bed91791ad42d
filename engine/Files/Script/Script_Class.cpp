/*
 * Fills a script record from the game data and then binds it to something runnable. LoadFromChunk
 * reads a name and a second word, which is a code index or the offset of a source text; Compile
 * later turns the index into a compiled entry or a CCode object.
 */
#include "engine/Files/Code/Compiled/Script_Class.h"

#include <cstring>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Script/Script_Class";

// Game data without a code chunk, in a bytecode build, lists the scripts'
// source texts instead of code indices.
bool RecordsHoldCodeIndices()
{
    return CompiledGame_Get() != nullptr || GameData_HasCodeChunk();
}

} // namespace

// Everything is read and checked before the old contents are dropped, so a false return leaves the
// record as it was.
bool CScript::LoadFromChunk(uint32_t recordOffset)
{
    uint32_t nameOffset = 0;
    uint32_t second = 0;
    // The sum is made in 64 bits: in 32 bits, offset 0xFFFFFFFC plus 4 would wrap to 0 and read
    // the start of the data.
    if (!GameData_ReadU32(recordOffset, &nameOffset) || !GameData_ReadU32(uint64_t{recordOffset} + 4, &second)) {
        return false;
    }
    const char* nameText = nameOffset != 0 ? GameData_TextAt(nameOffset) : "";
    if (nameText == nullptr) return false;
    const bool holdsIndex = RecordsHoldCodeIndices();
    const char* source = nullptr;
    if (!holdsIndex && second != 0) {
        source = GameData_TextAt(second);
        if (source == nullptr) return false;
    }

    delete code;
    code = nullptr;
    compiledEntry = nullptr;
    staticStruct = nullptr;
    GetStaticStruct_ForgetAll();
    codeIndex = 0;
    MemoryManager_Free(sourceText);
    sourceText = nullptr;

    name = nameText;
    if (holdsIndex) {
        codeIndex = static_cast<int32_t>(second);
    } else if (source != nullptr) {
        const size_t length = std::strlen(source);
        sourceText = static_cast<char*>(MemoryManager_Alloc(length + 1, kTag, __LINE__, false));
        std::memcpy(sourceText, source, length + 1);
    }
    return true;
}

bool CScript::Compile()
{
    if (CompiledGame_Get() != nullptr) {
        compiledEntry = CompiledGame_Record(codeIndex);
        if (compiledEntry != nullptr) return true;
        // A code index past the compiled table may still name bytecode.
    }
    // Source texts alone cannot run.
    if (!GameData_HasCodeChunk()) return false;
    // The mask drops the top bit for the range test only: 0x80000002 is tested as 2 and passes
    // with three entries, while CCode receives the full index.
    if ((codeIndex & 0x7FFFFFFF) >= Code_EntryCount()) return false;
    delete code;
    code = nullptr;
    // The old object is deleted and the pointer cleared first, so compiling again does not leak,
    // and a throwing constructor leaves no dangling pointer.
    code = new CCode(codeIndex, 0);
    return true;
}
