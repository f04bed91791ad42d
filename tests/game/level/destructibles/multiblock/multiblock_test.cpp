// The multiblocks on the sample game as it ships, in the game's own frames:
// the fall against a python3 model (gravity to 5, landing debris above 1.5,
// one splash per entry into water or slime, 1 or 3 bursts), the rest, the
// held body, the player pushed, pinned and killed, or carried, the bounded
// push, the three hits, the death, the flat tile lists, the drawn cells and
// bad data in them, and the triggered body's buses.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/core/CoreNames.h"
#include "game/level/destructibles/MultiblockNames.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/blocks/BlocksGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace blocks_test {

namespace {

using namespace kit;
using namespace game::level::multiblock;
using game_test::ShaderRecorder;

// Handles for variables found by their string name: hit_flags is written on the body before its
// on_hit runs, j_down on the player to say whether down is held.
Var hit_flags_v{"hit_flags"}, j_down_v{"j_down"};
Builtin event_perform_b{"event_perform"};

// The scales handed to Body, Ground and Liquid count in cells of this size, so a width of 3 is a
// box 48 pixels wide.
constexpr double kCellPx = 16;
// Where the player stands: above the room, as a player below it falls out
// of the level.
constexpr double Py = -1000;
// Top edge of the floor the player tests build: -960, which keeps both the floor and whoever
// stands on it above the room.
constexpr double kGroundTop = Py + 40;

// One burst of debris: the pieces one CreateAt made at one point.
struct Burst {
    // object holds the asset's index as a number, the form in which the recorder keeps call
    // arguments; CountOf compares it with ObjectAsset::index.
    double object, x, y;
};

// The bursts among the recorded instance_create_depth calls, one per run
// of pieces of one kind at one point.
std::vector<Burst> BurstsOf(const std::vector<ShaderRecorder::Call>& calls)
{
    std::vector<Burst> out;
    for (const ShaderRecorder::Call& c : calls) {
        // The arguments come as x, y, depth, object. Index 3 is read below, so a shorter call is
        // dropped first.
        if (c.builtin != "instance_create_depth" || c.values.size() < 4) continue;
        // The title room's own pieces throw debris of their own far away.
        if (std::fabs(c.values[0] - Bx) > 1000 || std::fabs(c.values[1] - By) > 1000) continue;
        const Burst b{c.values[3], c.values[0], c.values[1]};
        // A piece is compared with the last burst alone. Pieces A A B A give three bursts, while
        // two bursts of one kind at one point, made straight after each other, count as one.
        if (!out.empty() && out.back().object == b.object && out.back().x == b.x && out.back().y == b.y) continue;
        out.push_back(b);
    }
    return out;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search resumes one character after the last match, so overlapping matches count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int CountOf(const std::vector<Burst>& bursts, const kit::ObjectAsset& object)
{
    int n = 0;
    for (const Burst& b : bursts) n += b.object == object.index ? 1 : 0;
    return n;
}

// Fixture for the multiblock tests. Body, Ground, Liquid and Standing build a scene from edges and
// cell counts; Frames then runs the whole game, while MovedBy runs just the body's movement
// callback. A test that loops over cases calls Clear between them, so that one case's solids and
// bodies can't meet the next one's.
class MultiblockTest : public BlocksGame {
protected:
    void TearDown() override
    {
        // Without a manager there is no instance to run the cleanup on, so a test whose game never
        // came up goes straight to the base teardown.
        if (Manager() != nullptr) {
            On(Manager(), [] {
                // Given an object instead of an instance, instance_destroy takes out all of its
                // instances, so debris, drops and buttons left by a test are gone before the base
                // class tears down.
                instance_destroy(game::obj_rocks);
                instance_destroy(game::obj_metal);
                instance_destroy(game::obj_water_node);
                instance_destroy(game::obj_slime_node);
                instance_destroy(game::obj_button);
            });
        }
        BlocksGame::TearDown();
    }

    // A body of object, w x h cells, centred on (px, py), set up as the
    // framework sets up an actor made in the room (its ini run).
    CInstance* Body(const Value& object, double px, double py, double w, double h, const Before& more = {})
    {
        // Entries in before are set ahead of the Create event, so Create already sees the size,
        // the tiles or the bus. Those in after are written once ini has run, so nothing Create or
        // ini does to held can undo the caller's value. The choice compares the address of the
        // handle, not its name.
        Before before{{&image_xscale, w}, {&image_yscale, h}}, after;
        // Create sets held itself: an ant sets it later.
        for (const auto& entry : more) (entry.first == &held ? after : before).push_back(entry);
        CInstance* b = Place(object, px, py, before);
        if (b == nullptr) return nullptr;
        On(b, [&] {
            ini();
            for (const auto& [name, value] : after) name->set(value);
        });
        return b;
    }

    // A plain solid whose top edge is at top, w x h cells, centred on px.
    CInstance* Ground(double px, double top, double w, double h = 1)
    {
        // The origin is the middle of the box, so y lies half the height below the wanted top: 8
        // pixels for a height of 1 cell.
        return Place(game::obj_solid, px, top + h * kCellPx / 2, {{&image_xscale, w}, {&image_yscale, h}});
    }

    // A liquid of object whose top edge is at top, wearing the block mask.
    CInstance* Liquid(const Value& object, double px, double top, double w, double h)
    {
        // With the same sprite as a mask, w and h mean cells here just as they do in Ground. A
        // height of 12 puts the centre 96 pixels below the surface.
        return Place(object, px, top + h * kCellPx / 2,
                     {{&sprite_index, game::spr_solid}, {&image_xscale, w}, {&image_yscale, h}});
    }

    // A player standing on the ground whose top is at top, at px.
    CInstance* Standing(double px, double top)
    {
        CInstance* p = MakePlayer(px, top);
        if (p == nullptr) return nullptr;
        // PlayerBox gives edges as offsets from the player's origin, so subtracting the bottom
        // offset from top sets the feet exactly on the ground.
        const double bottom = PlayerBox(p).bottom;
        On(p, [&] {
            y = top - bottom;
            // No frame has run yet to find the floor, so the flag is set by hand.
            grounded = true;
        });
        return p;
    }

    double Bottom(CInstance* i) { return Get(i, bbox_bottom); }

    // The distance between the two instances' boxes, as seen from a.
    double Distance(CInstance* a, CInstance* b)
    {
        double out = 0;
        const Value other = Value::Object(Instance_AsObject(b));
        // distance_to_object measures from the instance it runs on, which is why the call is made
        // as a.
        On(a, [&] { out = distance_to_object(other).Real(); });
        return out;
    }

    // Runs frames until the body rests on what is below it.
    void Rest(CInstance* b)
    {
        // A new body starts with a vspd of 0, so a frame has to run before the speed says anything
        // about rest. A failed ASSERT or the FAIL below leaves this helper only; the calling test
        // carries on with the failure recorded.
        for (int f = 0; f < 60; ++f) {
            ASSERT_TRUE(Frames(1));
            if (Get(b, vspd) == 0) return;
        }
        FAIL() << "the body never came to rest";
    }

    // The body's post-movement callback once, as if it had moved by
    // (dx, dy) in this frame.
    void MovedBy(CInstance* b, double dx, double dy)
    {
        // The body stays where it is and its previous position is shifted back instead, so the
        // callback reads a displacement of (dx, dy). No frame runs, so whatever the player does
        // afterwards comes from the callback alone.
        On(b, [&] {
            xprevious = Value(x) - dx;
            yprevious = Value(y) - dy;
            const Value moved = method(BodyMovedFn);
            moved();
        });
    }

    // Tests a's mask as if a stood (dx, dy) away, without moving it. An offset of (0, 1) asks
    // whether a rests on b: clear where it is, but meeting b one pixel lower.
    bool Overlaps(CInstance* a, CInstance* b, double dx = 0, double dy = 0)
    {
        bool out = false;
        const Value other = Value::Object(Instance_AsObject(b));
        On(a, [&] { out = place_meeting(Value(x) + dx, Value(y) + dy, other).Truth(); });
        return out;
    }
};

// ---- the fall --------------------------------------------------------------------------------

TEST_F(MultiblockTest, FallsLandsAndSplashesAsTheModelSays)
{
    // The last two fields have defaults, so most cases describe a plain body over a plain solid,
    // and just the steel and triggered ones name their own.
    struct Case {
        const char* what;
        double w;
        double gap;        // body's bottom to the ground's top
        double liquid;     // body's bottom to the liquid's top, NaN for none, < 0 inside it
        bool slime;
        double start_vspd;
        int frames;
        Value object = Value(game::obj_destructible_multiblock);
        Value ground = Value(game::obj_solid);
    };
    // NaN marks a case without liquid because negative gaps already mean a start inside it. It has
    // to be tested with isnan, as NaN equals nothing, itself included.
    const double none = std::nan("");
    // Speed grows by 0.3 before each move. After 15 frames a body has fallen 36 pixels and after
    // 16 it would have fallen 40.8, so a gap of 38 is met in frame 16 at 4.8. From 1.2 the first
    // frame gives exactly 1.5, which is not above the debris limit. The frame counts leave room to
    // see the rest after a landing.
    const Case cases[] = {
        {"a short drop lands at 4.8 with debris", 1, 38, none, false, 0, 18},
        {"a long drop reaches 5 and lands at it", 2, 118, none, false, 0, 34},
        {"landing at exactly 1.5 throws nothing", 1, 0, none, false, 1.2, 3},
        {"a narrow body splashes once into water", 1, 118, 58, false, 0, 34},
        {"a wide body splashes three times into slime", 3, 118, 58, true, 0, 34},
        {"a slow entry records the water and never splashes", 2, 60, -6, false, 0, 20},
        {"a steel body falls past its own solid", 2, 38, none, false, 0, 18,
         Value(game::obj_destructible_steel_multiblock)},
        {"a triggered body lands on a rail", 1, 38, none, false, 0, 18,
         Value(game::obj_destructible_triggered_multiblock), Value(game::obj_rail)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* b = Body(c.object, Bx, By, c.w, 1);
        ASSERT_NE(b, nullptr);
        const double top = Bottom(b) + c.gap;
        // Eight cells wide, so even the widest body, of 3 cells, lands with all of its bottom over
        // the ground.
        CInstance* g = Place(c.ground, Bx, top + kCellPx / 2, {{&image_xscale, 8}});
        // The model is given the gaps as the engine measures them, the
        // distances the move itself goes by.
        const double gap = Distance(b, g);
        std::string liquid = "-";
        if (!std::isnan(c.liquid)) {
            const Value kind = c.slime ? Value(game::obj_slime_pool) : Value(game::obj_water);
            CInstance* l = Liquid(kind, Bx, Bottom(b) + c.liquid, 8, 12);
            ASSERT_NE(l, nullptr);
            // A body already in the liquid is at distance 0 from it, which would hide how deep it
            // started, so the negative gap is passed on as it is.
            liquid = std::to_string(c.liquid < 0 ? c.liquid : Distance(b, l));
            if (c.liquid < 0) {
                ASSERT_TRUE(Overlaps(b, l)) << "in the liquid from the start";
            }
        }
        On(b, [&] { vspd = c.start_vspd; });
        // The model works out the whole fall in one run and prints six numbers per frame, read
        // back one frame at a time below. Its width is in pixels, 48 for 3 cells, as that decides
        // between 1 and 3 splash bursts.
        std::istringstream model(config_test::RunPython({LH_MULTIBLOCK_MODEL, "fall", std::to_string(gap), liquid,
                                                         std::to_string(c.w * kCellPx), std::to_string(c.frames),
                                                         std::to_string(c.start_vspd)}));
        for (int f = 1; f <= c.frames; ++f) {
            int frame = 0, landed = 0, land = 0, splash = 0;
            double speed = 0, moved = 0;
            // Also fails when the model printed too few frames or did not run at all, rather than
            // comparing against the zeros above.
            ASSERT_TRUE(model >> frame >> speed >> moved >> landed >> land >> splash) << "frame " << f;
            const double y0 = Get(b, y);
            // A fresh recorder for each frame, so the bursts counted below belong to this frame
            // and can be held against the model's line for it.
            ShaderRecorder made({"instance_create_depth"});
            ASSERT_TRUE(Frames(1));
            const std::vector<Burst> bursts = BurstsOf(made.Calls());
            const double v = Get(b, vspd);
            // On landing the speed is back to 0 and the ground cuts the last move short, so the
            // model's speed and distance don't apply. Contact is checked instead: clear of the
            // ground, yet meeting it one pixel down.
            if (landed != 0) {
                EXPECT_EQ(v, 0) << "frame " << f;
                EXPECT_FALSE(Overlaps(b, g)) << "frame " << f << ": at rest beside the ground, not in it";
                EXPECT_TRUE(Overlaps(b, g, 0, 1)) << "frame " << f << ": touching the ground";
            } else {
                EXPECT_NEAR(v, speed, 1e-9) << "frame " << f;
                // The tolerance is wider than for the speed because this is a difference of two
                // stored coordinates, where rounding shows sooner.
                EXPECT_NEAR(Get(b, y) - y0, moved, 1e-3) << "frame " << f;
            }
            EXPECT_EQ(CountOf(bursts, game::obj_impact), land) << "frame " << f;
            const int water = CountOf(bursts, game::obj_water_node), slime = CountOf(bursts, game::obj_slime_node);
            // The liquid's own drops must match the model's count and the other kind must be
            // absent, so a slime pool that threw water would fail here.
            EXPECT_EQ(c.slime ? slime : water, splash) << "frame " << f;
            EXPECT_EQ(c.slime ? water : slime, 0) << "frame " << f;
            if (land != 0) {
                for (const Burst& burst : bursts) {
                    if (burst.object == game::obj_impact.index) {
                        EXPECT_EQ(burst.y, Bottom(b)) << "along the bottom";
                    }
                }
            }
        }
        // A splash's drops live on: the next case's liquid starts without them.
        On(Manager(), [] {
            instance_destroy(game::obj_water_node);
            instance_destroy(game::obj_slime_node);
        });
        Clear();
    }
}

TEST_F(MultiblockTest, TheSplashIsHeardOnlyNearTheCamera)
{
    for (const bool near : {true, false}) {
        CInstance* b = Body(game::obj_destructible_multiblock, Bx, By, 1, 1);
        // The surface is 1.5 pixels below the body, which falls 2 + 0.3 = 2.3 in the one frame
        // run, so the entry happens within it. The ground 100 pixels down is too far to add a
        // landing.
        Liquid(game::obj_water, Bx, Bottom(b) + 1.5, 4, 4);
        Ground(Bx, Bottom(b) + 100, 4);
        On(b, [] { vspd = 2; });
        if (!near) {
            On(Manager(), [] {
                using namespace game::core::manager;
                cam_x = Bx + 2000;
            });
        }
        ShaderRecorder calls({"instance_create_depth", "audio_play_sound", "audio_play_sound_on"});
        ASSERT_TRUE(Frames(1));
        bool heard = false;
        for (const ShaderRecorder::Call& c : calls.Calls()) {
            // On an emitter, the sound comes second.
            const size_t at = c.builtin == "audio_play_sound_on" ? 1 : 0;
            // instance_create_depth is left out because its first value is an x coordinate, which
            // might happen to equal the sound's index.
            if (c.builtin != "instance_create_depth" && c.values.size() > at &&
                c.values[at] == double(game::snd_splash.index)) {
                heard = true;
            }
        }
        EXPECT_EQ(CountOf(BurstsOf(calls.Calls()), game::obj_water_node), 1)
            << (near ? "near" : "far") << ": the debris comes either way";
        EXPECT_EQ(heard, near);
        Clear();
        // The far pass moved the camera, so it is turned back to the stage for whatever runs next.
        LookAtStage();
    }
}

TEST_F(MultiblockTest, AHeldBodyHangsAndItsSolidFollowsIt)
{
    for (const Value& object : {Value(game::obj_destructible_multiblock), Value(game::obj_destructible_steel_multiblock),
                                Value(game::obj_destructible_triggered_multiblock)}) {
        CInstance* b = Body(object, Bx, By, 2, 1, {{&held, true}});
        ASSERT_NE(b, nullptr);
        // Shifted by hand, as whoever carries the body would do. The frames that follow have to
        // bring the solid along to Bx + 5.
        On(b, [] { x += 5; });
        ASSERT_TRUE(Frames(2));
        On(b, [&] {
            EXPECT_EQ(Value(vspd).Real(), 0);
            EXPECT_EQ(Value(y).Real(), By) << "no fall while held";
            const Value s = my_solid;
            ASSERT_TRUE(instance_exists(s).Truth());
            EXPECT_EQ(Value(s[x]).Real(), Bx + 5);
            EXPECT_EQ(Value(s[y]).Real(), By);
            EXPECT_EQ(Value(s[sprite_index]).Real(), game::spr_solid.index) << "the solid's own mask back";
        });
        Clear();
    }
}

TEST_F(MultiblockTest, ABodyWithoutASolidStillFalls)
{
    for (const Value& object : {Value(game::obj_destructible_multiblock), Value(game::obj_destructible_steel_multiblock)}) {
        // has_solid is set before Create, so the body never gets a solid and has to fall without
        // one to move along.
        CInstance* b = Body(object, Bx, By, 1, 1, {{&has_solid, false}});
        ASSERT_TRUE(Frames(3));
        // Gravity is added before the move, so three frames cover 0.3, 0.6 and 0.9 pixels, 1.8 in
        // all.
        EXPECT_NEAR(Get(b, y), By + 0.3 + 0.6 + 0.9, 1e-3);
        EXPECT_FALSE(Get(b, my_solid) != noone);
        Clear();
    }
}

// ---- the player ------------------------------------------------------------------------------

TEST_F(MultiblockTest, AFallingBodyPinsTheStandingPlayerToTheGroundAndKillsThem)
{
    Ground(Bx, kGroundTop, 8);
    CInstance* p = Standing(Bx, kGroundTop);
    ASSERT_NE(p, nullptr);
    // One frame with no body about shows that the ground alone does no harm, so the death checked
    // below can be put down to the body.
    ASSERT_TRUE(Frames(1));
    ASSERT_EQ(Get(p, death_state), 0) << "standing unharmed";
    const double head = Get(p, bbox_top);
    // The body's bottom 3 pixels above the player's head, falling at 4.
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, 0, 2, 1);
    On(b, [&] {
        // bbox_bottom less y is the offset of the bottom from the origin. Taking it off puts the
        // bottom, not the centre, 3 pixels above the head.
        y = head - 3 - (Value(bbox_bottom) - y);
        // Gravity makes this 4 within the frame, one pixel more than the gap, so the body reaches
        // the head while the ground leaves the player nowhere to go.
        vspd = 3.7;
    });
    ASSERT_TRUE(Frames(1));
    EXPECT_NE(Get(p, death_state), 0) << "crushed";
}

TEST_F(MultiblockTest, ASlidingBodyPushesAFreePlayerToItsSideAndSparesThem)
{
    Ground(Bx, kGroundTop, 16);
    // The body is 16 pixels tall, so its bottom starts 4 above the ground. Rest lets it land,
    // which leaves the slide below as its only movement.
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, kGroundTop - 12, 1, 1);
    Rest(b);
    const double right = Get(b, bbox_right);
    CInstance* p = Standing(right + 6, kGroundTop);
    const double left_edge = PlayerBox(p).left;
    // Just clear of the body's right edge.
    On(p, [&] { x = right + 1 - left_edge; });
    ASSERT_FALSE(Overlaps(p, b));
    // Two pixels of movement over a gap of one would leave the two overlapping by a pixel, so the
    // player must have been pushed for the checks below to hold.
    On(b, [] { hspd = 2; });
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Get(p, death_state), 0);
    EXPECT_FALSE(Overlaps(p, b)) << "pushed out";
    EXPECT_TRUE(Overlaps(p, b, -2, 0)) << "and left beside the body";
}

