// The movers' numbers in one table test, on the blocks' stage of the sample
// game (one booted game for the suite): the default platform's 120-update
// cycle and the one-way half run; the button's down times for on_time 4,
// 0.5, 1/60 and infinity; the springs' launch speeds and the recoil's end at
// update 27; the cloud's collapse in the 41st wobble update and its return
// 91 later; the saw's 120-update pass and its hit directions; the spike
// strip's tile frames and bounces; the wrecking ball's chain built from the
// geometry (the 100-pixel example: 14 from the length, a rope of 116 and 17
// nodes); and the train's release held by the walls at most until its
// 122nd update.
// The pieces' own tests, behaviour by behaviour, stay with their programs.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/movers/PlatformNames.h"
#include "game/level/movers/SpringNames.h"
#include "game/level/movers/WreckNames.h"
#include "tests/game/level/movers/springs/SpringsGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace blocks_test {

namespace {

using namespace kit;
using namespace game::level::springs;
using game_test::ShaderRecorder;
namespace M = game::level::movers;
namespace W = game::level::wreck;

Var image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"}, variable_endd{"variable_endd"};

// The title room's inside, where a player may stand (below it, it falls to
// its death).
constexpr double kPlayerY = 100;
constexpr double kTile = 16;

Value Ref(CInstance* i)
{
    return instance_ref(i->m_ID);
}

class MoversNumbersTest : public SpringsGame {
protected:
    double Num(CInstance* instance, const Var& var) { return Get(instance, var); }
    bool Truth(CInstance* instance, const Var& var)
    {
        bool on = false;
        On(instance, [&] { on = Value(var).Truth(); });
        return on;
    }
    bool Active(const Value& instance)
    {
        bool on = false;
        On(Manager(), [&] { on = instance_exists_b(instance).Truth(); });
        return on;
    }
    void Set(CInstance* instance, const Var& var, const Value& v)
    {
        On(instance, [&] { var = v; });
    }
    // A piece as a room start leaves it: placed, then its room-start reset.
    CInstance* MakeBlock(const Value& object, double px, double py, const Before& before = {})
    {
        CInstance* b = Place(object, px, py, before);
        if (b != nullptr) On(b, [] { game::core::manager::RoomIni(); });
        return b;
    }
    // A solid box from (left, top), w by h (its mask is the 16 x 16 square
    // about its origin).
    CInstance* MakeSolid(double left, double top, double w, double h)
    {
        return Place(game::obj_solid, left + w / 2, top + h / 2, {{&image_xscale_v, w / 16}, {&image_yscale_v, h / 16}});
    }
    // A button standing on the floor its base touches, reset as a room's
    // start resets it (its hurtbox made).
    CInstance* MakeButtonOn(double bx, double floor_top, const Before& vars = {})
    {
        CInstance* b = Place(game::obj_button, bx, floor_top, vars);
        if (b != nullptr) On(b, [] { M::ini(); });
        return b;
    }
    // One frame with the camera on the stage (the manager moves it towards
    // its own target in its Step).
    bool FrameOnStage()
    {
        LookAtStage();
        return Frames(1);
    }
    bool HasHitbox(CInstance* actor)
    {
        bool has = false;
        On(actor, [&] { has = game::hitbox_exists().Truth(); });
        return has;
    }

public:
    // The sections of the table, run one after another on the shared game.
    void PlatformRuns();
    void ButtonDownTimes();
    void SpringsCloudSawAndSpikes();
    void ChainGeometry();
    void TrainRelease();
};

// The default platform: up 6 tiles in 60 updates and back in 60, its
// position one update behind its percent; a one-way half run without a
// button rises 3 tiles and is then finished.
void MoversNumbersTest::PlatformRuns()
{
    CInstance* p = Place(game::obj_moving_platform, Bx, By);
    CInstance* half = Place(game::obj_moving_platform, Bx + 200, By, {{&M::movement_type, integer(2)}});
    ASSERT_NE(p, nullptr);
    ASSERT_NE(half, nullptr);
    struct Mark {
        int frame;
        double percent, dy;
    };
    const std::vector<Mark> marks = {{1, 1.0 / 60, 0},          {2, 2.0 / 60, -96.0 / 60}, {60, 1, -96 * 59.0 / 60},
                                     {61, 59.0 / 60, -96},       {62, 58.0 / 60, -96 * 59.0 / 60},
                                     {120, 0, -96.0 / 60},       {121, 1.0 / 60, 0},        {122, 2.0 / 60, -96.0 / 60}};
    size_t next = 0;
    for (int frame = 1; frame <= 122; ++frame) {
        ASSERT_TRUE(Frames(1));
        if (next < marks.size() && marks[next].frame == frame) {
            EXPECT_NEAR(Num(p, M::percent), marks[next].percent, 1e-9) << "frame " << frame;
            // Positions are kept in single precision.
            EXPECT_NEAR(Num(p, y) - By, marks[next].dy, 1e-3) << "frame " << frame;
            ++next;
        }
        if (frame == 60) {
            EXPECT_FALSE(Truth(half, M::finished)) << "at its end, not past it";
        }
        // One step's displacement, by the direction of travel.
        if (frame == 30 || frame == 90) {
            double step = 0;
            On(p, [&] { step = M::simulate_last_move_y().Real(); });
            EXPECT_NEAR(step, frame == 30 ? -96.0 / 60 : 96.0 / 60, 1e-9) << "frame " << frame;
        }
        if (frame == 61) {
            EXPECT_TRUE(Truth(half, M::finished));
            EXPECT_NEAR(Num(half, y), By - 48, 1e-3) << "half the distance";
        }
    }
    EXPECT_NEAR(Num(half, y), By - 48, 1e-3) << "rests at its end";
    EXPECT_EQ(Num(half, M::percent), 1);
    EXPECT_EQ(Num(p, M::distance), -6 * kTile);
}

// The button's down phase: on_time seconds at 60 updates, the warning over
// its last 30, infinity for good.
void MoversNumbersTest::ButtonDownTimes()
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Down {
        double on_time, timr_max;
        int updates_down;  // of the first 40 after the press, -1 for all of them
        bool warns_first;  // the warning in the first down update
    };
    const std::vector<Down> downs = {
        {4, 240, -1, false}, {0.5, 30, 30, true}, {1.0 / 60, 1, 1, false}, {inf, inf, -1, false}};
    for (const Down& d : downs) {
        SCOPED_TRACE(d.on_time);
        MakeSolid(Bx - 200, By, 400, 16);
        CInstance* b = MakeButtonOn(Bx - 100, By, {{&M::on_time, d.on_time}});
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Num(b, M::timr_max), d.timr_max);
        On(b, [] { M::on_hit(0); });
        int guard = 0;
        while (Num(b, death_state) != M::DEAD && guard++ < 40) ASSERT_TRUE(Frames(1));
        ASSERT_EQ(Num(b, death_state), M::DEAD) << "the press animation ran through";
        // Down from the frame whose dying update ended the press; the down
        // updates start with the next frame.
        int down = 1;
        bool first_warned = false;
        for (int k = 0; k < 40; ++k) {
            ASSERT_TRUE(Frames(1));
            if (k == 0) first_warned = Num(b, sprite_index) == game::spr_button_warning.index;
            if (Num(b, death_state) != M::DEAD) break;
            ++down;
        }
        EXPECT_EQ(first_warned, d.warns_first);
        if (d.updates_down < 0) {
            EXPECT_EQ(Num(b, death_state), M::DEAD) << "still down";
        } else {
            EXPECT_EQ(down, d.updates_down);
        }
        Clear();
    }
}

