// The game-end code list: what the builder writes the reader lists, a file
// without the list leaves none from an earlier game, and a list whose count
// or code indices do not fit is refused with the chunk and offset named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Run/Run_Instance.h"
#include "tests/engine/Files/Run/datafile_test_support.h"

namespace {

class GameEndChunkTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        DataFile_RegisterTestFunction();
    }
    void TearDown() override
    {
        GameEnd_SetCodes({});
        DataFileTest::TearDown();
    }
    // The offset of the QVEN payload in the built bytes.
    static uint64_t PayloadOf(const std::vector<uint8_t>& bytes)
    {
        for (uint64_t at = 8; at + 8 <= bytes.size();) {
            const uint32_t size = DataFile_U32(bytes, at + 4);
            if (std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4) == "QVEN") {
                return at + 8;
            }
            at += 8 + uint64_t{size};
        }
        ADD_FAILURE() << "no QVEN chunk";
        return 0;
    }
};

TEST_F(GameEndChunkTest, RoundTripsAndAFileWithoutItListsNone)
{
    GameDataProject project = DataFile_FullProject();
    project.gameEnd = std::vector<int32_t>{1, 0, 1};
    const std::vector<uint8_t> bytes = GameDataProject_Build(project);
    std::string error;
    ASSERT_TRUE(Load(bytes, &error)) << error;
    EXPECT_EQ(GameEnd_CodeCount(), 3);
    EXPECT_EQ(GameEnd_Codes(), (std::vector<int32_t>{1, 0, 1}));

    DataFile_ResetState();
    ASSERT_TRUE(Load(GameDataProject_Build(DataFile_FullProject()), &error)) << error;
    EXPECT_EQ(GameEnd_CodeCount(), 0);
    EXPECT_TRUE(GameEnd_Codes().empty());

    project.gameEnd = std::vector<int32_t>{};
    DataFile_ResetState();
    ASSERT_TRUE(Load(GameDataProject_Build(project), &error)) << error;
    EXPECT_EQ(GameEnd_CodeCount(), 0);
}

TEST_F(GameEndChunkTest, CountsAndCodeIndicesThatDoNotFitAreRefused)
{
    GameDataProject project = DataFile_FullProject(); // two code units
    project.gameEnd = std::vector<int32_t>{0, 1};
    const std::vector<uint8_t> good = GameDataProject_Build(project);
    const uint64_t payload = PayloadOf(good);
    struct Case {
        uint64_t at;      // payload offset of the word changed
        uint32_t value;
        std::string text; // the error must hold this
    };
    const std::vector<Case> cases = {
        {0, 3, "count 3 at payload offset 0 needs 12 bytes, only 8 remain"},
        {0, 0xFFFFFFFFu, "count 4294967295"},
        {4, 0xFFFFFFFFu, "entry 0 at payload offset 4: code index -1 is negative"},
        {8, 2, "entry 1 at payload offset 8: code index 2 is past the 2 code units"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        DataFile_PutU32(bytes, payload + c.at, c.value);
        DataFile_ResetState();
        GameEnd_SetCodes({7});
        std::string error;
        EXPECT_FALSE(Load(bytes, &error)) << c.text;
        EXPECT_NE(error.find("QVEN chunk at offset " + std::to_string(payload)), std::string::npos) << error;
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
        EXPECT_EQ(GameEnd_CodeCount(), 0) << "nothing of a refused list is kept";
    }
    EXPECT_THROW(GameDataProject_Build([&] {
                     GameDataProject p = DataFile_FullProject();
                     p.gameEnd = std::vector<int32_t>{-2};
                     return p;
                 }()),
                 ChunkWriteError);
}

} // namespace
