// The decoration room played headless for a short run of its own (the
// player runs right under the blocks, so the camera pans): the room's
// decoration objects step and draw without a script error; each parallax
// block stands where the same camera centre puts it at its own factor, and
// the onion on each went along with it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace deco_room {

constexpr const char* kRoom = "rm_run_deco";

struct Block {
    const char* name;
    int32_t id, onion;
    double factor;
};
constexpr Block kBlocks[] = {{"near", 112001, 112011, 1.3}, {"nearer", 112002, 112012, 1.7},
                             {"nearest", 112004, 112013, 2.5}};

class DecoRoomRun : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) {
            std::string text = "blocks";
            for (const Block& b : kBlocks) {
                CInstance* block = InstanceById(b.id);
                CInstance* onion = InstanceById(b.onion);
                if (block == nullptr || onion == nullptr) continue;
                text += std::string(between) + b.name + " " + replay_run::ShownReal(block->i_x) + " " +
                        replay_run::ShownReal(block->i_xstart) + " " + replay_run::ShownReal(onion->i_x) + " " +
                        replay_run::ShownReal(block->i_y) + " " + replay_run::ShownReal(onion->i_y);
            }
            return text;
        });
    }
};

TEST_F(DecoRoomRun, APanMovesEachBlockByItsFactorWithItsOnionAndNothingFails)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse("10 right down\n200 right up\n230 end\n", &keys, &error)) << error;
    const RunResult run = Record(kRoom, keys, Folder().File("deco.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    std::map<std::string, std::vector<double>> at;
    std::istringstream end(run.endState);
    for (std::string l; std::getline(end, l);) {
        std::istringstream words(l);
        std::string name;
        words >> name;
        for (double v; words >> v;) at[name].push_back(v);
    }
    double centre = NAN;
    for (const Block& b : kBlocks) {
        SCOPED_TRACE(b.name);
        ASSERT_EQ(at[b.name].size(), 5u) << run.endState;
        const double x = at[b.name][0], xstart = at[b.name][1], onion = at[b.name][2];
        // The camera centre that puts the block here.
        const double c = xstart + (x - xstart) / (1 - b.factor);
        if (std::isnan(centre)) centre = c;
        EXPECT_NEAR(c, centre, 0.05) << "the same camera centre for every block";
        EXPECT_NEAR(onion - x, 24, 0.01) << "the onion rode along";
    }
    EXPECT_GT(centre, 200) << "the camera panned right";
}

} // namespace deco_room

} // namespace replay_test
