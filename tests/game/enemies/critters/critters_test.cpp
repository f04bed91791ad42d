// The critters on the sample game: what their Create and ini leave (the
// stored states, sprites by role, timings, turn points, the walkers' wait
// after a re-initialisation), the shared hop frame by frame, the frog's and
// the bunnies' hops, the ground bunny's timing from its position and its
// freeze away from the player, the dragonfly's path against a model, the
// crab's patrol and death through the enemy parent's own update and its
// return at the player's respawn, and the rat's lap round solid boxes.
//
// The hopping critters stand on real floors of solids; a frame of their
// alive state is run by calling the state held in `state`, as the enemy
// parent's main update does. The crab and the rat run through whole frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/CritterNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"

namespace critters_test {

namespace {

using namespace kit;
using namespace game::enemies::critters;
using manager_test::ManagerGame;

Builtin instance_create_layer{"instance_create_layer"}, asset_get_index{"asset_get_index"},
    exception_unhandled_handler{"exception_unhandled_handler"}, instance_number{"instance_number"},
    distance_to_object{"distance_to_object"}, instance_exists{"instance_exists"};
Var x_spd{"x_spd"}, y_spd{"y_spd"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    image_angle{"image_angle"}, direction{"direction"}, xprevious{"xprevious"}, yprevious{"yprevious"},
    yscale{"yscale"}, iangle{"iangle"}, my_hitbox{"my_hitbox"}, my_hurtbox{"my_hurtbox"}, on_hit{"on_hit"},
    visible{"visible"}, RoomIni{"RoomIni"};

// An angle in [0, 360): a turn of -180 and one of 180 are the same heading.
double Heading(double degrees)
{
    const double h = std::fmod(degrees, 360);
    return h < 0 ? h + 360 : h;
}

std::vector<double> RunCritterModel(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {std::string(LH_CRITTER_MODELS) + "/critter_model.py"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<double> numbers;
    for (double n; out >> n;) numbers.push_back(n);
    return numbers;
}

// The tests of a suite share one booted game (the boot is most of a test's
// time): the critters, solids and players a test made go at its end.
class CritterTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        if (!TakeKeptGame()) {
            ASSERT_TRUE(BootSample());
            // A script error that escapes a frame ends the process; without
            // the game's crash handler, which answers "success", it ends with
            // a failure and its message.
            ASSERT_EQ(RunOn(Manager(), [] { exception_unhandled_handler(undefined); }), "");
        }
        ids_ = InstanceIds();
    }
    void TearDown() override
    {
        if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            DestroyInstancesOtherThan(ids_);
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    // A critter made by the manager on the room's instance layer, as a
    // placed one would be; with ini run, as the room start runs it.
    CInstance* Make(const Value& object, double px, double py, bool run_ini = true)
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(px, py, "Instances"_s, object);
                      made = InstanceById(i.Int());
                  }),
                  "");
        if (made != nullptr && run_ini) { EXPECT_EQ(RunOn(made, [&] { ini(); }), ""); }
        return made;
    }

    // One frame of the critter's alive state.
    void Frame(CInstance* c, int n = 1)
    {
        for (int i = 0; i < n; ++i) ASSERT_EQ(RunOn(c, [&] { state(); }), "");
    }

    // A built-in variable of the instance (its position, its sprite) as
    // game code reads it, and one set as game code sets it.
    double Get(CInstance* c, const Var& v)
    {
        double out = std::nan("");
        EXPECT_EQ(RunOn(c, [&] { out = Value(v).Real(); }), "");
        return out;
    }
    void Put(CInstance* c, const Var& v, double value)
    {
        EXPECT_EQ(RunOn(c, [&] { v = value; }), "");
    }

    // Whether the instance's variable holds the sprite.
    bool Holds(CInstance* c, const std::string& name, kit::Asset<kit::AssetKind::Sprite> sprite)
    {
        if (name == "sprite_index") return Get(c, sprite_index) == sprite.index;
        bool same = false;
        const Value held = Value::Adopt(Variable(c, name));
        EXPECT_EQ(RunOn(c, [&] { same = held == Value(sprite); }), "");
        return same;
    }

    bool StateIs(CInstance* c, const Value& expected)
    {
        bool same = false;
        EXPECT_EQ(RunOn(c, [&] { same = Value(state) == expected; }), "");
        return same;
    }

    // A floor of n solids (16 x 16 about their centres) whose top edge lies
    // at top, the first one's left edge at left.
    void Floor(double left, double top, int n)
    {
        for (int i = 0; i < n; ++i) Make(game::obj_solid, left + 8 + 16 * i, top + 8, false);
    }

    // Frames of the alive state until the critter stands on the ground (at
    // most limit); how many ran, -1 when it never landed.
    int Land(CInstance* c, int limit = 200)
    {
        for (int i = 1; i <= limit; ++i) {
            Frame(c);
            if (Number(c, "grounded") != 0) return i;
        }
        return -1;
    }

    // Frames of the alive state, from standing on the ground, until the
    // critter takes off (at most limit); how many ran, -1 when it stayed.
    int FramesToHop(CInstance* c, int limit = 200)
    {
        EXPECT_NE(Number(c, "grounded"), 0) << "not standing";
        for (int i = 1; i <= limit; ++i) {
            Frame(c);
            if (Number(c, "grounded") == 0) return i;
        }
        return -1;
    }

