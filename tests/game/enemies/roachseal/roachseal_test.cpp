// The rock roach, the seal and the seal's ball on the sample game: the
// numbers their moves give in one table, the free roll of both balls
// against a python3 model frame by frame (a stop on flat ground, a ledge,
// the float in water), the roach's patrol and ceiling drop, the hits a
// curled roach takes or refuses, the seal's watch, throw and hops, and the
// ball's pops, refusals, respawn and rider.
//
// An enemy's alive frame is run by calling its state (and the ball's by its
// own update), as the framework's update does; hits are handed over as the
// hurtbox hands them.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/seal/BallNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace roachseal_test {

namespace {

using namespace kit;
using namespace game::enemies::balls;
using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

Var NoOpFunction_v{"NoOpFunction"}, hit_dir_v{"hit_dir"}, team_v{"team"}, image_yscale_v{"image_yscale"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"}, asset_get_index_b{"asset_get_index"};

const kit::Script& BallUpdate = game::anon_40_1_40_qvl_Object_obj_seal_ball_Create_0;
const kit::Script& CeilingDropCheck = game::anon_40_6_40_qvl_Object_obj_rock_n_roach_Create_0;
const kit::Script& SealDying = game::anon_40_4_40_qvl_Object_obj_seal_Create_0;

// The floor of most tests: 40 tiles wide, its top 8 pixels below the stage's
// middle, so a 16-pixel roller at Sy rests on it.
constexpr double kFloorTiles = 40, kFloorTop = Sy + 8;

class RoachSealTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        DestructiblesGame::SetUp();
        // A script error that escapes a frame would end the process through
        // the game's crash handler, which answers "success".
        On(Manager(), [] { exception_unhandled_handler(undefined); });
        On(Manager(), [&] { tile_ = game::TileToDist(1).Real(); });
    }

    void TearDown() override
    {
        On(Manager(), [&] {
            for (const Value& kind : {Value(game::obj_seal_ball), Value(game::obj_seal), Value(game::obj_rock_n_roach),
                                      Value(game::obj_water), Value(game::obj_tumbo)}) {
                instance_destroy(kind);
            }
        });
        DestructiblesGame::TearDown();
    }

    // An actor as a room start leaves it: placed, then its ini run.
    CInstance* Enemy(const Value& object, double px, double py, const Before& before = {})
    {
        CInstance* e = Place(object, px, py, before);
        if (e != nullptr) On(e, [] { ini(); });
        return e;
    }
    // A seal and its ball, both as a room start leaves them.
    CInstance* Seal(double px, double py, double facing = 1)
    {
        CInstance* s = Enemy(game::obj_seal, px, py, {{&image_xscale, facing}});
        if (s != nullptr) On(BallOf(s), [] { ini(); });
        return s;
    }
    CInstance* BallOf(CInstance* seal) { return InstanceById(Get(seal, ball).Int()); }
    // A still player: its own no-op as its state.
    CInstance* Player(double px, double py, double speed = 0)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p != nullptr) On(p, [&] {
                state = NoOpFunction_v;
                hspd = speed;
            });
        return p;
    }
    // A floor of solids whose top edge is at top, tiles wide about cx.
    CInstance* Floor(double cx, double top, double tiles)
    {
        return Place(game::obj_solid, cx, top + 8, {{&image_xscale, tiles}});
    }
    CInstance* Water(double cx, double cy, double w, double h)
    {
        return Place(game::obj_water, cx, cy,
                     {{&sprite_index, Value(game::spr_solid)}, {&image_xscale, w}, {&image_yscale, h}});
    }

    void Call(CInstance* e, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(e, [] { state(); });
    }
    void BallFrame(CInstance* b, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(b, [] { BallUpdate(); });
    }
    bool StateIs(CInstance* e, const Var& which)
    {
        bool same = false;
        On(e, [&] { same = Value(state) == Value(which); });
        return same;
    }
    bool SameInstance(const Value& v, CInstance* inst)
    {
        bool same = false;
        On(Manager(), [&] { same = instance_exists(v).Truth() && v[id] == Id(inst)[id]; });
        return same;
    }
    void Destroy(CInstance* inst)
    {
        On(Manager(), [&] { instance_destroy(Id(inst)); });
    }
    // A player hit: team 0, the player as its owner.
    Value Punch(CInstance* target, CInstance* player, double dir, double flags = 0)
    {
        return Hit(target, Get(player, id), flags, dir, 0);
    }
    // The depth of the player's layer.
    double PlayerDepth(CInstance* p)
    {
        double d = 0;
        On(p, [&] { d = layer_get_depth(layer).Real(); });
        return d;
    }
    // The hit direction of the instance's hitbox (NaN when it has none).
    double HitboxDir(CInstance* e)
    {
        double d = NAN;
        On(e, [&] {
            const Value box = my_hitbox;
            if (IsLive(box)) d = box[hit_dir_v].get().Real();
        });
        return d;
    }
    double HitboxTeam(CInstance* e)
    {
        double t = NAN;
        On(e, [&] {
            const Value box = my_hitbox;
            if (IsLive(box)) t = box[team_v].get().Real();
        });
        return t;
    }
    double Queued(CInstance* e)
    {
        double n = 0;
        On(e, [&] { n = array_length(gummies).Real(); });
        return n;
    }

    // A curled roach resting on a floor, as a drop leaves it.
    CInstance* CurledRoach(double px, const Before& before = {})
    {
        CInstance* r = Enemy(game::obj_rock_n_roach, px, Sy, before);
        if (r != nullptr) On(r, [] { state = drop_state; });
        return r;
    }

    // The seal's throw, run to its end: the calls it took.
    int Throw(CInstance* seal)
    {
        int calls = 0;
        while (!StateIs(seal, thrown_state) && calls < 100) {
            Call(seal);
            ++calls;
        }
        return calls;
    }

    double tile_ = 0;
};

