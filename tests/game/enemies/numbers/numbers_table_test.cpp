// One table of the numbers the small enemies' movements and timings come
// to, on one booted game: the hive fly's closed loop below its start, the
// crow's 31-frame reveal and 43-frame rebound, the skeeto's 18-frame
// wind-up and its climb from 1 to 7 pixels a frame in 20 frames, the fish's
// 78.2-pixel leap in 23 frames with its turn from frame 20 and its pass of
// the take-off height on frame 47, the shark trailing about 50 v behind a
// camera that scrolls at v pixels a frame, the skunk's first stink cloud,
// the phases of the snake's and the swordfish's dashes from the tile width
// and the sprite, the ground squirrel's pause, timer phase and left bound
// from where it stands, and the ant's 8-frame easing of what it carries.
//
// Measures that run whole frames use the game's own frames; the fly, the
// crow and the ant's carry step are called as the enemy's update calls
// them, one alive frame a call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/AirEnemyNames.h"
#include "game/enemies/GroundEnemyNames.h"
#include "game/enemies/SeaEnemyNames.h"
#include "tests/game/enemies/ground/GroundGame.h"

namespace numbers_test {

namespace {

using namespace kit;
using namespace game::enemies;
namespace air = game::enemies::air;
namespace gr = game::enemies::ground;
namespace sea = game::enemies::sea;

Builtin camera_set_view_pos{"camera_set_view_pos"};

// Far above the stage's own floor and figures, where only what a measure
// places meets the enemies.
constexpr double kSky = -3000;

// A position as the engine stores it, in single precision.
double F32(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

std::string Shown(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

const kit::Script& AntCarry = game::anon_40_2_40_qvl_Object_obj_ant_Create_0;

struct Row {
    std::string what;
    double expected, measured, tolerance;
};

class EnemyNumbers : public ground_test::GroundGame {
protected:
    // A player held where it is: its state a no-op and its updates paused,
    // so only the enemies move.
    CInstance* StillPlayer(double px, double py)
    {
        CInstance* p = MakePlayer(px, py);
        if (p != nullptr) {
            On(p, [] {
                state = game::core::update::NoOpFunction;
                pause_frames = 1e9;
            });
        }
        return p;
    }
    // One alive frame of an enemy: its state called, as its update does.
    void Call(CInstance* e, int n = 1)
    {
        for (int i = 0; i < n; ++i) On(e, [] { state(); });
    }
    bool StateIs(CInstance* e, const Value& expected)
    {
        bool same = false;
        On(e, [&] { same = Value(state) == expected; });
        return same;
    }
    bool Truth(CInstance* e, const Var& v)
    {
        bool t = false;
        On(e, [&] { t = Value(v).Truth(); });
        return t;
    }

    void HiveFly(std::vector<Row>& rows);
    void Crow(std::vector<Row>& rows);
    void Skeeto(std::vector<Row>& rows);
    void Fish(std::vector<Row>& rows);
    void Shark(std::vector<Row>& rows);
    void Skunk(std::vector<Row>& rows);
    void Dashes(std::vector<Row>& rows);
    void Squirrels(std::vector<Row>& rows);
    void Ant(std::vector<Row>& rows);
};

// The hive fly: a closed loop of 180 frames below its start; facing the
// way it moves but for the frames it heads straight down or up, where its
// animation stands still.
void EnemyNumbers::HiveFly(std::vector<Row>& rows)
{
    // Near the room's origin, where positions in single precision keep the
    // loop's hundredths.
    const double x0 = 300, y0 = -700;
    CInstance* f = Place(game::obj_hivefly, x0, y0);
    ASSERT_NE(f, nullptr);
    double left = x0, right = x0, low = y0, high = y0;
    int wrong_facing = 0, moving_still = 0;
    for (int i = 1; i <= 180; ++i) {
        Call(f);
        const double fx = Get(f, x), fy = Get(f, y), s = Get(f, xscale), heading = 2.0 * i;
        left = std::min(left, fx);
        right = std::max(right, fx);
        low = std::max(low, fy);
        high = std::min(high, fy);
        if (heading == 90 || heading == 270) {
            moving_still += std::abs(Get(f, ispeed)) > 1e-12;
        } else {
            wrong_facing += s != (heading < 90 || heading > 270 ? 1 : -1);
        }
    }
    rows.push_back({"hive fly: x back at its start after 180 frames", x0, Get(f, x), 1e-3});
    rows.push_back({"hive fly: y back at its start after 180 frames", y0, Get(f, y), 1e-3});
    // To the hundredth: 57.298, -29.154 and 28.154 for a perfect polygon.
    rows.push_back({"hive fly: lowest point below y0", 57.29, low - y0, 0.01});
    rows.push_back({"hive fly: leftmost point from x0", -29.14, left - x0, 0.01});
    rows.push_back({"hive fly: rightmost point from x0", 28.14, right - x0, 0.01});
    rows.push_back({"hive fly: highest point (never above its start)", y0, high, 1e-3});
    rows.push_back({"hive fly: frames facing against its way", 0, double(wrong_facing), 0});
    rows.push_back({"hive fly: animating frames heading straight down or up", 0, double(moving_still), 0});
    // A re-initialised fly starts its loop again heading right.
    Call(f, 50);
    On(f, [] { ini(); });
    Call(f);
    rows.push_back({"hive fly: facing on its first frame after ini", 1, Get(f, xscale), 0});
    rows.push_back({"hive fly: heading on its first frame after ini", 2, Get(f, air::fly_timer), 1e-12});
    RemoveAll();
}

void EnemyNumbers::Crow(std::vector<Row>& rows)
{
    const double cx = CamX() + 100, cy = CamY() + 60;
    // The reveal: 31 frames in the startled pose, from the frame after it
    // woke, neither moving nor leaving frame 2.
    {
        StillPlayer(cx + 40, cy);
        CInstance* c = Place(game::obj_crowly, cx, cy);
        ASSERT_NE(c, nullptr);
        Call(c);
        ASSERT_TRUE(StateIs(c, game::crowly_reveal));
        int frames = 0, off_pose = 0;
        while (StateIs(c, game::crowly_reveal) && frames < 100) {
            Call(c);
            ++frames;
            if (StateIs(c, game::crowly_reveal)) {
                off_pose += Get(c, x) != cx || Get(c, iindex) != 2 ||
                            Get(c, sprite_index) != game::spr_crowly_startled.index;
            }
        }
        rows.push_back({"crow: reveal frames", 31, double(frames), 0});
        rows.push_back({"crow: reveal frames off the pose at its place", 0, double(off_pose), 0});
        RemoveAll();
    }
    // The rebound: 43 frames of decay at any angle, the chase again on the
    // frame after, at fast wing beats.
    for (const double dir : {90.0, 270.0, 0.0, 180.0, 45.0, 200.0}) {
        CInstance* c = Place(game::obj_crowly, cx, cy);
        ASSERT_NE(c, nullptr);
        On(c, [&] {
            direction = dir;
            hspd = lengthdir_x(3, dir);
            vspd = lengthdir_y(3, dir);
            state = game::crowly_player_harass_cooldown_state;
        });
        int calls = 0;
        double h43 = NAN, v43 = NAN;
        while (StateIs(c, game::crowly_player_harass_cooldown_state) && calls < 100) {
            Call(c);
            ++calls;
            if (calls == 43) {
                h43 = Get(c, hspd);
                v43 = Get(c, vspd);
            }
        }
        const std::string at = "crow: rebound at " + Shown(dir) + " degrees: ";
        rows.push_back({at + "hspd after 43 frames", 0, h43, 0});
        rows.push_back({at + "vspd after 43 frames", 0, v43, 0});
        rows.push_back({at + "frames until the chase", 44, double(calls), 0});
        rows.push_back({at + "ispeed", 0.7, Get(c, ispeed), 1e-12});
        RemoveAll();
    }
}

// The skeeto's frames from its first sight of the player: the frame of its
// first dash hitbox, and the frames it took from its last frame at the
// braked speed to the full dash speed.
void EnemyNumbers::Skeeto(std::vector<Row>& rows)
{
    StillPlayer(150, kSky + 110);
    CInstance* s = Place(game::obj_moe_skeeto, 300, kSky + 100);
    ASSERT_NE(s, nullptr);
    int last_braked = -1, full = -1, first_hitbox = -1;
    for (int f = 1; f <= 60 && full < 0; ++f) {
        ASSERT_TRUE(RunFrames(1));
        bool boxed = false;
        On(s, [&] { boxed = instance_exists(my_hitbox).Truth(); });
        if (boxed && first_hitbox < 0) first_hitbox = f;
        const double h = Get(s, hspd);
        if (std::abs(h + 1) < 1e-9) last_braked = f;
        if (std::abs(h + 7) < 1e-9) full = f;
    }
    rows.push_back({"skeeto: wind-up frames before its first dash hitbox", 18, double(first_hitbox - 1), 0});
    rows.push_back({"skeeto: frames from -1 to -7", 20, double(full - last_braked), 0});
    RemoveAll();
}

// The fish's leap from its take-off, with nothing to touch: the height and
// frame of its top, the first frame of its turn, the frames the turn takes
// and the frame it is back at its take-off height.
void EnemyNumbers::Fish(std::vector<Row>& rows)
{
    CInstance* fish = Place(game::obj_phwish, 200, kSky);
    ASSERT_NE(fish, nullptr);
    // The leap as the tremble ends it.
    On(fish, [&] {
        sea::tell_x = x;
        x = sea::tell_x;
        vspd = -7;
        sprite_index = game::spr_phwish_jump;
        state = sea::state_jump;
    });
    const double y0 = Get(fish, y);
    double top = y0, top_frame = -1;
    int turned = -1, upside_down = -1, back = -1;
    for (int f = 1; f <= 60 && back < 0; ++f) {
        ASSERT_TRUE(RunFrames(1));
        const double fy = Get(fish, y), a = Get(fish, iangle);
        if (fy < top - 1e-9) {
            top = fy;
            top_frame = f;
        }
        if (a != 0 && turned < 0) turned = f;
        if (std::abs(a + 180) < 1e-9 && upside_down < 0) upside_down = f;
        if (fy >= y0 && f > 1) back = f;
    }
    rows.push_back({"fish: leap height", 78.2, y0 - top, 0.01});
    rows.push_back({"fish: frame at the top", 23, top_frame, 0});
    rows.push_back({"fish: first frame of the turn", 20, double(turned), 0});
    rows.push_back({"fish: frames the turn takes", 18, double(upside_down - turned + 1), 0});
    rows.push_back({"fish: frame back at its take-off height", 47, double(back), 0});
    RemoveAll();
}

// How far the shark trails the view's left edge after the camera has
// scrolled right at v pixels a frame for long enough to settle: the 0.02
// ease settles where 2% of the gap makes up the frame's scroll.
void EnemyNumbers::Shark(std::vector<Row>& rows)
{
    for (const double v : {1.0, 3.0, 8.0}) {
        CInstance* shark = Place(game::obj_shark, 0, 0);
        ASSERT_NE(shark, nullptr);
        double gap = -1;
        On(shark, [&] {
            const Value cam = sea::view_camera[Value(0)];
            for (int f = 1; f <= 600; ++f) {
                camera_set_view_pos(cam, v * f, 0);
                main_update();
            }
            gap = v * 600 - Value(x).Real();
        });
        RemoveAll();
        rows.push_back({"shark: trail at v = " + Shown(v), 50 * v, gap, v * 1.01});
    }
}

// The skunk notices the player on one frame and runs from the next; its
// first cloud comes on its sixth running frame (in view: a skunk outside
// the camera makes none).
void EnemyNumbers::Skunk(std::vector<Row>& rows)
{
    const double floor_top = CamY() + 120;
    MakeFloor(CamX() + 16, floor_top, 20);
    CInstance* skunk = Place(game::obj_skunk, CamX() + 120, floor_top - 8);
    MakePlayer(CamX() + 60, floor_top - 16);
    int noticed = -1, cloud = -1;
    for (int frame = 1; frame <= 20 && cloud < 0; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        double clouds = 0;
        On(Manager(), [&] { clouds = ground_test::instance_number_of(game::obj_dust_stinky).Real(); });
        bool running = false;
        On(skunk, [&] { running = Value(state) == Value(gr::run_state); });
        if (noticed < 0 && running) noticed = frame;
        if (clouds > 0) cloud = frame;
    }
    rows.push_back({"skunk: running frames to its first cloud", 6, double(cloud - noticed), 0});
    RemoveAll();
}

// The dashes: full speed for the nominal distance, then the slow-down.
void EnemyNumbers::Dashes(std::vector<Row>& rows)
{
    double tile = 0;
    On(Manager(), [&] { tile = game::TileToDist(1).Real(); });
    ASSERT_GT(tile, 0);
    struct Dasher {
        const char* name;
        kit::ObjectAsset object;
        kit::SpriteAsset idle;
        double tiles, speed, slow;
        double player; // where the player stands from the enemy, inside its watch
    };
    const Dasher dashers[] = {
        {"snake", game::obj_snake, game::spr_snake_idle, 14, 1.2, 4, -60},
        {"swordfish", game::obj_swordfish, game::spr_swordfish_idle, 8, 4, 15, 60},
    };
    for (const Dasher& d : dashers) {
        const double floor_top = CamY() + 200, ex = CamX() + 120;
        MakeFloor(CamX(), floor_top, 30);
        CInstance* enemy = Place(d.object, ex, floor_top - 8);
        double off = 0;
        On(Manager(), [&] {
            off = ground_test::sprite_get_width(d.idle).Real() - gr::sprite_get_xoffset(d.idle).Real();
        });
        // Seen, the player leaves, so that the dash runs its course unhit.
        CInstance* player = MakePlayer(ex + d.player, floor_top - 16);
        const int32_t player_id = IdOf(player);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(InState(enemy, gr::enemy_dash_charge_up)) << d.name;
        On(Manager(), [&] { instance_destroy(instance_ref(player_id)); });
        const DashPhases p = MeasureDash(enemy, 400);
        rows.push_back({std::string(d.name) + ": full-speed frames", std::ceil((d.tiles * tile + off) / d.speed),
                        double(p.full), 0});
        rows.push_back({std::string(d.name) + ": slow-down frames", d.slow, double(p.slow), 0});
        RemoveAll();
    }
}

// The ground squirrel from its position, with the room's defaults.
void EnemyNumbers::Squirrels(std::vector<Row>& rows)
{
    struct Squirrel {
        double px, py, wait_base, timr_start, left_from_start;
    };
    const Squirrel squirrels[] = {
        {0, 0, 60, 0, 100},
        {10, 20, 99, 39, 76},
        {96, 32, 81, 21, 92},
        {48, 160, 88, 0, 100},
    };
    for (const Squirrel& s : squirrels) {
        CInstance* q = Place(game::obj_squirrel_ground, s.px, s.py);
        const std::string at = "squirrel at (" + Shown(s.px) + ", " + Shown(s.py) + "): ";
        rows.push_back({at + "wait_base", s.wait_base, Get(q, gr::wait_base), 1e-9});
        rows.push_back({at + "timr_start", s.timr_start, Get(q, gr::timr_start), 1e-9});
        rows.push_back({at + "tar_left - tar_start", s.left_from_start, Get(q, tar_left) - Get(q, gr::tar_start), 1e-9});
        rows.push_back({at + "wait after ini", s.wait_base, Get(q, game::core::update::wait), 1e-9});
        rows.push_back({at + "timr after ini", s.timr_start, Get(q, timr), 1e-9});
        RemoveAll();
    }
}

// The ant's easing: 35 % and 15 % of the way a frame for 8 frames, then
// exactly on its back, held all along.
void EnemyNumbers::Ant(std::vector<Row>& rows)
{
    const double ax = CamX() + 100, ay = CamY() + 60;
    CInstance* a = Place(game::obj_ant, ax, ay);
    ASSERT_NE(a, nullptr);
    On(a, [] {
        AntCarry();
        state();
    });
    CInstance* b = Place(game::obj_destructible_multiblock, ax + 6, ay + 4);
    ASSERT_NE(b, nullptr);
    double bx = Get(b, x), by = Get(b, y);
    const double tx = Get(a, x), ty = Get(a, air::bbox_top) - Get(b, air::sprite_yoffset) + 2;
    for (int i = 1; i <= 9; ++i) {
        On(a, [] { AntCarry(); });
        if (i <= 8) {
            bx = F32(bx + (tx - bx) * 0.35);
            by = F32(by + (ty - by) * 0.15);
        } else {
            bx = tx;
            by = ty;
        }
        const std::string at = "ant: carried block on carry step " + std::to_string(i) + ": ";
        rows.push_back({at + "x", bx, Get(b, x), 1e-9});
        rows.push_back({at + "y", by, Get(b, y), 1e-9});
        rows.push_back({at + "held", 1, double(Truth(b, air::held)), 0});
    }
    RemoveAll();
}

TEST_F(EnemyNumbers, TheSmallEnemiesComeToTheirNumbers)
{
    std::vector<Row> rows;
    HiveFly(rows);
    Crow(rows);
    Skeeto(rows);
    Fish(rows);
    Shark(rows);
    Skunk(rows);
    Dashes(rows);
    Squirrels(rows);
    Ant(rows);
    ASSERT_FALSE(HasFatalFailure());
    for (const Row& r : rows) EXPECT_NEAR(r.measured, r.expected, r.tolerance) << r.what;
}

} // namespace

} // namespace numbers_test