TEST_F(MultiblockTest, APlayerDeepInAMovingBodyIsPushedAtMostFortyPixels)
{
    // The body is 192 pixels wide with the player at its middle, so getting out sideways would
    // take far more than 40 pixels. That makes the bound, and not the body's edge, what ends the
    // push.
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, Py, 12, 5, {{&held, true}});
    CInstance* p = MakePlayer(Bx, Py);
    ASSERT_TRUE(Overlaps(p, b));
    const double x0 = Get(p, x);
    MovedBy(b, 1, 0);
    EXPECT_EQ(Get(p, x) - x0, 40) << "the push stops at its bound, the player still inside";
    EXPECT_EQ(Get(p, death_state), 0);
}

TEST_F(MultiblockTest, CarriesAGroundedPlayerStandingOnIt)
{
    Ground(Bx, kGroundTop, 24);
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, kGroundTop - 12, 3, 1);
    Rest(b);
    CInstance* p = Standing(Bx, Get(b, bbox_top));
    // Lets the player settle on top before x0 is read, so the shift measured next is the carrying
    // and nothing else.
    ASSERT_TRUE(Frames(1));
    const double x0 = Get(p, x);
    On(b, [] { hspd = 3; });
    ASSERT_TRUE(Frames(1));
    EXPECT_EQ(Get(b, x), Bx + 3);
    EXPECT_EQ(Get(p, x) - x0, 3) << "carried by the body's displacement in the game's frame";
    // A player in the air above it is left where they are.
    for (const bool on_ground : {true, false}) {
        On(p, [&] { grounded = on_ground; });
        const double x1 = Get(p, x), y1 = Get(p, y);
        // The body itself does not move here, so the player's -2 is the displacement handed on by
        // the callback, and grounded is what decides whether it is.
        MovedBy(b, -2, 0);
        EXPECT_EQ(Get(p, x) - x1, on_ground ? -2 : 0) << (on_ground ? "grounded" : "in the air");
        EXPECT_EQ(Get(p, y), y1);
    }
}

