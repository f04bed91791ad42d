// The wrecking ball on the sample game, through the engine's frames (its
// chain's geometry is in the movers' numbers table): its swing
// update by update against the python3 model (one beside its mount, one
// hanging still below it), the chain frozen out of view, and its contacts:
// balls parting at 0.9 of their closing speed, knocks by strength and
// hitbox, the hop, the launch, the crush and the hitbox's kind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/movers/wreck/WreckGame.h"

namespace wreck_test {
namespace {

using namespace kit;
namespace W = game::level::wreck;

// Reads the ball state that sits behind references, the hitbox's flags and the rope's nodes, and
// runs the python model. The instance variables are read inside On, because the W names refer to
// the instance whose scope is active.
class WreckingBallTest : public WreckGame {
protected:
    // One update of the model. Model extracts the columns in this field order, so the script's
    // output and this struct have to change together.
    struct Row {
        int n;
        double x, y, hspd, vspd;
        int flags;
    };
    // Nine decimals in fixed notation. std::to_string would keep six, too near the 1e-5 tolerance
    // of the comparison with the model's rows.
    static std::string Text(double v)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.9f", v);
        return text;
    }
    // Hands the script the mount, the ball's start, the rope length and the number of updates,
    // then reads one row of six numbers per update.
    static std::vector<Row> Model(double mx, double my, double bx, double by, double rope, int updates)
    {
        std::istringstream out(config_test::RunPython({LH_SWING_MODEL, Text(mx), Text(my), Text(bx), Text(by),
                                                       Text(rope), std::to_string(updates)}));
        std::vector<Row> rows;
        // Extraction stops at the first value that does not parse, so broken output gives a short
        // list and not an error. The caller has to check the number of rows.
        for (Row r{}; out >> r.n >> r.x >> r.y >> r.hspd >> r.vspd >> r.flags;) rows.push_back(r);
        return rows;
    }
    int Flags(CInstance* ball)
    {
        // Stays -1 if the read does not happen, which matches no kind expected by these tests.
        int f = -1;
        On(ball, [&] { f = Value(Value(W::my_hitbox)[W::flags]).Int(); });
        return f;
    }
    // The swing node's velocity.
    std::pair<double, double> SwingVelocity(CInstance* ball)
    {
        std::pair<double, double> v{0, 0};
        On(ball, [&] {
            // A node stores no speed: its velocity is its position minus its previous one. A node
            // moving right at 1.85 has xprevious 1.85 to the left of x.
            const Value sv = W::self_verlet;
            v = {Value(sv[W::x] - sv[W::xprevious]).Real(), Value(sv[W::y] - sv[W::yprevious]).Real()};
        });
        return v;
    }
    // The positions of the nodes between the two ends. Node 0, the mount, and the last node are
    // left out: five nodes give nodes 1 to 3, two or fewer give an empty list.
    std::vector<std::pair<double, double>> FreeNodes(CInstance* ball)
    {
        std::vector<std::pair<double, double>> nodes;
        On(ball, [&] {
            const Value list = W::verlets;
            for (int32_t i = 1; i + 1 < list.ArrayLength(); ++i) {
                const Value n = list[i];
                nodes.push_back({Value(n[W::x]).Real(), Value(n[W::y]).Real()});
            }
        });
        return nodes;
    }
};

// Compares the ball with the model after every frame for 300 frames. The asserts end the test at
// the first update that differs, since later ones would differ as a consequence.
TEST_F(WreckingBallTest, SwingsAsTheModel)
{
    struct Case {
        const char* name;
        double mx, my;
        bool still_at_end;
    };
    const Case cases[] = {
        {"beside its mount", Sx - 80, Sy - 40, false},
        {"hanging below its mount", Sx, Sy - 80, true},
    };
    constexpr int kUpdates = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* ball = MakeBall(Sx, Sy, c.mx, c.my);
        ASSERT_NE(ball, nullptr);
        // The rope length is read from the new ball, so the model swings on the length the game
        // worked out and not on one computed here.
        const auto model = Model(c.mx, c.my, Sx, Sy, Num(ball, W::rope_len), kUpdates);
        // Without this check an empty or cut-off model output would make the loop below pass with
        // few comparisons or none.
        ASSERT_EQ(model.size(), static_cast<size_t>(kUpdates));
        for (const Row& m : model) {
            SCOPED_TRACE("update " + std::to_string(m.n));
            FrameOnStage();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_NEAR(Num(ball, W::x), m.x, 1e-5);
            ASSERT_NEAR(Num(ball, W::y), m.y, 1e-5);
            ASSERT_NEAR(Num(ball, W::hspd), m.hspd, 1e-5);
            ASSERT_NEAR(Num(ball, W::vspd), m.vspd, 1e-5);
            ASSERT_EQ(Flags(ball), m.flags);
        }
        if (c.still_at_end) {
            // Exactly zero, not nearly: the ball must come to rest and not keep trembling by tiny
            // amounts.
            EXPECT_EQ(Num(ball, W::hspd), 0.0);
            EXPECT_EQ(Num(ball, W::vspd), 0.0);
        }
        Reset();
    }
}

