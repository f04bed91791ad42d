// The plane's flight and punch against the python3 model, frame by frame:
// coasting to a stop and levelling out, two directions held, air currents
// under the cap and over it, the exhaust's period, lunges along the nose,
// the punch's length and a lunge on the punch's heels; then what the lunge
// and the puffs leave behind, and the flight's ways of going wrong (a punch
// sprite too short to reach the punch's last frame, a plane that cannot
// steer).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/level/plane/PlaneGame.h"

namespace plane_test {

namespace {

using namespace kit;
using namespace game::player_plane;
using game::core::hits::flags;
using game::core::hits::hit_dir;
using game::core::hits::team;

Var depth_of{"depth"};
Builtin instance_exists_b{"instance_exists"}, instance_find{"instance_find"}, instance_count{"instance_number"};

using PlaneTest = PlaneGame;

// One call of the player's current state, as its main update makes.
void StepState()
{
    const Value current = state;
    current();
}

std::string Repeat(const std::string& token, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += (out.empty() ? "" : ",") + token;
    return out;
}

std::string Join(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// The numbers of the last line of a trace: x y hspd vspd iangle motor_p timr
// iindex.
std::vector<double> LastNumbers(const std::vector<std::string>& trace)
{
    std::vector<double> v;
    if (trace.empty()) return v;
    std::istringstream in(trace.back());
    std::string word;
    in >> word;
    for (double d; v.size() < 8 && in >> d;) v.push_back(d);
    return v;
}

TEST_F(PlaneTest, TheFlightAndThePunchMoveAsTheModelDoes)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Board(p);
    const std::string start = Short(kSkyX) + " " + Short(kSkyY);
    struct Case {
        const char* name;
        std::string start; // hspd vspd iangle motor_p timr planespd
        std::string frames;
    };
    const Case cases[] = {
        {"coasting to a stop and levelling out", "3 -2 12 1.2 0 3", Repeat("-", 24)},
        {"two directions held reach (3, -3) unchanged", "0 0 0 0.8 0 3", Repeat("ru", 16) + "," + Repeat("ld", 16)},
        {"a current over the cap is scaled back to 6", "0 0 0 0.8 0 3",
         Repeat("r@5:0", 14) + "," + Repeat("ru@4:-4", 14)},
        {"a current alone carries the plane at its capped push", "0 0 0 0.8 0 3", Repeat("@8:6", 24)},
        {"the exhaust every 7th frame, and every 11th at a steering speed of 2", "0 0 0 0.8 0 3", Repeat("r", 22)},
        {"the exhaust at a steering speed of 2", "0 0 0 0.8 0 2", Repeat("r", 23)},
        {"a lunge level, climbing, and one on the punch's heels", "0 0 0 0.8 0 3",
         Join({Repeat("r", 6), "a", Repeat("-", 15), Repeat("u", 10), "a", Repeat("-", 15), "a", Repeat("d", 20)})},
    };
    for (const Case& c : cases) {
        const std::string s = start + " " + c.start;
        const std::vector<std::string> want = ModelLines(s, c.frames);
        Board(p);
        const std::vector<std::string> got = Fly(p, s, c.frames);
        EXPECT_EQ(Difference(got, want), "") << c.name;
        Clear();
    }

    // The headline numbers, read off the game rather than the model.
    Board(p);
    std::vector<double> end = LastNumbers(Fly(p, start + " 3 -2 12 1.2 0 3", Repeat("-", 10)));
    ASSERT_EQ(end.size(), 8u);
    EXPECT_NEAR(end[2], 0, 1e-9) << "3 at 0.3 a frame is gone in 10";
    EXPECT_NEAR(end[4], 0, 1e-9) << "level again";
    Board(p);
    end = LastNumbers(Fly(p, start + " 0 0 0 0.8 0 3", Repeat("rd", 8)));
    ASSERT_EQ(end.size(), 8u);
    EXPECT_DOUBLE_EQ(end[2], 3);
    EXPECT_DOUBLE_EQ(end[3], 3);
    Board(p);
    end = LastNumbers(Fly(p, start + " 0 0 0 0.8 0 3", Repeat("r@9:0", 20)));
    ASSERT_EQ(end.size(), 8u);
    EXPECT_NEAR(end[2], 6, 1e-9);
    Board(p);
    const std::vector<std::string> lunge = Fly(p, start + " 1 0 0 0.8 0 3", Join({"a", Repeat("-", 15)}));
    ASSERT_EQ(lunge.size(), 16u);
    EXPECT_NEAR(LastNumbers({lunge[0]})[2], 1 + 3.6, 1e-6);
    EXPECT_EQ(lunge[14].substr(0, 5), "punch") << "the 14th punch frame is still the punch";
    EXPECT_EQ(lunge[15].substr(0, 5), "plane") << "the punch is over on its 15th frame";
    Clear();
}

TEST_F(PlaneTest, TheLungeSquashesAndHitsAlongTheNoseAndThePunchTurnsItsAreas)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Board(p);
    Fly(p, Short(kSkyX) + " " + Short(kSkyY) + " 0 -3 20 0.8 0 3", "a");
    On(p, [&] {
        EXPECT_DOUBLE_EQ(Value(xgum).Real(), 1.2);
        EXPECT_DOUBLE_EQ(Value(ygum).Real(), 1.2);
        EXPECT_DOUBLE_EQ(Value(ispeed).Real(), 0.3);
        EXPECT_EQ(Value(sprite_index), Value(game::spr_tumbo_plane_punch));
        const Value box = my_hitbox;
        ASSERT_TRUE(instance_exists_b(box).Truth());
        EXPECT_EQ(box[sprite_index].get(), Value(game::spr_tumbo_plane_punch));
        EXPECT_EQ(Value(box[flags].get()).Real(), 1);
        EXPECT_EQ(Value(box[hit_dir].get()).Real(), 0);
        EXPECT_EQ(Value(box[team].get()).Real(), 0);
        // A punch frame turns both areas to the nose and stops the swim
        // timers; the last frame takes the attack area away. (The player's
        // main update makes its hurtbox; here it is made by hand.)
        game::create_hurtbox(x, y, game::spr_idle, 0);
        iangle = 33;
        stimr = 5;
        turn_spd = 2;
        StepState();
        EXPECT_DOUBLE_EQ(Value(box[image_angle].get()).Real(), 33);
        EXPECT_DOUBLE_EQ(Value(Value(my_hurtbox)[image_angle].get()).Real(), 33);
        EXPECT_EQ(Value(stimr).Real(), 0);
        EXPECT_EQ(Value(turn_spd).Real(), 0);
        for (int i = 0; i < 14; ++i) StepState();
        EXPECT_EQ(Value(state), Value(game::actor_state_plane));
        EXPECT_EQ(Value(my_hitbox), Value(noone));
        EXPECT_FALSE(instance_exists_b(box).Truth());
        EXPECT_EQ(Value(sprite_index), Value(game::spr_tumbo_plane));
        EXPECT_DOUBLE_EQ(Value(ispeed).Real(), 1);
    });
    Clear();
}

TEST_F(PlaneTest, APuffDriftsBackFromBehindThePlaneWithAnEngineNote)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Board(p);
    Played(game::snd_motor2);
    Fly(p, Short(kSkyX) + " " + Short(kSkyY) + " 0 0 0 0.8 6 3", "-");
    EXPECT_TRUE(Played(game::snd_motor2));
    On(p, [&] {
        ASSERT_EQ(instance_count(game::obj_plane_exhaust).Real(), 1);
        const Value puff = instance_find(game::obj_plane_exhaust, 0);
        EXPECT_DOUBLE_EQ(Value(puff[x].get()).Real(), kSkyX - 15);
        EXPECT_DOUBLE_EQ(Value(puff[y].get()).Real(), kSkyY);
        EXPECT_DOUBLE_EQ(Value(puff[hspeed].get()).Real(), -1);
        EXPECT_EQ(Value(puff[depth_of].get()).Real(), Value(depth_of).Real());
    });
    Clear();
}

