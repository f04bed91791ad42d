// The live update of the configuration through the project-folder setting,
// pointed at a folder of the save area: the first check only records, a
// changed file loads within 60 frames, the same content does nothing, a
// file that does not read warns once until it is fixed, and a deleted file
// keeps the setup.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "game/platter/PlatterLiveUpdate.h"
#include "tests/game/platter/PlatterFixture.h"

namespace platter_live_update_test {

using namespace kit;
using namespace platter_test;

std::string output;

void Collect(const char* text)
{
    output += text;
}

size_t Count(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

class PlatterLiveUpdateTest : public PlatterTest {
protected:
    void SetUp() override
    {
        AddNumberedSounds(153, 1.0);
        // A folder of the save area, named as the game's file functions
        // name it: relative to that area.
        const std::string saves = Folder().File("xdg_data") + "/lh_game_test/";
        source_ = saves + "project/scripts/__PlatterConfigJSON/__PlatterConfigJSON.qvl";
        std::filesystem::create_directories(saves + "project/scripts/__PlatterConfigJSON");
        Save("global.PlatterConfigSON = [{sound: snd_001, gain: 0.75,},];\n");
        game::PlatterProjectFolder() = "project";
        output.clear();
        ConsoleOutputHook = Collect;
        ASSERT_TRUE(StartPlatter());
    }
    void TearDown() override
    {
        ConsoleOutputHook = nullptr;
        game::PlatterProjectFolder().clear();
    }

    void Save(const std::string& text) const { std::ofstream(source_, std::ios::binary) << text; }
    double GainOf(int sound)
    {
        double gain = 0;
        EXPECT_EQ(Run([&] { gain = SoundPattern(sound)[names::gain].get().Real(); }), "");
        return gain;
    }

    std::string source_;
};

TEST_F(PlatterLiveUpdateTest, AChangedSourceIsImportedAndABrokenOneKeepsTheSetup)
{
    // The first check only records: the file's setup is not read at start.
    Frames(70);
    EXPECT_EQ(GainOf(1), 1);
    EXPECT_EQ(Count(output, "Successfully loaded"), 0u);

    Save("global.PlatterConfigSON = [{sound: snd_001, gain: 0.5,},];\n");
    Frames(61);
    EXPECT_EQ(GainOf(1), 0.5);
    EXPECT_EQ(Count(output, "Platter: Successfully loaded config JSON from disk ("), 1u);

    // The same content again: nothing.
    Save("global.PlatterConfigSON = [{sound: snd_001, gain: 0.5,},];\n");
    Frames(121);
    EXPECT_EQ(Count(output, "Successfully loaded"), 1u);

    Save("global.PlatterConfigSON = [{sound: snd_001, gain: 0.25,},,];\n");
    Frames(121);
    EXPECT_EQ(Count(output, "Platter: Warning! Failed to read QVL"), 1u);
    EXPECT_EQ(GainOf(1), 0.5);

    Save("global.PlatterConfigSON = [{sound: snd_001, gain: 0.25,},];\n");
    Frames(61);
    EXPECT_EQ(GainOf(1), 0.25);
    EXPECT_EQ(Count(output, "Successfully loaded"), 2u);

    std::filesystem::remove(source_);
    Frames(61);
    EXPECT_EQ(Count(output, "Platter: Warning! Failed to read QVL"), 2u);
    EXPECT_EQ(GainOf(1), 0.25);
}

class PlatterNoProjectFolderTest : public PlatterTest {
protected:
    void SetUp() override
    {
        AddNumberedSounds(153, 1.0);
        output.clear();
        ConsoleOutputHook = Collect;
        ASSERT_TRUE(StartPlatter());
    }
    void TearDown() override { ConsoleOutputHook = nullptr; }
};

TEST_F(PlatterNoProjectFolderTest, WithoutAProjectFolderNothingIsWatched)
{
    Frames(130);
    EXPECT_EQ(Count(output, "Failed to read"), 0u);
    EXPECT_EQ(Count(output, "config JSON"), 0u);
}

} // namespace platter_live_update_test
