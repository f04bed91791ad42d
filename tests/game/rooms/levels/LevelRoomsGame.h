#pragma once

// The booted sample for the suites over the shipped level rooms, with the
// check every level's last part shares: its cage comes down.

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace level_rooms {

namespace cage_names {
inline kit::Builtin layer_sequence_is_paused{"layer_sequence_is_paused"},
    layer_sequence_get_headpos{"layer_sequence_get_headpos"};
inline kit::Var ini{"ini"}, cage_element{"cage_element"}, x{"x"}, y{"y"};
} // namespace cage_names

class LevelRoomsGame : public manager_test::ManagerGame {
protected:
    // The cage of a level's last part: held above its rest by the paused
    // sequence; the player in the sensor region drops it, once, and it comes
    // down; the cage's ini (a respawn) rewinds the sequence and arms the
    // drop for a second press.
    void ExpectTheCageDrops()
    {
        using namespace cage_names;
        // The sequence makes its cage on its first update.
        ASSERT_TRUE(RunFrames(2));
        ASSERT_EQ(Instances("obj_cage").size(), 1u);
        ASSERT_EQ(Instances("obj_level_cage_drop").size(), 1u);
        CInstance* cage = InstanceOf("obj_cage");
        CInstance* drop = InstanceOf("obj_level_cage_drop");
        CInstance* player = InstanceOf("obj_tumbo");
        ASSERT_NE(player, nullptr);
        const kit::Value element = Get(drop, cage_element);
        ASSERT_NE(element.Real(), -1) << "the drop found no cage sequence";
        auto paused = [&] {
            bool p = false;
            EXPECT_EQ(RunOn(drop, [&] { p = kit::Value(layer_sequence_is_paused(element)).Truth(); }), "");
            return p;
        };
        auto head = [&] {
            double h = -1;
            EXPECT_EQ(RunOn(drop, [&] { h = kit::Value(layer_sequence_get_headpos(element)).Real(); }), "");
            return h;
        };
        const double held = Num(cage, y);
        EXPECT_TRUE(paused());
        ASSERT_TRUE(RunFrames(10));
        EXPECT_EQ(Num(cage, y), held) << "the cage waits for the press";

        auto press = [&] {
            Set(player, x, Num(drop, x));
            Set(player, y, Num(drop, y));
            ASSERT_TRUE(RunFrames(3));
        };
        press();
        EXPECT_FALSE(paused()) << "the press lets the sequence play";
        ASSERT_TRUE(RunFrames(70));
        EXPECT_GT(Num(cage, y), held) << "the cage came down";

        // The cage's reset, the player gone from the region: rewound and
        // paused, the drop armed again.
        Set(player, x, 24);
        ASSERT_TRUE(RunFrames(2));
        EXPECT_EQ(RunOn(cage, [] { ini(); }), "");
        ASSERT_TRUE(RunFrames(2));
        EXPECT_TRUE(paused());
        EXPECT_EQ(head(), 0);
        press();
        EXPECT_FALSE(paused()) << "a second press after the reset drops it again";
    }
};

} // namespace level_rooms