TEST_F(MultiblockTest, ABodyThatDoesNotMoveNeitherPushesNorCarries)
{
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, Py, 3, 1, {{&held, true}});
    // The player starts inside the body, where any displacement would push them; with none, even
    // an overlap must leave them be.
    CInstance* in = MakePlayer(Bx, Py);
    const double x0 = Get(in, x), y0 = Get(in, y);
    MovedBy(b, 0, 0);
    EXPECT_EQ(Get(in, x), x0);
    EXPECT_EQ(Get(in, y), y0);
}

// ---- the hits and the death ------------------------------------------------------------------

TEST_F(MultiblockTest, EachBodyTakesHitsItsOwnWay)
{
    struct Case {
        const char* what;
        Value object;
        double flags;
        bool digging;
        bool down;
        // What comes back: 0 nothing, 1 true, 2 a refused struct, 3 a
        // skipped struct.
        int result;
        bool breaks;
        kit::ObjectAsset debris;
    };
    // The two steel cases with flags 2 differ in the attacker's state alone: while digging the hit
    // returns true and leaves the body whole, otherwise it breaks it.
    const Case cases[] = {
        {"plain, a punch", Value(game::obj_destructible_multiblock), 1, false, false, 0, true, game::obj_rocks},
        {"plain, a punch holding down", Value(game::obj_destructible_multiblock), 1, false, true, 0, true,
         game::obj_rocks},
        {"steel, a punch", Value(game::obj_destructible_steel_multiblock), 1, false, false, 2, false, game::obj_metal},
        {"steel, the dig", Value(game::obj_destructible_steel_multiblock), 2, true, false, 1, false, game::obj_metal},
        {"steel, a Swumbo punch", Value(game::obj_destructible_steel_multiblock), 2, false, false, 0, true,
         game::obj_metal},
        {"triggered, a Swumbo punch", Value(game::obj_destructible_triggered_multiblock), 2, false, false, 3, false,
         game::obj_metal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* b = Body(c.object, Bx, By, 2, 1, {{&held, true}});
        CInstance* p = MakePlayer(Bx - 100, By);
        On(p, [&] {
            j_down_v = c.down;
            if (c.digging) state = Value(game::actor_state_dig);
        });
        const Value attacker = Value::Object(Instance_AsObject(p));
        Value result;
        ShaderRecorder made({"instance_create_depth"});
        On(b, [&] {
            // on_hit reads who struck and how from the body, so both are set before the call. It
            // is called through the hurtbox, and no frame runs, so the bursts and states below are
            // what the hit did at once.
            hit_owner = attacker;
            hit_flags_v = c.flags;
            result = Value(my_hurtbox)[on_hit](0);
        });
        const std::vector<Burst> bursts = BurstsOf(made.Calls());
        On(b, [&] {
            switch (c.result) {
            case 0: EXPECT_TRUE(result.IsUndefined()); break;
            // A struct can pass as true as well, so the plain true has to be told apart from the
            // two struct answers.
            case 1: EXPECT_TRUE(result.Truth() && !result.IsStruct()); break;
            default:
                ASSERT_TRUE(result.IsStruct());
                EXPECT_EQ(Value(result[game::level::multiblock::should_combo]).Truth(), false);
                EXPECT_EQ(Value(result[hit_fail]).Truth(), c.result == 2);
                EXPECT_EQ(Value(result[skip_hit]).Truth(), c.result == 3);
            }
            EXPECT_EQ(Value(death_state).Real(), c.breaks ? 1 : 0);
            // Hurtbox and solid go at the moment of breaking, not when the death ends, so a broken
            // body can be neither struck again nor stood on.
            EXPECT_EQ(instance_exists(my_hurtbox).Truth(), !c.breaks);
            EXPECT_EQ(instance_exists(my_solid).Truth(), !c.breaks);
        });
        EXPECT_EQ(CountOf(bursts, game::obj_impact), c.breaks ? 1 : 0);
        EXPECT_EQ(CountOf(bursts, c.debris), c.breaks ? 1 : 0);
        if (c.object == Value(game::obj_destructible_multiblock)) {
            EXPECT_EQ(Get(b, forces_gp_hit) != 0, !c.down) << "the pound ploughs on only while down is held";
        }
        Clear();
    }
}

TEST_F(MultiblockTest, ABrokenBodyStaysDrawnUntilItsSquashSettlesThenCountsOnce)
{
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, By, 2, 1, {{&held, true}});
    double count0 = 0;
    // The count belongs to the manager and may already hold breaks from earlier, so the difference
    // is checked, not the value.
    On(Manager(), [&] { count0 = Value(Value(game::core::manager::data)[game::core::blocks_destroyed]).Real(); });
    On(b, [] { on_hit(0); });
    EXPECT_TRUE(Get(b, visible) != 0);
    int frames = 0;
    // The bound keeps a body that never hides from looping forever; the exact count is checked
    // after the loop.
    while (frames < 20 && Get(b, visible) != 0) {
        ASSERT_TRUE(Frames(1));
        ++frames;
    }
    EXPECT_EQ(frames, 6) << "five steps to stretch to 2, hidden in the next";
    ASSERT_TRUE(Frames(3));
    EXPECT_EQ(Get(b, death_state), 4);
    double count1 = 0;
    On(Manager(), [&] { count1 = Value(Value(game::core::manager::data)[game::core::blocks_destroyed]).Real(); });
    EXPECT_EQ(count1, count0 + 1);
}

