#pragma once
// A world that loads game data made with the data-file builder: objects,
// timelines and rooms read by their chunk readers, as start-up reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Object/Object_Load.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "tests/support/WorldFixture.h"
#include "tools/datafile/GameDataProject.h"

namespace world_test {

class LoadedWorldTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Object_DeleteAll();
    }
    void TearDown() override
    {
        ChunkTable_Clear();
        GEN8_Reset();
        WorldTest::TearDown();
        image_.clear();
    }

    // Installs the bytes as the game data and reads its chunks; false with
    // the error text.
    bool Load(std::vector<uint8_t> bytes, std::string* error)
    {
        image_ = std::move(bytes);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("TMLN", TMLN_Load);
        ChunkTable_Register("OBJT", OBJT_Load, true);
        ChunkTable_Register("ROOM", ROOM_Load);
        ChunkTable_Register("STRG", nullptr);
        ChunkTable_Register("CODE", nullptr);
        if (!Form_Open(error)) return false;
        if (!ChunkTable_Read("GEN8", error)) return false;
        return ChunkTable_ReadRemaining(error);
    }

    void LoadProject(const GameDataProject& project)
    {
        std::string error;
        ASSERT_TRUE(Load(GameDataProject_Build(project), &error)) << error;
    }

    std::vector<uint8_t> image_;
};

// A project with a code table, so events get code units.
inline GameDataProject ProjectWithCode()
{
    GameDataProject p;
    p.code = std::vector<CodeChunkUnit>{};
    return p;
}

} // namespace world_test
