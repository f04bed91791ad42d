// Every level part but the last of each level is left the way a ground
// pound leaves it: the player over the part's exit opening, centred on it
// and diving at 4 pixels a frame, digs down into the part's exit and the
// game moves on to the next part, keeping the level's pack within a level
// and starting a fresh one when the exit leads into another level. And the
// cart a hidden-cart region leaves is the collectible game cart. One booted
// game for the suite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace part_exits_test {
namespace {

using namespace kit;

Builtin room_goto_b{"room_goto"}, exception_unhandled_handler_b{"exception_unhandled_handler"},
    instance_number_b{"instance_number"}, instance_find_b{"instance_find"}, instance_place_b{"instance_place"},
    is_struct_b{"is_struct"}, struct_get_b{"variable_struct_get"};
Var x_v{"x"}, y_v{"y"}, id_v{"id"}, hspd_v{"hspd"}, vspd_v{"vspd"}, state_v{"state"}, bbox_left_v{"bbox_left"},
    bbox_right_v{"bbox_right"}, bbox_top_v{"bbox_top"}, data_v{"data"}, in_zone_transition_v{"in_zone_transition"}, exits_mark_v{"exits_mark"},
    object_index_v{"object_index"}, fade_pct_v{"fade_pct"}, fade_pct_t_v{"fade_pct_t"}, wait_v{"wait"};

struct Part {
    const char* room;
    int32_t index;
    const char* next;
    bool sameLevel; // the next part is of the same level: its pack is kept
};

// The tutorial's last room leads into the first level's second part; every
// other part 00-02 into the part after it.
constexpr Part kParts[] = {
    {"rm_w0_l1_02", 53, "rm_w1_l1_01", false}, {"rm_w1_l1_00", 15, "rm_w1_l1_01", true}, {"rm_w1_l1_01", 16, "rm_w1_l1_02", true},
    {"rm_w1_l1_02", 17, "rm_w1_l1_03", true}, {"rm_w1_l2_00", 19, "rm_w1_l2_01", true}, {"rm_w1_l2_01", 20, "rm_w1_l2_02", true},
    {"rm_w1_l2_02", 21, "rm_w1_l2_03", true}, {"rm_w1_l3_00", 23, "rm_w1_l3_01", true}, {"rm_w1_l3_01", 24, "rm_w1_l3_02", true},
    {"rm_w1_l3_02", 25, "rm_w1_l3_03", true}, {"rm_w2_l1_00", 28, "rm_w2_l1_01", true}, {"rm_w2_l1_01", 29, "rm_w2_l1_02", true},
    {"rm_w2_l1_02", 30, "rm_w2_l1_03", true}, {"rm_w2_l2_00", 32, "rm_w2_l2_01", true}, {"rm_w2_l2_01", 33, "rm_w2_l2_02", true},
    {"rm_w2_l2_02", 34, "rm_w2_l2_03", true}, {"rm_w2_l3_00", 36, "rm_w2_l3_01", true}, {"rm_w2_l3_01", 37, "rm_w2_l3_02", true},
    {"rm_w2_l3_02", 38, "rm_w2_l3_03", true}, {"rm_w3_l1_00", 41, "rm_w3_l1_01", true}, {"rm_w3_l1_01", 42, "rm_w3_l1_02", true},
    {"rm_w3_l1_02", 43, "rm_w3_l1_03", true}, {"rm_w3_l2_00", 45, "rm_w3_l2_01", true}, {"rm_w3_l2_01", 46, "rm_w3_l2_02", true},
    {"rm_w3_l2_02", 47, "rm_w3_l2_03", true}, {"rm_w3_l3_00", 49, "rm_w3_l3_01", true}, {"rm_w3_l3_01", 50, "rm_w3_l3_02", true},
    {"rm_w3_l3_02", 51, "rm_w3_l3_03", true},
};

// The dig down to the exit and the fade to black (after the fade in of a
// part just entered) take well under this.
constexpr int kFramesToLeave = 240, kFramesToStart = 240;
constexpr int32_t kTitle = 9, kTutorialCartRoom = 54, kHiddenCartRegion = 954008;

class PartExits : public manager_test::ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        ASSERT_TRUE(StartShared([&] {
            if (!BootSample()) return false;
            OnManager([] { exception_unhandled_handler_b(undefined); });
            return true;
        })) << "the suite's game did not boot";
    }
    // Into a room by its index; a part the last dig already reached is
    // played on as it is.
    bool Enter(int32_t index, const std::string& name)
    {
        if (CurrentRoomName() == name) return true;
        OnManager([&] { room_goto_b(RoomAsset{index}); });
        for (int guard = 0; guard < 20 && CurrentRoomName() != name; ++guard) {
            if (!RunFrames(1)) return false;
        }
        return CurrentRoomName() == name;
    }
    // One frame, with the screen fader's pace taken out of it: a wipe the
    // game asked for is finished at once and its hold cut to its last step,
    // so the fader's next Step runs the wipe's callback (the room change,
    // the end of the zone transition) as it would have some eighty frames
    // later. The fader's pace is not what this suite checks, and at 28
    // parts its four waits of 40 frames each were nearly all of its time;
    // which wipes are asked for, and when, is still the game's own.
    bool Frame()
    {
        if (CInstance* fader = InstanceOf("FADER")) {
            EXPECT_EQ(RunOn(fader, [] {
                          if (Value(wait_v) > Value(1)) {
                              fade_pct_v = Value(fade_pct_t_v);
                              wait_v = 1;
                          }
                      }),
                      "");
        }
        return RunFrames(1);
    }
    // Back to the room the suite's game was kept in, so that the next test
    // takes it up.
    void BackToTitle() { EXPECT_TRUE(Enter(kTitle, "rm_title")); }
    std::vector<CInstance*> All(const Value& object)
    {
        std::vector<CInstance*> out;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value count = instance_number_b(object);
                      for (Value i = 0; i < count; ++i)
                          out.push_back(InstanceById(
                              static_cast<int32_t>(Value(Value(instance_find_b(object, i))[id_v]).Real())));
                  }),
                  "");
        return out;
    }
};

