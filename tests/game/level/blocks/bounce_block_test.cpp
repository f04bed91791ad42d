// The bounce block on the sample game as it ships: its set-up from its
// variables (shapes, art, the solid it owns), the face nearest a point, the
// launches off its faces (contact, punches, ground pounds and the spring
// jump), the cool-down, the turn cycle against a python3 model, the
// push-out after a turn, the Begin Step's hand-over to the manager and the
// drawn sub-images, flash and warning.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/core/player_states/SwoleNames.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/blocks/BlocksGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace blocks_test {

namespace {

using namespace kit;
using namespace game::level::blocks;
using game::player_swole::bump_fly;
using game::player_swole::bump_timr;
using game_test::ShaderRecorder;

// Reaches an instance's owner variable by its name; GiveHitbox uses it to tie a hitbox to the
// player.
Var owner_v{"owner"};

// A number to 4 places, with no negative zero.
double Rounded4(double v)
{
    // Adding 0.0 turns -0.0 into 0.0. A speed of -0.00001 would otherwise round to -0.0 and print
    // as "-0.0000", which would not match the expected text.
    return std::round(v * 1e4) / 1e4 + 0.0;
}
// About 5.0596, the speed the block holds in spring_spd and gives for ground pounds, a little
// above the least launch speed of 5.
const double kSpring = std::sqrt(25.6);
// About 0.7071, each part of a unit vector at 45 degrees. With y growing downwards, (kDiag,
// -kDiag) points up and to the right.
const double kDiag = std::sqrt(0.5);

// A typical test places a block and a player, runs the block's tick by hand and compares two short
// texts: Outcome reads what happened to the player, and Bump builds what was expected.
class BounceBlockTest : public BlocksGame {
protected:
    CInstance* MakeBounce(const Before& before = {}, double px = Bx, double py = By)
    {
        return Place(game::obj_bounce_block, px, py, before);
    }

    // The player placed so that its box touches the block's side without
    // overlapping it: "top", "left" or "bottom"; along the side its box's
    // centre lies `along` pixels past the block's centre.
    void PutBeside(CInstance* p, const std::string& side, double along = 0, double gap = 0)
    {
        // The box is used as offsets from the player's origin, so subtracting an edge from a
        // target position gives the x or y that puts that edge there.
        const Box b = PlayerBox(p);
        // Rounding the centre down keeps the player on whole pixels: edges at -7 and 6 give -0.5,
        // which becomes -1.
        const double cx = std::floor((b.left + b.right) / 2), cy = std::floor((b.top + b.bottom) / 2);
        On(p, [&] {
            if (side == "top") {
                x = Bx + along - cx;
                // The block's top row is By - 8, so a gap of 0 puts the player's lowest row at By
                // - 9, just outside. A negative gap pushes it in: -8 gives By - 1.
                y = By - 9 - gap - b.bottom;
            } else if (side == "left") {
                x = Bx - 9 - gap - b.right;
                y = By + along - cy;
            } else {
                x = Bx + along - cx;
                // The offset is 8 here and not 9 because the 16-pixel block spans By - 8 to By +
                // 7, which makes By + 8 the first free row beneath it.
                y = By + 8 + gap - b.top;
            }
        });
    }

    // A hitbox of the player's with spr_solid's mask, centred at (hx, hy).
    void GiveHitbox(CInstance* p, double hx, double hy)
    {
        CInstance* box = Place(game::HITBOX, hx, hy, {{&sprite_index, game::spr_solid}});
        // On failure this leaves only GiveHitbox, not the calling test, which then goes on without
        // a hitbox.
        ASSERT_NE(box, nullptr);
        const Value who = Value::Object(Instance_AsObject(p));
        // The link is made both ways, the hitbox's owner here and the player's my_hitbox below, so
        // that each can be found from the other.
        On(box, [&] { owner_v = who; });
        const Value held = Value::Object(Instance_AsObject(box));
        On(p, [&] { my_hitbox = held; });
    }

    void Tick(CInstance* block, int n = 1)
    {
        // The tick is called directly, past the manager that runs it in the game, so a test
        // decides exactly how many happen and nothing else moves in between.
        for (int i = 0; i < n; ++i) On(block, [] { tick(); });
    }