void MoversNumbersTest::SpringsCloudSawAndSpikes()
{
    // Spring speeds: the start speed that rises the distance under a
    // deceleration of 0.1 per update, fixed at creation.
    double tile = 0;
    On(Manager(), [&] { tile = game::TileToDist(1).Real(); });
    ASSERT_GT(tile, 0);
    struct SpeedCase {
        double regular, power;
    };
    for (const SpeedCase c : {SpeedCase{7, 8}, SpeedCase{3, 12.5}}) {
        CInstance* s = Place(game::obj_springboard, Bx, By, {{&regular_distance, c.regular}, {&power_bounce_distance, c.power}});
        EXPECT_NEAR(Get(s, regular_speed), std::sqrt(c.regular * tile * 0.2), 1e-12) << c.regular;
        EXPECT_NEAR(Get(s, power_speed), std::sqrt(c.power * tile * 0.2), 1e-12) << c.power;
    }

    // The recoil of a regular bounce is over at its 27th update.
    {
        CInstance* s = Place(game::obj_springboard, Bx, By);
        CInstance* p = MakePlayer(Bx, By - 30);
        On(s, [&] { EXPECT_TRUE(Bounce(Ref(p)).Truth()); });
        for (int u = 1; u <= 27; ++u) {
            On(s, [] { Update(); });
            if (u < 27) {
                ASSERT_GT(Get(s, ispeed), 0) << u;
                ASSERT_EQ(Get(s, is_active), 0) << u;
            }
            if (u == 26) {
                EXPECT_NEAR(Get(s, iindex), 5.525, 1e-9) << "about five and a half frames of recoil";
            }
        }
        EXPECT_EQ(Get(s, ispeed), 0);
        EXPECT_EQ(Get(s, iindex), 0);
        EXPECT_EQ(Get(s, is_active), 1);
        Clear();
    }

    // The cloud: stood on, it collapses in the 41st update of its wobble and
    // comes back in the 91st after that.
    {
        CInstance* c = MakeCloud();
        ASSERT_NE(c, nullptr);
        CInstance* p = MakePlayer();
        PutPlayer(p, "on");
        int collapsed = 0, back = 0;
        for (int u = 1; u <= 140 && back == 0; ++u) {
            if (u == 2) PutPlayer(p, "away");
            CloudUpdate(c);
            if (collapsed == 0 && Get(c, respawn_timer) > 0) collapsed = u;
            if (collapsed != 0 && Get(c, respawn_timer) < 0) back = u - collapsed;
        }
        EXPECT_EQ(collapsed, 41);
        EXPECT_EQ(back, 91);
        Clear();
    }

    // The saw: one pass of 120 updates out and 120 back; its hitbox aims
    // along its motion, up while it rises or stands still.
    struct SawCase {
        const char* name;
        double dx, dy;
        double out_dir, back_dir;
    };
    const SawCase saws[] = {
        {"right", 100, 0, 0, 180}, {"left", -100, 0, 180, 0}, {"down", 0, 100, 270, 90},
        {"up", 0, -100, 90, 270}, {"diagonal counts as horizontal", 60, 60, 0, 180},
    };
    for (const SawCase& c : saws) {
        CInstance* saw = Place(game::obj_sawblade, Bx, By, {{&dist_x, c.dx}, {&dist_y, c.dy}});
        for (int u = 1; u <= 240; ++u) {
            SawUpdate(saw);
            if (u == 60) {
                EXPECT_EQ(HitDir(saw), c.out_dir) << c.name;
            }
            if (u == 120) {
                EXPECT_NEAR(Get(saw, x), Bx + c.dx, 1e-9) << c.name << ": at the far end";
                EXPECT_NEAR(Get(saw, y), By + c.dy, 1e-9) << c.name;
            }
            if (u == 180) {
                EXPECT_EQ(HitDir(saw), c.back_dir) << c.name;
            }
        }
        EXPECT_NEAR(Get(saw, x), Bx, 1e-9) << c.name << ": back at the start";
        EXPECT_NEAR(Get(saw, y), By, 1e-9) << c.name;
        Clear();
    }
    {
        CInstance* still = Place(game::obj_sawblade, Bx, By);
        SawUpdate(still);
        EXPECT_EQ(HitDir(still), 90) << "standing still";
        Clear();
    }

    // The strip's tiles, and its bounces: 4 up, 2 sideways, 4 down.
    struct TileCase {
        double xscale;
        std::vector<double> frames;
    };
    const TileCase tiles[] = {
        {1, {3}}, {1.4, {3}}, {2, {1, 2}}, {2.5, {1, 2}}, {3, {1, 0, 2}}, {-2, {1, 2}}, {0.4, {3}},
    };
    for (const TileCase& c : tiles) {
        CInstance* s = Place(game::obj_spikes_torv, Bx, By, {{&image_xscale, c.xscale}});
        ShaderRecorder draws({"draw_sprite_ext"});
        On(s, [] { event_perform(8, 0); });
        ASSERT_EQ(draws.Calls().size(), c.frames.size()) << c.xscale;
        const double step = c.xscale < 0 ? -16 : 16;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const std::vector<double>& v = draws.Calls()[i].values;
            EXPECT_EQ(v[1], c.frames[i]) << c.xscale << " tile " << i;
            EXPECT_EQ(v[2], Bx + step * static_cast<double>(i)) << c.xscale << " tile " << i;
            EXPECT_EQ(v[3], By);
            EXPECT_EQ(v[4], c.xscale < 0 ? -1 : 1) << "tiles are never stretched";
        }
        Clear();
    }
    struct BounceCase {
        const char* name;
        double angle, yscale;
        double hspd, vspd;
    };
    const BounceCase bounces[] = {
        {"up", 0, 1, 0, -4},         {"down", 180, 1, 0, 4},           {"turned 90 faces left", 90, 1, -2, 0},
        {"turned 270 faces right", 270, 1, 2, 0}, {"flipped up is down", 0, -1, 0, 4}, {"a diagonal is vertical", 45, 1, 0, -4},
    };
    for (const BounceCase& c : bounces) {
        CInstance* s = Place(game::obj_spikes_torv, Bx, By, {{&image_angle, c.angle}, {&image_yscale, c.yscale}});
        CInstance* p = MakePlayer();
        On(p, [] {
            state = Value(game::tumbo_state_hurt);
            hurt_timer = hurt_timer_max;
        });
        On(s, [&] { bounce(0, 1, Ref(p)); });
        EXPECT_EQ(Get(p, hspd), c.hspd) << c.name;
        EXPECT_EQ(Get(p, vspd), c.vspd) << c.name;
        Clear();
    }
}

