// The arena itself: entered as the game enters it, its placed instances
// (the boss among them) take their creation code and the room code runs.
// The geysers watch their buttons or the boss, the boss keeps the four
// fish asleep, the cage's sequence waits on its first frame, and the
// manhole's hits by the player reset the arena's geyser; the fight is laid
// out inside the one view the boss holds the camera on. (Last of the
// program: it leaves the shared stage.)

#include <gtest/gtest.h>

#include <tuple>

#include "game/core/ManagerNames.h"

#include "game/level/geysers/GeyserNames.h"
#include "tests/game/enemies/bosses/gator_arena/ArenaGame.h"

namespace gator_arena_test {
namespace {

using namespace kit;
namespace gy = game::level::geysers;

Var visit_pause_frames_v{"pause_frames"}, visit_on_hit_v{"on_hit"};
Builtin visit_room_goto_b{"room_goto"}, visit_layer_get_all_elements_b{"layer_get_all_elements"},
    visit_layer_sequence_is_paused_b{"layer_sequence_is_paused"}, visit_array_get_b{"@@array_get@@"};

class VisitMasterGatorRoomTest : public ArenaGame {
protected:
    bool Enter()
    {
        OnManager([] { visit_room_goto_b(game::rm_master_gator); });
        // The level's start holds the actors' updates for its first frames.
        return Step(40) && CurrentRoomName() == "rm_master_gator";
    }
};

TEST_F(VisitMasterGatorRoomTest, ArenaComesUpWithItsCode)
{
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Count(game::obj_geyser_boss), 15);
    EXPECT_EQ(Count(game::obj_trash_spawner), 2);
    // The room's own boss, the one the arena's pieces follow.
    EXPECT_EQ(Count(game::obj_boss_master_gator), 1);
    ASSERT_NE(InstanceById(101015), nullptr);
    // A tall geyser and one of the quick ones, each watching its button,
    // and one that watches the boss's bus.
    for (const auto& [geyser, button, tmt] :
         {std::tuple{100971, 101013, 5.0}, std::tuple{100985, 101004, 0.1}, std::tuple{100977, 101015, 0.1}}) {
        SCOPED_TRACE(geyser);
        CInstance* g = InstanceById(geyser);
        CInstance* b = InstanceById(button);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Num(g, gy::top_max_time), tmt);
        EXPECT_EQ(Get(g, gy::TriggerBus), Get(b, gy::SignalBus));
    }
    // The boss at its full health keeps all four fish asleep (one wakes for
    // each hit point it loses), so none of them turns yet.
    CInstance* player = InstanceOf("obj_tumbo");
    ASSERT_NE(player, nullptr);
    for (int32_t watcher : {100996, 100997, 100998, 100999}) {
        CInstance* w = InstanceById(watcher);
        ASSERT_NE(w, nullptr);
        EXPECT_GT(Num(w, visit_pause_frames_v), 0) << watcher;
    }
    bool paused = false;
    OnManager([&] {
        const Value element = visit_array_get_b(visit_layer_get_all_elements_b("Assets_1"_s), 0.0);
        paused = visit_layer_sequence_is_paused_b(element).Truth();
    });
    EXPECT_TRUE(paused) << "the cage waits until it is played";

    // The player's hit on the manhole, after the cover's own handler, puts
    // the arena's geyser back to its build-up with the column down.
    CInstance* manhole = InstanceById(100983);
    CInstance* geyser = InstanceById(101006);
    ASSERT_NE(manhole, nullptr);
    ASSERT_NE(geyser, nullptr);
    ASSERT_NE(player, nullptr);
    Set(geyser, state_v, Get(geyser, gy::launching_state));
    Set(geyser, gy::cap_top, Get(geyser, gy::top));
    Set(manhole, hit_owner_v, Get(player, id_v));
    Call(manhole, visit_on_hit_v, {Value(90)});
    EXPECT_TRUE(Holds(geyser, state_v, gy::pressure_build_up_state));
    EXPECT_EQ(Num(geyser, gy::cap_top), Num(geyser, gy::bottom));
}

// The boss holds the camera on the room's start view for the whole fight
// and bounces, leaps and shoots its cannon relative to that view, so the
// arena has to lie inside it: the room is one view wide (the swim turns at
// the room's edges, the landing picks its side by the room's middle) and a
// little deeper than the view (the dive lowers the look by a tile and a
// half). Everything the fight stands on or aims at is on screen.
TEST_F(VisitMasterGatorRoomTest, TheFightLiesInsideTheViewTheBossHolds)
{
    namespace mgr = game::core::manager;
    ASSERT_TRUE(Enter());
    CInstance* qv = Manager();
    ASSERT_NE(qv, nullptr);
    const double cx = Num(qv, mgr::cam_x), cy = Num(qv, mgr::cam_y), cw = Num(qv, mgr::cam_w),
                 ch = Num(qv, mgr::cam_h);
    EXPECT_EQ(cw, 256);
    EXPECT_EQ(ch, 144);
    // The view eases onto the start view; it stands there to well within
    // a pixel.
    EXPECT_NEAR(cx, Num(qv, mgr::level_cam_start_x), 0.5);
    EXPECT_NEAR(cy, Num(qv, mgr::level_cam_start_y), 0.5);
    double rw = 0, rh = 0;
    OnManager([&] {
        rw = kit::Value(mgr::room_width).Real();
        rh = kit::Value(mgr::room_height).Real();
    });
    EXPECT_EQ(rw, cw) << "one view wide";
    EXPECT_GE(rh, ch + 24) << "room below the view for the dive's lowered look";

    const auto inside = [&](double px, double py) { return px >= cx && px <= cx + cw && py >= cy && py <= cy + ch; };
    // What stands on the banks, whole: the boss, the cover and the two
    // triggers the dazed slide presses.
    for (int32_t id : {101015, 100983, 101005, 101007}) {
        CInstance* i = InstanceById(id);
        ASSERT_NE(i, nullptr) << id;
        EXPECT_TRUE(inside(i->i_bbox.left, i->i_bbox.top) && inside(i->i_bbox.right, i->i_bbox.bottom))
            << id << " spans (" << i->i_bbox.left << ", " << i->i_bbox.top << ")-(" << i->i_bbox.right << ", "
            << i->i_bbox.bottom << ")";
    }
    // Places, as the room puts them: the player's start on its bank (it
    // hops in as it spawns), the spawners the leap rises to, the slide's two
    // end points and the cage's place over the boss's bank (its sequence
    // holds it higher until it comes down).
    for (int32_t id : {101018, 101016, 101017, 101008, 101014, 100969}) {
        CInstance* i = InstanceById(id);
        ASSERT_NE(i, nullptr) << id;
        EXPECT_TRUE(inside(i->i_xstart, i->i_ystart)) << id << " at (" << i->i_xstart << ", " << i->i_ystart << ")";
    }
}

} // namespace
} // namespace gator_arena_test