private:
    std::vector<int32_t> ids_;
};

struct Field {
    const char* name;
    double value;
};

struct SpriteField {
    const char* name;
    kit::Asset<kit::AssetKind::Sprite> sprite;
};

struct SetUpCase {
    const char* object;
    std::vector<Field> fields;
    std::vector<SpriteField> sprites;
};

TEST_F(CritterTest, CreateAndIniLeaveEachCritterItsNumbersSpritesAndState)
{
    const std::vector<SetUpCase> cases = {
        {"obj_crab",
         {{"wait", 50}, {"wlkspd", 2}, {"tar_start", 200}, {"tar_left", 300}, {"tar_right", 200}, {"bounds_left", 100}, {"bounds_right", 0}},
         {{"hurt_sprite", game::spr_crab_hurt}, {"walk_sprite", game::spr_crab_walk}, {"idle_sprite", game::spr_crab_idle}, {"sprite_index", game::spr_crab_idle}}},
        {"obj_peng",
         {{"wait", 50}, {"wlkspd", 1}, {"tar_left", 300}, {"tar_right", 200}, {"gummy_hurt_scale", 0.25}},
         {{"hurt_sprite", game::spr_peng_hurt}, {"walk_sprite", game::spr_peng_walk}, {"idle_sprite", game::spr_peng_idle}}},
        {"obj_frog",
         {{"jump_height", 7}, {"hop_timer_max", 30}, {"hop_timer", 30}, {"bounds_left", 100}},
         {{"hurt_sprite", game::spr_frog_hurt}, {"hop", game::spr_frog_hop}, {"sprite_index", game::spr_frog_hop}}},
        {"obj_bunny",
         {{"jump_height", 4}, {"hop_timer_max", 50}, {"hop_timer", 50}},
         {{"hurt_sprite", game::spr_bunny_hurt}, {"idle_sprite", game::spr_bunny}, {"sprite_index", game::spr_bunny}}},
        {"obj_bunny_ground",
         {{"jump_height", 4}, {"settle", 120}, {"hop_wait", -1}, {"hop_dist", -1}},
         {{"sprite_index", game::spr_bunny}}},
        {"obj_dragonfly",
         {{"timr", 0}},
         {{"hurt_sprite", game::spr_dragonfly_hurt}}},
    };
    const std::vector<std::pair<const char*, Value>> states = {
        {"obj_crab", Value(game::enemy_state_patrol)}, {"obj_peng", Value(game::enemy_state_patrol)},
        {"obj_frog", Value(game::bunny_state_hop)},    {"obj_bunny", Value(game::bunny_state_hop)}};
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.object);
        CInstance* made = nullptr;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(200, 100, "Instances"_s, asset_get_index(Value::String(c.object)));
                      made = InstanceById(i.Int());
                  }),
                  "");
        ASSERT_NE(made, nullptr);
        // Twice through ini: the second is a respawn, after the room's and
        // the actor's own resets have had their say.
        for (int pass = 0; pass < 2; ++pass) {
            SetNumber(made, "wait", 7);
            SetNumber(made, "hop_timer", 3);
            ASSERT_EQ(RunOn(made, [&] { ini(); }), "");
            for (const Field& f : c.fields) EXPECT_DOUBLE_EQ(Number(made, f.name), f.value) << f.name << " pass " << pass;
            for (const SpriteField& s : c.sprites) EXPECT_TRUE(Holds(made, s.name, s.sprite)) << s.name << " pass " << pass;
        }
        for (const auto& [object, expected] : states) {
            if (std::string(object) == c.object) { EXPECT_TRUE(StateIs(made, expected)); }
        }
    }
}

TEST_F(CritterTest, WalkersKeepTheirTurnPointsFromTheCreationXAndTheCrabSpringsBackFaster)
{
    CInstance* crab = Make(game::obj_crab, 160, 96);
    CInstance* peng = Make(game::obj_peng, 160, 96);
    ASSERT_NE(crab, nullptr);
    ASSERT_NE(peng, nullptr);
    // A respawn elsewhere does not move the turn points: ini returns the
    // walker to its start.
    Put(crab, x, 400);
    ASSERT_EQ(RunOn(crab, [&] { ini(); }), "");
    EXPECT_EQ(Get(crab, x), 160);
    EXPECT_EQ(Number(crab, "tar_left"), 260);
    double crab_gum[4] = {}, peng_gum[4] = {};
    for (auto [inst, out] : {std::pair{crab, crab_gum}, std::pair{peng, peng_gum}}) {
        ASSERT_EQ(RunOn(inst, [&, out = out] {
                      const Value g = gum_default;
                      out[0] = g[x_orig].get().Real();
                      out[1] = g[y_orig].get().Real();
                      out[2] = g[x_spd].get().Real();
                      out[3] = g[y_spd].get().Real();
                  }),
                  "");
    }
    for (double v : crab_gum) EXPECT_DOUBLE_EQ(v, 0.25);
    for (double v : peng_gum) EXPECT_DOUBLE_EQ(v, 0.1);
}