// The rope pulls only when the nodes lie further apart than its length by
// the script's comparison: a stretch within that comparison's tolerance
// counts as none, so the swing node stays where it is.
TEST_F(WreckingBallTest, TheRopePullsOnlyPastItsLengthAsTheScriptComparesThem)
{
    // stretch is how far, in pixels, the swing node is put beyond the rope's length; a negative
    // one leaves the rope slack.
    struct Case {
        const char* name;
        double stretch;
        bool pulled;
    };
    const Case cases[] = {
        {"slack", -1, false},
        {"exactly the rope's length", 0, false},
        {"longer by less than the comparison's tolerance", 5e-6, false},
        {"longer by more than it", 1e-3, true},
        {"a pixel longer", 1, true},
    };
    // One ball serves all the cases, because the swing node is put back under the mount before
    // each solve.
    CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 80);
    ASSERT_NE(ball, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double moved = 0;
        On(ball, [&] {
            const Value mount = Value(W::verlets)[0], swing = W::self_verlet;
            const Value rope = W::rope_len;
            const Value start = Value(mount[W::y]) + rope + c.stretch;
            swing[W::x] = mount[W::x];
            swing[W::y] = start;
            // Calls the mount node's own solver once, outside the ball's update, so no gravity or
            // later pass mixes into the measured move.
            mount[W::SolveConstraint](swing, rope, 0.2);
            // y grows downwards, so a pull up towards the mount gives a positive number. A stretch
            // of 1 should give about 0.1.
            moved = Value(start - swing[W::y]).Real();
        });
        if (c.pulled) {
            // A tenth of the stretch towards the pinned mount, as far as the
            // stage's coordinates keep a thousandth of a pixel.
            EXPECT_NEAR(moved, c.stretch * 0.1, c.stretch * 0.05);
        } else {
            EXPECT_EQ(moved, 0);
        }
    }
}

// Out of view the chain's free nodes must keep their exact positions while the ball goes on
// swinging; one frame back in view must move them again.
TEST_F(WreckingBallTest, ChainFreezesOutOfViewAndFollowsBackInView)
{
    CInstance* ball = MakeBall(Sx, Sy, Sx - 80, Sy - 40);
    ASSERT_NE(ball, nullptr);
    FrameOnStage();
    const auto before = FreeNodes(ball);
    // Two empty lists would compare equal, and the freeze below would seem proved with no node
    // looked at.
    ASSERT_FALSE(before.empty());
    const double x0 = Num(ball, W::x);
    for (int i = 0; i < 10; ++i) {
        // The camera is put far away again before every frame, as the game manager would otherwise
        // bring it back towards its own target.
        LookAt(Sx + 20000, Sy);
        ASSERT_TRUE(Frames(1));
    }
    EXPECT_EQ(FreeNodes(ball), before) << "the chain moved out of view";
    EXPECT_NE(Num(ball, W::x), x0) << "the ball stopped swinging out of view";
    FrameOnStage();
    EXPECT_NE(FreeNodes(ball), before) << "the chain did not follow in view";
}

