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

class PlayerMainGame : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(BootSample());
        ASSERT_TRUE(EmptyTitleRoom());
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