TEST_F(PlaneTest, APunchSpriteThatCannotReachTheLastPunchFrameStillEndsThePunch)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        Value sprite;
        int frames; // punch frames until the flight is back
    };
    // Four frames wrap at 4 (on the 14th frame at 0.3), one frame on the 4th;
    // no sprite has nothing to play.
    const Case cases[] = {{"four frames", Value(game::spr_dust_small), 14},
                          {"one frame", Value(game::spr_solid), 4},
                          {"no sprite", Value(-1), 1}};
    for (const Case& c : cases) {
        Board(p);
        Fly(p, Short(kSkyX) + " " + Short(kSkyY) + " 0 0 0 0.8 0 3", "a");
        int took = 0;
        On(p, [&] {
            sprite_index = c.sprite;
            for (took = 1; took <= 60; ++took) {
                StepState();
                if (Value(state) != Value(game::actor_state_plane_punch)) break;
            }
            EXPECT_EQ(Value(my_hitbox), Value(noone)) << c.name;
            EXPECT_EQ(Value(sprite_index), Value(game::spr_tumbo_plane)) << c.name;
        });
        EXPECT_EQ(took, c.frames) << c.name;
        Clear();
    }
}

TEST_F(PlaneTest, APlaneThatCannotSteerFliesWithTheCurrentAndLeavesNoExhaust)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Board(p);
    const std::string start = Short(kSkyX) + " " + Short(kSkyY) + " 0 0 0 0.8 0 0";
    const std::string frames = Join({Repeat("r@2:0", 30), "a", Repeat("-", 15)});
    const std::vector<std::string> got = Fly(p, start, frames);
    EXPECT_EQ(Difference(got, ModelLines(start, frames)), "");
    for (const std::string& l : got) EXPECT_EQ(l.back(), '0') << l;
    EXPECT_DOUBLE_EQ(LastNumbers({got[29]})[2], 2) << "the current alone moves it";
    EXPECT_DOUBLE_EQ(LastNumbers({got[30]})[2], 2) << "a lunge adds nothing";
    Clear();
}

} // namespace

} // namespace plane_test