// Runs one ball's contact pass and checks both balls, since the pass moves and speeds up the other
// one too. The balls' centres end 32 pixels apart, each taking half of the overlap: a gap of 28
// moves each by 2.
TEST_F(WreckingBallTest, BallsPartAtNineTenthsOfTheirClosingSpeed)
{
    struct Case {
        const char* name;
        double gap, m_hspd, b_hspd;
        double m_after, b_after, m_x, b_x;
        bool debris;
    };
    // The impulse is half the closing speed times 1.9. Closing at 3 gives 2.85, so 2 becomes -0.85
    // and -1 becomes 1.85; closing at 0.5 gives 0.475, so 0.25 becomes -0.225. At one spot there
    // is no direction to part in, so nothing changes.
    const Case cases[] = {
        // Closing at 3: the impulse is 2.85 each way.
        {"closing fast", 30, 2, -1, -0.85, 1.85, Sx - 1, Sx + 31, true},
        {"closing slowly: no debris", 30, 0.25, -0.25, -0.225, 0.225, Sx - 1, Sx + 31, false},
        {"touching at rest: only pushed apart", 28, 0, 0, 0, 0, Sx - 2, Sx + 30, false},
        {"drawing apart: no impulse", 30, -1, 1, -1, 1, Sx - 1, Sx + 31, false},
        {"at one spot: left alone", 0, 1, 1, 1, 1, Sx, Sx, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* m = MakeBall(Sx, Sy, Sx, Sy - 100);
        CInstance* b = MakeBall(Sx + c.gap, Sy, Sx + c.gap, Sy - 100);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(b, nullptr);
        Set(m, W::hspd, c.m_hspd);
        Set(b, W::hspd, c.b_hspd);
        const int debris = Count(game::obj_impact);
        On(m, [] { W::BallAgainstBalls(); });
        EXPECT_NEAR(Num(m, W::hspd), c.m_after, 1e-9);
        EXPECT_NEAR(Num(b, W::hspd), c.b_after, 1e-9);
        EXPECT_NEAR(Num(m, W::x), c.m_x, 1e-9);
        EXPECT_NEAR(Num(b, W::x), c.b_x, 1e-9);
        EXPECT_EQ(Count(game::obj_impact) > debris, c.debris);
        // Set wrote hspd alone, so the node can have the speed only from the contact pass. This
        // holds for balls drawing apart as well, which get no impulse but are still pushed. At one
        // spot the pass leaves the balls alone, and there is nothing to compare.
        if (c.gap > 0) {
            // The other ball's swing carries its new speed.
            EXPECT_NEAR(SwingVelocity(b).first, c.b_after, 1e-9);
        }
        // A ball left over from this case would be one more contact for the next one.
        Reset();
    }
}

// Checks what a hit adds to the swing node, and that a hit which counts starts a cool-down of 12
// and remembers its hitbox. A refused hit must leave the cool-down as it was.
TEST_F(WreckingBallTest, KnocksByStrengthOncePerHitboxAndNotWithinTwelveUpdates)
{
    struct Case {
        const char* name;
        bool swole, pounding;
        double flags, dir, cooldown;
        bool same_hitbox_as_last;
        double vx, vy;
        bool knocked;
    };
    // A plain punch has strength 6 and a swole one 12. Sideways the result is capped at 10;
    // vertically 0.4 of the strength counts, so 12 upwards gives -4.8. A ground pound turns its
    // direction to straight down: 6 times 0.4 is 2.4.
    const Case cases[] = {
        {"a punch sideways", false, false, 1, 0, 0, false, 6, 0, true},
        {"a punch upwards: the vertical share is 0.4", false, false, 1, 90, 0, false, 0, -2.4, true},
        {"Swumbo's punch: 12, clamped to 10", true, false, 1, 0, 0, false, 10, 0, true},
        {"Swumbo's punch upwards", true, false, 1, 90, 0, false, 0, -4.8, true},
        {"a ground pound sideways goes straight down", false, true, 1, 0, 0, false, 0, 2.4, true},
        {"kind 3: no knock, but it counts", false, false, 3, 0, 0, false, 0, 0, true},
        {"the same hitbox again", false, false, 1, 0, 0, true, 0, 0, false},
        {"within the cool-down", false, false, 1, 0, 5, false, 0, 0, false},
    };
    // A new number for each case, so a punch equals last_hb only where the case puts it there.
    double next_hitbox = 900000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
        CInstance* player = MakePlayer(Sx - 40, Sy, c.pounding ? Value(game::actor_state_ground_pound)
                                                                 : Value(game::actor_state_normal));
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(player, nullptr);
        // The attacker's hitbox is only compared, never touched.
        const Value punch = next_hitbox++;
        Set(player, W::my_hitbox, punch);
        Set(player, W::is_swole, c.swole);
        if (c.same_hitbox_as_last) Set(ball, W::last_hb, punch);
        Set(ball, W::hit_cd, c.cooldown);
        const Value result = Hit(ball, Id(player), c.flags, c.dir);
        // Asked of refused hits as well: the ball handles the hit itself in every case, knocked or
        // not.
        On(ball, [&] { EXPECT_TRUE(Value(result[W::skip_hit]).Truth()); });
        const auto v = SwingVelocity(ball);
        EXPECT_NEAR(v.first, c.vx, 1e-9);
        EXPECT_NEAR(v.second, c.vy, 1e-9);
        EXPECT_EQ(Num(ball, W::hit_cd), c.knocked ? 12 : c.cooldown);
        if (c.knocked) {
            On(ball, [&] { EXPECT_TRUE(Value(W::last_hb) == punch); });
            // Held against the ball after the cool-down, the same punch
            // does nothing more.
            Set(ball, W::hit_cd, 0);
            Hit(ball, Id(player), c.flags, c.dir);
            // With the cool-down cleared, the remembered hitbox is the one thing left to refuse
            // the hit. A second knock would have set 12 again.
            EXPECT_EQ(Num(ball, W::hit_cd), 0);
        }
        Reset();
    }
}