// ---- the numbers ----------------------------------------------------------------------------

TEST_F(RoachSealTest, TheMovesGiveTheirNumbers)
{
    struct Row {
        std::string what;
        double measured;
        double expected;
    };
    std::vector<Row> rows;
    Floor(Sx, kFloorTop, kFloorTiles);

    // Walking speeds: the patrol's fourth frame is its first step to the far end.
    auto walk = [&](double yscale) {
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy - 200, {{&leash_dist, 4}, {&image_yscale_v, yscale}});
        Call(r, 4);
        const double step = Num(r, x) - Sx;
        Destroy(r);
        return step;
    };
    rows.push_back({"floor roach px/frame", walk(1), 2});
    rows.push_back({"ceiling roach px/frame", walk(-1), 1});
    rows.push_back({"roach scaled -2 px/frame", walk(-2), 1});

    // The drop's look-ahead: a player at 4 px/frame toward the roach.
    auto drops = [&](double short_by) {
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy - 200, {{&image_yscale_v, -1}});
        CInstance* p = Player(Sx - short_by, Sy - 160, 4);
        On(r, [] { CeilingDropCheck(); });
        const bool dropped = StateIs(r, drop_state);
        Destroy(r);
        Destroy(p);
        return dropped ? 1.0 : 0.0;
    };
    rows.push_back({"drops 91.5 px short at 4 px/frame", drops(91.5), 1});
    rows.push_back({"stays 92 px short at 4 px/frame", drops(92), 0});

    // The fall: 0.3 a frame, at most 5.
    {
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy - 900, {{&image_yscale_v, -1}});
        On(r, [] { state = drop_state; });
        Call(r);
        rows.push_back({"fall after 1 frame", Num(r, vspd), 0.3});
        Call(r, 16);
        rows.push_back({"fall after 17 frames", Num(r, vspd), 5});
        Destroy(r);
    }

    // Aims: level far right, level far left (a mirrored seal), straight above.
    auto aim = [&](double facing, double pdx, double pdy) {
        CInstance* s = Seal(Sx + 1000, Sy - 4, facing);
        CInstance* q = Player(Sx + 1000 + pdx, Sy - 4 + pdy);
        Call(s);
        double a = NAN;
        if (StateIs(s, throwing_state)) {
            Throw(s);
            a = HitboxDir(BallOf(s));
        }
        Destroy(q);
        Destroy(BallOf(s));
        Destroy(s);
        return a;
    };
    rows.push_back({"aim at a player level and right", aim(1, 100, 0), 10});
    rows.push_back({"aim at a player level and left", aim(-1, -100, 0), 170});
    rows.push_back({"aim at a player straight above", aim(1, 0, -60), 90});

    CInstance* p = Player(Sx - 40, Sy);
    // Launches: the roach's kick, a punched ball, a ball its seal throws.
    {
        CInstance* r = CurledRoach(Sx);
        Punch(r, p, 0);
        rows.push_back({"roach kicked sideways: hspd", Num(r, hspd), 3});
        rows.push_back({"roach kicked sideways: vspd", Num(r, vspd), -2});
        Punch(r, p, 90);
        rows.push_back({"roach kicked up: hspd (away from the player)", Num(r, hspd), 3});
        rows.push_back({"roach kicked up: vspd", Num(r, vspd), -3});
        Destroy(r);
    }
    {
        CInstance* s = Seal(Sx + 200, Sy - 4);
        CInstance* b = BallOf(s);
        Punch(b, p, 0);
        rows.push_back({"ball punched sideways: hspd", Num(b, hspd), 5});
        rows.push_back({"ball punched sideways: vspd", Num(b, vspd), -1});
        Hit(b, Get(s, id), 1, 180, 1);
        rows.push_back({"ball thrown sideways by its seal: hspd", Num(b, hspd), -3});
        rows.push_back({"ball thrown sideways by its seal: vspd", Num(b, vspd), -2});
        rows.push_back({"ball sits ahead of its seal", Num(b, xstart) - Num(s, x), 13});
        rows.push_back({"ball sits above its seal", Num(s, y) - Num(b, ystart), 32});
    }

    // The counts: the ball pops on its fourth counted hit, the roach dies on its fourth.
    {
        CInstance* s = Seal(Sx - 600, Sy - 4);
        CInstance* b = BallOf(s);
        int pops_at = 0;
        for (int i = 1; i <= 6 && pops_at == 0; ++i) {
            Punch(b, p, 45);
            if (StateIs(b, respawn_state)) pops_at = i;
        }
        rows.push_back({"ball pops on counted hit", double(pops_at), 4});
        CInstance* r = CurledRoach(Sx - 300);
        int dies_at = 0;
        for (int i = 1; i <= 6 && dies_at == 0; ++i) {
            Punch(r, p, 45);
            if (Num(r, death_state) != 0) dies_at = i;
        }
        rows.push_back({"roach dies on counted hit", double(dies_at), 4});
    }

    // Wear-off: the hit is forgotten 60 frames after it, the next 30 later.
    {
        CInstance* r = CurledRoach(Sx + 400);
        Punch(r, p, 45);
        Punch(r, p, 45);
        On(r, [] {
            hspd = 0;
            vspd = 0;
        });
        int first = 0, second = 0;
        for (int f = 1; f <= 120 && second == 0; ++f) {
            Call(r);
            if (first == 0 && Num(r, hits) == 1) first = f;
            if (Num(r, hits) == 0) second = f;
        }
        rows.push_back({"first wear-off after frames", double(first), 60});
        rows.push_back({"second wear-off after frames", double(second), 90});
    }
    Destroy(p);

    // Rolling: 0.8 a frame on flat ground, stopped at 0 on the 27th frame from 3.
    {
        CInstance* r = CurledRoach(Sx - 150);
        On(r, [] {
            state = hit_state;
            hspd = 3;
        });
        Call(r);
        rows.push_back({"roll after 1 frame from 3", Num(r, hspd), 3 * 0.8});
        int stopped = 1;
        while (Num(r, hspd) != 0 && stopped < 100) {
            Call(r);
            ++stopped;
        }
        rows.push_back({"roll from 3 set to 0 on frame", double(stopped), 27});
    }
    // The pull toward an open side at a ledge, and the float in water.
    {
        CInstance* r = CurledRoach(Sx + kFloorTiles * 8 + 3.3);
        On(r, [] { state = hit_state; });
        Call(r);
        rows.push_back({"ledge pull a frame", Num(r, hspd), 0.03});
        Water(Sx, Sy - 600, 10, 10);
        CInstance* s = Seal(Sx + 20, Sy - 568);
        CInstance* b = BallOf(s);
        On(b, [] { state = hit_state; });
        BallFrame(b, 4);
        rows.push_back({"float speed after 4 frames", Num(b, vspd), -0.8});
    }

    for (const Row& r : rows) EXPECT_NEAR(r.measured, r.expected, 1e-6) << r.what;
}