TEST_F(PartExits, AHiddenCartRegionLeavesACollectibleGameCart)
{
    ASSERT_TRUE(Enter(kTutorialCartRoom, "rm_w0_l3_00"));
    // The tutorial's region whose death leaves a hidden cart.
    CInstance* region = InstanceById(kHiddenCartRegion);
    ASSERT_NE(region, nullptr);
    const size_t carts = All(game::obj_game).size();
    // What the region's death runs, with the region as self.
    ASSERT_EQ(RunOn(region, [] { game::spawn_hidden_cart(); }), "");
    const std::vector<CInstance*> after = All(game::obj_game);
    ASSERT_EQ(after.size(), carts + 1);
    CInstance* cart = after.back();
    EXPECT_EQ(Num(cart, object_index_v), game::obj_game.index);
    EXPECT_EQ(Num(cart, x_v), Num(region, x_v));
    EXPECT_EQ(Num(cart, y_v), Num(region, y_v));
    ASSERT_TRUE(RunFrames(5));
    BackToTitle();
}

TEST_F(PartExits, EveryPartBeforeALevelsLastDigsOutIntoTheNextPart)
{
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.room);
        ASSERT_TRUE(Enter(part.index, part.room));
        const std::vector<CInstance*> openings = All(game::obj_exit_opening);
        const std::vector<CInstance*> exits = All(game::obj_level_goto);
        ASSERT_EQ(openings.size(), 1u);
        ASSERT_EQ(exits.size(), 1u);
        // The opening sits right over its exit, on a straight dig down.
        EXPECT_GE(Num(exits[0], bbox_left_v), Num(openings[0], bbox_left_v) - 8);
        EXPECT_LE(Num(exits[0], bbox_right_v), Num(openings[0], bbox_right_v) + 8);
        EXPECT_GT(Num(exits[0], y_v), Num(openings[0], y_v));

        CInstance* player = InstanceOf("obj_tumbo");
        ASSERT_NE(player, nullptr);
        const double centre = (Num(openings[0], bbox_left_v) + Num(openings[0], bbox_right_v)) * 0.5;
        const double top = Num(openings[0], bbox_top_v);
        // The part's start plays out first (the player's spawn, the fade in,
        // while the fader takes no wipe, and a race's count-down), until the
        // player is in the player's hands.
        bool starting = true;
        for (int i = 0; i < kFramesToStart && starting; ++i) {
            ASSERT_TRUE(Frame()) << "frame " << i;
            bool spawning = false, moving = false;
            ASSERT_EQ(RunOn(player, [&] { spawning = Value(state_v) != Value(game::actor_state_normal); }), "");
            OnManager([&] { moving = Value(in_zone_transition_v).Truth(); });
            starting = spawning || moving;
        }
        ASSERT_FALSE(starting) << "the part's start did not end";
        bool over = false;
        ASSERT_EQ(RunOn(player, [&] {
                      x_v = centre;
                      y_v = top - 1;
                      // What the ground pound looks for one pixel below.
                      over = instance_place_b(x_v, y_v + 1, game::obj_exit_opening) != Value(noone);
                      hspd_v = 0;
                      vspd_v = 4;
                      state_v = game::tumbo_state_exit_dig;
                  }),
                  "");
        EXPECT_TRUE(over) << "a pound standing on the opening does not find it";
        // A mark on the level's pack tells whether the next part keeps it.
        OnManager([] {
            const Value pack = Value(game::QV)[data_v];
            pack[exits_mark_v] = true;
        });
        int frames = 0;
        while (frames < kFramesToLeave && CurrentRoomName() == part.room) {
            ASSERT_TRUE(Frame()) << "frame " << frames;
            ++frames;
        }
        ASSERT_EQ(CurrentRoomName(), part.next) << "after " << frames << " frames";
        bool isPack = false, marked = false;
        OnManager([&] {
            const Value pack = Value(game::QV)[data_v];
            isPack = is_struct_b(pack).Truth();
            marked = isPack && !struct_get_b(pack, "exits_mark"_s).IsUndefined();
        });
        EXPECT_TRUE(isPack);
        EXPECT_EQ(marked, part.sameLevel) << (part.sameLevel ? "the level's pack was not kept"
                                                             : "the next level's pack is not fresh");
    }
    BackToTitle();
}

} // namespace
} // namespace part_exits_test