// The boss's hurt reaction, recorded: the direction, the speed and whether
// its path state was 1.
std::vector<std::vector<double>> FakeHits;

// Has the signature of a native script method. Such a function captures nothing, so the calls go
// into the list at namespace scope. The result is filled in as undefined, so the caller gets a
// well-formed value back.
RValue* RecordFakeHit(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    std::vector<double> call;
    for (int i = 0; i < argc; ++i) call.push_back(RValue_AsReal(*args[i]));
    FakeHits.push_back(call);
    result->flags = 0;
    result->kind = KIND_UNDEFINED;
    result->v64 = 0;
    return result;
}

// The boss's punch to the right gives the ball 4 and leaves the cool-down at 0, unlike a player's.
// The boss itself is sent the opposite way, 180 degrees, at 10, and the last argument is 1 because
// path_state was set to 1.
TEST_F(WreckingBallTest, TheBossIsKnockedBackWithoutCoolDown)
{
    CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
    CInstance* boss = Place(game::obj_boss_fishpig, Sx - 40, Sy);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(boss, nullptr);
    Value recorder;
    MakeMethod(&recorder.v, &RecordFakeHit, nullptr);
    Set(boss, W::FakeHit, recorder);
    Set(boss, W::path_state, 1);
    FakeHits.clear();
    Hit(ball, Id(boss), 1, 0);
    const auto v = SwingVelocity(ball);
    EXPECT_NEAR(v.first, 4, 1e-9);
    EXPECT_NEAR(v.second, 0, 1e-9);
    EXPECT_EQ(Num(ball, W::hit_cd), 0);
    // An assert, because the next line reads the first entry and must not do so on an empty list.
    ASSERT_EQ(FakeHits.size(), 1u);
    EXPECT_EQ(FakeHits[0], (std::vector<double>{180, 10, 1}));
}

