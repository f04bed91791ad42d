// The spawn state: the rise out of the ground with its dirt, dig sound and
// start view, and the burst out in each of its three forms.

#include <cmath>

#include "tests/game/core/player_damage/DamageGame.h"

namespace player_damage_test {

namespace spawn {

using namespace kit;
using namespace game::core::player;

Var after_death{"after_death"}, flags{"flags"}, hit_dir{"hit_dir"};

class PlayerSpawnTest : public DamageGame {
protected:
    // A column of two solids whose top is at y = top, under x.
    void MakeGround(double px, double top)
    {
        Make(game::obj_solid, px, top + 8);
        Make(game::obj_solid, px, top + 24);
    }

    void RunSpawn(CInstance* p)
    {
        On(p, [] { game::tumbo_state_spawn(); });
    }
};

// The player rises 3 pixels a frame while it overlaps ground, throwing dirt
// every 4th frame, and bursts out on the first frame clear of it.
TEST_F(PlayerSpawnTest, RisesThreePixelsAFrameUntilClearThenBurstsOnce)
{
    struct Case {
        int rises; // rises of 3 pixels the start position needs
    };
    const Case cases[] = {{0}, {1}, {10}, {11}};
    // Away from the title room's own floors.
    double x0 = -1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rises);
        const double top = 150;
        // The player overlaps the ground while its bottom row reaches the
        // ground's top row, so it needs c.rises rises when its bottom starts
        // c.rises * 3 - 2 rows below that.
        CInstance* p = MakePlayer(x0, top);
        const double feet = Read(p, bbox_bottom) - top;
        const double y0 = top - feet + c.rises * 3 - 2;
        On(p, [&] { y = y0; });
        MakeGround(x0, top);
        SetOnions(0);
        // The follow mode of a level's camera, under which the start view
        // is pushed once and released at the burst.
        int32_t states_before = -1;
        On(Manager(), [&] {
            camera_mode = integer(FOLLOW);
            states_before = Value(qv_cam_state_stack).ArrayLength();
        });
        // The view over the spawn, as a dirt clod thrown off camera drops
        // itself.
        On(Manager(), [&] {
            kept_cam_x = x0 - 100;
            kept_cam_y = top - 100;
        });
        const size_t dirt_before = Instances("obj_dirt").size();
        int frames = 0;
        bool spawning = true;
        std::string during;
        while (spawning && frames < 40) {
            RunSpawn(p);
            ++frames;
            On(p, [&] {
                spawning = !Value(level_started).Truth();
                if (spawning) {
                    const Value m = Value(game::QV);
                    const bool transition = m[in_zone_transition].get().Truth();
                    const bool look = m[camera_mode] == Value(integer(LOOK_AT)) &&
                                      m[qv_cam_state_stack].get().ArrayLength() == states_before + 1;
                    if (!transition || !look) during += "frame " + std::to_string(frames) + " ";
                }
            });
        }
        EXPECT_EQ(during, "");
        EXPECT_EQ(frames, c.rises + 1);
        EXPECT_DOUBLE_EQ(Read(p, y), y0 - 3 * c.rises);
        EXPECT_EQ(Instances("obj_dirt").size() - dirt_before, static_cast<size_t>((c.rises + 1) / 4));
        // The burst: transition over, the start view released, the screen
        // shaken and frozen.
        On(p, [&] {
            const Value m = Value(game::QV);
            EXPECT_FALSE(m[in_zone_transition].get().Truth());
            EXPECT_EQ(m[qv_cam_state_stack].get().ArrayLength(), states_before);
            EXPECT_GE(m[pause_frames].get().Real(), 15);
            EXPECT_GE(m[ss_t].get().Real(), 10);
            EXPECT_GE(m[ss_mag].get().Real(), 5);
            // The dig sound plays on the first frame and every 11th after.
            EXPECT_EQ(Value(timr2).Real(), 10 - (frames - 1) % 11);
        });
        x0 += 100;
    }
}