TEST_F(CritterTest, TheHopRestsCountsDownAndTakesOffTheOtherWay)
{
    Floor(200, 0, 13);
    CInstance* b = Make(game::obj_bunny, 300, -20);
    ASSERT_NE(b, nullptr);
    // Dropped onto the floor: the air does not count down.
    ASSERT_GT(Land(b), 0);
    EXPECT_EQ(Number(b, "hop_timer"), 50);
    // Just landed: the landing pose for exactly one frame, then resting.
    EXPECT_EQ(Number(b, "iindex"), 2);
    Frame(b);
    EXPECT_EQ(Number(b, "iindex"), 3);
    EXPECT_EQ(Number(b, "vspd"), 0);
    EXPECT_EQ(Number(b, "hop_timer"), 49);
    Frame(b);
    EXPECT_EQ(Number(b, "iindex"), 0);

    // The countdown reaching 0 and the hop are the same frame, the timer
    // reloaded; facing right as placed, the first hop goes left.
    EXPECT_EQ(Number(b, "xscale"), 1);
    const double x0 = Get(b, x), y0 = Get(b, y);
    EXPECT_EQ(FramesToHop(b), 48);
    EXPECT_EQ(Number(b, "hop_timer"), 50);
    EXPECT_EQ(Number(b, "vspd"), -4);
    EXPECT_EQ(Number(b, "hspd"), -2);
    EXPECT_EQ(Number(b, "xscale"), -1);
    EXPECT_NEAR(Get(b, x), x0 - 2, 1e-4);
    EXPECT_NEAR(Get(b, y), y0 - 4, 1e-4);

    // In the air: no countdown, no easing, the fixed gravity (not the
    // critter's own), the pose by the vertical speed, until it lands.
    SetNumber(b, "grav", 5);
    Frame(b);
    EXPECT_NEAR(Number(b, "vspd"), -3.7, 1e-9);
    int air = 1;
    for (; air < 100 && Number(b, "grounded") == 0; ++air) {
        const double rising = Number(b, "vspd") < 0;
        Frame(b);
        ASSERT_EQ(Number(b, "iindex"), rising ? 1 : 2) << "air frame " << air;
        ASSERT_EQ(Number(b, "hspd"), -2) << "air frame " << air;
        ASSERT_EQ(Number(b, "hop_timer"), 50) << "air frame " << air;
    }
    ASSERT_NE(Number(b, "grounded"), 0) << "still in the air";
    // About 2 x 4 / 0.3 frames of flight, back on the floor it left.
    EXPECT_NEAR(air, 27, 1);
    EXPECT_NEAR(Get(b, y), y0, 1e-4);
    // On the ground the sideways speed eases to 0 by 0.2 a frame.
    Frame(b);
    EXPECT_EQ(Number(b, "iindex"), 3);
    EXPECT_NEAR(Number(b, "hspd"), -1.8, 1e-9);
    Frame(b);
    EXPECT_EQ(Number(b, "iindex"), 0);
    EXPECT_NEAR(Number(b, "hspd"), -1.6, 1e-9);
}

TEST_F(CritterTest, TheFrogHopsSevenUpAndTwoPointOneSidewaysTurningEveryHop)
{
    Floor(100, 0, 25);
    CInstance* f = Make(game::obj_frog, 300, -20);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(Land(f), 0);
    // Placed facing right: left, right, left, around its start.
    const double expected_dir[] = {-1, 1, -1};
    std::vector<double> takeoff_x; // where each hop left the ground
    for (double dir : expected_dir) {
        SCOPED_TRACE(dir);
        // After a landing the rest is the whole 30 frames.
        EXPECT_EQ(FramesToHop(f), 30);
        takeoff_x.push_back(Get(f, x) - 2.1 * dir);
        EXPECT_EQ(Number(f, "vspd"), -7);
        EXPECT_NEAR(Number(f, "hspd"), 2.1 * dir, 1e-9);
        EXPECT_EQ(Number(f, "xscale"), dir);
        // One frame in the air under the fixed gravity.
        Frame(f);
        EXPECT_NEAR(Number(f, "vspd"), -6.7, 1e-9);
        EXPECT_NEAR(Number(f, "hspd"), 2.1 * dir, 1e-9);
        ASSERT_GT(Land(f), 40);
    }
    EXPECT_NEAR(takeoff_x[0], 300, 1e-3);
    EXPECT_LT(takeoff_x[1], 200);
    EXPECT_NEAR(takeoff_x[2], takeoff_x[0], 1e-3);
}