// ---- the free roll --------------------------------------------------------------------------

struct RollCase {
    const char* name;
    bool roach;
    int frames;
    double x, hspd, vspd, hits, timr, ispeed;
    bool hitbox;
    bool floor, water;
};

TEST_F(RoachSealTest, TheRollsAgreeWithTheModelFrameByFrame)
{
    const double edge = kFloorTiles * 8;
    const std::vector<RollCase> cases = {
        {"a roach stopping on flat ground", true, 32, Sx - 100.3, 3, 0, 2, 40, 0.25, false, true, false},
        {"a ball slowing out of its attack sprite", false, 32, Sx + 50.2, -3, 0, 0, 5, 0.2, true, true, false},
        {"a ball rolling off a ledge on its right", false, 60, Sx + edge + 3.3, 0, 0, 0, 0, 0.2, false, true, false},
        {"a roach rolling off a ledge on its left", true, 50, Sx - edge - 3.7, 0, 0, 1, 3, 0.25, false, true, false},
        {"a ball floating up in water", false, 30, Sx + 0.3, 2, 3, 3, 10, 0.2, true, false, true},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double y0 = Sy;
        std::vector<std::string> args = {LH_ROLL_MODEL, c.roach ? "roach" : "ball", std::to_string(c.frames)};
        for (double v : {c.x, y0, c.hspd, c.vspd, c.hits, c.timr, c.ispeed, 0.0}) {
            std::ostringstream e;
            e.precision(17);
            e << v;
            args.push_back(e.str());
        }
        args.push_back(c.hitbox ? "1" : "0");
        std::ostringstream geometry;
        CInstance* floor = nullptr;
        CInstance* water = nullptr;
        if (c.floor) {
            floor = Floor(Sx, kFloorTop, kFloorTiles);
            geometry << "floor:" << Sx - edge << ":" << kFloorTop << ":" << Sx + edge << ":" << kFloorTop + 16;
            args.push_back(geometry.str());
        }
        if (c.water) {
            water = Water(Sx, Sy, 25, 19);
            geometry << "water:" << Sx - 200 << ":" << Sy - 152 << ":" << Sx + 200 << ":" << Sy + 152;
            args.push_back(geometry.str());
        }
        CInstance* roller = c.roach ? Enemy(game::obj_rock_n_roach, c.x, y0) : Enemy(game::obj_seal_ball, c.x, y0);
        ASSERT_NE(roller, nullptr);
        On(roller, [&] {
            state = hit_state;
            hspd = c.hspd;
            vspd = c.vspd;
            hits = c.hits;
            timr = c.timr;
            ispeed = c.ispeed;
            iindex = 0;
            sprite_index = c.roach ? Value(game::spr_rock_n_roach_ball) : Value(game::spr_seal_ball);
            if (c.hitbox) {
                game::create_hitbox(x, y, game::spr_seal_ball, integer(kBallFlags), 0, integer(kPlayerTeam), undefined);
            } else {
                game::destroy_hitbox();
            }
        });
        std::istringstream model(config_test::RunPython(args));
        for (int f = 1; f <= c.frames; ++f) {
            if (c.roach) {
                Call(roller);
            } else {
                BallFrame(roller);
            }
            int frame = 0;
            std::string sprite;
            double mx, my, mh, mv, mhits, mtimr, mi, mg;
            ASSERT_TRUE(model >> frame >> mx >> my >> mh >> mv >> mhits >> mtimr >> sprite >> mi >> mg)
                << "frame " << f;
            ASSERT_EQ(frame, f);
            EXPECT_NEAR(Num(roller, x), mx, 1e-6) << "frame " << f;
            EXPECT_NEAR(Num(roller, y), my, 1e-6) << "frame " << f;
            EXPECT_NEAR(Num(roller, hspd), mh, 1e-9) << "frame " << f;
            EXPECT_NEAR(Num(roller, vspd), mv, 1e-9) << "frame " << f;
            EXPECT_EQ(Num(roller, hits), mhits) << "frame " << f;
            EXPECT_EQ(Num(roller, timr), mtimr) << "frame " << f;
            EXPECT_NEAR(Num(roller, iindex), mi, 1e-9) << "frame " << f;
            EXPECT_EQ(Truth(roller, grounded), mg != 0) << "frame " << f;
            double shown = -1;
            On(Manager(), [&] { shown = asset_get_index_b(Value::String(sprite)).Real(); });
            EXPECT_EQ(Num(roller, sprite_index), shown) << "frame " << f << " " << sprite;
            if (HasFailure()) break;
        }
        Destroy(roller);
        if (floor != nullptr) Destroy(floor);
        if (water != nullptr) Destroy(water);
    }
}

