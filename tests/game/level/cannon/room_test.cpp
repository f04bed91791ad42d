// The recorded runs' cannon room as the runs' data holds it: reached from
// the title room as a run reaches it, its cannons travel, swing, hold and
// wait on a bus as placed, and its zones are there; nothing stops the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/cannon/CannonGame.h"

namespace cannon_test {

namespace {

using namespace kit;
using namespace game::level::cannon;

Builtin asset_get_index_b{"asset_get_index"}, instance_number_room_b{"instance_number"};

class CannonRoomTest : public manager_test::ManagerGame {
protected:
    // The runs' data started as the sample starts, then sent on from the
    // title room to the cannon room.
    bool EnterRoom()
    {
        Folder().Write("localization.csv", config_test::ReadFile(LH_GAME_LOCALISATION));
        std::filesystem::copy_file(LH_STEAM_STANDIN, Folder().File("lanternhop_steam.so"),
                                   std::filesystem::copy_options::skip_existing);
        UseDataFile(LH_REPLAY_DATA);
        if (!Start()) return false;
        bool jumped = false;
        for (int i = 0; i < 60 && CurrentRoomName() != "rm_run_cannon"; ++i) {
            if (!RunFrames(1)) return false;
            CInstance* qv = Manager();
            if (jumped || qv == nullptr || CurrentRoomName() != "rm_title") continue;
            RunOn(qv, [&] {
                if (Value(boot_goto) != Value(-1) || Value(devroom_goto) != Value(-1)) return;
                devroom_goto = asset_get_index_b("rm_run_cannon"_s);
                jumped = true;
            });
        }
        return CurrentRoomName() == "rm_run_cannon";
    }
    Value Of(int32_t placed_id, const Var& variable)
    {
        Value v;
        EXPECT_EQ(RunOn(InstanceById(placed_id), [&] { v = Value(variable); }), "");
        return v;
    }
};

TEST_F(CannonRoomTest, ItsCannonsTravelSwingAndWaitAsPlaced)
{
    ASSERT_TRUE(EnterRoom());
    for (int32_t id : {127001, 127002, 127003, 127004, 127005}) {
        ASSERT_NE(InstanceById(id), nullptr) << id;
    }
    ASSERT_EQ(RunOn(Manager(), [] {
                  EXPECT_EQ(instance_number_room_b(game::obj_cam_zone_torv).Int(), 3);
                  EXPECT_EQ(instance_number_room_b(game::obj_cam_shift_zone).Int(), 4) << "its children count";
                  EXPECT_EQ(instance_number_room_b(game::obj_cam_lock_zone).Int(), 1);
              }),
              "");
    double low = 1e9, high = -1e9, swing_low = 1e9, swing_high = -1e9;
    for (int i = 0; i < 240; ++i) {
        ASSERT_TRUE(RunFrames(1)) << "frame " << i;
        const double tx = Of(127002, x).Real(), a = Of(127003, iangle).Real();
        low = std::min(low, tx);
        high = std::max(high, tx);
        swing_low = std::min(swing_low, a);
        swing_high = std::max(swing_high, a);
        EXPECT_EQ(Of(127001, iangle).Real(), 45) << "the still cannon";
        EXPECT_EQ(Of(127004, y).Real(), 96) << "nobody waits in the cannon whose bus it reads";
    }
    EXPECT_EQ(low, 200);
    EXPECT_NEAR(high, 200 + 8 * 16, 1e-6) << "a whole leg of 8 tiles within 4 seconds";
    EXPECT_NEAR(swing_low, 30, 1e-3);
    EXPECT_NEAR(swing_high, 150, 1e-3);
}

} // namespace

} // namespace cannon_test