TEST_F(CritterTest, TheGroundBunnyTakesItsTimingFromWhereItStands)
{
    struct Spot {
        double x, y;
    };
    const Spot spots[] = {{0, 0}, {16, 48}, {100, 37}, {333, 201}, {160.5, 0}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        CInstance* g = Make(game::obj_bunny_ground, s.x, s.y);
        ASSERT_NE(g, nullptr);
        const std::vector<double> m = RunCritterModel({"ground", std::to_string(s.x), std::to_string(s.y)});
        ASSERT_EQ(m.size(), 3u);
        EXPECT_DOUBLE_EQ(Number(g, "hop_timer_max"), m[0]);
        EXPECT_DOUBLE_EQ(Number(g, "hop_start"), m[1]);
        EXPECT_NEAR(Number(g, "hop_spd"), m[2], 1e-9);
        EXPECT_DOUBLE_EQ(Number(g, "hop_timer"), m[1]);
    }
    // A floor under the ones at (0, 0) and (160.5, 0).
    Floor(-80, 8, 20);

    // The placement at the origin: 35 frames, the first hop on the first
    // grounded frame, 1.7 pixels a frame.
    CInstance* origin = Instances("obj_bunny_ground")[0];
    EXPECT_EQ(Number(origin, "hop_timer_max"), 35);
    EXPECT_EQ(Number(origin, "hop_start"), 1);
    EXPECT_NEAR(Number(origin, "hop_spd"), 1.7, 1e-9);
    const int settling = Land(origin);
    ASSERT_GT(settling, 0);
    EXPECT_EQ(FramesToHop(origin), 1);
    EXPECT_NEAR(Number(origin, "hspd"), -1.7, 1e-9);
    EXPECT_EQ(Number(origin, "settle"), 120 - settling - 1);
    // Then the full rest of its own length, and a respawn restores the
    // first countdown and the settling spell.
    ASSERT_GT(Land(origin), 0);
    EXPECT_EQ(FramesToHop(origin), 35);
    ASSERT_EQ(RunOn(origin, [&] { ini(); }), "");
    EXPECT_EQ(Number(origin, "hop_timer"), 1);
    EXPECT_EQ(Number(origin, "settle"), 120);

    // Placed off the pixel grid its countdown starts between whole frames;
    // it must still reach its hop rather than step over zero for good.
    CInstance* half = Instances("obj_bunny_ground")[4];
    const double start = Number(half, "hop_start");
    ASSERT_NE(start, std::floor(start));
    ASSERT_GT(Land(half), 0);
    EXPECT_EQ(FramesToHop(half), static_cast<int>(std::ceil(start)));
    ASSERT_GT(Land(half), 0);
    EXPECT_EQ(FramesToHop(half), static_cast<int>(std::ceil(Number(half, "hop_timer_max"))));
}

TEST_F(CritterTest, TheGroundBunnysEditorSettingsOverrideThePosition)
{
    struct Setting {
        double wait, dist;
        double timer_max, spd; // the position's (0, 0) numbers where a setting lets it choose
    };
    const Setting settings[] = {{0, -1, 35, 1.7}, {1, -1, 1, 1.7}, {40, 0, 40, 0}, {-1, 80, 35, 3}};
    for (const Setting& s : settings) {
        SCOPED_TRACE(std::to_string(s.wait) + " " + std::to_string(s.dist));
        CInstance* g = nullptr;
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(0, 0, "Instances"_s, game::obj_bunny_ground,
                                                            Struct({{hop_wait, s.wait}, {hop_dist, s.dist}}));
                      g = InstanceById(i.Int());
                  }),
                  "");
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(RunOn(g, [&] { ini(); }), "");
        EXPECT_DOUBLE_EQ(Number(g, "hop_timer_max"), s.timer_max);
        EXPECT_NEAR(Number(g, "hop_spd"), s.spd, 1e-9);
    }
    // A wait of 1 hops on every grounded frame.
    Floor(-80, 8, 10);
    CInstance* every = Instances("obj_bunny_ground")[1];
    ASSERT_GT(Land(every), 0);
    EXPECT_EQ(FramesToHop(every), 1);
    ASSERT_GT(Land(every), 0);
    EXPECT_EQ(FramesToHop(every), 1);
}