// A player touching a roller that rolls free.
struct Contact {
    const char* name;
    // The player's offset from the roller, its speeds, whether the roller
    // rests on the floor.
    double dx, dy, phspd, pvspd;
    bool on_floor;
    // The roller's speeds after the frame, and the player's x offset.
    double hspd, vspd, player_dx;
};

TEST_F(RoachSealTest, APlayerRidesShovesAndKnocksARollingBall)
{
    Floor(Sx, kFloorTop, kFloorTiles);
    const std::vector<Contact> cases = {
        // On top of a grounded ball and running: it rolls at the rider's
        // speed (no friction under a rider), the rider pulled 2 * 0.5 + 0.3
        // toward its middle.
        {"a running rider", 4, -16, 2, 0, true, 2, 0, 4 - 1.3},
        {"a rider standing still", 4, -16, 0, 0, true, 0, 0, 4},
        // On top of an airborne ball: pressed down at 2, then gravity.
        {"a rider of a ball in the air", 4, -16, -1, 0, false, -1, 2 + 0.08, 4},
        // From below, rising or falling: knocked up at least 1, 2 faster
        // than the player rises, then gravity.
        {"a player jumping into it", 2, 12, 0.5, -3, false, 0.5, -5 + 0.08, 2},
        {"a player falling into it", 2, 12, 0, 2, false, 0, -1 + 0.08, 2},
        // From the side: pushed along at the player's speed.
        {"a player walking into it", -14, 0, 1.5, 0, true, 1.5, 0, -14},
    };
    for (const bool roach : {true, false}) {
        for (const Contact& c : cases) {
            SCOPED_TRACE(roach ? "roach" : "ball");
            SCOPED_TRACE(c.name);
            const double bx = Sx + 100, by = c.on_floor ? Sy : Sy - 400;
            CInstance* b = Enemy(roach ? Value(game::obj_rock_n_roach) : Value(game::obj_seal_ball), bx, by);
            On(b, [&] {
                state = hit_state;
                grounded = c.on_floor;
                game::destroy_hitbox();
            });
            CInstance* p = Player(bx + c.dx, by + c.dy, c.phspd);
            On(p, [&] { vspd = c.pvspd; });
            if (roach) {
                Call(b);
            } else {
                BallFrame(b);
            }
            EXPECT_NEAR(Num(b, hspd), c.hspd, 1e-9);
            EXPECT_NEAR(Num(b, vspd), c.vspd, 1e-9);
            EXPECT_NEAR(Num(p, x) - bx, c.player_dx, 1e-3);
            Destroy(b);
            Destroy(p);
        }
    }
}

TEST_F(RoachSealTest, ARollerMeetingAWallAndTheFloorAtOnceGetsOnlyTheWallSquash)
{
    Floor(Sx, kFloorTop, kFloorTiles);
    for (const bool roach : {true, false}) {
        SCOPED_TRACE(roach ? "roach" : "ball");
        const double bx = Sx + 100;
        // Two pixels from a wall on its right and from the floor below.
        CInstance* wall = Place(game::obj_solid, bx + 18, Sy - 10);
        CInstance* b = Enemy(roach ? Value(game::obj_rock_n_roach) : Value(game::obj_seal_ball), bx, Sy - 2);
        On(b, [&] {
            state = hit_state;
            hspd = 3;
            vspd = 3;
        });
        if (roach) {
            Call(b);
        } else {
            BallFrame(b);
        }
        EXPECT_LT(Num(b, hspd), 0) << "bounced off the wall";
        EXPECT_LT(Num(b, vspd), 0) << "bounced off the floor";
        EXPECT_EQ(Queued(b), 2);
        const auto first = SquashTargets(b);
        EXPECT_NEAR(first.first, 1 / 1.2, 1e-12);
        EXPECT_NEAR(first.second, 1.2, 1e-12);
        Destroy(b);
        Destroy(wall);
    }
}

