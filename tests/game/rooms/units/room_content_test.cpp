// The sample's title room and the slice level as the content authors them,
// booted as the game ships: the title's spawner runs its code after the game
// manager has its camera, the room's own code finds its "Assets_1" element,
// the menu and the title figure are placed (the figure below the view); the
// level has its named layers, solids over its tiles, one player, the crabs
// standing on the ground and the other instances with code holding their
// units' values, and its five placed onions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "tests/game/core/ManagerGame.h"

namespace room_content_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var x{"x"}, y{"y"}, cam_y{"cam_y"}, cam_h{"cam_h"}, x_count{"x_count"}, y_count{"y_count"}, y_offset{"y_offset"},
    bounds_left{"bounds_left"}, next_room{"next_room"}, text{"text"}, v_percent{"v_percent"},
    h_percent{"h_percent"};
Builtin room_goto{"room_goto"}, layer_get_id{"layer_get_id"}, instance_number{"instance_number"},
    layer_get_all_elements{"layer_get_all_elements"}, string_length{"string_length"}, place_meeting{"place_meeting"};

class RoomContentTest : public ManagerGame {
protected:
    double On(CInstance* self, const std::function<Value()>& read)
    {
        double out = -1;
        EXPECT_EQ(RunOn(self, [&] { out = read().Real(); }), "");
        return out;
    }
};

TEST_F(RoomContentTest, TheTitleAndTheSliceLevelHoldWhatTheirCodeNeeds)
{
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(CurrentRoomName(), "rm_title");
    CInstance* qv = Manager();
    ASSERT_NE(qv, nullptr);

    ASSERT_EQ(Instances("obj_shape_spawner").size(), 1u);
    CInstance* spawner = InstanceOf("obj_shape_spawner");
    EXPECT_EQ(Number(spawner, "x_count"), 13);
    EXPECT_EQ(Number(spawner, "y_count"), 3);
    EXPECT_EQ(Number(spawner, "y_offset"), Number(qv, "cam_h"));
    EXPECT_EQ(Number(qv, "cam_h"), 144);
    EXPECT_EQ(On(qv, [] { return Value(layer_get_all_elements("Assets_1"_s).ArrayLength()); }), 1);
    EXPECT_EQ(Instances("MAIN_MENU").size(), 1u);
    ASSERT_EQ(Instances("obj_tumbo_title").size(), 1u);
    EXPECT_GT(On(InstanceOf("obj_tumbo_title"), [] { return Value(y); }), Number(qv, "cam_y") + Number(qv, "cam_h"));

    ASSERT_EQ(RunOn(qv, [] { room_goto(game::rm_w1_l1_00); }), "");
    for (int i = 0; i < 5 && CurrentRoomName() != "rm_w1_l1_00"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
    ASSERT_TRUE(RunFrames(1));
    qv = Manager();
    ASSERT_NE(qv, nullptr);

    for (const char* layer : {"Instances", "Tiles_1", "Background", "DeathFilter"}) {
        EXPECT_NE(On(qv, [&] { return layer_get_id(Value::String(layer)); }), -1) << layer;
    }
    EXPECT_EQ(On(qv, [] { return layer_get_id("Tiles"_s); }), -1);
    EXPECT_GT(Instances("obj_solid").size(), 0u);
    EXPECT_EQ(Instances("obj_tumbo").size(), 1u);
    EXPECT_EQ(On(qv, [] { return instance_number(game::obj_onion); }), 5);

    // The three crabs with code (101102-101104) among the part's others.
    std::vector<CInstance*> crabs;
    for (CInstance* crab : Instances("obj_crab")) {
        if (crab->m_ID >= 101102 && crab->m_ID <= 101104) crabs.push_back(crab);
    }
    ASSERT_EQ(crabs.size(), 3u);
    const double lefts[] = {-48, -60, -20};
    for (size_t i = 0; i < crabs.size(); ++i) EXPECT_EQ(Number(crabs[i], "bounds_left"), lefts[i]) << i;
    // Every crab of the part stands on the ground: a pixel lower it meets a
    // solid, where it stands it meets none.
    for (CInstance* crab : Instances("obj_crab")) {
        EXPECT_EQ(On(crab, [] { return place_meeting(x, Value(y) + 1, game::obj_solid); }), 1) << crab->m_ID;
        EXPECT_EQ(On(crab, [] { return place_meeting(x, y, game::obj_solid); }), 0) << crab->m_ID;
    }
    EXPECT_EQ(Instances("obj_crab").size(), 6u);

    ASSERT_EQ(Instances("obj_level_goto").size(), 1u);
    EXPECT_EQ(On(InstanceOf("obj_level_goto"), [] { return Value(next_room) == Value(game::rm_w1_l1_01) ? 1 : 0; }), 1);
    ASSERT_EQ(Instances("obj_parallax_control").size(), 1u);
    EXPECT_EQ(Number(InstanceOf("obj_parallax_control"), "v_percent"), 0.4);
    EXPECT_EQ(Number(InstanceOf("obj_parallax_control"), "h_percent"), 0.6);
    ASSERT_EQ(Instances("obj_design_note").size(), 1u);
    EXPECT_EQ(On(InstanceOf("obj_design_note"), [] { return string_length(text); }), 230);
}

} // namespace

} // namespace room_content_test