TEST_F(CritterTest, AfterSettlingTheGroundBunnyHopsOnlyNearThePlayer)
{
    Floor(-80, 8, 10);
    CInstance* g = Make(game::obj_bunny_ground, 0, 0);
    ASSERT_NE(g, nullptr);
    SetNumber(g, "settle", 0);
    // No player in the room: it always hops.
    EXPECT_TRUE(Instances("obj_tumbo").empty());
    ASSERT_GT(Land(g), 0);
    EXPECT_EQ(FramesToHop(g, 40), 1);

    CInstance* p = nullptr;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(0, 0, "Instances"_s, game::obj_tumbo);
                  p = InstanceById(i.Int());
              }),
              "");
    ASSERT_NE(p, nullptr);
    struct Place {
        double dx, dy;
        bool moves;
    };
    const Place places[] = {{320, 0, true},  {-320, 240, true}, {320.5, 0, false},
                            {0, -241, false}, {10, 10, true},   {-400, 300, false}};
    // Whole positions, so that the distances are exact in the single
    // precision an instance keeps its place in: in the air above the
    // floor, and standing on it.
    constexpr double kAirY = -40, kFloorY = 0;
    for (const Place& pl : places) {
        SCOPED_TRACE(std::to_string(pl.dx) + "," + std::to_string(pl.dy));
        Put(g, x, 0);
        Put(g, y, kAirY);
        Put(p, x, pl.dx);
        Put(p, y, kAirY + pl.dy);
        SetNumber(g, "grounded", 0);
        SetNumber(g, "vspd", -1);
        SetNumber(g, "hspd", 0);
        SetNumber(g, "iindex", 0);
        SetNumber(g, "hop_timer", 5);
        Frame(g);
        if (pl.moves) {
            EXPECT_NEAR(Number(g, "vspd"), -0.7, 1e-9);
            EXPECT_EQ(Number(g, "iindex"), 1);
            EXPECT_NEAR(Get(g, y), kAirY - 0.7, 1e-5);
        } else {
            EXPECT_EQ(Number(g, "vspd"), -1);
            EXPECT_EQ(Number(g, "iindex"), 0);
            EXPECT_EQ(Get(g, y), kAirY);
        }
        // A frozen bunny does not count down on the ground either.
        Put(g, y, kFloorY);
        Put(p, y, kFloorY + pl.dy);
        SetNumber(g, "grounded", 1);
        SetNumber(g, "vspd", 0);
        Frame(g);
        EXPECT_EQ(Number(g, "hop_timer"), pl.moves ? 4 : 5);
        EXPECT_EQ(Get(g, y), kFloorY);
    }
    // While settling the distance does not matter.
    Put(p, x, Get(g, x) + 1000);
    SetNumber(g, "settle", 2);
    SetNumber(g, "hop_timer", 5);
    Frame(g, 2);
    EXPECT_EQ(Number(g, "hop_timer"), 3);
    EXPECT_EQ(Number(g, "settle"), 0);
}

TEST_F(CritterTest, TheDragonflyDriftsLeftInASineBetweenItsStartAndFiftyBelow)
{
    CInstance* d = Make(game::obj_dragonfly, 600, 120);
    ASSERT_NE(d, nullptr);
    constexpr int kFrames = 400;
    const std::vector<double> m = RunCritterModel({"dragonfly", "600", "120", std::to_string(kFrames)});
    ASSERT_EQ(m.size(), 2u * kFrames);
    double lowest = 0, highest = 0;
    for (int i = 0; i < kFrames; ++i) {
        Frame(d);
        const double px = Get(d, x), py = Get(d, y);
        ASSERT_NEAR(px, m[2 * i], 1e-9) << "frame " << i;
        ASSERT_NEAR(py, m[2 * i + 1], 1e-9) << "frame " << i;
        lowest = std::max(lowest, py - 120);
        highest = std::min(highest, py - 120);
    }
    EXPECT_GE(highest, -0.005);
    EXPECT_LE(lowest, 50);
    EXPECT_GT(lowest, 49);
    EXPECT_EQ(Number(d, "timr"), kFrames);
}

// The walkers through whole frames of the game: placed in the room, given
// their ini by the manager's room start as a level's placed enemies are,
// and run by the enemy parent's own update.
class CrabTest : public CritterTest {
protected:
    // A crab at (px, py) with the room editor's bounds_left.
    CInstance* Crab(double px, double py, double left)
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(px, py, "Instances"_s, game::obj_crab,
                                                            Struct({{bounds_left, left}}));
                      made = InstanceById(i.Int());
                  }),
                  "");
        return made;
    }

    // The manager's room start: placed actors get their ini, filed for the
    // player's respawn as well.
    void RoomStart()
    {
        CInstance* qv = Manager();
        ASSERT_EQ(RunOn(qv, [&] { qvl_Object_QV_Other_4(qv, qv); }), "");
    }

    // What a walker shows after a frame.
    struct Step {
        double x, hspd, xscale;
        bool idle; // the idle sprite, not the walk sprite
    };
    Step Read(CInstance* c)
    {
        return {Get(c, x), Number(c, "hspd"), Number(c, "xscale"), Get(c, sprite_index) == game::spr_crab_idle.index};
    }
};

