// The one-way destructible block on the sample game: which side a hit comes
// from (by the hitter's centre, then by the attack's direction) and what an
// open or a closed side does with it, the player's treatment on a closed
// side (air punches back, an impact on the block's edge, the rise stopped
// at the next tick, a dig let through untouched), the tick's flash count
// and its corner nudge for a digging player, and what the Draw event shows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/level/destructibles/oneway_wall/OnewayWallGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace oneway_test {
namespace {

using namespace kit;
using namespace game::level::oneway;

Var flags_v{"flags"}, hit_dir_v{"hit_dir"}, team_v{"team"}, owner_v{"owner"};
Builtin event_perform_b{"event_perform"};
constexpr int64_t kDrawEvent = 8;

class OnewayBlockTest : public OnewayWallGame {
protected:
    // The next case on an empty stage, the camera on it again.
    void Reset()
    {
        Clear();
        LookAt(Sx, Sy);
    }
    bool Alive(CInstance* b) { return Num(b, death_state) == 0; }
    // The block's Draw event as the engine runs it, so that the inherited
    // Draw it calls is found.
    void Draw(CInstance* b)
    {
        EXPECT_EQ(RunOn(b, [] { event_perform_b(kDrawEvent, 0); }), "");
    }
    // The block's box, read back.
    struct Box {
        double left, top, right, bottom;
    };
    Box BoxOf(CInstance* i)
    {
        return {Num(i, bbox_left), Num(i, bbox_top), Num(i, bbox_right), Num(i, bbox_bottom)};
    }
};

// Each case on a fresh block: where the hitter's centre lies against the
// block's origin, the attack's direction and what the open side makes of it.
// A hitter that is not the player gets no player treatment.
TEST_F(OnewayBlockTest, SidesByPositionThenByDirection)
{
    struct Case {
        const char* name;
        const char* open;
        double ox, oy, dir;
        bool breaks;
    };
    const Case cases[] = {
        {"a downward attack from above, by position", "up", 0, -20, 270, true},
        {"a downward attack from below, by position", "up", 0, 20, 270, false},
        {"from below on a block open below", "down", 0, 20, 270, true},
        {"on the upper right diagonal: from above", "up", 16, -16, 270, true},
        {"on the upper right diagonal: not from the right", "right", 16, -16, 270, false},
        {"on the lower left diagonal: from below", "down", -16, 16, 45, true},
        {"centred on the origin: from below", "down", 0, 0, 270, true},
        {"centred on the origin: not from above", "up", 0, 0, 270, false},
        {"centred on the origin, a rightward attack: from the left", "left", 0, 0, 0, true},
        {"a rightward attack from the right side: from the left", "left", 20, 0, 0, true},
        {"a rightward attack from the right side: not from the right", "right", 20, 0, 0, false},
        {"a leftward attack from the left side: from the right", "right", -20, 0, 180, true},
        {"an upward attack above the block, off to the right: from above", "up", 30, -2, 90, true},
        {"an upward attack below the block, off to the right: from below", "down", 30, 2, 90, true},
        {"an upward attack off to the right: not from the right", "right", 30, -2, 90, false},
        {"a downward attack from the left, by position", "left", -20, 3, 270, true},
        {"dir 45 is judged by position", "right", 20, 0, 45, true},
        {"dir -90 is judged by position", "up", 0, -20, -90, true},
        {"an unknown side refuses from above", "sideways", 0, -20, 270, false},
        {"an unknown side refuses a rightward attack", "sideways", -20, 0, 0, false},
    };
    // Half a pixel off the grid, so that the 16-pixel boxes' centres can
    // sit on whole offsets from the block's origin.
    const double bx = Sx + 0.5, by = Sy + 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeOneway(bx, by, {{&open, Value(ConstString(c.open))}});
        CInstance* h = MakeHitter(bx + c.ox, by + c.oy);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(h, nullptr);
        const Value solid = Get(b, my_solid), hurtbox = Get(b, my_hurtbox);
        ASSERT_TRUE(Active(solid));
        ASSERT_TRUE(Active(hurtbox));
        EXPECT_EQ(HitFrom(b, h, c.dir), c.breaks ? "ok" : "refused");
        if (c.breaks) {
            // The standard break.
            EXPECT_EQ(Num(b, death_state), 1);
            EXPECT_FALSE(Active(solid));
            EXPECT_FALSE(Active(hurtbox));
            EXPECT_EQ(Num(b, clank), 0);
        } else {
            // Refused: whole, solid, still hittable, flashing, and no
            // impact for a hitter that is not the player.
            EXPECT_TRUE(Alive(b));
            EXPECT_TRUE(Active(solid));
            EXPECT_TRUE(Active(hurtbox));
            EXPECT_EQ(Num(b, clank), 4);
            EXPECT_EQ(Count(game::obj_impact), 0);
        }
        EXPECT_FALSE(Truth(b, no_hop));
        Reset();
    }
}

