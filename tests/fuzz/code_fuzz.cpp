// Fuzz target of bytecode as the game data brings it: the data file is read
// the way start-up reads it (the CODE reader, with the rewrite of older
// bytecode), then every code entry goes through the interpreter's checks and
// the instruction listing. Whatever the words hold, the checks must refuse
// or accept them with a clear answer, and the listing must stay inside them.
//
// Built by scripts/fuzz.sh from tests/fuzz/CMakeLists.txt; the seeds are the
// bytecode manifests of tests/fuzz/seeds, assembled by the data-file builder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Listing.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/Chunk_VARI.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

void FuzzFunction(RValue&, CInstance*, CInstance*, int, RValue*) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunnerState_MarkMainThread();
    ErrorSuppressed = true;
    // The seeds' programs call this one.
    Function_Add("lh_fuzz_fn", FuzzFunction, -1, false);
    ChunkTable_RegisterRunnerReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> image(data, data + size);
    GameData_SetImage(image.empty() ? nullptr : image.data(), image.size());
    std::string error;
    bool loaded = false;
    try {
        loaded = Form_Open(&error) && ChunkTable_Read("GEN8", &error) && ChunkTable_ReadRemaining(&error);
    } catch (const ZQQVLException&) {
    }
    if (loaded) {
        for (int32_t i = 0; i < Code_EntryCount(); ++i) {
            CodeEntryInfo entry{};
            if (!Code_GetEntry(i, &entry)) continue;
            VMBuffer buffer;
            buffer.code = entry.words;
            buffer.size = entry.length;
            buffer.locals = entry.locals;
            buffer.args = entry.argField;
            try {
                buffer.Prepare(entry.name);
            } catch (const ZQQVLException&) {
            }
            // The listing walks any words, checked or not.
            (void)VM_Listing(entry.words, entry.length);
            buffer.code = nullptr; // the image's words are not the buffer's to free
        }
    }
    // Texture slots may point into the image: freed while it is still there.
    GR_Texture_FreeAll();
    TXTR_Reset();
    TPAG_Reset();
    GameData_SetImage(nullptr, 0);
    Code_ClearEntries();
    GEN8_Reset();
    OPTN_Reset();
    STRG_Reset();
    VARI_Reset();
    ErrorSeenWhileSuppressed = false;
    return 0;
}
