#include "engine/Files/Run/Chunk_QVEN.h"

#include <algorithm>
#include <vector>

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/Run_Instance.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"

namespace {

// The number of code units a code index may name.
int32_t CodeUnitCount()
{
    const int32_t compiled = CompiledGame_Get() != nullptr ? CompiledGame_Count() : 0;
    if (GameData_HasCodeChunk()) return std::max(compiled, Code_EntryCount());
    return compiled;
}

} // namespace

bool QVEN_Load(const FormChunk& chunk, std::string* error)
{
    // Nothing from an earlier game data stays listed, whatever this holds.
    GameEnd_SetCodes({});
    if (!chunk.present) return true;
    std::vector<int32_t> codes;
    std::string why;
    if (!Chunk_ReadCodeIndexList("QVEN", chunk.payload, chunk.size, CodeUnitCount(), &codes, &why)) {
        const std::string prefix = "QVEN chunk: ";
        if (why.compare(0, prefix.size(), prefix) == 0) why.erase(0, prefix.size());
        return Chunk_Fail(error, chunk, chunk.offset, "%s", why.c_str());
    }
    GameEnd_SetCodes(codes);
    return true;
}
