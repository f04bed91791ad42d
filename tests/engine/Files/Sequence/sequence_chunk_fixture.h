// A fixture that reads a built data image's ACRV and SEQN chunks through the
// real chunk walk, with the tables cleared around each test.
#pragma once

#include "tests/engine/Files/Sequence/sequence_test_support.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Load.h"

class SequenceChunkTest : public SequenceTest {
protected:
    void SetUp() override
    {
        SequenceTest::SetUp();
        CSequenceManager::Clear();
    }
    void TearDown() override
    {
        Form_Close();
        GameData_SetImage(nullptr, 0);
        GEN8_Reset();
        CSequenceManager::Clear();
        SequenceTest::TearDown();
    }

    // Takes the image and reads it; the error text, empty when it loaded.
    std::string Load(std::vector<uint8_t> bytes)
    {
        image_ = std::move(bytes);
        return Reload();
    }
    std::string Reload()
    {
        // The builder numbers tracks from 0 in the loader's creation order.
        Track_SetNextTrackId(0);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("ACRV", AnimCurve_LoadChunk);
        ChunkTable_Register("SEQN", Sequence_LoadChunk);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
        return error;
    }

    std::vector<uint8_t> image_;
};