// ---- the roach ------------------------------------------------------------------------------

TEST_F(RoachSealTest, TheRoachPacesItsStretchAndTurnsAtEachEnd)
{
    // Leash and pause 0: one frame in each state, a turn every second frame.
    {
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy);
        std::vector<double> facing;
        for (int i = 0; i < 6; ++i) {
            Call(r);
            facing.push_back(Num(r, xscale));
            EXPECT_EQ(Num(r, x), Sx);
        }
        EXPECT_EQ(facing, (std::vector<double>{-1, -1, 1, 1, -1, -1}));
        Destroy(r);
    }
    // Placed facing left with a leash of 2 tiles and a pause of 0.5 s: the
    // first pause ends at the start, the second sends it 32 px to the left
    // at 2 px/frame, where it pauses 30 frames.
    {
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy, {{&image_xscale, -1}, {&leash_dist, 2}, {&idle_move_time, 0.5}});
        EXPECT_EQ(Num(r, idle_move_time), 30);
        EXPECT_EQ(Num(r, leash_x_max), Sx - 2 * tile_);
        Call(r, 30);
        EXPECT_TRUE(StateIs(r, move_state));
        Call(r, 1);
        EXPECT_TRUE(StateIs(r, idle_state));
        Call(r, 30 + 16);
        EXPECT_TRUE(StateIs(r, move_state));
        EXPECT_EQ(Num(r, x), Sx - 2 * tile_);
        EXPECT_EQ(Num(r, xscale), -1);
        Call(r);
        EXPECT_TRUE(StateIs(r, idle_state));
        // The walk sprite's speed, half again as fast for the floor roach,
        // and the same every frame of the walk.
        Call(r, 30);
        Call(r, 2);
        const double walk_speed = Num(r, ispeed);
        Call(r, 3);
        EXPECT_NEAR(Num(r, ispeed), walk_speed, 1e-12);
        double sprite_speed = 0;
        On(r, [&] { sprite_speed = sprite_get_speed(game::spr_rock_n_roach_walk).Real(); });
        EXPECT_NEAR(walk_speed, sprite_speed * 1.5, 1e-12);
        Destroy(r);
    }
}

TEST_F(RoachSealTest, ACeilingRoachDropsOnlyOnAPlayerPassingBelowInTheOpen)
{
    struct Case {
        const char* name;
        double dx, dy;
        bool wall;
        bool drops;
    };
    const double eight_tiles = 8 * tile_;
    for (const Case& c : {Case{"below, close", 10, 60, false, true}, Case{"at its height", 10, 0, false, false},
                          Case{"above", 10, -40, false, false}, Case{"8 tiles below", 10, eight_tiles, false, false},
                          Case{"just within 8 tiles", 10, eight_tiles - 1, false, true},
                          Case{"below a solid", 10, 60, true, false}, Case{"40 px aside", 40, 60, false, false}}) {
        SCOPED_TRACE(c.name);
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy, {{&image_yscale_v, -1}});
        CInstance* p = Player(Sx + c.dx, Sy + c.dy);
        CInstance* w = c.wall ? Place(game::obj_solid, Sx, Sy + 30) : nullptr;
        Call(r);
        On(r, [] { CeilingDropCheck(); });
        EXPECT_EQ(StateIs(r, drop_state), c.drops);
        Destroy(r);
        Destroy(p);
        if (w != nullptr) Destroy(w);
    }
    // A floor roach never drops.
    CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy);
    CInstance* p = Player(Sx, Sy + 40);
    On(r, [] { CeilingDropCheck(); });
    EXPECT_FALSE(StateIs(r, drop_state));
    Destroy(p);
    Destroy(r);
}

TEST_F(RoachSealTest, TheFallingRoachHurtsWhileAirborneAndStaysCurledWhereItLands)
{
    Floor(Sx, kFloorTop, kFloorTiles);
    // Starting inside a block of ground it falls through it untouched; below
    // it, it carries its attack area on every airborne frame until it lands.
    CInstance* block = Place(game::obj_solid, Sx, Sy - 40);
    CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy - 44, {{&image_yscale_v, -1}});
    On(r, [] { state = drop_state; });
    Call(r);
    EXPECT_NEAR(Num(r, y), Sy - 44 + 0.3, 1e-4) << "moved by its speed inside the block";
    // Its box is the mask of the floor's pixels: it comes to rest less
    // than a pixel into it.
    int airborne = 0;
    bool airborne_without_box = false;
    for (int f = 2; f <= 150; ++f) {
        Call(r);
        if (!Truth(r, grounded)) {
            ++airborne;
            if (HitboxTeam(r) != 1) airborne_without_box = true;
        }
    }
    EXPECT_GT(airborne, 5);
    EXPECT_FALSE(airborne_without_box);
    EXPECT_NEAR(Num(r, y), Sy, 0.5) << "landed on the floor";
    EXPECT_TRUE(Truth(r, grounded));
    EXPECT_TRUE(std::isnan(HitboxTeam(r))) << "no hitbox once grounded";
    EXPECT_TRUE(StateIs(r, drop_state));
    EXPECT_EQ(Num(r, sprite_index), game::spr_rock_n_roach_ball.index);
    Destroy(block);
}