// The wrecking ball's chain from the geometry: floor(L / 6) - 2 rope nodes,
// the rope that long plus the ball, the chain's nodes with the ball's half.
void MoversNumbersTest::ChainGeometry()
{
    struct Case {
        const char* name;
        double gap;          // from the mount down to the ball's top edge
        bool small;          // an 8-pixel ball instead of the 32-pixel one
        double chain_count, rope_len;
        int nodes;
    };
    const Case cases[] = {
        {"100 pixels under a 32-pixel ball", 100, false, 17, 116, 17},
        {"60 pixels", 60, false, 11, 80, 11},
        {"right at the mount: the chain is the mount and the ball's top", -16, false, 1, 20, 2},
        // A small ball at its mount: its rope would be 4 pixels shorter than
        // nothing, and its swing would sit on the mount and divide by zero.
        {"an 8-pixel ball on its mount", -4, true, -1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double half = c.small ? 4 : 16;
        Before vars{{&W::mount_x, Bx}, {&W::mount_y, By - half - c.gap}};
        if (c.small) vars.push_back({&W::sprite_index, Value(game::spr_dust_small)});
        CInstance* ball = MakeBlock(game::obj_wrecking_ball, Bx, By, vars);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(Num(ball, W::chain_count), c.chain_count);
        EXPECT_EQ(Num(ball, W::rope_len), c.rope_len);
        double n = 0;
        On(ball, [&] { n = Value(W::verlets).ArrayLength(); });
        EXPECT_EQ(n, c.nodes);
        ASSERT_TRUE(Frames(30));
        EXPECT_TRUE(std::isfinite(Num(ball, W::x)) && std::isfinite(Num(ball, W::y)));
        EXPECT_TRUE(std::isfinite(Num(ball, W::hspd)) && std::isfinite(Num(ball, W::vspd)));
        Clear();
    }
}

// The train at the release point with a living player: the walls go at
// once; it leaves in the first update when no wall is busy, and in its
// 122nd when a wall in view never lands.
void MoversNumbersTest::TrainRelease()
{
    struct Case {
        const char* name;
        bool wall, wall_in_view;
        int leaves_on;
    };
    const Case cases[] = {
        {"no falling wall: leaves at once", false, false, 1},
        {"a wall out of view: leaves at once", true, false, 1},
        {"a wall in view that never lands", true, true, 122},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* ground = Place(game::obj_solid, Bx + 400, kPlayerY + 16);
        CInstance* player = MakePlayer(Bx + 400, kPlayerY);
        CInstance* smasher = MakeBlock(game::obj_train_smasher, Bx - 100, By);
        CInstance* train = MakeBlock(game::obj_train, Bx, By);
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(smasher, nullptr);
        ASSERT_NE(train, nullptr);
        const double wall_x = c.wall_in_view ? Bx + 100 : Bx + 30000;
        CInstance* wall = c.wall ? MakeBlock(game::obj_falling_wall, wall_x, By - 200, {{&variable_endd, By + 2000}})
                                 : nullptr;
        const Value smasher_id = Ref(smasher);
        int left_on = 0;
        for (int n = 1; n <= 130 && left_on == 0; ++n) {
            if (wall != nullptr) {
                // Held where it started, it never lands.
                Set(wall, W::y, By - 200);
                Set(wall, W::lnd, false);
            }
            Set(player, W::death_state, integer(W::ALIVE));
            ASSERT_TRUE(FrameOnStage());
            if (Num(train, W::blnd) == W::kDarkGrey) {
                left_on = n;
                EXPECT_EQ(Num(train, W::x), Bx + 3) << "it moves right for the first time";
            } else {
                EXPECT_EQ(Num(train, W::x), Bx) << "update " << n;
            }
            if (wall != nullptr) {
                EXPECT_TRUE(Truth(wall, W::mve)) << "the walls were released";
            }
        }
        EXPECT_EQ(left_on, c.leaves_on);
        EXPECT_FALSE(HasHitbox(train));
        EXPECT_FALSE(Active(smasher_id)) << "the smashers are switched off";
        ASSERT_TRUE(FrameOnStage());
        EXPECT_EQ(Num(train, W::x), Bx + 6);
        // The train's ini brings the smashers back.
        On(train, [] { W::ini(); });
        EXPECT_TRUE(Active(smasher_id));
        EXPECT_EQ(Num(train, W::blnd), W::kWhite);
        Clear();
    }
}

TEST_F(MoversNumbersTest, TheMoversNumbers)
{
    struct Section {
        const char* name;
        void (MoversNumbersTest::*numbers)();
    };
    const Section sections[] = {
        {"the platform's runs", &MoversNumbersTest::PlatformRuns},
        {"the button's down times", &MoversNumbersTest::ButtonDownTimes},
        {"springs, cloud, saw and spikes", &MoversNumbersTest::SpringsCloudSawAndSpikes},
        {"the wrecking ball's chain", &MoversNumbersTest::ChainGeometry},
        {"the train's release", &MoversNumbersTest::TrainRelease},
    };
    for (const Section& section : sections) {
        SCOPED_TRACE(section.name);
        // Each starts alone, with the camera back on the stage (the shared
        // game's frames move it away).
        LookAtStage();
        (this->*section.numbers)();
        Clear();
    }
}

} // namespace

} // namespace blocks_test