// ---- the cells -------------------------------------------------------------------------------

TEST_F(MultiblockTest, AFlatListBecomesRowsCentredOnTheBody)
{
    // rows holds the expected row_pos, which runs across, and cols the expected col_pos, which
    // runs down, both in cells from the body's centre. At 3 by 4, cell 4 is the second of the
    // second row: -1.5 + 1 = -0.5 across and -2 + 1 = -1 down.
    struct Case {
        double w, h;
        int n;
        std::vector<double> rows, cols;
    };
    const Case cases[] = {
        {3, 4, 12, {-1.5, -0.5, 0.5, -1.5, -0.5, 0.5, -1.5, -0.5, 0.5, -1.5, -0.5, 0.5},
         {-2, -2, -2, -1, -1, -1, 0, 0, 0, 1, 1, 1}},
        {4, 4, 12, {-2, -1, 0, 1, 2, -2, -1, 0, 1, 2, -2, -1}, {-2, -2, -2, -2, -2, -1, -1, -1, -1, -1, 0, 0}},
        {2, 1, 0, {}, {}},
    };
    for (const Value& object :
         {Value(game::obj_destructible_steel_multiblock), Value(game::obj_destructible_triggered_multiblock)}) {
        for (const Case& c : cases) {
            Value list;
            On(Manager(), [&] {
                list = Array();
                // Each id tells its place in the list, so a cell that was lost, doubled or swapped
                // shows up as a wrong tile_id.
                for (int i = 0; i < c.n; ++i) array_push(list, 100 + i);
            });
            CInstance* b = Body(object, Bx, By, c.w, c.h, {{&tiles, list}, {&held, true}});
            On(b, [&] {
                ASSERT_EQ(array_length(tiles).Int(), c.n);
                for (int i = 0; i < c.n; ++i) {
                    // The bare numbers put in have become structs by now, one for each number and
                    // in the same order.
                    const Value r = tiles[Value(i)];
                    EXPECT_EQ(Value(r[tile_id]).Real(), 100 + i) << "w " << c.w << " cell " << i;
                    EXPECT_EQ(Value(r[row_pos]).Real(), c.rows[i]) << "w " << c.w << " cell " << i;
                    EXPECT_EQ(Value(r[col_pos]).Real(), c.cols[i]) << "w " << c.w << " cell " << i;
                }
            });
            Clear();
        }
    }
}