TEST_F(CrabTest, ACrabStandsFiftyOneFramesAtEachTurnPointAndALedgeBecomesOne)
{
    // On the title room's floor (its top at 112): 40 pixels to the left of
    // its start. On a ledge (x 88 to 152, top 60) whose left end comes
    // before its left turn point.
    CInstance* crab = Crab(160, 104, -40);
    Floor(88, 60, 4);
    CInstance* ledge = Crab(136, 52, -100);
    ASSERT_TRUE(crab != nullptr && ledge != nullptr);
    RoomStart();
    EXPECT_EQ(Number(crab, "tar_left"), 120);
    EXPECT_EQ(Number(crab, "tar_right"), 160);
    EXPECT_EQ(Number(ledge, "tar_left"), 36);

    std::vector<Step> seen, on_ledge;
    for (int frame = 0; frame < 123; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        seen.push_back(Read(crab));
        on_ledge.push_back(Read(ledge));
    }
    // Frames counted from 1. Standing on its right turn point: 51 frames
    // (wait 50), then 20 steps of 2 to the left one.
    for (int f = 1; f <= 51; ++f) {
        ASSERT_EQ(seen[f - 1].x, 160) << "frame " << f;
        ASSERT_EQ(seen[f - 1].hspd, 0) << "frame " << f;
        ASSERT_TRUE(seen[f - 1].idle) << "frame " << f;
    }
    EXPECT_EQ(seen[51].x, 158);
    EXPECT_EQ(seen[51].hspd, -2);
    EXPECT_EQ(seen[51].xscale, -1);
    EXPECT_FALSE(seen[51].idle);
    EXPECT_EQ(seen[70].x, 120);
    for (int f = 72; f <= 122; ++f) {
        ASSERT_EQ(seen[f - 1].x, 120) << "frame " << f;
        ASSERT_TRUE(seen[f - 1].idle) << "frame " << f;
    }
    EXPECT_EQ(seen[122].x, 122);
    EXPECT_EQ(seen[122].xscale, 1);
    EXPECT_FALSE(seen[122].idle);

    // The ledge crab stops when the body ahead of it leaves the ledge, its
    // centre still over it, and that place becomes its left turn point.
    int stop = -1;
    for (int f = 53; f <= 123 && stop < 0; ++f) {
        if (on_ledge[f - 1].hspd == 0) stop = f;
    }
    ASSERT_GT(stop, 0);
    const double stop_x = on_ledge[stop - 1].x;
    EXPECT_GE(stop_x, 94);
    EXPECT_LE(stop_x, 98);
    EXPECT_EQ(Number(ledge, "tar_left"), stop_x);
    EXPECT_EQ(Get(ledge, y), 52) << "it did not step off";
    // It stands there wait + 1 frames, then walks back.
    ASSERT_LE(stop + 52, 123);
    for (int f = stop + 1; f <= stop + 51; ++f) ASSERT_EQ(on_ledge[f - 1].x, stop_x) << "frame " << f;
    EXPECT_EQ(on_ledge[stop + 51].x, stop_x + 2);
    EXPECT_EQ(on_ledge[stop + 51].xscale, 1);
}

TEST_F(CrabTest, APunchedCrabDiesThroughTheSharedPhasesAndIsBackAtItsStartAfterTheRespawn)
{
    CInstance* crab = Crab(160, 104, -40);
    ASSERT_NE(crab, nullptr);
    RoomStart();
    // Past the first six frames, in which hits are ignored.
    ASSERT_TRUE(RunFrames(7));
    std::string hit;
    ASSERT_EQ(RunOn(crab, [&] {
                  const Value r = on_hit(0);
                  hit = r.IsUndefined() ? "counted" : "refused";
              }),
              "");
    ASSERT_EQ(hit, "counted");

    // Five frames in the hurt sprite, the launch on the fifth; 61 frames of
    // flight, the burst on the last.
    std::vector<double> states;
    double launch_h = 0, launch_v = 0, burst_x = 0;
    bool hurt_sprite_shown = true;
    for (int frame = 1; frame <= 66; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        states.push_back(Number(crab, "death_state"));
        if (frame <= 5) hurt_sprite_shown = hurt_sprite_shown && Get(crab, sprite_index) == game::spr_crab_hurt.index;
        if (frame == 65) burst_x = Get(crab, x);
        if (frame == 5) {
            launch_h = Number(crab, "hspd");
            launch_v = Number(crab, "vspd");
        }
    }
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(states[f - 1], 1) << "frame " << f;
    EXPECT_TRUE(hurt_sprite_shown);
    EXPECT_EQ(states[4], 2);
    EXPECT_EQ(launch_h, 6);
    EXPECT_EQ(launch_v, -4);
    for (int f = 6; f <= 65; ++f) EXPECT_EQ(states[f - 1], 2) << "frame " << f;
    EXPECT_EQ(states[65], 4);
    // Launched to the right, it bursts off the screen: the debris it makes
    // there removes itself at once, and the burst goes on without it.
    EXPECT_GT(burst_x, 256);
    double debris = -1;
    ASSERT_EQ(RunOn(Manager(), [&] { debris = instance_number(game::obj_impact).Real(); }), "");
    EXPECT_EQ(debris, 0);

    // The player comes back, as the manager's continuation after a death
    // brings it: the placed crab is alive again where it was placed, facing
    // as placed, with its own wait of 50 rather than the actor's 100.
    CInstance* player = Make(game::obj_tumbo, 40, 96, false);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(RunOn(player, [] { RoomIni(); }), "");
    ASSERT_EQ(RunOn(Manager(), [] { game::anon_40_1_40_qvl_Script_QV_on_player_die(); }), "");
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Number(crab, "death_state"), 0);
    EXPECT_EQ(Get(crab, x), 160);
    EXPECT_EQ(Get(crab, y), 104);
    EXPECT_EQ(Number(crab, "xscale"), 1);
    EXPECT_EQ(Number(crab, "wait"), 50);
    EXPECT_EQ(Number(crab, "tar_left"), 120);
    bool shown = false;
    ASSERT_EQ(RunOn(crab, [&] {
                  shown = Value(visible).Truth() && instance_exists(my_hitbox).Truth() &&
                          instance_exists(my_hurtbox).Truth();
              }),
              "");
    EXPECT_TRUE(shown);
}