TEST_F(WreckingBallTest, HopsOnceAndLaunchesTheRiderJumpingOff)
{
    // A resting ball on the ground, a player landing on it: the hop, once.
    CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
    // The ground right under the ball: one pixel lower meets it.
    CInstance* ground = Place(game::obj_solid, Sx, Sy + 23);
    CInstance* player = MakePlayer(Sx, Sy - 24, Value(game::actor_state_normal));
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(player, nullptr);
    std::vector<double> hops;
    // The first pass finds a new rider and hops at -1.5; the second finds the same rider and does
    // nothing. The speeds are cleared each time, so a leftover -1.5 cannot pass for a second hop.
    for (int i = 0; i < 2; ++i) {
        On(ball, [&] {
            W::hspd = 0;
            W::vspd = 0;
            W::Standing s{Id(player), 10, 90, 0, 0};
            W::HopAndLaunch(s);
            hops.push_back(Value(W::vspd).Real());
        });
    }
    EXPECT_EQ(hops, (std::vector<double>{-1.5, 0}));
    On(ball, [&] { EXPECT_TRUE(Value(W::rider) == Id(player)); });

    // The rider jumps off a moving ball.
    struct Case {
        const char* name;
        double ball_h, ball_v, rider_v, gain_h, gain_v;
    };
    // The rider gains 1.8 times the ball's horizontal speed and 1.2 times its upward speed, at
    // most 2 upward. With the ball at -3 and -5 that is -5.4 sideways, and -6 cut to -2. A falling
    // ball adds nothing vertically.
    const Case cases[] = {
        {"a rising ball", 2, -1, -3, 3.6, -1.2},
        {"a fast rising ball: at most 2 upward", -3, -5, -3, -5.4, -2},
        {"a falling ball: no upward gain", 2, 1, -3, 3.6, 0},
        {"a rider still falling is not launched", 2, -1, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(player, W::hspd, 0);
        Set(player, W::vspd, c.rider_v);
        On(ball, [&] {
            // Set again for each case, since the pass forgets the rider when it ends.
            W::rider = Id(player);
            W::hspd = c.ball_h;
            W::vspd = c.ball_v;
            // Nobody stands on the ball while rider still names the player: this pair is what
            // counts as having left it.
            W::Standing s{noone, 0, 0, 0, 0};
            W::HopAndLaunch(s);
        });
        EXPECT_NEAR(Num(player, W::hspd), c.gain_h, 1e-9);
        EXPECT_NEAR(Num(player, W::vspd), c.rider_v + c.gain_v, 1e-9);
        // The rider is forgotten even when no launch was given, so one departure cannot launch
        // twice.
        On(ball, [&] { EXPECT_TRUE(Value(W::rider) == noone); });
    }
}

TEST_F(WreckingBallTest, APlayerPressedIntoAWallIsKilledOnceAndOnOpenGroundShoved)
{
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "against a wall" : "on open ground");
        CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
        // Overlapping the ball's right side, feet below its centre.
        CInstance* player = MakePlayer(Sx + 20, Sy + 4, Value(game::actor_state_normal));
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(player, nullptr);
        if (wall) {
            ASSERT_NE(Place(game::obj_solid, Sx + 36, Sy + 4), nullptr);
        }
        // The second pass shows that a player already killed is not killed again: death_state must
        // stay 1. The speed is set anew so that both passes push to the right at 3.
        for (int i = 0; i < 2; ++i) {
            On(ball, [] {
                W::hspd = 3;
                W::vspd = 0;
                W::PushLiftCrush();
            });
        }
        if (wall) {
            EXPECT_EQ(Num(player, W::death_state), 1) << "killed once, no more";
        } else {
            EXPECT_EQ(Num(player, W::death_state), 0);
            bool overlaps = true;
            // Tested from the player's side at its new position. overlaps starts true, so a check
            // that did not run would fail the test.
            On(player, [&] { overlaps = W::place_meeting(W::x, W::y, Id(ball)).Truth(); });
            EXPECT_FALSE(overlaps) << "shoved clear of the ball";
            EXPECT_GT(Num(player, W::x), Sx + 20);
        }
        Reset();
    }
}

// The kind has a memory: speeds from 3 to 6 keep what was there. Above 6 it becomes 2; below 3 it
// is dropped near the bottom of the swing, and below 0.5 at any angle. The cases therefore set the
// kind beforehand as well.
TEST_F(WreckingBallTest, HitboxKindFollowsTheSpeed)
{
    struct Case {
        const char* name;
        double before, hspd, vspd, angle, after;
    };
    const Case cases[] = {
        {"above 6: strong", 0, 6.5, 0, 40, 2},
        {"6 exactly: kept", 0, 6, 0, 40, 0},
        {"between 3 and 6: kept strong", 2, 4, 0, 10, 2},
        {"below 3 near the bottom: none", 2, 2.5, 0, 10, 0},
        {"below 3 high on the swing: kept", 2, 2.5, 0, 40, 2},
        {"below 0.5 anywhere: none", 2, 0.4, 0, 40, 0},
    };
    CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
    ASSERT_NE(ball, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        On(ball, [&] {
            const Value hitbox = W::my_hitbox;
            hitbox[W::flags] = integer(static_cast<int64_t>(c.before));
            W::hspd = c.hspd;
            W::vspd = c.vspd;
            W::image_angle = c.angle;
            W::HitboxKindAndSpin();
        });
        EXPECT_EQ(Flags(ball), c.after);
        // Nothing is asked of ispeed for the other kinds, as a ball that has lost its strong
        // hitbox may still be spinning down.
        if (c.after == 2) {
            EXPECT_GT(Num(ball, W::ispeed), 0) << "a strong ball spins";
        }
    }
}