TEST_F(MultiblockTest, RecordsAreKeptAsTheyAreAndDrawnAtTheirOffsets)
{
    for (const Value& object : {Value(game::obj_destructible_multiblock), Value(game::obj_destructible_steel_multiblock),
                                Value(game::obj_destructible_triggered_multiblock)}) {
        Value list;
        On(Manager(), [&] {
            list = Array(Struct({{tile_id, 7}, {row_pos, -1}, {col_pos, -0.5}}),
                         Struct({{tile_id, 9}, {row_pos, 0}, {col_pos, -0.5}}));
        });
        CInstance* b = Body(object, Bx, By, 2, 1, {{&tiles, list}, {&tileset, 0}, {&held, true}});
        ShaderRecorder draws({"draw_tile"});
        // Performs the Draw event by hand, so the recorder sees this body's tiles and not those of
        // a whole frame.
        On(b, [] { event_perform_b(8, 0); });
        ASSERT_EQ(draws.Calls().size(), 2u);
        // Offsets are in cells from the body's centre: row_pos -1 gives Bx - 16 and col_pos -0.5
        // gives By - 8. The second record's row_pos of 0 lands on Bx itself.
        EXPECT_EQ(draws.Calls()[0].values, (std::vector<double>{0, 7, 0, Bx - 16, By - 8}));
        EXPECT_EQ(draws.Calls()[1].values, (std::vector<double>{0, 9, 0, Bx, By - 8}));
        Clear();
    }
}

