// The damage routine and the hurt state: the shake, freeze and scattered
// onions of a hit, the knock-back by hit direction, the forms and states
// that change what a hit costs, and the hurt state's fall and its end.

#include <cmath>

#include "tests/game/core/player_damage/DamageGame.h"

namespace player_damage_test {

namespace damage {

using namespace kit;
using namespace game::core::player;

Var wait_v{"wait"};
Builtin layer_create_b{"layer_create"}, layer_destroy_b{"layer_destroy"};

class PlayerDamageTest : public DamageGame {
protected:
    double Onions()
    {
        double n = NAN;
        On(Manager(), [&] { n = data[onions].get().Real(); });
        return n;
    }

    void ClearDropped()
    {
        On(Manager(), [] { game::core::manager::instance_destroy(game::obj_onion_dropped); });
    }
};

// Half the onions, at most 30 and at least 1, fly up or sideways from 8
// pixels above the player; the count becomes 0.
TEST_F(PlayerDamageTest, AHitScattersHalfTheOnionsUpToThirtyAndAtLeastOne)
{
    struct Case {
        double held;
        size_t dropped;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {9, 4}, {60, 30}, {61, 30}, {100, 30}};
    CInstance* p = MakePlayer(120, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ClearDropped();
        SetOnions(c.held);
        On(p, [] {
            state = Value(game::actor_state_normal);
            game::tumbo_take_damage(0);
        });
        EXPECT_EQ(Onions(), 0);
        const std::vector<CInstance*> dropped = Instances("obj_onion_dropped");
        ASSERT_EQ(dropped.size(), c.dropped);
        for (CInstance* o : dropped) {
            EXPECT_EQ(Read(o, x), 120);
            EXPECT_EQ(Read(o, y), 52);
            EXPECT_EQ(Number(o, "wait"), 10);
            // Speed 4 along a whole number of degrees from 0 to 180 (y down).
            const double h = Number(o, "hspd"), v = Number(o, "vspd");
            EXPECT_NEAR(std::hypot(h, v), 4, 1e-5);
            double deg = std::atan2(-v, h) * 180 / M_PI;
            if (deg < -90) deg += 360; // straight left, a hair below the axis
            EXPECT_GE(deg, -1e-4);
            EXPECT_LE(deg, 180 + 1e-4);
            EXPECT_NEAR(deg, std::round(deg), 1e-3);
        }
    }
}

// The knock-back and the hurt state, and what the forms and states keep.
TEST_F(PlayerDamageTest, TheKnockBackFollowsTheHitAndThePlaneDigAndSwoleFormsKeepWhatTheyKeep)
{
    const float root_half = 2 * std::cos(45.0f * static_cast<float>(M_PI) / 180.0f);
    struct Case {
        const char* state; // "normal", "plane", "plane_punch", "autodig"
        bool swole;
        double hit_dir;
        double held;
        // Expected: onions after, dropped, hurt state entered, hspd, invul.
        double onions_after;
        size_t dropped;
        bool hurt;
        double hspd_after;
        double invul_after;
    };
    const Case cases[] = {
        {"normal", false, 0, 10, 0, 5, true, 2, 0},
        {"normal", false, 180, 10, 0, 5, true, -2, 0},
        {"normal", false, 90, 10, 0, 5, true, 0, 0},
        {"normal", false, 45, 10, 0, 5, true, root_half, 0},
        {"plane", false, 0, 10, 10, 0, true, 2, 0},
        {"plane_punch", false, 180, 0, 0, 0, true, -2, 0},
        {"autodig", false, 0, 10, 0, 5, false, 0.75, 120},
        {"normal", true, 0, 10, 10, 0, false, 0.75, 0},
    };
    double x0 = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.swole ? " swole " : " ") + std::to_string(c.hit_dir));
        CInstance* p = MakePlayer(x0, 60);
        x0 += 40;
        ClearDropped();
        SetOnions(c.held);
        On(Manager(), [] {
            pause_frames = 0;
            ss_t = 0;
            ss_mag = 0;
        });
        const std::string name = c.state;
        const Value before = name == "plane"         ? Value(game::actor_state_plane)
                             : name == "plane_punch" ? Value(game::actor_state_plane_punch)
                             : name == "autodig"     ? Value(game::tumbo_state_autodig)
                                                     : Value(game::actor_state_normal);
        On(p, [&] {
            state = before;
            is_swole = c.swole;
            hspd = 0.75;
            vspd = 1;
            game::create_hurtbox(x, y, game::spr_idle, 0);
            game::tumbo_take_damage(c.hit_dir);
            EXPECT_EQ(Value(state) == Value(game::tumbo_state_hurt), c.hurt);
            if (!c.hurt) {
                EXPECT_TRUE(Value(state) == before);
            }
            EXPECT_NEAR(Value(hspd).Real(), c.hspd_after, 1e-6);
            EXPECT_EQ(Value(vspd).Real(), c.hurt ? -4 : 1);
            EXPECT_EQ(Value(hurt_timer).Real(), c.hurt ? 15 : 0);
            EXPECT_EQ(Value(invul).Real(), c.invul_after);
            // Only the knock-back takes the hurtbox away.
            EXPECT_EQ(game::hurtbox_exists().Truth(), !c.hurt);
        });
        EXPECT_EQ(Onions(), c.onions_after);
        EXPECT_EQ(Instances("obj_onion_dropped").size(), c.dropped);
        // Every form gets the shake of 15 and magnitude 4 and the freeze of 15.
        On(Manager(), [] {
            EXPECT_EQ(Value(pause_frames).Real(), 15);
            EXPECT_EQ(Value(ss_t).Real(), 15);
            EXPECT_EQ(Value(ss_mag).Real(), 4);
        });
    }
}