TEST_F(RoachSealTest, ACurledRoachTakesHitsOfThePlayerAndOfItsSealOnly)
{
    CInstance* p = Player(Sx - 40, Sy);
    CInstance* other = Place(game::obj_rock_n_roach, Sx + 300, Sy);
    CInstance* seal = Seal(Sx + 600, Sy - 4);
    // Another enemy's attack: refused, nothing changes but the drawing depth.
    {
        CInstance* r = CurledRoach(Sx);
        On(r, [] { depth = 12345; });
        const Value res = Hit(r, Id(other), 0, 0, 1);
        On(Manager(), [&] {
            EXPECT_TRUE(res[skip_hit].get().Truth());
            EXPECT_TRUE(res[force_hit].get().Truth());
        });
        EXPECT_TRUE(StateIs(r, drop_state));
        EXPECT_EQ(Num(r, hits), 0);
        EXPECT_EQ(Num(r, depth), PlayerDepth(p));
        Destroy(r);
    }
    // The same hit from its own seal counts.
    {
        CInstance* r = CurledRoach(Sx, {{&owning_seal, Get(seal, id)}});
        const Value res = Hit(r, Get(seal, id), 0, 0, 1);
        On(Manager(), [&] { EXPECT_FALSE(res[skip_hit].get().Truth()); });
        EXPECT_TRUE(StateIs(r, hit_state));
        EXPECT_EQ(Num(r, hits), 1);
        EXPECT_EQ(HitboxTeam(r), 0) << "a kicked roach is a weapon of the player";
        Destroy(r);
    }
    // A walking roach takes the enemy's ordinary reaction: it starts dying.
    {
        CInstance* r = Enemy(game::obj_rock_n_roach, Sx, Sy);
        On(r, [] { hit_cooldown = 0; });
        Punch(r, p, 0);
        EXPECT_EQ(Num(r, death_state), 1);
        EXPECT_TRUE(StateIs(r, idle_state));
        Destroy(r);
    }
    // Kicks: straight up flies away from the attacker, flattened; an
    // attacker right above it leaves no side; a ground pound queues no squash.
    struct Kick {
        const char* name;
        double attacker_dx;
        bool pound;
        double dir, hspd, vspd, xgum, ygum, queued;
    };
    for (const Kick& k : {Kick{"up, attacker left", -40, false, 90, 3, -3, 1.5, 0.2, 2},
                          Kick{"up, attacker right", 40, false, 90, -3, -3, 1.5, 0.2, 2},
                          Kick{"up, attacker above", 0, false, 90, 0, -3, 1.5, 0.2, 2},
                          Kick{"sideways left", 40, false, 180, -3, -2, 0.2, 1.5, 2},
                          Kick{"sideways by a ground pound", -40, true, 0, 3, -2, 0.2, 1.5, 0}}) {
        SCOPED_TRACE(k.name);
        CInstance* r = CurledRoach(Sx);
        On(p, [&] {
            x = Sx + k.attacker_dx;
            state = k.pound ? Value(game::actor_state_ground_pound) : Value(NoOpFunction_v);
        });
        Punch(r, p, k.dir);
        EXPECT_NEAR(Num(r, hspd), k.hspd, 1e-5);
        EXPECT_NEAR(Num(r, vspd), k.vspd, 1e-5);
        EXPECT_NEAR(Num(r, xgum), k.xgum, 1e-12);
        EXPECT_NEAR(Num(r, ygum), k.ygum, 1e-12);
        EXPECT_EQ(Queued(r), k.queued);
        EXPECT_EQ(HitboxDir(r), k.dir);
        Destroy(r);
    }
}

TEST_F(RoachSealTest, TheFourthQuickHitKillsTheRoachAndSpendsTheAttackersHitbox)
{
    Floor(Sx, kFloorTop, kFloorTiles);
    CInstance* p = Player(Sx - 40, Sy);
    // Hits 20 frames apart: none wears off before the fourth.
    {
        CInstance* r = CurledRoach(Sx);
        for (int i = 0; i < 3; ++i) {
            Punch(r, p, 0);
            Call(r, 20);
        }
        EXPECT_EQ(Num(r, hits), 3);
        On(p, [] { game::create_hitbox(x, y, game::spr_solid); });
        Punch(r, p, 0);
        EXPECT_EQ(Num(r, death_state), 1);
        EXPECT_EQ(Num(r, hits), 0);
        On(p, [] { EXPECT_TRUE(Value(my_hitbox)[is_dead].get().Truth()); });
        Destroy(r);
    }
    // Hits 120 frames apart never add up.
    {
        CInstance* r = CurledRoach(Sx);
        for (int i = 0; i < 6; ++i) {
            Punch(r, p, 0);
            EXPECT_EQ(Num(r, hits), 1);
            Call(r, 120);
        }
        EXPECT_EQ(Num(r, death_state), 0);
        Destroy(r);
    }
    // A popping hit kills at once, with an attacker that has no hitbox.
    {
        CInstance* r = CurledRoach(Sx);
        On(p, [] { game::destroy_hitbox(); });
        Punch(r, p, 0, 2);
        EXPECT_EQ(Num(r, death_state), 1);
        Destroy(r);
    }
}