TEST_F(MultiblockTest, ACellThatIsNoRecordIsSkippedWithOneDebugLine)
{
    Value list;
    On(Manager(), [&] {
        // Two kinds of bad cell between two good ones: a bare number, and a struct with an id but
        // no offsets. The good record after them shows that drawing goes on past both.
        list = Array(Struct({{tile_id, 7}, {row_pos, -1}, {col_pos, -0.5}}), 12, Struct({{tile_id, 3}}),
                     Struct({{tile_id, 9}, {row_pos, 0}, {col_pos, -0.5}}));
    });
    CInstance* b = Body(game::obj_destructible_multiblock, Bx, By, 2, 1, {{&tiles, list}, {&tileset, 0}, {&held, true}});
    // Capturing starts once the body is set up, so the line counted below comes from drawing. Two
    // draws with two bad cells each still give one line.
    ConsoleCapture console;
    ShaderRecorder calls({"draw_tile"});
    On(b, [] {
        event_perform_b(8, 0);
        event_perform_b(8, 0);
    });
    EXPECT_EQ(calls.Calls().size(), 4u) << "the two records, twice";
    EXPECT_EQ(Occurrences(ConsoleCapture::Text(), "is no tile record"), 1) << "said once";
    EXPECT_EQ(Get(b, death_state), 0);
}

