// The spike and the plain attackers: the spike's spin and flight, its
// stillness while paused, the hits it skips and the burst it leaves, also
// when a check of its own always phase removes it; the attackers' flight
// across the view from their edge.

#include <gtest/gtest.h>

#include "engine/Files/Object/Instance.h"
#include "tests/game/enemies/bosses/brimble_parts/PartsGame.h"

namespace brimble_parts_test {
namespace {

using namespace kit;
using namespace game::enemies::brimble_parts;

class BrimbleSpikeTest : public PartsGame {
protected:
    // An attacker as the boss spawns one: with ignore_cull_test, its ini
    // run by the creation.
    CInstance* Spawn(const Value& object, double px, double py)
    {
        CInstance* made = nullptr;
        On(Manager(), [&] {
            const Value i = game::create_actor_instance(px, py, "Instances"_s, object,
                                                        Struct({{ignore_cull_test, true}}));
            made = InstanceById(Value(i[id]).Int());
        });
        return made;
    }
};

TEST_F(BrimbleSpikeTest, ASpikeFliesLeftFourAPixelsAFrameTurningByItsSpin)
{
    CInstance* s = Spawn(game::obj_brimble_spike, Sx, Sy);
    ASSERT_NE(s, nullptr);
    const double spin = Num(s, spin_dir);
    EXPECT_TRUE(spin == -8 || spin == 8 || spin == -6 || spin == 6) << spin;
    bool boxes[2] = {false, true};
    On(s, [&] {
        boxes[0] = game::hitbox_exists().Truth();
        boxes[1] = game::hurtbox_exists().Truth();
    });
    EXPECT_TRUE(boxes[0]);
    EXPECT_FALSE(boxes[1]);
    Frames(5);
    EXPECT_EQ(Num(s, x), Sx - 20);
    EXPECT_EQ(Num(s, y), Sy);
    EXPECT_EQ(Num(s, iangle), 5 * spin);
    CInstance* hb = Ref(Get(s, my_hitbox));
    ASSERT_NE(hb, nullptr);
    EXPECT_EQ(Num(hb, x), Sx - 20) << "the hitbox moves along at once";
    // Paused, it stands still and does not turn.
    On(s, [] { pause_frames = 3; });
    Frames(2);
    EXPECT_EQ(Num(s, x), Sx - 20);
    EXPECT_EQ(Num(s, iangle), 5 * spin);
}

TEST_F(BrimbleSpikeTest, HitsOnTheSpikeAreSkippedAndItsOwnHitsLeaveItFlying)
{
    CInstance* s = Spawn(game::obj_brimble_spike, Sx, Sy);
    // A hit reaches the spike through some hurtbox of the room.
    CInstance* p = MakePlayer(Sx + 200, Sy, game::actor_state_normal);
    On(p, [] { game::create_hurtbox(x, y, game::spr_solid, 0); });
    bool skipped = false;
    Value other = Value(1);
    On(s, [&] {
        const Value r = on_hit(0);
        skipped = Value(r[skip_hit]).Truth();
        other = on_hit_other(noone, 0, 0);
    });
    EXPECT_TRUE(skipped);
    EXPECT_TRUE(other.IsUndefined());
    EXPECT_EQ(Num(s, death_state), 0);
}

TEST_F(BrimbleSpikeTest, ADestroyedSpikeBurstsIntoDigDebrisWhereItWas)
{
    CInstance* s = Spawn(game::obj_brimble_spike, Sx, Sy);
    const int before = Count(game::obj_rocks);
    On(Manager(), [&] { instance_destroy(Id(s)); });
    EXPECT_GT(Count(game::obj_rocks), before);
    // Removed by a check of its own always phase, as the boss's view check
    // does, it bursts where it stood and nothing of it runs after.
    CInstance* t = Spawn(game::obj_brimble_spike, Sx + 100, Sy);
    On(t, [] { AddToAlwaysUpdateEvents(method(game::anon_40_6_40_qvl_Object_obj_brimble_slime_laser_Create_0)); });
    const Value tv = Id(t);
    const int rocks = Count(game::obj_rocks);
    EXPECT_TRUE(Frames(1));
    EXPECT_FALSE(Active(tv));
    EXPECT_GT(Count(game::obj_rocks), rocks);
}

TEST_F(BrimbleSpikeTest, AnActorRemovedInItsAlwaysPhaseRunsNoLaterPhaseThatFrame)
{
    // A laser's growth shakes the screen from its main phase: removed by a
    // check of its always phase, it must not shake in that frame.
    Boss();
    CInstance* l = nullptr;
    On(Manager(), [&] {
        const Value i = game::create_actor_instance(Sx, Sy, "Instances"_s, game::obj_brimble_slime_laser, undefined);
        l = InstanceById(Value(i[id]).Int());
    });
    ASSERT_NE(l, nullptr);
    On(l, [] { AddToAlwaysUpdateEvents(method(game::anon_40_6_40_qvl_Object_obj_brimble_slime_laser_Create_0)); });
    On(Manager(), [] {
        game::core::manager::ss_t = 0;
        game::core::manager::ss_mag = 0;
    });
    const Value lv = Id(l);
    EXPECT_TRUE(Frames(1));
    EXPECT_FALSE(Active(lv));
    double shake = -1;
    On(Manager(), [&] { shake = Value(game::core::manager::ss_mag).Real(); });
    EXPECT_EQ(shake, 0);
    // A laser left alone shakes in its first frame.
    On(Manager(), [&] { game::create_actor_instance(Sx, Sy, "Instances"_s, game::obj_brimble_slime_laser, undefined); });
    EXPECT_TRUE(Frames(1));
    On(Manager(), [&] { shake = Value(game::core::manager::ss_mag).Real(); });
    EXPECT_GT(shake, 0);
}

TEST_F(BrimbleSpikeTest, TheAttackersCrossTheViewFromTheirEdge)
{
    const struct {
        Value object;
        double dx; // per frame
    } cases[] = {{game::obj_brimble_flyer, -2.5}, {game::obj_brimble_swooper, -3.5}, {game::obj_brimble_dart, 3}};
    for (const auto& c : cases) {
        CInstance* a = Spawn(c.object, Sx, Sy);
        ASSERT_NE(a, nullptr);
        Frames(4);
        EXPECT_NEAR(Num(a, x), Sx + 4 * c.dx, 1e-9);
        EXPECT_NEAR(Num(a, y), Sy, 6);
        EXPECT_EQ(Num(a, death_state), 0);
        EXPECT_EQ(Num(a, ini_team), 1);
        On(Manager(), [&] { instance_destroy(Id(a)); });
    }
}

} // namespace
} // namespace brimble_parts_test
