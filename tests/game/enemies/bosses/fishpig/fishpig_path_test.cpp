// The fishpig boss's ride along a path against an independent model, frame
// by frame (position, distance, facing, camera, the end of the path), and
// the triggered blocks that stop it or let it out.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/core/TileToDist.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

// TileToDist's own static member, by its name.
const Var tile_width{"tile_width"};

namespace {

struct Leg {
    int frames;
    double player_x;
};

std::string Model(int path, double cam_w, double cam_h, double tile, const std::vector<Leg>& legs)
{
    std::vector<std::string> args = {LH_FISHPIG_MODELS "/fishpig_ride_model.py", LH_GAME_CONTENT "/paths.json",
                                     std::to_string(path), std::to_string(tile), std::to_string(cam_w),
                                     std::to_string(cam_h)};
    for (const Leg& l : legs) args.push_back(std::to_string(l.frames) + ":" + std::to_string(l.player_x));
    return config_test::RunPython(args);
}

} // namespace

TEST_F(FishpigTest, TheRideFollowsTheModelFrameByFrame)
{
    struct Case {
        const char* what;
        int path;
        double cam_w, cam_h;
        std::vector<Leg> legs;
        bool reaches_end;
    };
    // Player positions are absolute; path 1 runs from x 400 to 1000, path 3
    // from 1700 to 2400.
    const std::vector<Case> cases = {
        {"full speed to the end of path 1", 1, 300, 180, {{200, 3000}}, true},
        {"the camera already settled", 3, 384, 216, {{200, 5000}}, true},
        {"held with the player 8.5 tiles behind", 1, 384, 216, {{40, 400 - 8.5 * 16}}, false},
        {"ahead, then back to the first point and no further", 1, 384, 216, {{30, 3000}, {60, 400 - 14 * 16}}, false},
        {"slower with the player 6 tiles behind", 2, 384, 216, {{50, 1000 - 6 * 16}}, false},
    };
    for (const Case& c : cases) {
        CInstance* boss = Boss();
        CInstance* player = Player(c.legs[0].player_x, 128);
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(player, nullptr);
        On(boss, [&] {
            path_state = c.path;
            start_path();
        });
        On(Manager(), [&] {
            using namespace game::core::manager;
            cam_w = c.cam_w;
            cam_h = c.cam_h;
        });
        std::istringstream model(Model(c.path, c.cam_w, c.cam_h, tile_, c.legs));
        int frame = 0;
        bool ended = false;
        for (const Leg& leg : c.legs) {
            On(player, [&] { x = leg.player_x; });
            for (int i = 0; i < leg.frames && !ended; ++i) {
                Call(boss);
                ++frame;
                int mf = 0, mscale = 0, mwater = 0, msection = 0;
                double mx = 0, my = 0, md = 0, mw = 0, mh = 0;
                ASSERT_TRUE(model >> mf >> mx >> my >> md >> mscale >> mw >> mh >> mwater >> msection)
                    << c.what << ": the model stopped at frame " << frame;
                ASSERT_EQ(mf, frame);
                EXPECT_NEAR(Num(boss, x), mx, 1e-3) << c.what << ", frame " << frame;
                EXPECT_NEAR(Num(boss, y), my, 1e-3) << c.what << ", frame " << frame;
                EXPECT_NEAR(Num(boss, dist_traveled), md, 1e-3) << c.what << ", frame " << frame;
                EXPECT_EQ(Num(boss, xscale), mscale) << c.what << ", frame " << frame;
                On(Manager(), [&] {
                    using namespace game::core::manager;
                    EXPECT_NEAR(Value(cam_w).Real(), mw, 1e-6) << c.what << ", frame " << frame;
                    EXPECT_NEAR(Value(cam_h).Real(), mh, 1e-6) << c.what << ", frame " << frame;
                    EXPECT_EQ(Value(should_draw_water).Truth(), mwater == 1) << c.what << ", frame " << frame;
                });
                const bool in_section = InWait(boss, c.path - 1);
                EXPECT_EQ(in_section, msection == 1) << c.what << ", frame " << frame;
                ended = in_section;
            }
        }
        EXPECT_EQ(ended, c.reaches_end) << c.what;
        if (c.reaches_end) {
            double len = Num(boss, path_len), d = Num(boss, dist_traveled);
            EXPECT_LT(len - d, 3) << c.what << ": within the end window";
        }
        Clear();
    }
}