// ---- the triggered body ----------------------------------------------------------------------

TEST_F(MultiblockTest, ThreeBodiesOnOneButtonBreakInTheSameFrame)
{
    CInstance* button = Place(game::obj_button, Bx - 300, By);
    const Value bus = Value::Object(Instance_AsObject(button));
    std::vector<CInstance*> bodies;
    for (const double w : {1.0, 1.0, 3.0}) {
        // Bodies stand 64 pixels apart, at 0, 64 and 128 from Bx, so the 48 pixel wide last one,
        // from 104 to 152, stays clear of its neighbour.
        bodies.push_back(Body(game::obj_destructible_triggered_multiblock, Bx + 64 * bodies.size(), By, w, 1,
                              {{&signal_bus, bus}, {&held, true}}));
    }
    ASSERT_TRUE(Frames(2));
    for (CInstance* b : bodies) EXPECT_EQ(Get(b, death_state), 0) << "not yet";
    HoldDown(button, true);
    // The buses are read in the frame after the one whose end saw the
    // button pressed.
    std::vector<Burst> bursts;
    int frame = 0;
    // Stops at the frame in which the first body breaks. The other two are checked right after it,
    // so one that broke a frame later would fail, and bursts holds that frame's debris alone.
    while (frame < 3 && Get(bodies[0], death_state) == 0) {
        ShaderRecorder made({"instance_create_depth"});
        ASSERT_TRUE(Frames(1));
        ++frame;
        bursts = BurstsOf(made.Calls());
    }
    for (CInstance* b : bodies) {
        EXPECT_NE(Get(b, death_state), 0) << "broken in the same frame";
        On(b, [] { EXPECT_FALSE(instance_exists(my_hurtbox).Truth()); });
    }
    EXPECT_EQ(CountOf(bursts, game::obj_impact), 3) << "one impact each, at its centre";
    EXPECT_EQ(CountOf(bursts, game::obj_metal), 1 + 1 + 3) << "the wide one's two more near its edges";
    // Breaking by the button is nobody's hit, so it adds nothing to a combo.
    EXPECT_EQ(Get(bodies[0], combo_added), 0);
}