// The rat's placement as the room editor gives it.
struct Placement {
    double xscale, angle, yscale;
};

// What the rat and its boxes hold of its orientation.
struct Orientation {
    double direction = 0, angle = 0, xscale = 0, yscale = 0;
    double hit_angle = 0, hit_yscale = 0, hurt_yscale = 0;
    double hit_sprite = -1, hurt_sprite = -1;
};

class RatTest : public CritterTest {
protected:
    CInstance* Place(const Placement& p, double px = 200, double py = 100)
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value i = instance_create_layer(
                          px, py, "Instances"_s, game::obj_rat,
                          Struct({{image_xscale, p.xscale}, {image_angle, p.angle}, {image_yscale, p.yscale}}));
                      made = InstanceById(i.Int());
                  }),
                  "");
        if (made != nullptr) { EXPECT_EQ(RunOn(made, [&] { ini(); }), ""); }
        return made;
    }

    Orientation Read(CInstance* r)
    {
        Orientation o;
        EXPECT_EQ(RunOn(r, [&] {
                      o.direction = Heading(Value(direction).Real());
                      o.angle = Heading(Value(image_angle).Real());
                      o.xscale = Value(image_xscale).Real();
                      o.yscale = Value(image_yscale).Real();
                      const Value hit = my_hitbox, hurt = my_hurtbox;
                      o.hit_angle = Heading(hit[image_angle].get().Real());
                      o.hit_yscale = hit[image_yscale].get().Real();
                      o.hurt_yscale = hurt[image_yscale].get().Real();
                      o.hit_sprite = hit[sprite_index].get().Real();
                      o.hurt_sprite = hurt[sprite_index].get().Real();
                  }),
                  "");
        return o;
    }
};

TEST_F(RatTest, ThePlacementBecomesADirectionAndASideAndTheBoxesFollowIt)
{
    struct Case {
        Placement placed;
        double direction, yscale;
    };
    // A mirror is a half turn with a flip: (-1, 0, 1) is (1, 180, -1).
    const Case cases[] = {
        {{1, 0, 1}, 0, 1},      {{-1, 0, 1}, 180, -1}, {{1, 180, -1}, 180, -1},
        {{1, 90, 1}, 90, 1},    {{-1, 90, -1}, 270, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.placed.xscale) + " " + std::to_string(c.placed.angle) + " " +
                     std::to_string(c.placed.yscale));
        CInstance* r = Place(c.placed);
        ASSERT_NE(r, nullptr);
        const Orientation o = Read(r);
        EXPECT_DOUBLE_EQ(o.direction, c.direction);
        EXPECT_DOUBLE_EQ(o.angle, c.direction);
        EXPECT_EQ(o.xscale, 1);
        EXPECT_EQ(o.yscale, c.yscale);
        EXPECT_DOUBLE_EQ(o.hit_angle, c.direction);
        EXPECT_EQ(o.hit_yscale, c.yscale);
        EXPECT_EQ(o.hurt_yscale, c.yscale);
        EXPECT_EQ(o.hit_sprite, game::spr_rat_walk.index);
        EXPECT_EQ(o.hurt_sprite, game::spr_rat_idle.index);
        EXPECT_DOUBLE_EQ(Number(r, "wlkspd"), 1.5);
        EXPECT_TRUE(StateIs(r, Value(game::enemy_move_and_hug_solid)));
    }
}

