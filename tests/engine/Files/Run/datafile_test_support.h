#pragma once
// Shared fixture of the game-data tests: every test starts and ends with no
// image, no registered readers and the loaders' defaults, and loads bytes
// the way start-up does (walk, runner readers, every chunk in order).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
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
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Base/RunnerState.h"
#include "tools/datafile/GameDataProject.h"

inline void DataFile_ResetState()
{
    // Textures may hold stored image bytes inside the image: gone first.
    GR_Texture_FreeAll();
    TXTR_Reset();
    TPAG_Reset();
    GameData_Unload();
    ChunkTable_Clear();
    GEN8_Reset();
    OPTN_Reset();
    STRG_Reset();
    VARI_Reset();
    Code_ClearEntries();
    Code_Variable_SetNewFormat(false);
    GameHeader_Set(GameHeader_BuiltWithoutDebugging, 0, 0, "Made with Corvane", "", "");
}

inline uint32_t DataFile_U32(const std::vector<uint8_t>& bytes, uint64_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | bytes.at(at + static_cast<uint64_t>(i));
    return v;
}

inline void DataFile_PutU32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.at(at + static_cast<uint64_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
}

// The built-in that the function tables of the test data call.
constexpr const char* DataFile_TestFunction = "lh_datafile_test_fn";
void DataFile_RegisterTestFunction();

// A project with every chunk the runner reads:
//   code unit 0 "lh_test_unit_a": 6 words, instructions at words 0, 2, 4
//   code unit 1 "lh_test_unit_b": 2 words, an instruction at word 0
//   variables "lh_var_a" (unit 0 word 0, unit 1 word 0), "lh_var_b" (unit 0
//   word 2), an unnamed entry; function DataFile_TestFunction (unit 0 word 4)
GameDataProject DataFile_FullProject();

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        DataFile_ResetState();
        // Readers that hand a fault to the error reporter must still return
        // their own text; keep the reporter quiet meanwhile.
        ErrorSuppressed = true;
    }

    void TearDown() override
    {
        DataFile_ResetState();
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
    }

    // Installs a copy of bytes as the image, walks it and reads every chunk
    // with the runner's readers. False with the error text.
    bool Load(const std::vector<uint8_t>& bytes, std::string* error)
    {
        image_ = bytes;
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_RegisterRunnerReaders();
        if (!Form_Open(error)) return false;
        if (!ChunkTable_Read("GEN8", error)) return false;
        return ChunkTable_ReadRemaining(error);
    }

    std::vector<uint8_t>& Image() { return image_; }

private:
    std::vector<uint8_t> image_;
};