TEST_F(MultiblockTest, ADestroyedButtonReadsAsNotPressed)
{
    CInstance* button = Place(game::obj_button, Bx - 300, By);
    const Value bus = Value::Object(Instance_AsObject(button));
    CInstance* b =
        Body(game::obj_destructible_triggered_multiblock, Bx, By, 1, 1, {{&signal_bus, bus}, {&held, true}});
    HoldDown(button, true);
    // Pressed and then destroyed with no frame in between, so the body's first look at its bus
    // finds it gone. Were the press still read, the body would break within the three frames
    // below.
    On(button, [] { instance_destroy(); });
    ConsoleCapture console;
    ASSERT_TRUE(Frames(3));
    EXPECT_EQ(Get(b, death_state), 0);
    EXPECT_EQ(Occurrences(ConsoleCapture::Text(), "reads as not pressed"), 1) << "one debug line";
}

TEST_F(MultiblockTest, ABodyThatIsItsOwnBusStaysWholeAndIniClearsTheFlag)
{
    CInstance* b = Place(game::obj_destructible_triggered_multiblock, Bx, By, {{&held, true}});
    // Place does not run ini, so this looks at the body as its Create left it, with no signal_bus
    // given.
    On(b, [] { EXPECT_FALSE(variable_instance_exists(id, "SignalBus"_s).Truth()) << "no bus of its own unnamed"; });
    // Named as its own bus before its Create, as room code names it: the
    // Create run again on it, its variables already set.
    On(b, [] {
        // Follows the order a room uses: signal_bus is set first, then Create, then ini, after
        // which SignalBus is there to be read.
        signal_bus = id;
        event_perform_b(0, 0);
        ini();
        EXPECT_TRUE(Value(SignalBus).Truth());
        // Set by hand between two runs of ini, to show that a restart doesn't carry over a special
        // hit from before.
        struck_by_special = true;
        ini();
        EXPECT_FALSE(Value(struck_by_special).Truth());
    });
    ASSERT_TRUE(Frames(2));
    EXPECT_EQ(Get(b, death_state), 0) << "its own bus never reports pressed";
    // Asked directly as well, since a body still whole after two frames doesn't by itself show
    // what its bus answers.
    On(b, [] { EXPECT_FALSE(Value(SignalBus)[GetSignalStatus]("pressed"_s).Truth()); });
}

} // namespace

} // namespace blocks_test
