#pragma once
// The sample game booted to its title room, with a player made there by the
// game manager, as a placed player would be; and the player's own functions
// run as game code with the player as self.

#include <gtest/gtest.h>

#include <string>

#include "engine/Files/Object/Instance.h"
#include "game/core/PlayerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace player_main_test {

inline kit::Var kept_pause_frames{"pause_frames"}, kept_ss_t{"ss_t"}, kept_ss_mag{"ss_mag"}, kept_combo{"combo"},
    kept_cam_x{"cam_x"}, kept_cam_y{"cam_y"}, kept_cam_w{"cam_w"}, kept_cam_h{"cam_h"},
    kept_level_complete{"level_complete"}, kept_in_level{"in_level"};

// The tests of a suite share one booted game (the boot is most of a test's
// time): what a test made goes at its end and the manager's pause, shake,
// combo, camera and level flags are put back.
class PlayerMainGame : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(StartShared([&] { return BootSample() && EmptyTitleRoom(); },
                                {&kept_pause_frames, &kept_ss_t, &kept_ss_mag, &kept_combo, &kept_cam_x, &kept_cam_y,
                                 &kept_cam_w, &kept_cam_h, &kept_level_complete, &kept_in_level}));
    }

    CInstance* MakePlayer(double px = 100, double py = 80)
    {
        using namespace kit;
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i =
                          game::core::manager::instance_create_layer(px, py, "Instances"_s, game::obj_tumbo);
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }

    // Runs the player's main update once; the error it raised, or "".
    std::string Update(CInstance* p)
    {
        return RunOn(p, [] { game::core::player::main_func(); });
    }
};

} // namespace player_main_test