TEST_F(RatTest, AtTheRoomsEdgeItStepsBackAndTurnsOnItsSurfaceAndARespawnUndoesTheTurn)
{
    CInstance* r = Place({1, 90, 1});
    ASSERT_NE(r, nullptr);
    CInstance* hit = nullptr;
    double hurt_angle_before = 0;
    ASSERT_EQ(RunOn(r, [&] {
                  hit = InstanceById(Value(my_hitbox).Int());
                  hurt_angle_before = Value(my_hurtbox)[image_angle].get().Real();
                  xprevious = 40;
                  yprevious = 60;
                  x = 41.5;
                  y = 60;
                  hspd = 1.5;
                  vspd = -1;
                  iangle = 90;
              }),
              "");
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(RunOn(hit, [&] {
                  xprevious = 38;
                  yprevious = 58;
                  x = 39.5;
              }),
              "");
    ASSERT_EQ(RunOn(r, [&] { qvl_Object_obj_rat_Other_1(r, r); }), "");
    EXPECT_NEAR(Get(r, x), 38.5, 1e-5);
    EXPECT_NEAR(Get(r, y), 61, 1e-5);
    const Orientation o = Read(r);
    EXPECT_DOUBLE_EQ(o.direction, 270);
    EXPECT_DOUBLE_EQ(o.angle, 270);
    EXPECT_EQ(o.yscale, -1);
    EXPECT_EQ(Number(r, "yscale"), -1);
    EXPECT_DOUBLE_EQ(Heading(Number(r, "iangle")), 270);
    EXPECT_DOUBLE_EQ(o.hit_angle, 270);
    EXPECT_EQ(o.hit_yscale, -1);
    EXPECT_NEAR(Get(hit, x), 38, 1e-5);
    EXPECT_NEAR(Get(hit, y), 58, 1e-5);
    // The hurtbox is left as it was.
    EXPECT_EQ(o.hurt_yscale, 1);
    double hurt_angle_after = 0;
    ASSERT_EQ(RunOn(r, [&] { hurt_angle_after = Value(my_hurtbox)[image_angle].get().Real(); }), "");
    EXPECT_EQ(hurt_angle_after, hurt_angle_before);

    // A respawn brings back the placement's orientation, not the turned one.
    ASSERT_EQ(RunOn(r, [&] { ini(); }), "");
    const Orientation back = Read(r);
    EXPECT_DOUBLE_EQ(back.direction, 90);
    EXPECT_EQ(back.yscale, 1);
    EXPECT_EQ(back.hit_yscale, 1);
    EXPECT_DOUBLE_EQ(back.hit_angle, 90);
}

TEST_F(RatTest, RatsLapABoxTurningAQuarterAtEveryOuterAndInnerCornerWithoutLosingContact)
{
    // A solid block (x 144 to 176, y 32 to 64) to lap outside, round four
    // outer corners; and a hollow box one solid thick (x 16 to 96, y 16 to
    // 96) to lap inside, round four inner ones.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) Make(game::obj_solid, 152 + 16 * i, 40 + 16 * j, false);
    }
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            if (i == 0 || i == 4 || j == 0 || j == 4) Make(game::obj_solid, 24 + 16 * i, 24 + 16 * j, false);
        }
    }
    // Both stand on a top face walking right, the surface below them.
    struct Lap {
        const char* name;
        CInstance* rat;
        double turn; // the quarter every corner turns by, as a heading change
        double left, top, right, bottom; // the space the rat's centre keeps to, give or take a step
        std::vector<double> xs, ys, directions;
    };
    Lap laps[] = {
        {"outside", Place({1, 0, 1}, 160, 24), 270, 128, 16, 192, 80, {}, {}, {}},
        {"inside", Place({1, 0, 1}, 56, 72), 90, 40, 40, 72, 72, {}, {}, {}},
    };
    for (Lap& lap : laps) ASSERT_NE(lap.rat, nullptr) << lap.name;

    // Each meets a corner about every 22 frames: five corners by frame 105.
    constexpr int kFrames = 105;
    for (int frame = 1; frame <= kFrames; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        for (Lap& lap : laps) {
            double gap = -1;
            ASSERT_EQ(RunOn(lap.rat, [&] {
                          lap.xs.push_back(Value(x).Real());
                          lap.ys.push_back(Value(y).Real());
                          lap.directions.push_back(Heading(Value(direction).Real()));
                          gap = distance_to_object(game::obj_solid).Real();
                      }),
                      "");
            ASSERT_LT(gap, 0.001) << lap.name << " lost contact on frame " << frame;
            ASSERT_GE(lap.xs.back(), lap.left - 2) << lap.name << " frame " << frame;
            ASSERT_LE(lap.xs.back(), lap.right + 2) << lap.name << " frame " << frame;
            ASSERT_GE(lap.ys.back(), lap.top - 2) << lap.name << " frame " << frame;
            ASSERT_LE(lap.ys.back(), lap.bottom + 2) << lap.name << " frame " << frame;
        }
    }
    for (const Lap& lap : laps) {
        SCOPED_TRACE(lap.name);
        // Every change of heading is a quarter the same way; the frames on
        // which one came.
        std::vector<size_t> corners;
        double last = 0;
        for (size_t i = 0; i < lap.directions.size(); ++i) {
            const double turn = Heading(lap.directions[i] - last);
            last = lap.directions[i];
            if (turn == 0) continue;
            EXPECT_EQ(turn, lap.turn) << "frame " << i + 1;
            corners.push_back(i);
        }
        // A whole lap: from the first corner round the other three and back
        // to it, turning the same way at the same place.
        ASSERT_GE(corners.size(), 5u);
        const size_t first = corners[0], again = corners[4];
        EXPECT_EQ(lap.directions[again], lap.directions[first]);
        EXPECT_NEAR(lap.xs[again], lap.xs[first], 2);
        EXPECT_NEAR(lap.ys[again], lap.ys[first], 2);
    }
}

} // namespace

} // namespace critters_test