// The hit rules by kind of attack, as the hurtbox hands them over (the
// attacker, its team and flags): the player's punch, the Swumbo form's
// attack, a dig and an explosion, each on an open and a closed side. Only
// the player's refused hits leave an impact; a dig is refused quietly.
TEST_F(OnewayBlockTest, AttackKindsOnOpenAndClosedSides)
{
    struct Case {
        const char* name;
        const char* kind; // punch, swumbo, dig, explosion
        const char* open;
        double ox, oy, dir, flags;
        const char* result;
        bool impact;
    };
    const Case cases[] = {
        {"a punch from the left on the open left", "punch", "left", -20, 0, 0, 1, "ok", false},
        {"a punch from the left on a closed side", "punch", "up", -20, 0, 0, 1, "refused", true},
        {"an upward punch into the open bottom", "punch", "down", 0, 20, 90, 1, "ok", false},
        {"a Swumbo attack from the right on the open right", "swumbo", "right", 20, 0, 180, 2, "ok", false},
        {"a Swumbo pound onto a closed top", "swumbo", "down", 0, -20, 270, 2, "refused", true},
        {"a dig into a closed side", "dig", "up", -20, 0, 0, 2, "true", false},
        {"a dig into the open side", "dig", "left", -20, 0, 0, 2, "ok", false},
        {"an explosion below a closed bottom", "explosion", "up", 0, 20, 90, 2, "refused", false},
        {"an explosion above the open top", "explosion", "up", 0, -20, 90, 2, "ok", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kind = c.kind;
        CInstance* b = MakeOneway(Sx, Sy, {{&open, Value(ConstString(c.open))}});
        ASSERT_NE(b, nullptr);
        CInstance* attacker = nullptr;
        if (kind == "explosion") {
            attacker = Place(game::obj_explosion, Sx + c.ox, Sy + c.oy, {{&sprite_index, game::spr_explosion}});
            ASSERT_NE(attacker, nullptr);
            CentreAt(attacker, Sx + c.ox, Sy + c.oy);
        } else {
            const Value st = kind == "dig"      ? Value(game::actor_state_dig)
                             : kind == "swumbo" ? Value(game::swumbo_state_normal)
                                                : Value(game::actor_state_normal);
            attacker = MakePlayerAt(Sx + c.ox, Sy + c.oy, st);
            ASSERT_NE(attacker, nullptr);
        }
        const Value r = Hit(b, Id(attacker), c.flags, c.dir);
        const std::string got = r.IsUndefined() ? "ok" : r == Value(true) ? "true" : "refused";
        EXPECT_EQ(got, c.result);
        if (got == "refused") {
            On(b, [&] {
                EXPECT_TRUE(r[hit_fail].get().Truth());
                EXPECT_FALSE(r[should_combo].get().Truth());
            });
        }
        const std::string expected = c.result;
        EXPECT_EQ(Num(b, death_state), expected == "ok" ? 1 : 0);
        EXPECT_EQ(Num(b, clank), expected == "refused" ? 4 : 0);
        EXPECT_EQ(Truth(b, no_hop), c.impact);
        if (expected != "ok") EXPECT_EQ(Count(game::obj_impact), c.impact ? 1 : 0);
        Reset();
    }
}

TEST_F(OnewayBlockTest, AHitWithNoHitterLeftBreaksFromAnySide)
{
    CInstance* b = MakeOneway(Sx, Sy, {{&open, "down"_s}});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(HitFrom(b, nullptr, 270), "ok");
    EXPECT_EQ(Num(b, death_state), 1);
    // A hitter gone by the time of the hit counts the same.
    Reset();
    b = MakeOneway(Sx, Sy, {{&open, "down"_s}});
    CInstance* h = MakeHitter(Sx, Sy - 40);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(RunOn(h, [] { instance_destroy(); }), "");
    EXPECT_EQ(HitFrom(b, h, 270), "ok");
    EXPECT_EQ(Num(b, death_state), 1);
}

TEST_F(OnewayBlockTest, AZeroSizedBlockMeasuresOffsetsInPixels)
{
    // No width: the horizontal offset is divided by 1, so 5 pixels to the
    // right outweigh 1 pixel above (1/16 of the height).
    const double bx = Sx + 0.5, by = Sy + 0.5;
    CInstance* b = MakeOneway(bx, by, {{&open, "right"_s}, {&image_xscale, 0}});
    CInstance* h = MakeHitter(bx + 5, by - 1);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Num(b, sprite_width), 0);
    EXPECT_EQ(HitFrom(b, h, 270), "ok");
}