// ---- the seal -------------------------------------------------------------------------------

TEST_F(RoachSealTest, TheSealThrowsOnlyABalancingBallAtAPlayerInItsZone)
{
    Floor(Sx, Sy + 12, kFloorTiles);
    // Mirrored: the ball is made 13 px to its left, the zone is on its left.
    {
        CInstance* s = Seal(Sx, Sy, -1);
        EXPECT_EQ(Num(BallOf(s), x), Sx - 13);
        CInstance* p = Player(Sx + 60, Sy);
        Call(s);
        EXPECT_TRUE(StateIs(s, balance_ball)) << "a player behind it";
        On(p, [] { x = Sx - 60; });
        Call(s);
        EXPECT_TRUE(StateIs(s, throwing_state));
        Destroy(p);
        Destroy(BallOf(s));
        Destroy(s);
    }
    CInstance* s = Seal(Sx, Sy);
    CInstance* b = BallOf(s);
    EXPECT_TRUE(SameInstance(Get(b, owning_seal), s));
    // Balancing, the four idle frames nudge the ball round a one-pixel
    // square on the nose and back, once a frame of the animation, loop
    // after loop (its frame lands on whole numbers now and then).
    {
        const double bx = Num(b, x), by = Num(b, y);
        std::vector<std::pair<double, double>> seen;
        for (int i = 0; i < 400; ++i) {
            Call(s);
            const std::pair<double, double> at{Num(b, x) - bx, Num(b, y) - by};
            if (seen.empty() || seen.back() != at) seen.push_back(at);
        }
        const std::vector<std::pair<double, double>> square = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
        ASSERT_GE(seen.size(), 36u);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], square[i % 4]) << "nudge " << i;
    }
    // The zone: 7 tiles ahead, 4 above.
    struct Spot {
        double dx, dy;
        bool seen;
    };
    for (const Spot& at : {Spot{7 * tile_ + 8 + 1, 0, false}, Spot{7 * tile_ + 8 - 1, 0, true},
                           Spot{20, -4 * tile_ - 9, false}, Spot{20, -4 * tile_ - 7, true}}) {
        SCOPED_TRACE(at.dx);
        SCOPED_TRACE(at.dy);
        CInstance* p = Player(Sx + at.dx, Sy + at.dy);
        Call(s);
        EXPECT_EQ(StateIs(s, throwing_state), at.seen);
        On(s, [] { state = balance_ball; });
        Destroy(p);
    }
    // A ball that is not balancing is never thrown, and not nudged.
    Player(Sx + 60, Sy - 10);
    On(b, [] { state = hit_state; });
    const double bx = Num(b, x), by = Num(b, y);
    Call(s, 40);
    EXPECT_TRUE(StateIs(s, balance_ball));
    EXPECT_EQ(Num(b, x), bx);
    EXPECT_EQ(Num(b, y), by);
    // Balancing, it is thrown with the seal's hit: counted, team 1, 3 px/frame.
    On(b, [] { ini(); });
    Call(s);
    ASSERT_TRUE(StateIs(s, throwing_state));
    const double start_y = Num(b, y);
    double highest = start_y;
    int calls = 0;
    while (!StateIs(s, thrown_state) && calls < 100) {
        Call(s);
        ++calls;
        if (!StateIs(s, thrown_state)) highest = std::min(highest, Num(b, y));
    }
    EXPECT_EQ(calls, 30) << "6 frames at 0.2";
    EXPECT_LT(highest, start_y - 5) << "lifted during the throw";
    EXPECT_TRUE(StateIs(b, hit_state));
    EXPECT_EQ(Num(b, hits), 1);
    EXPECT_EQ(Num(b, timr), 60);
    EXPECT_EQ(HitboxTeam(b), 1);
    EXPECT_NEAR(std::hypot(Num(b, hspd), Num(b, vspd)), 3, 1e-5);
    EXPECT_EQ(Num(s, vspd), -1);
    EXPECT_EQ(Num(s, hspd), -0.5);
    // A ball respawning when the throw ends is not launched; the seal hops anyway.
    {
        On(b, [] {
            hspd = 0;
            vspd = 0;
        });
        On(s, [] { state = balance_ball; });
        On(b, [] { ini(); });
        Call(s);
        ASSERT_TRUE(StateIs(s, throwing_state));
        On(b, [] { state = respawn_state; });
        Throw(s);
        EXPECT_TRUE(StateIs(s, thrown_state));
        EXPECT_TRUE(StateIs(b, respawn_state));
        EXPECT_EQ(Num(b, hspd), 0);
        On(b, [] {
            ini();
            state = hit_state;
            hspd = 3;
        });
    }
    // The hops: back to balancing after two landings.
    int hops = 0;
    while (!StateIs(s, balance_ball) && hops < 300) {
        Call(s);
        ++hops;
    }
    EXPECT_TRUE(StateIs(s, balance_ball));
    EXPECT_EQ(Num(s, dodge_hops), 0);
    EXPECT_EQ(Num(s, hspd), 0);
    // With its ball gone the seal comes to rest once grounded.
    On(s, [] {
        state = thrown_state;
        hspd = -0.5;
    });
    Destroy(b);
    Frames(1);
    hops = 0;
    while (!StateIs(s, balance_ball) && hops < 300) {
        Call(s);
        ++hops;
    }
    EXPECT_TRUE(StateIs(s, balance_ball));
}