// A block's solid stops the boss by its sprite, whatever object the solid
// is: the plain solid, and one of another solid type.
TEST_F(FishpigTest, ABlockInTheWayStopsTheBossAndOneItIsInsideLetsItOut)
{
    const struct {
        const char* what;
        decltype(game::obj_solid) object;
    } solids[] = {{"a plain solid", game::obj_solid}, {"a solid of another type", game::obj_owp}};
    for (const auto& c : solids) {
        SCOPED_TRACE(c.what);
        CInstance* boss = Boss();
        CInstance* player = Player(3000, 128);
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(player, nullptr);
        const double bx = Num(boss, x), by = Num(boss, y);
        // A block whose solid stands just ahead on the path, clear of the
        // riding pose's half width (32).
        constexpr double kAhead = 64;
        CInstance* block = Place(game::obj_destructible_triggered_multiblock, bx + kAhead, by);
        CInstance* solid = Place(c.object, bx + kAhead, by - 16, {{&image_yscale, Value(4)}});
        ASSERT_NE(block, nullptr);
        ASSERT_NE(solid, nullptr);
        On(solid, [] { sprite_index = game::spr_solid; });
        On(block, [&] { my_solid = Id(solid); });
        Call(boss, 30);
        const double stopped_at = Num(boss, dist_traveled);
        EXPECT_GT(stopped_at, 0) << "it rode up to the block";
        for (int f = 0; f < 10; ++f) {
            Call(boss);
            EXPECT_EQ(Num(boss, dist_traveled), stopped_at) << "frame " << f;
            EXPECT_EQ(Num(boss, hspd), 0) << "frame " << f;
        }
        EXPECT_LT(Num(boss, x), bx + kAhead);
        EXPECT_EQ(Num(solid, sprite_index), game::spr_solid.index);

        // The solid's sprite no longer the blocks' one: it holds nothing.
        On(solid, [] { sprite_index = game::spr_empty_mask; });
        Call(boss, 5);
        EXPECT_GT(Num(boss, dist_traveled), stopped_at);
        Clear();
    }

    // A boss already inside the solid rides on out of it; the solid is put
    // back in the same frame.
    CInstance* boss = Boss();
    CInstance* player = Player(3000, 128);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(player, nullptr);
    const double bx = Num(boss, x), by = Num(boss, y);
    CInstance* block = Place(game::obj_destructible_triggered_multiblock, bx, by);
    CInstance* solid = Place(game::obj_solid, bx, by - 16, {{&image_yscale, Value(4)}});
    On(block, [&] { my_solid = Id(solid); });
    for (int f = 0; f < 10; ++f) {
        const double before = Num(boss, dist_traveled);
        Call(boss);
        EXPECT_NEAR(Num(boss, dist_traveled) - before, 5, 1e-3) << "frame " << f;
        EXPECT_EQ(Num(solid, sprite_index), game::spr_solid.index) << "frame " << f;
    }
}

TEST_F(FishpigTest, APathOfNoLengthHoldsTheBossAtItsPointAndEndsAtOnce)
{
    CInstance* boss = Boss();
    Player(3000, 128);
    ASSERT_NE(boss, nullptr);
    // As a path whose points all coincide would leave it.
    On(boss, [] {
        path_len = 0;
        dist_traveled = 0;
    });
    Call(boss);
    EXPECT_EQ(Num(boss, x), 400);
    EXPECT_EQ(Num(boss, y), 128);
    EXPECT_EQ(Num(boss, dist_traveled), 0);
    EXPECT_TRUE(InWait(boss, 0)) << "its end is its start";
}

// The ride's tile distance read as C++ is TileToDist's own product, kind
// and bits, for every kind of count (and the error of one it refuses), and
// follows the width where the script keeps it when that changes.
TEST_F(FishpigTest, TheTileDistanceFromCppIsTheScripts)
{
    const Value counts[] = {Value(1.0), Value(0.5), integer(3), Value(-2.0), Value(0.0), Value(true), "2"_s};
    CInstance* boss = Boss();
    ASSERT_NE(boss, nullptr);
    const auto expect_same = [&](const char* when) {
        for (const Value& tiles : counts) {
            SCOPED_TRACE(std::string(when) + " " + std::to_string(tiles.Kind()) + " " + std::to_string(tiles.Real()));
            Value fast, script;
            const std::string fast_error = RunOn(boss, [&] { fast = game::core::tile_distance(tiles); });
            const std::string script_error = RunOn(boss, [&] { script = game::TileToDist(tiles); });
            EXPECT_EQ(fast_error, script_error);
            EXPECT_EQ(fast.Kind(), script.Kind());
            if (script.IsString()) {
                EXPECT_EQ(std::string(fast.Text()), std::string(script.Text()));
            } else {
                EXPECT_EQ(fast.v.v64, script.v.v64);
            }
        }
    };
    expect_same("as read");
    EXPECT_EQ(RunOn(boss, [&] {
                  const Value statics = Value::Object(GetStaticStruct(game::TileToDist.id()));
                  statics[tile_width] = 24.5;
              }),
              "");
    expect_same("with the width changed");
    Value wide;
    EXPECT_EQ(RunOn(boss, [&] { wide = game::core::tile_distance(Value(2.0)); }), "");
    EXPECT_EQ(wide.Real(), 49.0);
    EXPECT_EQ(RunOn(boss, [&] {
                  const Value statics = Value::Object(GetStaticStruct(game::TileToDist.id()));
                  statics[tile_width] = tile_;
              }),
              "");
}

} // namespace fishpig_test