TEST_F(OnewayBlockTest, TheHitsOfADyingBlockAreIgnored)
{
    CInstance* b = MakeOneway(Sx, Sy);
    CInstance* h = MakeHitter(Sx, Sy + 30);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(HitFrom(b, h, 270), "refused");
    Set(b, death_state, integer(1));
    Set(b, clank, 0);
    // Neither broken again nor refused: nothing at all.
    EXPECT_EQ(HitFrom(b, h, 270), "ok");
    EXPECT_EQ(Num(b, clank), 0);
    EXPECT_EQ(Num(b, death_state), 1);
}

// The player punching a closed side in the air: its air punches go back to
// what the last tick saw, an impact marks the block's edge nearest its
// centre, and the next tick stops its rise.
TEST_F(OnewayBlockTest, APlayersRefusedPunchGivesTheAirPunchBackAndStopsTheRise)
{
    CInstance* b = MakeOneway(Sx, Sy);
    CInstance* p = MakePlayerAt(Sx + 3.5, Sy + 20.5, Value(game::actor_state_normal));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(p, nullptr);
    Set(p, air_punches, 1);
    Tick(b);
    EXPECT_EQ(Num(b, air_was), 1);
    // The punch up into the block's closed bottom used an air punch.
    Set(p, air_punches, 2);
    Set(p, vspd, -4);
    EXPECT_EQ(HitFrom(b, p, 90), "refused");
    EXPECT_EQ(Num(p, air_punches), 1);
    EXPECT_TRUE(Truth(b, no_hop));
    EXPECT_EQ(Num(b, clank), 4);
    EXPECT_TRUE(Alive(b));
    const Box box = BoxOf(b);
    EXPECT_EQ(CountAt(game::obj_impact, Sx + 3.5, box.bottom), 1);
    EXPECT_EQ(Count(game::obj_impact), 1);
    EXPECT_EQ(RunOn(Manager(), [&] {
                  with(game::obj_impact, [&] { EXPECT_EQ(Value(depth).Real(), Num(b, depth) - 1); });
              }),
              "");
    // The player still rises until the tick.
    EXPECT_EQ(Num(p, vspd), -4);
    Tick(b);
    EXPECT_EQ(Num(p, vspd), 0);
    EXPECT_FALSE(Truth(b, no_hop));
    EXPECT_EQ(Num(b, clank), 3);
}