// With hurt_timer_max 15 the state runs 16 times, falling with gravity in
// the open and floating underground, and hands back to the normal state, or
// to digging underground, with 120 frames of invulnerability.
TEST_F(PlayerDamageTest, TheHurtStateRunsSixteenCallsThenHandsBack)
{
    struct Case {
        bool underground;
        const Value* expected_end;
    };
    const Value normal = Value(game::actor_state_normal), dig = Value(game::actor_state_dig);
    const Case cases[] = {{false, &normal}, {true, &dig}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.underground);
        if (c.underground) On(Manager(), [] { layer_create_b(100, "TilesUnderground"_s); });
        CInstance* p = MakePlayer(c.underground ? 200 : 100, 40);
        SetOnions(3);
        On(p, [] {
            state = Value(game::actor_state_normal);
            game::tumbo_take_damage(180);
        });
        int calls = 0;
        bool hurt = true;
        double expected_v = -4;
        while (hurt && calls < 40) {
            On(p, [&] {
                game::tumbo_state_hurt();
                ++calls;
                if (!c.underground) expected_v += 0.3;
                EXPECT_NEAR(Value(vspd).Real(), expected_v, 1e-9) << calls;
                EXPECT_TRUE(sprite_index == Value(game::spr_tumbo_hurt));
                EXPECT_EQ(Value(ispeed).Real(), 0.25);
                hurt = Value(state) == Value(game::tumbo_state_hurt);
                // Invulnerability starts with the hand-back, not before.
                EXPECT_EQ(Value(invul).Real(), hurt ? 0 : 120);
            });
        }
        EXPECT_EQ(calls, 16);
        EXPECT_EQ(Number(p, "hurt_timer"), -1);
        On(p, [&] { EXPECT_TRUE(Value(state) == *c.expected_end); });
        // The knock-back moved the player left along its speed.
        EXPECT_LT(Read(p, x), c.underground ? 200 : 100);
        if (c.underground) On(Manager(), [] { layer_destroy_b("TilesUnderground"_s); });
    }
}

} // namespace damage

} // namespace player_damage_test
