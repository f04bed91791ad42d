// The race rooms' rivals with the takes and manifests the game ships beside
// its data (content/race), on one game booted with "-devrec": each rival
// reads its room's one-segment manifest and the take it names, and the room
// runs without a script error. The shipped takes
// of worlds 2 and 3 are what recording their committed keyboard runs gives
// (LH_WRITE_TAKE=1 writes them afresh), and world 1's is the take its
// recorder test keeps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/race/DebugLines.h"
#include "tests/game/replays/KeyScript.h"
#include "tests/support/ConsoleCapture.h"

namespace race_room_rivals_test {
namespace {

using namespace kit;
using race_test::DebugLines;

Var rec_v{"rec"}, path_v{"path"}, state_v{"state"}, vspd_v{"vspd"}, man_v{"man"}, rows_v{"rows"};
Builtin script_get_name_b{"script_get_name"}, room_goto_b{"room_goto"}, random_set_seed_b{"random_set_seed"},
    exception_unhandled_handler_b{"exception_unhandled_handler"};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RaceRoom {
    const char* name;
    Value asset;
};

class RaceRoomRivals : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE([this] {
            if (!BootSample({"-devrec"})) return false;
            // The shipped files, beside the game's data as the build puts them.
            for (const auto& entry : std::filesystem::directory_iterator(LH_RACE_BUNDLE)) {
                std::filesystem::copy_file(entry.path(), Folder().File(entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
            }
            OnManager([] { exception_unhandled_handler_b(undefined); });
            return true;
        }()) << "the game did not boot";
    }

    std::string Call(const Value& script)
    {
        std::string reply;
        OnManager([&] { reply = Value(script()).Text(); });
        return reply;
    }

    // The room entered afresh from one seed, the player up and landed.
    bool Enter(const RaceRoom& room)
    {
        OnManager([&] {
            random_set_seed_b(7);
            room_goto_b(room.asset);
        });
        if (!RunFrames(1)) return false;
        for (int guard = 0; guard < 20 && (CurrentRoomName() != room.name || InstanceOf("obj_tumbo") == nullptr); ++guard) {
            if (!RunFrames(1)) return false;
        }
        CInstance* p = InstanceOf("obj_tumbo");
        if (p == nullptr) return false;
        for (int guard = 0; guard < 240; ++guard) {
            std::string state;
            double v = 1;
            RunOn(p, [&] {
                state = Value(script_get_name_b(state_v)).Text();
                v = Value(vspd_v).Real();
            });
            if (state == "actor_state_normal" && v == 0) return true;
            if (!RunFrames(1)) return false;
        }
        return false;
    }

    // The keyboard run of the room, recorded: the take's text.
    std::string Record(const RaceRoom& room)
    {
        std::string text, error;
        {
            std::ifstream in(std::string(LH_RIVAL_ROOM_RUNS) + "/shadow_" + room.name + ".keys");
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        replay_test::KeyScript keys;
        EXPECT_TRUE(replay_test::KeyScript_Parse(text, &keys, &error)) << error;
        EXPECT_TRUE(Enter(room));
        Call(game::rec_start);
        std::string at;
        OnManager([&] { at = Value(Value(Get(Manager(), rec_v))[path_v]).Text(); });
        size_t next = 0;
        for (int64_t f = 0; f < keys.end; ++f) {
            for (; next < keys.changes.size() && keys.changes[next].frame == f; ++next) {
                if (keys.changes[next].down) {
                    PressKey(keys.changes[next].key);
                } else {
                    ReleaseKey(keys.changes[next].key);
                }
            }
            EXPECT_TRUE(RunFrames(1)) << "frame " << f;
        }
        Call(game::rec_stop);
        return ReadSave(at);
    }
};

// One test, one boot: a game whose keys were pressed is not kept for another.
TEST_F(RaceRoomRivals, EachRivalFindsItsShippedTakesWhichAreWhatRecordingTheirRunsGives)
{
    struct Case {
        RaceRoom room;
        const char* log;
        bool segments;
    };
    for (const Case& c : {Case{{"rm_w1_b1_00", game::rm_w1_b1_00}, "shadow: 1 segments from shadow_rm_w1_b1_00.json", true},
                          Case{{"rm_w2_b1_00", game::rm_w2_b1_00}, "shadow: 1 segments from shadow_rm_w2_b1_00.json", true},
                          Case{{"rm_w3_b1_00", game::rm_w3_b1_00}, "shadow: 1 segments from shadow_rm_w3_b1_00.json", true}}) {
        SCOPED_TRACE(c.room.name);
        ConsoleCapture console;
        DebugLines debug;
        ASSERT_TRUE(Enter(c.room));
        EXPECT_TRUE(debug.Has(c.log)) << (DebugLines::Lines().empty() ? "" : DebugLines::Lines().back());
        CInstance* rival = InstanceOf("obj_shadow");
        ASSERT_NE(rival, nullptr);
        bool segment_mode = false;
        int rows = 0;
        RunOn(rival, [&] {
            segment_mode = !Value(man_v).IsUndefined();
            rows = Value(rows_v).ArrayLength();
        });
        EXPECT_EQ(segment_mode, c.segments);
        EXPECT_GT(rows, 0) << "the rival has a take to race";
        // Its own 600 frames are the rooms test's; a few here see the rival
        // at work. (The race starts once the player runs to the line.)
        for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(RunFrames(1)) << "frame " << frame;
        EXPECT_FALSE(console.Contains("ERROR")) << console.Text();
        EXPECT_EQ(CurrentRoomName(), c.room.name);
    }

    for (const RaceRoom& room : {RaceRoom{"rm_w2_b1_00", game::rm_w2_b1_00}, RaceRoom{"rm_w3_b1_00", game::rm_w3_b1_00}}) {
        SCOPED_TRACE(room.name);
        const std::string take = Record(room);
        EXPECT_GT(take.size(), 0u);
        const std::string shipped = std::string(LH_RACE_BUNDLE) + "/shadow_" + room.name + ".csv";
        if (const char* write = std::getenv("LH_WRITE_TAKE"); write != nullptr && std::string(write) == "1") {
            std::ofstream(shipped, std::ios::binary) << take;
        }
        EXPECT_EQ(take, ReadFile(shipped)) << "the take recorded again differs from " << shipped;
    }
    EXPECT_EQ(ReadFile(std::string(LH_RACE_BUNDLE) + "/shadow_rm_w1_b1_s02.csv"),
              ReadFile(std::string(LH_RACE_ROOM_TABLES) + "/shadow_rm_w1_b1_s02.csv"))
        << "world 1 ships the take its recorder test keeps";
}

} // namespace
} // namespace race_room_rivals_test