TEST_F(OnewayBlockTest, TheImpactSitsOnTheEdgeNearestTheHittersCentre)
{
    struct Case {
        const char* name;
        double cx, cy;
        // Which of the block's box edges (or the hitter's centre) the
        // impact is clamped to: -1 low, 0 the centre itself, 1 high.
        int ex, ey;
    };
    const Case cases[] = {
        {"from the left, level", -20.5, 0.5, -1, 0},
        {"from the right, above", 30.5, -12.5, 1, -1},
        {"from below, far to the left", -40.5, 30.5, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeOneway(Sx, Sy, {{&open, "sideways"_s}});
        CInstance* p = MakePlayerAt(Sx + c.cx, Sy + c.cy, Value(game::actor_state_normal));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(HitFrom(b, p, 270), "refused");
        const Box box = BoxOf(b);
        const double ix = c.ex < 0 ? box.left : c.ex > 0 ? box.right : Sx + c.cx;
        const double iy = c.ey < 0 ? box.top : c.ey > 0 ? box.bottom : Sy + c.cy;
        EXPECT_EQ(CountAt(game::obj_impact, ix, iy), 1);
        Reset();
    }
}

// The next tick after a refused player hit zeroes only an upward speed, and
// only in the two normal states.
TEST_F(OnewayBlockTest, TheRiseIsStoppedOnlyInTheNormalStates)
{
    struct Case {
        const char* name;
        Value state_fn;
        double vspd_before, vspd_after;
    };
    const Case cases[] = {
        {"normal, rising", Value(game::actor_state_normal), -4, 0},
        {"Swumbo normal, rising", Value(game::swumbo_state_normal), -3, 0},
        {"normal, falling", Value(game::actor_state_normal), 2, 2},
        {"ground pound, rising", Value(game::actor_state_ground_pound), -4, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeOneway(Sx, Sy);
        CInstance* p = MakePlayerAt(Sx + 0.5, Sy + 24.5, c.state_fn);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(HitFrom(b, p, 90), "refused");
        Set(p, vspd, c.vspd_before);
        Tick(b);
        EXPECT_EQ(Num(p, vspd), c.vspd_after);
        // Only the one tick after the hit.
        Set(p, vspd, -5);
        Tick(b);
        EXPECT_EQ(Num(p, vspd), -5);
        Reset();
    }
}

TEST_F(OnewayBlockTest, ADiggingPlayerOnAClosedSideIsRefusedQuietly)
{
    CInstance* b = MakeOneway(Sx, Sy);
    CInstance* p = MakePlayerAt(Sx - 23.5, Sy - 0.5, Value(game::actor_state_dig));
    ASSERT_NE(p, nullptr);
    Set(p, air_punches, 0);
    Tick(b);
    Set(p, air_punches, 2);
    EXPECT_EQ(HitFrom(b, p, 0), "true");
    EXPECT_TRUE(Alive(b));
    EXPECT_EQ(Num(b, clank), 0);
    EXPECT_FALSE(Truth(b, no_hop));
    EXPECT_EQ(Num(p, air_punches), 2);
    EXPECT_EQ(Count(game::obj_impact), 0);
    // From the open side the dig breaks the block like any hit.
    CInstance* open_top = MakeOneway(Sx + 100, Sy);
    CInstance* q = MakePlayerAt(Sx + 99.5, Sy - 24.5, Value(game::actor_state_dig));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(HitFrom(open_top, q, 270), "ok");
    EXPECT_EQ(Num(open_top, death_state), 1);
}

// The tick: the flash counts down to 0 and stays there; air punches are
// recorded only while the block is whole; a paused game ticks nothing.
TEST_F(OnewayBlockTest, TheTickCountsTheFlashAndRecordsAirPunchesWhileWhole)
{
    CInstance* b = MakeOneway(Sx, Sy);
    CInstance* p = MakePlayerAt(Sx + 200.5, Sy + 0.5, Value(game::actor_state_normal));
    ASSERT_NE(p, nullptr);
    Set(b, clank, 4);
    std::vector<double> seen;
    for (int i = 0; i < 6; ++i) {
        Tick(b);
        seen.push_back(Num(b, clank));
    }
    EXPECT_EQ(seen, (std::vector<double>{3, 2, 1, 0, 0, 0}));
    Set(p, air_punches, 3);
    Tick(b);
    EXPECT_EQ(Num(b, air_was), 3);
    // Paused: nothing moves.
    Set(b, clank, 2);
    Set(p, air_punches, 1);
    EXPECT_EQ(RunOn(Manager(), [] { is_system_paused = true; }), "");
    Tick(b);
    EXPECT_EQ(Num(b, clank), 2);
    EXPECT_EQ(Num(b, air_was), 3);
    EXPECT_EQ(RunOn(Manager(), [] { is_system_paused = false; }), "");
    // Broken: the flash still counts down, the air punches are not read.
    EXPECT_EQ(HitFrom(b, nullptr, 270), "ok");
    Tick(b);
    EXPECT_EQ(Num(b, clank), 1);
    EXPECT_EQ(Num(b, air_was), 3);
}

// A digging player that runs into a closed side is pushed two pixels a tick
// away from the block's centre line when its centre lies beyond a quarter
// of the block's size from it, unless a solid is in the way. (Boxes here
// span 16 pixels from edge to edge, so the quarter is 4.)
TEST_F(OnewayBlockTest, ADigIntoAClosedSideNearACornerIsNudgedRoundIt)
{
    enum Held { kNone = 0, kDown = 1, kUp = 2, kLeft = 4, kRight = 8 };
    struct Case {
        const char* name;
        const char* open;
        int held;
        // The player's centre against the solid's centre.
        double ox, oy;
        double dx, dy;
        bool digging = true, blocker = false;
    };
    const Case cases[] = {
        {"rightwards, level with the centre", "up", kRight, -16, 0, 0, 0},
        {"rightwards, on the quarter line", "up", kRight, -16, 4, 0, 0},
        {"rightwards, in the lower quarter", "up", kRight, -16, 5, 0, 2},
        {"rightwards, in the upper quarter", "up", kRight, -16, -6, 0, -2},
        {"leftwards, in the lower quarter", "up", kLeft, 16, 5, 0, 2},
        {"upwards, in the left quarter", "up", kUp, -6, 16, -2, 0},
        {"downwards into a closed top, in the right quarter", "down", kDown, 5, -16, 2, 0},
        {"downwards into the open top", "up", kDown, 5, -16, 0, 0},
        {"down is taken before right", "down", kDown | kRight, 5, -16, 2, 0},
        {"no direction held", "up", kNone, -16, 5, 0, 0},
        {"a step that does not reach the block", "up", kRight, -19, 5, 0, 0},
        {"not digging", "up", kRight, -16, 5, 0, 0, false},
        {"a solid where the nudge would go", "up", kRight, -16, 5, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* b = MakeOneway(Sx, Sy, {{&open, Value(ConstString(c.open))}});
        ASSERT_NE(b, nullptr);
        CInstance* solid = InstanceById(Get(b, my_solid).Int());
        ASSERT_NE(solid, nullptr);
        const std::pair<double, double> sc = Centre(solid);
        const double sx = sc.first, sy = sc.second;
        const double px = sx + c.ox, py = sy + c.oy;
        CInstance* p = MakePlayerAt(px, py, c.digging ? Value(game::actor_state_dig) : Value(game::actor_state_normal));
        ASSERT_NE(p, nullptr);
        Set(p, j_down, (c.held & kDown) != 0);
        Set(p, j_up, (c.held & kUp) != 0);
        Set(p, j_left, (c.held & kLeft) != 0);
        Set(p, j_right, (c.held & kRight) != 0);
        // Just below the player's feet, touched only once it moved down 2.
        if (c.blocker) ASSERT_NE(MakeHitter(px, py + 17), nullptr);
        const double x0 = Num(p, x), y0 = Num(p, y);
        Tick(b);
        EXPECT_EQ(Num(p, x) - x0, c.dx);
        EXPECT_EQ(Num(p, y) - y0, c.dy);
        Reset();
    }
}

TEST_F(OnewayBlockTest, TheNudgeRepeatsEachTickUntilTheDigClearsTheCorner)
{
    CInstance* b = MakeOneway(Sx, Sy);
    CInstance* solid = InstanceById(Get(b, my_solid).Int());
    ASSERT_NE(solid, nullptr);
    const std::pair<double, double> sc = Centre(solid);
    const double sx = sc.first, sy = sc.second;
    CInstance* p = MakePlayerAt(sx - 16, sy + 6, Value(game::actor_state_dig));
    ASSERT_NE(p, nullptr);
    Set(p, j_right, true);
    const double y0 = Num(p, y);
    // 6, 8, ... 14 below the centre line, then 16: past the solid's bottom
    // edge, where the step no longer touches it.
    Tick(b, 10);
    EXPECT_EQ(Num(p, y) - y0, 10);
    // A dying block nudges nobody.
    Set(b, death_state, integer(1));
    CentreAt(p, sx - 16, sy + 6);
    Tick(b);
    EXPECT_EQ(Centre(p).second, sy + 6);
}

TEST_F(OnewayBlockTest, TheArtTurnsToTheOpenSideAndShowsTheFlashAndTheBreak)
{
    struct Case {
        const char* open;
        double angle;
    };
    const Case cases[] = {{"up", 0}, {"left", 90}, {"down", 180}, {"right", 270}, {"sideways", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        CInstance* b = MakeOneway(Sx, Sy, {{&open, Value(ConstString(c.open))}});
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(Get(b, sprite_index) == Value(game::spr_destructible_block_oneway));
        EXPECT_TRUE(Get(b, idle_sprite) == Value(game::spr_destructible_block_oneway));
        game_test::ShaderRecorder rec({"draw_sprite_ext"});
        std::vector<double> frames;
        const auto draw = [&] {
            rec.Calls().clear();
            Draw(b);
            ASSERT_FALSE(rec.Calls().empty());
            const auto& body = rec.Calls().back();
            EXPECT_EQ(body.values[0], game::spr_destructible_block_oneway.index);
            EXPECT_EQ(body.values[6], c.angle);
            frames.push_back(body.values[1]);
        };
        draw();
        Set(b, clank, 2);
        draw();
        Tick(b, 2);
        draw();
        Set(b, clank, 3);
        Set(b, death_state, integer(2));
        draw();
        EXPECT_EQ(frames, (std::vector<double>{0, 2, 0, 1}));
        Reset();
    }
}

// Without art the block keeps the object's own sprite, leaves the drawing
// angle and frame alone, and marks the open side: a bright edge along it
// and six crack segments just inside it; nothing once it is broken.
TEST_F(OnewayBlockTest, WithoutArtTheOpenSideIsDrawnWithLines)
{
    struct Case {
        const char* open;
        // The side the bright edge lies on, as an axis and a sign.
        bool vertical_edge;
        double side;
    };
    const Case cases[] = {{"up", false, -1}, {"left", true, -1}, {"down", false, 1}, {"right", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        CInstance* b = MakeOneway(Sx, Sy, {{&open, Value(ConstString(c.open))}, {&art, noone}});
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(Get(b, sprite_index) == Value(game::spr_solid));
        Set(b, iangle, 33);
        Set(b, iindex, 0);
        Set(b, clank, 4);
        game_test::ShaderRecorder rec({"draw_sprite_ext", "draw_line_width", "draw_line", "draw_set_colour"});
        Draw(b);
        EXPECT_EQ(Num(b, iangle), 33);
        EXPECT_EQ(Num(b, iindex), 0);
        std::vector<std::string> order;
        std::vector<std::vector<double>> crack;
        std::vector<double> edge, colours;
        for (const auto& call : rec.Calls()) {
            order.push_back(call.builtin);
            if (call.builtin == "draw_line_width") edge = call.values;
            if (call.builtin == "draw_line") crack.push_back(call.values);
            if (call.builtin == "draw_set_colour") colours.push_back(call.values[0]);
        }
        ASSERT_EQ(order.size(), 12u);
        EXPECT_EQ(order[0], "draw_sprite_ext");
        EXPECT_EQ(order[1], "draw_sprite_ext");
        EXPECT_EQ(order[3], "draw_line_width");
        EXPECT_EQ(colours, (std::vector<double>{0x8AE0FF, 0x12223A, 0xFFFFFF}));
        ASSERT_EQ(edge.size(), 5u);
        EXPECT_EQ(edge[4], 2);
        ASSERT_EQ(crack.size(), 6u);
        // (along, across): across the open side's axis from the origin, and
        // along it; the edge at 7.5 out, the crack 3 to 7 out.
        const auto across = [&](double px, double py) { return (c.vertical_edge ? px - Sx : py - Sy) * c.side; };
        const auto along = [&](double px, double py) { return c.vertical_edge ? py - Sy : px - Sx; };
        EXPECT_NEAR(across(edge[0], edge[1]), 7.5, 1e-9);
        EXPECT_NEAR(across(edge[2], edge[3]), 7.5, 1e-9);
        EXPECT_NEAR(std::fabs(along(edge[0], edge[1]) - along(edge[2], edge[3])), 15, 1e-9);
        for (size_t i = 0; i < crack.size(); ++i) {
            SCOPED_TRACE(i);
            for (int end = 0; end < 2; ++end) {
                const double a = across(crack[i][2 * end], crack[i][2 * end + 1]);
                EXPECT_GE(a, 3 - 1e-9);
                EXPECT_LE(a, 7 + 1e-9);
            }
            // Joined end to end.
            if (i > 0) {
                EXPECT_NEAR(crack[i][0], crack[i - 1][2], 1e-9);
                EXPECT_NEAR(crack[i][1], crack[i - 1][3], 1e-9);
            }
        }
        // Broken: the sprite only.
        Set(b, death_state, integer(1));
        rec.Calls().clear();
        Draw(b);
        EXPECT_EQ(rec.Calls().size(), 2u);
        Reset();
    }
}

// Through the engine's frames: the Begin Step still runs the phase runner
// and queues the tick, which the game manager runs once a frame outside a
// hit's pause; a punch
// of the player's hitbox on a closed side leaves the block whole and
// hittable, one from the open side breaks it, and the inherited dying and
// death finish it and count it once.
TEST_F(OnewayBlockTest, HitsThroughTheFrameworkAndTheQueuedTick)
{
    CInstance* b = MakeOneway(Sx, Sy);
    CInstance* p = MakePlayerAt(Sx + 0.5, Sy + 40.5, Value(game::actor_state_normal));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(RunOn(p, [] { ignore_cull_test = true; }), "");
    const auto strike = [&](double hx, double hy, double dir) {
        CInstance* box = Place(game::HITBOX, hx, hy, {{&sprite_index, game::spr_solid}});
        ASSERT_NE(box, nullptr);
        const Value who = Value::Object(Instance_AsObject(p));
        EXPECT_EQ(RunOn(box, [&] {
                      owner_v = who;
                      flags_v = 1;
                      hit_dir_v = dir;
                      team_v = 1;
                  }),
                  "");
    };
    // From below, the hitbox over the block's bottom edge.
    strike(Sx, Sy + 6, 90);
    ASSERT_TRUE(Frames(1));
    EXPECT_TRUE(Alive(b));
    EXPECT_TRUE(Active(Get(b, my_hurtbox)));
    EXPECT_TRUE(Active(Get(b, my_solid)));
    EXPECT_EQ(RunOn(Manager(), [] { instance_destroy(game::HITBOX); }), "");
    // The flash: held through the hit's pause, then one less each frame.
    std::vector<double> seen = {Num(b, clank)};
    for (int frame = 0; frame < 60 && seen.back() > 0; ++frame) {
        ASSERT_TRUE(Frames(1));
        seen.push_back(Num(b, clank));
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<double>(seen.end() - 5, seen.end()), (std::vector<double>{4, 3, 2, 1, 0}));
    for (size_t i = 0; i + 5 < seen.size(); ++i) EXPECT_EQ(seen[i], 4);
    EXPECT_TRUE(Alive(b));
    // From above: broken the standard way, counted once.
    const double tally = Tally();
    CentreAt(p, Sx + 0.5, Sy - 40.5);
    strike(Sx, Sy - 6, 270);
    ASSERT_TRUE(Frames(1));
    EXPECT_NE(Num(b, death_state), 0);
    EXPECT_FALSE(Active(Get(b, my_solid)));
    for (int frame = 0; frame < 60 && Num(b, death_state) != 4; ++frame) ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Num(b, death_state), 4);
    EXPECT_FALSE(Truth(b, visible));
    EXPECT_EQ(Tally(), tally + 1);
    ASSERT_TRUE(Frames(5));
    EXPECT_EQ(Tally(), tally + 1);
}

} // namespace
} // namespace oneway_test