    // What the player's launch left: "bump h v timer fly" (numbers to 4
    // places), or "none" when it was not launched.
    std::string Outcome(CInstance* p)
    {
        // The text stays "none" unless the player is in the bumped state. A spring jump leaves the
        // player in a normal state, so it also reads as "none" and its test checks the speeds
        // directly.
        std::string out = "none";
        On(p, [&] {
            if (Value(state) != Value(game::actor_state_bumped)) return;
            char text[160];
            std::snprintf(text, sizeof text, "bump %.4f %.4f %g %g", Rounded4(Value(hspd).Real()),
                          Rounded4(Value(vspd).Real()), Value(bump_timr).Real(), Value(bump_fly).Real());
            out = text;
        });
        return out;
    }

    // Sounds are recorded as plain numbers, so they are compared with the asset's index; an empty
    // list gives false.
    static bool Has(const std::vector<double>& sounds, const kit::Asset<kit::AssetKind::Sound>& sound)
    {
        for (double s : sounds) {
            if (s == sound.index) return true;
        }
        return false;
    }

    // The format must stay the same as in Outcome, as the two texts are compared whole. The
    // defaults, timer 10 and no fly ticks, are those of a launch from a block with no fly time
    // set.
    static std::string Bump(double h, double v, double timer = 10, double fly_ticks = 0)
    {
        char text[160];
        std::snprintf(text, sizeof text, "bump %.4f %.4f %g %g", Rounded4(h), Rounded4(v), timer, fly_ticks);
        return text;
    }
};

// The shape must match "wedge" exactly, and missing art falls back to the mask of the chosen
// shape. An offset is turned into ticks at 60 a second, so 1.5 seconds start the timer at -90.
TEST_F(BounceBlockTest, CreateTakesShapeArtAndTimesFromItsVariables)
{
    struct Case {
        const char* name;
        Before before;
        double mask, sprite, wedge, timr;
    };
    const double square_mask = game::spr_bounce_mask.index, wedge_mask = game::spr_bounce_wedge_mask.index;
    const Case cases[] = {
        {"defaults: a square", {}, square_mask, game::spr_bounce_block.index, 0, 0},
        {"a wedge", {{&shape, "wedge"_s}}, wedge_mask, game::spr_bounce_wedge.index, 1, 0},
        {"a capital letter makes a square", {{&shape, "Wedge"_s}}, square_mask, game::spr_bounce_block.index, 0, 0},
        {"a trailing blank makes a square", {{&shape, "wedge "_s}}, square_mask, game::spr_bounce_block.index, 0, 0},
        {"no art draws the mask", {{&art, noone}}, square_mask, square_mask, 0, 0},
        {"no wedge art draws the wedge's mask", {{&shape, "wedge"_s}, {&art_wedge, noone}}, wedge_mask, wedge_mask, 1,
         0},
        {"an offset starts the cycle later", {{&offset, 1.5}}, square_mask, game::spr_bounce_block.index, 0, -90},
    };
    for (const Case& c : cases) {
        CInstance* b = MakeBounce(c.before);
        ASSERT_NE(b, nullptr) << c.name;
        On(b, [&] {
            EXPECT_EQ(Value(mask_index).Real(), c.mask) << c.name;
            EXPECT_EQ(Value(sprite_index).Real(), c.sprite) << c.name;
            EXPECT_EQ(Value(wedge).Real(), c.wedge) << c.name;
            EXPECT_EQ(Value(timr).Real(), c.timr) << c.name;
            EXPECT_EQ(Value(cool).Real(), 0) << c.name;
            EXPECT_EQ(Value(flash).Real(), 0) << c.name;
            EXPECT_NEAR(Value(spring_spd).Real(), kSpring, 1e-9) << c.name;
            EXPECT_EQ(Value(image_speed).Real(), 0) << c.name;
            // The solid must carry the same mask, place and layer as the block, because it is what
            // gives the block its body. It is invisible, as the block does its own drawing.
            const Value solid = my_solid;
            EXPECT_EQ(Value(solid[object_index]).Real(), game::obj_solid.index) << c.name;
            EXPECT_EQ(Value(solid[mask_index]).Real(), c.mask) << c.name;
            EXPECT_FALSE(Value(solid[visible]).Truth()) << c.name;
            EXPECT_EQ(Value(solid[x]).Real(), Bx) << c.name;
            EXPECT_EQ(Value(solid[y]).Real(), By) << c.name;
            EXPECT_EQ(Value(solid[layer]).Real(), Value(layer).Real()) << c.name;
        });
        Clear();
    }
    // A block placed turned keeps that angle as its start, and so does its solid.
    CInstance* b = MakeBounce({{&image_angle, 90}, {&image_xscale, 2}});
    // iangle must start at the placed angle too, or the block would be seen turning from 0 to 90
    // when the room opens. start_angle is what reset() goes back to.
    On(b, [&] {
        EXPECT_EQ(Value(start_angle).Real(), 90);
        EXPECT_EQ(Value(iangle).Real(), 90);
        EXPECT_EQ(Value(Value(my_solid)[image_angle]).Real(), 90);
        EXPECT_EQ(Value(Value(my_solid)[image_xscale]).Real(), 2);
    });
}

// face() gives the outward unit vector of the chosen face as [x, y], or undefined when the point
// is not in front of a wedge's slope.
TEST_F(BounceBlockTest, FaceIsTheNearestFaceOrNoneBehindAWedge)
{
    CInstance* square = MakeBounce();
    CInstance* turned = MakeBounce({{&image_angle, 45}});
    CInstance* slope = MakeBounce({{&shape, "wedge"_s}});
    struct Case {
        const char* name;
        CInstance* block;
        double px, py;
        bool none;
        double ux, uy;
    };
    // For the wedge the side is decided by the point's offset along (kDiag, -kDiag): (5, -5) gives
    // about 7.07 and is in front, (6, 6) gives 0 and (-5, 5) about -7.07, and both of those count
    // as no face.
    const Case cases[] = {
        {"right", square, Bx + 20, By + 3, false, 1, 0},
        {"top", square, Bx - 3, By - 20, false, 0, -1},
        {"left", square, Bx - 20, By - 3, false, -1, 0},
        {"bottom", square, Bx + 3, By + 20, false, 0, 1},
        // At angle 45, direction 0 lies half-way: -0.5 goes to 0.
        {"turned block, point to the right", turned, Bx + 20, By, false, kDiag, -kDiag},
        // And straight up lies half-way the other side: 0.5 goes to 0 as well.
        {"turned block, point straight up", turned, Bx, By - 20, false, kDiag, -kDiag},
        {"wedge, in front of the slope", slope, Bx + 5, By - 5, false, kDiag, -kDiag},
        {"wedge, on the slope's line", slope, Bx + 6, By + 6, true, 0, 0},
        {"wedge, behind the slope", slope, Bx - 5, By + 5, true, 0, 0},
    };
    for (const Case& c : cases) {
        On(c.block, [&] {
            const Value d = face(c.px, c.py);
            ASSERT_EQ(d.IsUndefined(), c.none) << c.name;
            // This leaves the lambda for the one case, since an undefined result has no parts to
            // read.
            if (c.none) return;
            EXPECT_NEAR(Value(d[0]).Real(), c.ux, 1e-6) << c.name;
            EXPECT_NEAR(Value(d[1]).Real(), c.uy, 1e-6) << c.name;
        });
    }
}

TEST_F(BounceBlockTest, LaunchesOffItsFaces)
{
    // Each row gives the player's place and motion before a single tick, then the launch text,
    // hit-stop, shake and sound that tick should leave behind.
    struct Case {
        const char* name;
        Before block;
        const char* side;
        double along, gap, hspd_in, vspd_in;
        const kit::Script* state_in;
        double facing;
        // A punch's hitbox centre from the block's, or none.
        bool hitbox;
        double hx, hy;
        std::string want;
        double pause, shake_t, shake_mag;
        bool bounce_sound;
    };
    // Contact launches have a least speed of 5: running in at 3 leaves at 5, while 8 stays 8. The
    // wedge row mirrors the fall in the slope, so (0, 4) becomes (4, 0), and raises it to the
    // spring speed. Punches add hit-stop and shake, and a punch from the side also lifts by 2.
    const Case cases[] = {
        {"at rest on top: straight up at the least speed", {}, "top", 0, 0, 0, 0, &game::actor_state_normal, 1,
         false, 0, 0, Bump(0, -5), 0, 0, 0, true},
        {"the block's fly time goes with a face launch", {{&fly, 20}}, "top", 0, 0, 0, 0, &game::actor_state_normal,
         1, false, 0, 0, Bump(0, -5, 20, 20), 0, 0, 0, true},
        {"running into the left face at 3: raised to 5", {}, "left", 0, 0, 3, 0, &game::actor_state_normal, 1, false,
         0, 0, Bump(-5, 0), 0, 0, 0, true},
        {"running into it at 8 keeps the speed", {}, "left", 0, 0, 8, 0, &game::actor_state_normal, 1, false, 0, 0,
         Bump(-8, 0), 0, 0, 0, true},
        {"a punch into the left face also lifts", {}, "left", 0, 6, 0, 0, &game::actor_state_punch, 1, true, -8, 0,
         Bump(-5, -2), 2, 1, 2, true},
        {"an upward punch under the block sends it down", {}, "bottom", 0, 6, 0, 0, &game::actor_state_punch_up, 1,
         true, 0, 8, Bump(0, 5), 2, 1, 2, true},
        {"a ground pound onto a wedge's slope is a face launch", {{&shape, "wedge"_s}}, "top", 7, -8, 0, 4,
         &game::actor_state_ground_pound, 1, false, 0, 0, Bump(kSpring, 0), 0, 2, 2, true},
        {"moving away from the face it touches", {}, "left", 0, 0, -3, 0, &game::actor_state_normal, 1, false, 0, 0,
         "none", 0, 0, 0, false},
        {"behind a wedge's slope", {{&shape, "wedge"_s}}, "left", 4, 0, 3, 0, &game::actor_state_normal, 1, false, 0,
         0, "none", 0, 0, 0, false},
        {"a state that cannot be launched", {}, "top", 0, 0, 0, 0, &game::tumbo_state_hurt, 1, false, 0, 0, "none",
         0, 0, 0, false},
        {"not touching", {}, "top", 0, 3, 0, 0, &game::actor_state_normal, 1, false, 0, 0, "none", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        CInstance* b = MakeBounce(c.block);
        CInstance* p = MakePlayer();
        ASSERT_NE(p, nullptr);
        // Placement comes before the speeds and state, and the tick is called directly, so the
        // player has not moved from this spot when the launch is tested.
        PutBeside(p, c.side, c.along, c.gap);
        On(p, [&] {
            hspd = c.hspd_in;
            vspd = c.vspd_in;
            state = Value(*c.state_in);
            xscale = c.facing;
        });
        // In the punch rows the player stands 6 pixels off and does not touch the block. The
        // hitbox, centred on the block's edge at 8 pixels, is what reaches it.
        if (c.hitbox) GiveHitbox(p, Bx + c.hx, By + c.hy);
        Calm();
        // The whole tick runs inside SoundsOf, so a sound counts only if this one tick played it.
        const std::vector<double> sounds = SoundsOf([&] { Tick(b); });
        EXPECT_EQ(Outcome(p), c.want) << c.name;
        const bool launched = c.want != "none";
        // A launch sets both counters to 6, and a refused one must leave them at 0, or the block
        // would rest and flash with nothing launched.
        EXPECT_EQ(Get(b, cool), launched ? 6 : 0) << c.name;
        EXPECT_EQ(Get(b, flash), launched ? 6 : 0) << c.name;
        // A wanted hit-stop is checked as a lower bound, while rows without one must show no pause
        // at all.
        if (c.pause > 0) {
            EXPECT_GE(PauseFrames(), c.pause) << c.name;
        } else {
            EXPECT_LE(PauseFrames(), 0) << c.name;
        }
        EXPECT_EQ(ShakeTime(), c.shake_t) << c.name;
        EXPECT_EQ(ShakeMagnitude(), c.shake_mag) << c.name;
        EXPECT_EQ(Has(sounds, game::snd_e_bounce), c.bounce_sound) << c.name;
        // The spring sound belongs to the jump off a flat top face. The wedge row shows that a
        // ground pound onto a slope uses the bounce sound instead.
        EXPECT_FALSE(Has(sounds, game::snd_spring)) << c.name;
        Clear();
    }
}

// A ground pound straight onto the top face is not a bump: the player goes to its normal state
// with an upward speed. The two passes cover the separate state pairs of the swole and the
// ordinary player.
TEST_F(BounceBlockTest, AGroundPoundOntoTheTopFaceIsASpringJump)
{
    for (const bool swole : {false, true}) {
        CInstance* b = MakeBounce();
        CInstance* p = MakePlayer();
        PutBeside(p, "top");
        On(p, [&] {
            is_swole = swole;
            state = swole ? Value(game::swumbo_state_ground_pound) : Value(game::actor_state_ground_pound);
            // The fall of 6 is faster than the spring speed of about 5.06, so the result shows
            // that the jump has a fixed strength and does not hand the fall back.
            vspd = 6;
            // Both flags start as true so that the jump can be seen to clear them; left set, they
            // would contradict a player on its way up.
            grounded = true;
            floating = true;
        });
        Calm();
        const std::vector<double> sounds = SoundsOf([&] { Tick(b); });
        On(p, [&] {
            EXPECT_EQ(Value(hspd).Real(), 0);
            EXPECT_NEAR(Value(vspd).Real(), -kSpring, 1e-9);
            EXPECT_TRUE(Value(state) == (swole ? Value(game::swumbo_state_normal) : Value(game::actor_state_normal)));
            EXPECT_FALSE(Value(grounded).Truth());
            EXPECT_FALSE(Value(floating).Truth());
        });
        EXPECT_EQ(Get(b, cool), 6);
        EXPECT_EQ(Get(b, flash), 6);
        // The impact sits on the block's top edge, in front of it.
        bool impact = false;
        On(Manager(), [&] {
            // All impacts are searched, since others may exist in the room; one match at the
            // block's centre column and top edge is enough.
            for (int32_t i = 0; i < instance_number(game::obj_impact).Int(); ++i) {
                const Value fx = instance_find(game::obj_impact, i);
                impact = impact || (Value(fx[x]) == Bx && Value(fx[y]) == By - 8);
            }
        });
        EXPECT_TRUE(impact) << "swole " << swole;
        EXPECT_GE(ShakeTime(), 2);
        EXPECT_TRUE(Has(sounds, game::snd_spring)) << "swole " << swole;
        EXPECT_FALSE(Has(sounds, game::snd_e_bounce)) << "swole " << swole;
        Clear();
    }
}

// The launch sets the cool-down to 6 and every tick takes one off before testing for contact.
// After tick 5 it stands at 1 and still blocks; tick 6 brings it to 0 and launches in that same
// tick.
TEST_F(BounceBlockTest, TheLaunchTestRestsForFiveTicksAfterALaunch)
{
    CInstance* b = MakeBounce();
    CInstance* p = MakePlayer();
    PutBeside(p, "top");
    Tick(b);
    ASSERT_EQ(Outcome(p), Bump(0, -5));
    for (int t = 1; t <= 6; ++t) {
        // The player is put back to a normal state at rest before each tick. Without this it would
        // stay bumped from the first launch, and Outcome would report that one again.
        On(p, [] {
            state = Value(game::actor_state_normal);
            hspd = 0;
            vspd = 0;
        });
        PutBeside(p, "top");
        Tick(b);
        EXPECT_EQ(Outcome(p), t < 6 ? "none" : Bump(0, -5)) << "tick " << t;
    }
}

// The expected values come from a separate Python program that prints one line per tick, so the
// block's cycle is checked against a second calculation and not against its own code.
TEST_F(BounceBlockTest, TurnsOnItsCycleAsTheModelDoes)
{
    struct Case {
        const char* name;
        double period, turn, offset, start;
        int ticks;
    };
    // The tick counts are long enough to see turns: 2 seconds are 120 ticks, so 250 ticks hold
    // two. With the timer starting at -90, the first turn falls at tick 210, within the 220 that
    // are run. A period of 0 stands for never.
    const Case cases[] = {
        {"every 2 s by 45", 2, 45, 0, 0, 250},
        {"every half second by -90", 0.5, -90, 0, 0, 130},
        {"shifted by 1.5 s", 2, 45, 1.5, 30, 220},
        {"never", 0, 45, 0, 10, 30},
    };
    for (const Case& c : cases) {
        CInstance* b = MakeBounce({{&period, c.period}, {&turn, c.turn}, {&offset, c.offset}, {&image_angle, c.start}});
        ASSERT_NE(b, nullptr);
        // The arguments go in the order period, turn, offset, start and ticks. std::to_string
        // writes six decimals, which is exact for all the values used here.
        std::istringstream model(config_test::RunPython({LH_BLOCKS_MODEL, std::to_string(c.period),
                                                         std::to_string(c.turn), std::to_string(c.offset),
                                                         std::to_string(c.start), std::to_string(c.ticks)}));
        for (int t = 1; t <= c.ticks; ++t) {
            Tick(b);
            double want_timr = 0, want_angle = 0, want_iangle = 0;
            // The model's line holds the timer, the real angle and the drawn angle, in that order,
            // and one line must be read for each tick to stay in step.
            model >> want_timr >> want_angle >> want_iangle;
            // Testing the stream after the read makes output that ends early fail with its tick
            // number, and keeps missing values from being compared as zeros.
            ASSERT_TRUE(model) << c.name << ": the model ended at tick " << t;
            double got_timr = 0, got_angle = 0, got_iangle = 0, solid_angle = 0;
            On(b, [&] {
                got_timr = Value(timr).Real();
                got_angle = Value(image_angle).Real();
                got_iangle = Value(iangle).Real();
                solid_angle = Value(Value(my_solid)[image_angle]).Real();
            });
            ASSERT_EQ(got_timr, want_timr) << c.name << " tick " << t;
            ASSERT_NEAR(got_angle, want_angle, 1e-9) << c.name << " tick " << t;
            // The drawn angle gets a wider tolerance than the real one, while the timer must match
            // exactly.
            ASSERT_NEAR(got_iangle, want_iangle, 1e-3) << c.name << " tick " << t;
            // The solid has to follow within the same tick, or the player would collide with a
            // block at its old angle.
            ASSERT_EQ(solid_angle, got_angle) << c.name << " tick " << t;
        }
        Clear();
    }
}

TEST_F(BounceBlockTest, APausedGameStandsStill)
{
    CInstance* b = MakeBounce({{&image_angle, 90}});
    // Every value here would change if the tick ran: iangle is 90 away from image_angle, two
    // counters are above 0 and the timer is mid-cycle. The waiting player adds a launch that must
    // not happen.
    On(b, [] {
        image_angle = 0;
        cool = 4;
        flash = 3;
        timr = 50;
    });
    CInstance* p = MakePlayer();
    PutBeside(p, "top");
    On(Manager(), [] { game::core::manager::is_system_paused = true; });
    // Ten ticks outlast the cool-down of 4, so if pausing failed to stop the counters the player
    // on top would have been launched by now.
    Tick(b, 10);
    On(b, [] {
        EXPECT_EQ(Value(iangle).Real(), 90);
        EXPECT_EQ(Value(cool).Real(), 4);
        EXPECT_EQ(Value(flash).Real(), 3);
        EXPECT_EQ(Value(timr).Real(), 50);
    });
    EXPECT_EQ(Outcome(p), "none");
}

// When a turn swings a corner into the player, the block moves it out along the nearest face and
// launches it that way. The three rows cover a free way out, no way out, and a player that may not
// be launched.
TEST_F(BounceBlockTest, ATurnPushesAnOverlappedPlayerOutAndLaunchesIt)
{
    struct Case {
        const char* name;
        bool walled, can_bump;
    };
    const Case cases[] = {
        {"out along the face nearest it", false, true},
        {"walled in on every try: back where it was, launched all the same", true, true},
        {"a player that cannot be launched stays", false, false},
    };
    for (const Case& c : cases) {
        CInstance* b = MakeBounce({{&period, 1}});
        CInstance* p = MakePlayer();
        // Its centre a little right of the block's, so the face at 45
        // degrees is the nearest once the block has turned.
        PutBeside(p, "top", 2);
        // A solid scaled by 6 on both axes and centred above the block surrounds the player, so
        // each place the push-out tries is blocked.
        if (c.walled) Place(game::obj_solid, Bx, By - 16, {{&image_xscale, 6}, {&image_yscale, 6}});
        // A death_state of 1 is what makes this player unfit for a launch, and it must then not be
        // moved either.
        if (!c.can_bump) On(p, [] { death_state = integer(1); });
        double x0 = 0, y0 = 0;
        On(p, [&] {
            x0 = Value(x).Real();
            y0 = Value(y).Real();
        });
        // A period of 1 second is 60 ticks, so starting at 59 makes the single tick below the one
        // that turns the block.
        On(b, [] { timr = 59; });
        Tick(b);
        // The checks below all assume the turned block, so the test stops here if the angle is not
        // yet 45.
        ASSERT_EQ(Get(b, image_angle), 45) << c.name;
        double x1 = 0, y1 = 0;
        bool inside = true;
        // The block is wrapped before entering On(p, ...), because place_meeting has to run as the
        // player and needs the block as its argument.
        const Value block = Value::Object(Instance_AsObject(b));
        On(p, [&] {
            x1 = Value(x).Real();
            y1 = Value(y).Real();
            inside = place_meeting(x, y, block).Truth();
        });
        if (!c.can_bump) {
            EXPECT_EQ(x1, x0) << c.name;
            EXPECT_EQ(y1, y0) << c.name;
            EXPECT_EQ(Outcome(p), "none") << c.name;
        } else if (c.walled) {
            EXPECT_EQ(x1, x0) << c.name;
            EXPECT_EQ(y1, y0) << c.name;
            // A failed push-out puts the player back but still launches it, at the least speed of
            // 5 split evenly: 5 * 0.7071 is about 3.54 to the right and the same upwards.
            EXPECT_EQ(Outcome(p), Bump(5 * kDiag, -5 * kDiag)) << c.name;
        } else {
            EXPECT_FALSE(inside) << c.name;
            EXPECT_GT(x1, x0) << c.name;
            // Up is a falling y, so y0 - y1 is the rise. Equal amounts to the right and upwards
            // mean the push followed the face's own direction.
            EXPECT_NEAR(x1 - x0, y0 - y1, 1e-6) << c.name << ": along the diagonal";
            EXPECT_EQ(Outcome(p), Bump(5 * kDiag, -5 * kDiag)) << c.name;
        }
        // A push-out sets no cool-down and no flash.
        EXPECT_EQ(Get(b, cool), 0) << c.name;
        EXPECT_EQ(Get(b, flash), 0) << c.name;
        Clear();
    }
}

// The block does not tick itself: its Begin Step adds tick to a list the manager runs, and while
// the player's death_state is 3 it adds reset to the respawn list as well.
TEST_F(BounceBlockTest, BeginStepQueuesTheTickAndWhileTheRevivalTheReset)
{
    CInstance* b = MakeBounce();
    CInstance* p = MakePlayer();
    for (const double player_state : {0.0, 3.0}) {
        On(p, [&] { death_state = integer(static_cast<int64_t>(player_state)); });
        // Both lists are emptied first, so that the lengths below count just what this block's
        // event adds.
        On(Manager(), [] {
            using namespace game::core::manager;
            array_resize(premain_update_cbs, 0);
            array_resize(player_respawn_cbs, 0);
        });
        On(b, [] { event_perform(3, 1); });
        On(Manager(), [&] {
            using namespace game::core::manager;
            const Value blk = Value::Object(Instance_AsObject(b));
            EXPECT_EQ(array_length(premain_update_cbs).Real(), 1);
            // The entry is compared with the block's own tick, so a method bound to some other
            // instance would not pass.
            EXPECT_TRUE(array_last(premain_update_cbs) == blk[tick].get());
            EXPECT_EQ(array_length(player_respawn_cbs).Real(), player_state == 3 ? 1 : 0);
            if (player_state == 3) {
                EXPECT_TRUE(array_last(player_respawn_cbs) == blk[reset].get());
            }
        });
    }
    // The reset puts a turned, flashing block back at its start.
    On(b, [] {
        image_angle = 135;
        timr = 77;
        cool = 3;
        flash = 2;
        reset();
        // This block was placed with no angle, so its start is 0. The reset has to bring the drawn
        // angle and the solid along with it, or the three would disagree after a revival.
        EXPECT_EQ(Value(image_angle).Real(), 0);
        EXPECT_EQ(Value(iangle).Real(), 0);
        EXPECT_EQ(Value(Value(my_solid)[image_angle]).Real(), 0);
        EXPECT_EQ(Value(timr).Real(), 0);
        EXPECT_EQ(Value(cool).Real(), 0);
        EXPECT_EQ(Value(flash).Real(), 0);
    });
}

// Here the tick is reached the way the game reaches it, from Begin Step through the manager, so a
// break anywhere in that hand-over shows up although the direct tick tests still pass.
TEST_F(BounceBlockTest, InTheGamesFramesAPlayerAtRestOnTopIsLaunched)
{
    CInstance* b = MakeBounce();
    CInstance* p = MakePlayer();
    PutBeside(p, "top");
    const double t0 = Get(b, timr);
    bool bumped = false;
    // The state is looked at after every frame and the loop ends at the first launch, so that the
    // speed read below is still close to the launch.
    for (int f = 0; f < 3 && !bumped; ++f) {
        ASSERT_TRUE(Frames(1));
        On(p, [&] { bumped = Value(state) == Value(game::actor_state_bumped); });
    }
    EXPECT_TRUE(bumped);
    EXPECT_LT(Get(p, vspd), 0);
    EXPECT_GT(Get(b, timr), t0) << "the manager ran the block's tick";
}

TEST_F(BounceBlockTest, DrawShowsTheHitStepsFlashAndWarning)
{
    struct Case {
        const char* name;
        Before block;
        double flash_now, timr_now, xgum_now;
        double img, overlay; // overlay alpha, or -1 for none
        bool wobble;
        double scale;
    };
    // The hit sub-image goes 1 for flash 6 and 5, 2 for 4 and 3, then 3 for 1, and the overlay's
    // alpha is flash / 6. The warning has begun by tick 92 but not at 89, and it wobbles between
    // blinks too.
    const Case cases[] = {
        {"at rest", {}, 0, 10, 1, 0, -1, false, 1},
        {"flash 6", {}, 6, 10, 1, 1, 1, false, 1},
        {"flash 5", {}, 5, 10, 1, 1, 5.0 / 6, false, 1},
        {"flash 4", {}, 4, 10, 1, 2, 4.0 / 6, false, 1},
        {"flash 3", {}, 3, 10, 1, 2, 0.5, false, 1},
        {"flash 1", {}, 1, 10, 1, 3, 1.0 / 6, false, 1},
        {"warning, on the blink", {}, 0, 92, 1, 0, 0.7, true, 1},
        {"warning, off the blink", {}, 0, 96, 1, 0, -1, true, 1},
        {"just before the warning", {}, 0, 89, 1, 0, -1, false, 1},
        {"a block that never turns never warns", {{&period, 0}}, 0, 100, 1, 0, -1, false, 1},
        {"no art: the mask at scale 1, with the springs", {{&art, noone}}, 0, 10, 1.5, 0, -1, false, 1.5},
    };
    for (const Case& c : cases) {
        CInstance* b = MakeBounce(c.block);
        // The drawn angle is set to 30 while image_angle is left alone, so the angle check shows
        // that drawing follows iangle.
        On(b, [&] {
            flash = c.flash_now;
            timr = c.timr_now;
            xgum = c.xgum_now;
            iangle = 30;
        });
        ShaderRecorder draws({"draw_sprite_ext", "gpu_set_fog"});
        On(b, [] { event_perform(8, 0); });
        std::vector<ShaderRecorder::Call> calls = draws.Calls();
        // Two calls are the shadow and the block. An overlay adds three: fog on, the sprite again,
        // fog off. The count must hold before the calls are read by position.
        ASSERT_EQ(calls.size(), c.overlay < 0 ? 2u : 5u) << c.name;
        // The wobble swings up to 8 degrees either way, with the sine taken in radians: at tick
        // 92, sin(82.8) * 8 is about 7.2, so the block is drawn at about 37.2.
        const double angle = 30 + (c.wobble ? std::sin(c.timr_now * 0.9) * 8 : 0);
        const double sprite = Get(b, sprite_index);
        // The shadow comes first so that the block covers it; it is the same sprite moved 2 pixels
        // right, in a dark colour and at half alpha.
        for (size_t i : {size_t(0), size_t(1)}) {
            const std::vector<double>& v = calls[i].values;
            ASSERT_EQ(v.size(), 9u) << c.name;
            EXPECT_EQ(v[0], sprite) << c.name;
            EXPECT_EQ(v[1], c.img) << c.name;
            EXPECT_EQ(v[2], Bx + (i == 0 ? 2 : 0)) << c.name;
            EXPECT_NEAR(v[4], c.scale, 1e-9) << c.name;
            EXPECT_NEAR(v[6], angle, 1e-9) << c.name;
            EXPECT_EQ(v[7], i == 0 ? 0x151515 : 0xFFFFFF) << c.name;
            EXPECT_EQ(v[8], i == 0 ? 0.5 : 1) << c.name;
        }
        if (c.overlay >= 0) {
            EXPECT_EQ(calls[2].builtin, "gpu_set_fog") << c.name;
            // White fog starting at 0 and ending at 1 paints the sprite's shape in flat white, so
            // the second drawing becomes the flash.
            EXPECT_EQ(calls[2].values, (std::vector<double>{1, 0xFFFFFF, 0, 1})) << c.name;
            EXPECT_NEAR(calls[3].values[8], c.overlay, 1e-9) << c.name;
            EXPECT_EQ(calls[3].values[1], c.img) << c.name;
            // Fog is a setting that stays on until it is changed, so the block has to switch it
            // off or whatever is drawn next would come out white as well.
            EXPECT_EQ(calls[4].values, (std::vector<double>{0, 0, 0, 1})) << c.name;
        }
        Clear();
    }
}

} // namespace

} // namespace blocks_test