// The three ways out, by onions and a rescue plane.
TEST_F(PlayerSpawnTest, TheBurstIsSwoleFromFiveHundredOnionsAndStillBesideARescuePlane)
{
    enum Plane { kNoPlane, kPlaneWaiting, kPlaneAfterDeath };
    struct Case {
        double onions;
        Plane plane;
        // Form, state, boxes, and but for a dash (which sets its own) y and
        // the speeds after the burst.
        const char* expected;
    };
    const Case cases[] = {
        {499, kNoPlane, "normal dash hurtbox"},
        {500, kNoPlane, "swole cannonball hitbox2 y64 v1.5,-4"},
        {1000, kPlaneAfterDeath, "swole cannonball hitbox2 y64 v1.5,-4"},
        {499, kPlaneWaiting, "normal dash hurtbox"},
        {0, kPlaneAfterDeath, "normal normal hurtbox y80 v0,0"},
    };
    double x0 = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.onions) + " " + std::to_string(c.plane));
        CInstance* p = MakePlayer(x0, 80);
        x0 += 60;
        SetOnions(c.onions);
        CInstance* plane = c.plane == kNoPlane ? nullptr : Make(game::obj_plane, 10, 10);
        if (plane != nullptr) On(plane, [&] { after_death = c.plane == kPlaneAfterDeath; });
        double dir = -1;
        On(p, [&] {
            hspd = 1.5;
            vspd = 2;
            game::tumbo_state_spawn();
            const Value s = state;
            std::string seen = Value(is_swole).Truth() ? "swole " : "normal ";
            if (s == Value(game::swumbo_state_cannon_ball)) seen += "cannonball";
            else if (s == Value(game::actor_state_normal)) seen += "normal";
            // Until the dash start exists, tumbo_dash leaves the state as it is.
            else if (s == Value(game::actor_state_dash) || s == Value(game::tumbo_state_spawn)) seen += "dash";
            else seen += "other";
            const bool dashing = seen.ends_with("dash");
            if (game::hurtbox_exists().Truth()) seen += " hurtbox";
            if (game::hitbox_exists().Truth()) {
                const Value box = my_hitbox;
                seen += " hitbox" + std::to_string(box[flags].get().Int());
                EXPECT_TRUE(box[sprite_index] == Value(game::spr_swumbo_cannonball));
                dir = box[hit_dir].get().Real();
            }
            if (!dashing) seen += " y" + std::to_string(Value(y).Int()) + " v";
            auto num = [](double v) {
                std::string t = std::to_string(v);
                t.erase(t.find_last_not_of('0') + 1);
                if (t.back() == '.') t.pop_back();
                return t;
            };
            if (!dashing) seen += num(Value(hspd).Real()) + "," + num(Value(vspd).Real());
            EXPECT_EQ(seen, c.expected);
            if (s == Value(game::swumbo_state_cannon_ball)) {
                EXPECT_TRUE(sprite_index == Value(game::spr_swumbo_cannonball));
            }
        });
        // The cannonball's hitbox points along the speed it had: (1.5, 2),
        // y downwards.
        if (dir >= 0) {
            EXPECT_NEAR(dir, 360 - std::atan2(2.0, 1.5) * 180 / M_PI, 1e-4);
        }
        if (plane != nullptr) On(Manager(), [&] { game::core::manager::instance_destroy(game::obj_plane); });
    }
}

// A camera already in another mode is left alone; the swole form digs with
// its own sprite.
TEST_F(PlayerSpawnTest, TheStartViewIsPushedOnlyFromTheFollowMode)
{
    CInstance* p = MakePlayer(100, 150);
    MakeGround(100, 140);
    On(Manager(), [] { camera_mode = integer(FIXED); });
    std::string seen;
    On(p, [&] {
        is_swole = true;
        game::tumbo_state_spawn();
        seen = std::to_string(Value(game::QV)[camera_mode].get().Int()) +
               (sprite_index == Value(game::spr_swumbo_spawn) ? " swole sprite" : " other sprite") + " ispeed " +
               std::to_string(Value(ispeed).Real());
    });
    EXPECT_EQ(seen, "2 swole sprite ispeed 0.500000");
}

} // namespace spawn

} // namespace player_damage_test
