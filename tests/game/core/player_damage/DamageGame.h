#pragma once
// The sample game booted to its title room, with players and their
// neighbours made there by the game manager, for the player's spawn, damage
// and hit tests: the state functions are called on the player directly.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "game/core/PlayerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace player_damage_test {

inline kit::Var mask_index{"mask_index"}, onions{"onions"}, bbox_bottom{"bbox_bottom"};

inline kit::Var kept_pause_frames{"pause_frames"}, kept_ss_t{"ss_t"}, kept_ss_mag{"ss_mag"}, kept_combo{"combo"},
    kept_combo_lost{"combo_lost"}, kept_cam_x{"cam_x"}, kept_cam_y{"cam_y"}, kept_cam_w{"cam_w"}, kept_cam_h{"cam_h"};

// The tests of a suite share one booted game (the boot is most of a test's
// time): what a test made goes at its end and the manager's pause, shake,
// combo and camera are put back.
class DamageGame : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(StartShared([&] { return BootSample(); },
                                {&kept_pause_frames, &kept_ss_t, &kept_ss_mag, &kept_combo, &kept_combo_lost,
                                 &kept_cam_x, &kept_cam_y, &kept_cam_w, &kept_cam_h}));
    }

    // An instance made by the manager on the room's instance layer.
    CInstance* Make(const kit::Value& object, double px, double py)
    {
        using namespace kit;
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const kit::Value i = game::core::manager::instance_create_layer(px, py, "Instances"_s, object);
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }

    // A player, colliding with its idle shape as its main update makes it.
    CInstance* MakePlayer(double px, double py)
    {
        CInstance* p = Make(game::obj_tumbo, px, py);
        EXPECT_EQ(RunOn(p, [] { mask_index = game::spr_idle; }), "");
        return p;
    }

    // The onions the player holds in the level.
    void SetOnions(double n)
    {
        using namespace game::core::manager;
        ASSERT_EQ(RunOn(Manager(), [&] { data[onions] = n; }), "");
    }

    // A variable as the instance's code reads it (built-ins included).
    double Read(CInstance* instance, const kit::Var& v)
    {
        double n = NAN;
        EXPECT_EQ(RunOn(instance, [&] { n = kit::Value(v).Real(); }), "");
        return n;
    }

    // Runs body on the instance and fails the test on a script error.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_NE(instance, nullptr);
        ASSERT_EQ(RunOn(instance, body), "");
    }
};

} // namespace player_damage_test