TEST_F(WreckingBallTest, APlayerNearTheTopDriftsToItAndRollsTheBall)
{
    struct Case {
        const char* name;
        double offset;  // the player's x from the ball's centre
        bool swole;
        double shift;
        bool rolling;
    };
    // The drift is 0.04 of the offset towards the top, at most 0.4: 5 gives 0.2, 20 would give 0.8
    // and is cut, 2 gives 0.08. The player shows the roll at 0.2 but not at 0.08.
    const Case cases[] = {
        {"5 right of the top: drifts left, rolling", 5, false, -0.2, true},
        {"20 right: the drift is at most 0.4", 20, false, -0.4, true},
        {"Swumbo, 5 left: drifts right, rolling", -5, true, 0.2, true},
        {"2 right: too slow to show the roll", 2, false, -0.08, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
        CInstance* player = MakePlayer(Sx + c.offset, Sy - 24, Value(game::actor_state_normal));
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(player, nullptr);
        Set(player, W::is_swole, c.swole);
        // Its own move this frame, which the balance undoes.
        Set(player, W::xprevious, Sx + c.offset);
        // The expected position is counted from xprevious, so these 3 pixels must vanish: from 5
        // right the player ends at 4.8, not at 7.8.
        Set(player, W::x, Sx + c.offset + 3);
        const kit::SpriteAsset rolling = c.swole ? W::kSwumboBallRoll : W::kTumboBallRoll;
        const kit::SpriteAsset standing = c.swole ? W::kSwumboBallStand : W::kTumboBallStand;
        // Starting from the rolling sprite makes the slow case prove something: the pass has to
        // change it to the standing one.
        Set(player, W::sprite_index, rolling);
        On(ball, [&] {
            W::Standing s{Id(player), 10, 90, 0, 0};
            W::BalanceAndRoll(s);
        });
        EXPECT_NEAR(Num(player, W::x), Sx + c.offset + c.shift, 1e-3);
        // The ball turns by the drift laid along its 16-pixel radius, in degrees: -0.2 / 16
        // radians is about -0.716.
        EXPECT_NEAR(Num(ball, W::roll), c.shift / 16 * 180 / 3.141592653589793, 1e-9);
        EXPECT_EQ(Num(player, W::sprite_index), c.rolling ? rolling.index : standing.index);
        if (c.rolling) {
            EXPECT_EQ(Num(player, W::xscale), c.shift < 0 ? -1 : 1);
            EXPECT_EQ(Num(ball, W::roll_t), 2);
        }
        Reset();
    }
}

TEST_F(WreckingBallTest, RollHoldsThenDecaysAndTheSpinRunsOutOnFrameZero)
{
    CInstance* ball = MakeBall(Sx, Sy, Sx, Sy - 100);
    ASSERT_NE(ball, nullptr);
    Set(ball, W::roll, 10);
    Set(ball, W::roll_t, 2);
    std::vector<double> rolls;
    for (int i = 0; i < 4; ++i) {
        On(ball, [] { W::DecayRoll(); });
        rolls.push_back(Num(ball, W::roll));
    }
    EXPECT_EQ(rolls[0], 10);
    EXPECT_EQ(rolls[1], 10);
    EXPECT_NEAR(rolls[2], 9.25, 1e-9);
    EXPECT_NEAR(rolls[3], 9.25 * 0.925, 1e-9);
    int updates = 0;
    // From 10 the roll needs 39 decays to fall below 0.5, two of which are done above. The limit
    // keeps the loop finite if the roll never reaches 0.
    while (Num(ball, W::roll) != 0 && updates < 100) {
        On(ball, [] { W::DecayRoll(); });
        ++updates;
    }
    EXPECT_EQ(Num(ball, W::roll), 0) << "below half a degree the roll is gone";

    // A strong ball spins; slowed down, its spin runs out to frame 0.
    On(ball, [] {
        W::hspd = 8;
        W::vspd = 0;
        W::HitboxKindAndSpin();
        // Runs after the kind and spin are set, so the animation moves on with the new ispeed. The
        // loop below keeps the same order.
        game::animate_actor(undefined);
        W::hspd = 0;
    });
    ASSERT_GT(Num(ball, W::ispeed), 0);
    int frames = 0;
    while (Num(ball, W::ispeed) > 0 && frames < 200) {
        On(ball, [] {
            W::HitboxKindAndSpin();
            game::animate_actor(undefined);
        });
        ++frames;
    }
    EXPECT_EQ(Num(ball, W::ispeed), 0);
    // The spin has to end on frame 0 itself, not on whichever frame the ball showed when it slowed
    // down.
    EXPECT_EQ(Num(ball, W::iindex), 0);
    EXPECT_EQ(Flags(ball), 0);
}

} // namespace
} // namespace wreck_test