TEST_F(RoachSealTest, TheBallPopsBackToItsSealAndTheSealsDeathKnocksItOff)
{
    Floor(Sx, Sy + 12, kFloorTiles);
    CInstance* s = Seal(Sx, Sy);
    CInstance* b = BallOf(s);
    CInstance* p = Player(Sx - 60, Sy);
    // Three punches count, the fourth pops: true, no launch, the hitbox spent.
    for (int i = 0; i < 3; ++i) Punch(b, p, 45);
    EXPECT_EQ(Num(b, hits), 3);
    On(p, [] { game::create_hitbox(x, y, game::spr_solid); });
    const Value popped = Punch(b, p, 45);
    On(Manager(), [&] { EXPECT_TRUE(popped.Truth()); });
    EXPECT_TRUE(StateIs(b, respawn_state));
    EXPECT_EQ(Num(b, hits), 0);
    On(p, [] { EXPECT_TRUE(Value(my_hitbox)[is_dead].get().Truth()); });
    // While respawning every hit is skipped.
    const Value skipped = Punch(b, p, 45);
    On(Manager(), [&] { EXPECT_TRUE(skipped[skip_hit].get().Truth()); });
    // The puff: 5 frames at 0.25, then on the seal, which balances again.
    On(s, [] {
        state = thrown_state;
        x = Sx + 5;
    });
    int frames = 0;
    while (StateIs(b, respawn_state) && frames < 100) {
        BallFrame(b);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_TRUE(StateIs(b, balance_state));
    EXPECT_EQ(Num(b, x), Sx + 13 + 5);
    EXPECT_EQ(Num(b, y), Sy - 32);
    EXPECT_TRUE(StateIs(s, balance_ball));
    double seal_layer = 0;
    On(s, [&] { seal_layer = layer_get_depth(layer).Real(); });
    EXPECT_EQ(Num(b, draw_depth), seal_layer - 1);

    // Another enemy's attack moves nothing and counts nothing; it only
    // brings the ball to the player's depth.
    CInstance* other = Place(game::obj_rock_n_roach, Sx + 300, Sy);
    const Value ignored = Hit(b, Id(other), 0, 45, 1);
    On(Manager(), [&] { EXPECT_TRUE(ignored.IsUndefined()); });
    EXPECT_TRUE(StateIs(b, balance_state));
    EXPECT_EQ(Num(b, hits), 0);
    EXPECT_EQ(Num(b, draw_depth), PlayerDepth(p));

    // A popping hit by an attacker without a hitbox pops at once.
    On(p, [] { game::destroy_hitbox(); });
    Punch(b, p, 45, 2);
    EXPECT_TRUE(StateIs(b, respawn_state));
    BallFrame(b, 20);
    EXPECT_TRUE(StateIs(b, balance_state));

    // The seal dying knocks a balancing ball off forwards, once.
    On(s, [] { SealDying(); });
    EXPECT_TRUE(StateIs(b, hit_state));
    EXPECT_EQ(Num(b, hspd), 3);
    EXPECT_EQ(Num(b, vspd), -2);
    On(b, [] { hspd = 1; });
    On(s, [] { SealDying(); });
    EXPECT_EQ(Num(b, hspd), 1);
    // Popped while its seal is dying, it drops loose from its start.
    On(s, [] { death_state = integer(1); });
    Punch(b, p, 45, 2);
    BallFrame(b, 20);
    EXPECT_TRUE(StateIs(b, hit_state));
    EXPECT_EQ(Num(b, x), Num(b, xstart));
}

TEST_F(RoachSealTest, ABallWithoutASealStaysPutAndCarriesItsRider)
{
    CInstance* b = Enemy(game::obj_seal_ball, Sx, Sy);
    EXPECT_EQ(Num(b, owning_seal), noone);
    // A player standing on it is set on its top and follows its moves.
    CInstance* p = Player(Sx + 3, Sy - 16 + 1);
    BallFrame(b);
    EXPECT_TRUE(SameInstance(Get(b, rider), p));
    EXPECT_EQ(Num(p, bbox_bottom), Num(b, bbox_top));
    BallFrame(b, 30);
    EXPECT_TRUE(StateIs(b, balance_state));
    EXPECT_EQ(Num(b, x), Sx);
    EXPECT_EQ(Num(b, y), Sy);
    On(b, [] { EXPECT_FALSE(Bounce(Value(noone)).Truth()); });
    // On the game's own frames, drawn in front of its layer, it keeps
    // balancing with its hurtbox renewed.
    On(b, [] { draw_depth = -500; });
    EXPECT_TRUE(Frames(3));
    EXPECT_TRUE(StateIs(b, balance_state));
    On(b, [] { EXPECT_TRUE(IsLive(my_hurtbox)); });
    // Popped, it comes back where it started, balancing.
    On(b, [] { x = Sx + 40; });
    Punch(b, p, 0, 2);
    BallFrame(b, 20);
    EXPECT_TRUE(StateIs(b, balance_state));
    EXPECT_EQ(Num(b, x), Sx);
}

} // namespace

} // namespace roachseal_test
