// The springboard, the cloud platform, the saw blade and the spike strip on
// the sample game as it ships (the blocks' stage, one booted game for the
// suite). Their methods are called directly, one call an update, as the
// actor framework's phases would; python3 models the saw's track and the
// cloud's clock and scales frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/movers/SpringNames.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/movers/springs/SpringsGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace blocks_test {

namespace {

using namespace kit;
using namespace game::level::springs;
using game_test::ShaderRecorder;

// Both built-ins are looked up by name. The locks test uses them to take an instance out of play
// and bring it back, while the two Vars are keys into the signal manager's statics in MakeSwitch.
Builtin instance_deactivate_b{"instance_deactivate_object"}, instance_activate_b{"instance_activate_object"};
Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"};

// Builds a script reference from the instance's id, the form in which the tests hand instances to
// methods such as Bounce and to fields such as button_inst.
Value Ref(CInstance* i)
{
    return instance_ref(i->m_ID);
}

// Counts matches that do not overlap, as the search resumes behind the last match: "aa" is found
// twice in "aaaa". The part must not be empty, because its length is what moves the search
// forward.
int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Adds to the fixture a switch that the tests can hold down and a way to run the python model.
// Press sets the switch's state, SawUpdate then evaluates the signals, and the model's output is
// read back one row per update.
class SpringsTest : public SpringsGame {
protected:
    // A plain actor whose bus answers "pressed" while it is asleep, as a
    // pressed button does.
    CInstance* MakeSwitch()
    {
        CInstance* s = Place(game::ACTOR, Bx - 400, By);
        if (s != nullptr) {
            On(s, [] {
                // The instance id goes into the bus name, so two switches made in one run of the
                // game do not share a bus.
                const Value bus = static_get(game::Signals)[AddBus](string_of("springs_switch:{0}"_s, id));
                // The signal's value comes from calling IsAsleep, so nothing is stored in the bus
                // by hand; Press changes the answer by changing the actor's state.
                bus[AddSignalType]("pressed"_s, IsAsleep);
                SignalBus = bus;
            });
        }
        return s;
    }
    void Press(CInstance* s, bool down)
    {
        // Sets the state to 2 for down and 0 for up. The bus shows the change once the signals are
        // next evaluated, which SawUpdate does before it runs the saw, so a Press followed by
        // SawUpdate counts in that same update.
        On(s, [&] { death_state = integer(down ? 2 : 0); });
    }
    static std::istringstream Model(const std::vector<std::string>& args)
    {
        // The macro supplies the start of the command line and the test's arguments follow in
        // order. The script has finished before the first value is read, so a model that prints
        // too few rows shows up as a failed extraction, which the callers assert on.
        std::vector<std::string> all{LH_SPRINGS_MODEL};
        all.insert(all.end(), args.begin(), args.end());
        return std::istringstream(config_test::RunPython(all));
    }
};

// ---- the springboard -----------------------------------------------------------------------

TEST_F(SpringsTest, TheSpringboardLaunchesAwayFromItsFace)
{
    // Expected speeds are multiples of the board's own launch speed, with the hop added as a plain
    // number. A negative xgum means that the squash values are not checked for that case.
    struct Case {
        const char* name;
        double angle;
        bool pound, swole;
        double hspd, vspd;  // in launch speeds, and the hop added
        double hop;
        double xgum, ygum, recoil;
    };
    // At angle 90 the row gives hspd = -1 * speed and vspd = 0 * speed - 2 = -2, a launch to the
    // left with a small hop. The ground pound at 270 gives hspd = +speed and vspd = -3, with the
    // speed taken from power_speed.
    const Case cases[] = {
        {"upright, regular", 0, false, false, 0, -1, 0, 0.1, 3, 0.4},
        {"upright, Swumbo", 0, false, true, 0, -1, 0, 0.7, 1.2, 0.4},
        {"sideways, regular: full speed and a hop", 90, false, false, -1, 0, -2, 0.1, 3, 0.4},
        {"upright, ground pound", 0, true, false, 0, -1, 0, -1, -1, 0},
        {"sideways, ground pound: a bigger hop", 270, true, false, 1, 0, -3, -1, -1, 0},
    };
    for (const Case& c : cases) {
        // Every case gets a new board, since a bounce leaves the board inactive and a regular one
        // also leaves it recoiling, which would make it refuse the next regular touch.
        CInstance* s = Place(game::obj_springboard, Bx, By, {{&image_angle, c.angle}});
        CInstance* p = MakePlayer(Bx, By - 40);
        // The player starts with speeds, flags and state that the bounce has to replace. With
        // zeros here, a bounce that added to the old speed would pass the checks below.
        On(p, [&] {
            hspd = 3;
            vspd = 5;
            floating = true;
            grounded = true;
            is_swole = c.swole;
            if (c.pound) state = Value(c.swole ? game::swumbo_state_ground_pound : game::actor_state_ground_pound);
        });
        Calm();
        bool launched = false;
        const std::vector<double> sounds = SoundsOf([&] { On(s, [&] { launched = Bounce(Ref(p)).Truth(); }); });
        ASSERT_TRUE(launched) << c.name;
        // The launch speed is read from the board, so the test fixes the direction and the hop but
        // not the speed's actual number.
        const double speed = Get(s, c.pound ? power_speed : regular_speed);
        EXPECT_EQ(Get(p, hspd), c.hspd * speed) << c.name << ": nothing of the old speed is kept";
        EXPECT_EQ(Get(p, vspd), c.vspd * speed + c.hop) << c.name;
        if (c.xgum > 0) {
            EXPECT_EQ(Get(p, xgum), c.xgum) << c.name;
            EXPECT_EQ(Get(p, ygum), c.ygum) << c.name;
        }
        On(p, [&] {
            EXPECT_EQ(Value(state), Value(c.swole ? game::swumbo_state_normal : game::actor_state_normal)) << c.name;
            EXPECT_FALSE(grounded.get().Truth()) << c.name;
            EXPECT_FALSE(floating.get().Truth()) << c.name << ": the float ends";
        });
        EXPECT_EQ(Get(s, ispeed), c.recoil) << c.name;
        EXPECT_EQ(Get(s, is_active), 0) << c.name;
        // Other sounds may play during the bounce; it is enough that the spring's is among them.
        bool spring_sound = false;
        for (double snd : sounds) spring_sound = spring_sound || snd == game::snd_spring.index;
        EXPECT_TRUE(spring_sound) << c.name;
        if (c.pound) {
            EXPECT_GE(PauseFrames(), 2) << c.name << ": the hit-stop";
            EXPECT_GE(ShakeTime(), 2) << c.name;
        } else {
            EXPECT_GE(PauseFrames(), 2) << c.name << ": the screen pause";
            EXPECT_GE(ShakeTime(), 1) << c.name;
        }
        EXPECT_GE(ShakeMagnitude(), 2) << c.name;
        // The impact, ten pixels out along the launch direction.
        On(Manager(), [&] {
            // A failed ASSERT inside a lambda leaves the lambda, not the test, so here it guards
            // the instance_find below and the test still reaches Clear.
            ASSERT_EQ(instance_number(game::obj_impact).Real(), 1) << c.name;
            const Value fx = instance_find(game::obj_impact, 0);
            // The offset follows the launch: angle 90 throws left, so the effect is at Bx - 10,
            // 270 puts it at Bx + 10, and 0 puts it at By - 10 with x unchanged.
            EXPECT_EQ(fx[x].get().Real(), Bx + (c.angle == 90 ? -10 : c.angle == 270 ? 10 : 0)) << c.name;
            EXPECT_EQ(fx[y].get().Real(), By + (c.angle == 0 ? -10 : 0)) << c.name;
        });
        // The next case expects exactly one impact on the stage, so this case's must not remain.
        Clear();
    }
}

// Walks one board through its whole cycle: a regular bounce, a refused touch during the recoil, a
// ground pound that cuts the recoil short, and a regular bounce again after the next update. The
// steps depend on the state left by the ones before.
TEST_F(SpringsTest, DuringTheRecoilOnlyAGroundPoundIsAccepted)
{
    CInstance* s = Place(game::obj_springboard, Bx, By);
    CInstance* p = MakePlayer(Bx, By - 40);
    On(s, [&] { ASSERT_TRUE(Bounce(Ref(p)).Truth()); });
    // Five updates bring the board into its recoil without ending it; the assertion on ispeed
    // below makes sure of that, as the refusal means nothing on a board at rest.
    for (int u = 0; u < 5; ++u) On(s, [] { Update(); });
    const double recoil = Get(s, ispeed);
    const double frame = Get(s, iindex);
    ASSERT_GT(recoil, 0.1);

    // Touched again without a ground pound: refused, nothing changes.
    On(p, [] {
        // These values differ from what an upright regular bounce writes (hspd 0, xgum 0.1), so a
        // touch that was wrongly accepted would show.
        hspd = 1.5;
        vspd = 2.5;
        xgum = 1;
        ygum = 1;
        state = Value(game::actor_state_normal);
    });
    // The first bounce left an impact of its own. With it removed, a count of 0 after the refused
    // touch proves that the touch made none.
    On(Manager(), [] { instance_destroy(game::obj_impact); });
    On(s, [&] { EXPECT_FALSE(Bounce(Ref(p)).Truth()); });
    EXPECT_EQ(Get(p, hspd), 1.5);
    EXPECT_EQ(Get(p, vspd), 2.5);
    EXPECT_EQ(Get(p, xgum), 1);
    EXPECT_EQ(Get(s, ispeed), recoil) << "the recoil is not restarted";
    EXPECT_EQ(Get(s, iindex), frame);
    On(Manager(), [] { EXPECT_EQ(instance_number(game::obj_impact).Real(), 0); });

    // A ground pound: a power bounce that ends the recoil.
    On(p, [] { state = Value(game::actor_state_ground_pound); });
    On(s, [&] { EXPECT_TRUE(Bounce(Ref(p)).Truth()); });
    EXPECT_EQ(Get(p, vspd), -Get(s, power_speed));
    EXPECT_EQ(Get(s, ispeed), 0);
    EXPECT_EQ(Get(s, is_active), 0) << "nothing until the next update";
    // The ground pound put the player back into the normal state, so this second touch counts as a
    // regular one. It is refused although ispeed is already 0, because is_active stays 0 until
    // Update runs.
    On(s, [&] { EXPECT_FALSE(Bounce(Ref(p)).Truth()); });
    On(s, [] { Update(); });
    EXPECT_EQ(Get(s, is_active), 1);
    EXPECT_EQ(Get(s, iindex), 0) << "back at rest";

    // The speeds were fixed at creation.
    const double before = Get(s, regular_speed);
    // Changing the distance after creation must have no effect: the launch below still has to
    // match the speed that was read before the change.
    On(s, [] { regular_distance = 20; });
    On(p, [] { state = Value(game::actor_state_normal); });
    On(s, [&] { EXPECT_TRUE(Bounce(Ref(p)).Truth()); });
    EXPECT_EQ(Get(p, vspd), -before);
}

// Goes through the player's own check, not a direct call of Bounce, so it also covers how the
// player finds the board.
TEST_F(SpringsTest, ThePlayersSpringCheckFindsTheTaggedSpringboard)
{
    CInstance* s = Place(game::obj_springboard, Bx, By);
    CInstance* p = MakePlayer(Bx, By);
    const Box b = PlayerBox(p);
    // Falling onto the spring's top, one pixel away.
    On(p, [&] {
        // Taking off b.bottom puts the lower edge of the player's box at By - 8, whatever the
        // sprite's origin: with a bottom of 12 the player's y would be By - 20. The downward speed
        // of 1 then covers the remaining pixel.
        y = By - 8 - b.bottom;
        hspd = 0;
        vspd = 1;
        grounded = false;
    });
    bool launched = false;
    On(p, [&] { launched = game::check_spring().Truth(); });
    EXPECT_TRUE(launched);
    EXPECT_EQ(Get(p, vspd), -Get(s, regular_speed));
}

// ---- the cloud platform ------------------------------------------------------------------

TEST_F(SpringsTest, TheCloudFollowsItsModelThroughWobbleCollapseAndReturn)
{
    // Updates count from 1 and the ranges leave out their end, so standing from 1 to 5 covers
    // updates 1 to 4. A range of 0 to 0 matches no update.
    struct Case {
        const char* name;
        int updates, stand_from, stand_to, in_from, in_to;
    };
    const Case cases[] = {
        {"stood on briefly: the wobble runs to its end", 140, 1, 5, 0, 0},
        {"stood on throughout the collapse, then left", 160, 1, 60, 0, 0},
        {"the player in the way when the time is up", 160, 10, 20, 125, 140},
    };
    for (const Case& c : cases) {
        CInstance* cloud = MakeCloud();
        CInstance* p = MakePlayer();
        PutPlayer(p, "away");
        std::istringstream model = Model({"cloud", std::to_string(c.updates), std::to_string(c.stand_from),
                                          std::to_string(c.stand_to), std::to_string(c.in_from), std::to_string(c.in_to)});
        for (int u = 1; u <= c.updates; ++u) {
            const bool standing = c.stand_from <= u && u < c.stand_to, inside = c.in_from <= u && u < c.in_to;
            // The player is placed before the cloud's update, since that update reacts to where
            // the player is; the other way round, the cloud would lag the model by one update.
            PutPlayer(p, standing ? "on" : inside ? "in" : "away");
            CloudUpdate(cloud);
            double timer = 0, xs = 0, ys = 0, frame = 0, a = 0;
            // One row of five numbers belongs to each update, in this order. Skipping a row or a
            // column would shift all later comparisons.
            model >> timer >> xs >> ys >> frame >> a;
            ASSERT_TRUE(model) << c.name << ": the model ended at " << u;
            // The timer and the alpha must match exactly. The scales and the frame get a small
            // tolerance, as they are fractions worked out separately by the game and by python.
            ASSERT_EQ(Get(cloud, respawn_timer), timer) << c.name << ", update " << u;
            ASSERT_NEAR(Get(cloud, xscale), xs, 1e-9) << c.name << ", update " << u;
            ASSERT_NEAR(Get(cloud, yscale), ys, 1e-9) << c.name << ", update " << u;
            ASSERT_NEAR(Get(cloud, iindex), frame, 1e-9) << c.name << ", update " << u;
            ASSERT_EQ(Get(cloud, alpha), a) << c.name << ", update " << u;
            // Gone means no solid and no hurtbox; present, both.
            On(cloud, [&] {
                // A timer below zero means that the cloud is there (-1 at rest), so 0 still counts
                // as gone.
                const bool present = timer < 0;
                EXPECT_EQ(instance_exists(my_solid).Truth(), present) << c.name << ", update " << u;
                EXPECT_EQ(instance_exists(my_hurtbox).Truth(), present) << c.name << ", update " << u;
            });
        }
        Clear();
    }
}

// Covers the other way to collapse a cloud, by on_hit. The loaded flag is used up by the first
// punch, and the onion count after the second punch shows that the return does not set it again.
TEST_F(SpringsTest, APunchCollapsesTheCloudAndOnlyTheFirstFreesAnOnion)
{
    CInstance* cloud = MakeCloud();
    Value results;
    On(cloud, [&] { results = on_hit(); });
    On(cloud, [&] {
        EXPECT_FALSE(results[skip_hit].get().Truth()) << "the solid was still there";
        EXPECT_TRUE(bonked.get().Truth());
        EXPECT_TRUE(punched.get().Truth());
        EXPECT_FALSE(loaded.get().Truth());
        EXPECT_EQ(Value(respawn_timer).Real(), 90);
        EXPECT_FALSE(instance_exists(my_hurtbox).Truth());
        EXPECT_FALSE(instance_exists(my_solid).Truth());
    });
    On(Manager(), [] {
        ASSERT_EQ(instance_number(game::obj_onion).Real(), 1);
        const Value onion = instance_find(game::obj_onion, 0);
        EXPECT_EQ(onion[x].get().Real(), Bx);
        EXPECT_EQ(onion[y].get().Real(), By - 24);
        EXPECT_TRUE(onion[attracting].get().Truth());
        EXPECT_TRUE(onion[spawned].get().Truth());
    });
    // A punched cloud is not collapsed again by a player standing above it.
    CInstance* p = MakePlayer();
    PutPlayer(p, "on");
    // One update more than the 90 on the timer, enough to take it below zero. The player stands
    // above throughout, which would hold a cloud that collapsed by being stood on, as the next
    // test shows, but does not hold a punched one.
    for (int u = 0; u < 91; ++u) CloudUpdate(cloud);
    EXPECT_LT(Get(cloud, respawn_timer), 0) << "back";
    On(cloud, [&] { results = on_hit(); });
    On(Manager(), [] { EXPECT_EQ(instance_number(game::obj_onion).Real(), 1) << "never loaded again"; });
}

// While the player stays, the timer is put back to 90 in every update. The test checks that this
// repeated collapse does not also queue a new pulse each time.
TEST_F(SpringsTest, AGroundedPlayerAboveACollapsedCloudHoldsItWithoutPilingUpPulses)
{
    CInstance* cloud = MakeCloud();
    CInstance* p = MakePlayer();
    PutPlayer(p, "on");
    for (int u = 0; u < 41; ++u) CloudUpdate(cloud);
    ASSERT_EQ(Get(cloud, respawn_timer), 90) << "collapsed";
    // 200 updates are more than twice the timer's length, so a countdown that went on under the
    // player would be seen.
    for (int u = 0; u < 200; ++u) {
        CloudUpdate(cloud);
        ASSERT_EQ(Get(cloud, respawn_timer), 90) << "held gone while the player stays, update " << u;
    }
    // The queue is read after all the held updates: one pulse per update would have left about 200
    // entries, where at most the collapse's own is allowed.
    double queued = 0;
    On(cloud, [&] { queued = array_length_b(gummies).Real(); });
    EXPECT_LE(queued, 1) << "one pulse for the collapse, none for each re-run";
    PutPlayer(p, "away");
    for (int u = 0; u < 91; ++u) CloudUpdate(cloud);
    EXPECT_LT(Get(cloud, respawn_timer), 0) << "back once the player left";
}

TEST_F(SpringsTest, WithoutAPlayerTheCloudOnlyBreathesAndDrawsAtItsAlpha)
{
    // The game is shared by the suite, so a player left over from an earlier test would make the
    // result meaningless.
    On(Manager(), [] { ASSERT_FALSE(instance_exists(game::obj_tumbo).Truth()); });
    CInstance* cloud = MakeCloud();
    for (int u = 0; u < 60; ++u) CloudUpdate(cloud);
    EXPECT_EQ(Get(cloud, wobble), 0);
    EXPECT_EQ(Get(cloud, respawn_timer), -1);
    // The first pass draws at full alpha, and trigger_death at its end lowers the alpha to the
    // 0.75 expected by the second. The recorder is made anew in each pass, so its call count
    // starts from zero.
    for (const double want : {1.0, 0.75}) {
        ShaderRecorder draws({"draw_sprite_ext"});
        // Event 8, 0 is the normal Draw event, run here without waiting for a frame.
        On(cloud, [] { event_perform(8, 0); });
        ASSERT_EQ(draws.Calls().size(), 2u);
        const std::vector<double>& shadow = draws.Calls()[0].values;
        const std::vector<double>& body = draws.Calls()[1].values;
        // The indices follow the arguments of draw_sprite_ext: 2 and 3 are the position, 7 the
        // blend colour and 8 the alpha. The shadow comes first so that the body covers it.
        EXPECT_EQ(shadow[2], Bx + 2);
        EXPECT_EQ(shadow[3], By + 2);
        EXPECT_EQ(shadow[7], 0) << "black";
        EXPECT_EQ(shadow[8], 0.5);
        EXPECT_EQ(body[7], 0xFFFFFF);
        EXPECT_EQ(body[8], want);
        On(cloud, [] { trigger_death(); });
    }
}

// ---- the saw blade -----------------------------------------------------------------------

TEST_F(SpringsTest, TheSawFollowsItsModelAlongTheTrack)
{
    // The off range works like the cloud's: 50 to 110 holds the switch down in updates 50 to 109,
    // and 0 to 0 leaves it up throughout.
    struct Case {
        const char* name;
        double dx, dy, move_time;
        bool smooth;
        double spin, xsign;
        int updates, off_from, off_to;
    };
    const Case cases[] = {
        {"eased, horizontal", 100, 0, 2, true, 8, 1, 260, 0, 0},
        {"linear, upward, quick", 0, -64, 1, false, 8, 1, 130, 0, 0},
        {"diagonal, mirrored", 50, 50, 0.5, true, 5, -1, 70, 0, 0},
        {"no track: spins in place, never squashes", 0, 0, 2, true, 8, 1, 130, 0, 0},
        {"no time: never advances", 100, 0, 0, true, 8, 1, 20, 0, 0},
        {"switched off for a while", 100, 0, 2, true, 8, 1, 200, 50, 110},
    };
    for (const Case& c : cases) {
        // The trigger given to the saw is "!pressed", so it runs while this switch is up and
        // pressing the switch turns it off, the reverse of the next test.
        CInstance* sw = MakeSwitch();
        CInstance* saw = Place(game::obj_sawblade, Bx, By,
                               {{&dist_x, c.dx}, {&dist_y, c.dy}, {&move_time, c.move_time}, {&smooth, c.smooth},
                                {&spin_spd, c.spin}, {&image_xscale, c.xsign}, {&button_inst, Ref(sw)},
                                {&trigger, "!pressed"_s}});
        // The model gets the same numbers as the saw, in a fixed order. A parameter added to the
        // cases has to be added here and in the model's argument list.
        std::istringstream model = Model({"saw", std::to_string(Bx), std::to_string(By), std::to_string(c.dx), std::to_string(c.dy), std::to_string(c.move_time),
                                          c.smooth ? "1" : "0", std::to_string(c.spin), std::to_string(c.xsign),
                                          std::to_string(c.updates), std::to_string(c.off_from), std::to_string(c.off_to)});
        double squashes = 0;
        for (int u = 1; u <= c.updates; ++u) {
            Press(sw, c.off_from <= u && u < c.off_to);
            SawUpdate(saw);
            double mx = 0, my = 0, mangle = 0, mseg = 0, msquash = 0, mhd = 0;
            model >> mx >> my >> mangle >> mseg >> msquash >> mhd;
            ASSERT_TRUE(model) << c.name << ": the model ended at " << u;
            // The model prints how many track ends were struck in this update, and the sum is kept
            // because nothing in this loop empties the saw's pulse queue. After two ends, four
            // entries are expected.
            squashes += msquash;
            ASSERT_EQ(Get(saw, x), mx) << c.name << ", update " << u;
            ASSERT_EQ(Get(saw, y), my) << c.name << ", update " << u;
            ASSERT_NEAR(Get(saw, iangle), mangle, 1e-7) << c.name << ", update " << u;
            ASSERT_EQ(Get(saw, seg), mseg) << c.name << ", update " << u;
            // HitDir gives -1 when there is no hitbox, so this one comparison checks both the aim
            // and that the hitbox is gone while the saw is off.
            ASSERT_EQ(HitDir(saw), mhd) << c.name << ", update " << u;
            double queued = 0;
            On(saw, [&] { queued = array_length_b(gummies).Real(); });
            ASSERT_EQ(queued, 2 * squashes) << c.name << ": two pulses at each end, update " << u;
        }
        Clear();
    }
}

// Four stages on one shared game: a switch that is pressed, released and destroyed, a real button,
// locks to another instance, and a new initialisation.
TEST_F(SpringsTest, TheSawsSwitchAndItsLocks)
{
    // "pressed": runs only while the switch is down; off, it stands still
    // and carries no hitbox.
    CInstance* sw = MakeSwitch();
    // No trigger is given, so the saw uses its default, which the checks below show to be the
    // plain "pressed".
    CInstance* saw = Place(game::obj_sawblade, Bx, By, {{&dist_x, 100}, {&button_inst, Ref(sw)}});
    SawUpdate(saw);
    EXPECT_EQ(HitDir(saw), -1) << "off while up";
    EXPECT_EQ(Get(saw, t), 0);
    Press(sw, true);
    SawUpdate(saw);
    EXPECT_NE(HitDir(saw), -1) << "made in the first update that finds it missing";
    const double angle = Get(saw, iangle);
    Press(sw, false);
    SawUpdate(saw);
    EXPECT_EQ(HitDir(saw), -1) << "removed in the same update";
    EXPECT_EQ(Get(saw, iangle), angle) << "no spin while off";
    // A switch that is gone leaves the saw off for good.
    Press(sw, true);
    // The switch is down when it is destroyed, so the saw must stop because the switch is missing,
    // not because it reads as up.
    On(sw, [] { instance_destroy(); });
    const double t_before = Get(saw, t);
    for (int u = 0; u < 3; ++u) SawUpdate(saw);
    EXPECT_EQ(Get(saw, t), t_before);
    EXPECT_EQ(HitDir(saw), -1);
    Clear();

    // The pressure button itself: its bus holds "pressed" while it is down.
    CInstance* button = Place(game::obj_button, Bx - 300, By);
    CInstance* pressed_saw = Place(game::obj_sawblade, Bx, By, {{&button_inst, Ref(button)}});
    SawUpdate(pressed_saw);
    EXPECT_EQ(HitDir(pressed_saw), -1) << "up";
    // Press works on the button as well, since it just writes the state field that the button
    // shares with the plain actor.
    Press(button, true);
    SawUpdate(pressed_saw);
    EXPECT_EQ(HitDir(pressed_saw), 90) << "down: on";
    Clear();

    // Locks: the offset is measured the first time the lock exists, and the
    // track keeps it; an off saw still rides along.
    CInstance* host = Place(game::ACTOR, Bx - 50, By + 30);
    // The host is out of play before the saw is made, so the saw's first update has no lock to
    // measure and must leave the offset undefined.
    On(Manager(), [&] { instance_deactivate_b(Ref(host)); });
    CInstance* locked = Place(game::obj_sawblade, Bx, By, {{&lock_x_inst, Ref(host)}, {&lock_y_inst, Ref(host)}});
    SawUpdate(locked);
    EXPECT_EQ(Get(locked, base_x), Bx) << "no lock yet";
    On(locked, [] { EXPECT_TRUE(is_undefined(lock_ox).Truth()); });
    On(Manager(), [&] { instance_activate_b(Ref(host)); });
    // The host moves before the saw first sees it, so the offset is Bx - (Bx - 20) = 20 and By -
    // (By + 40) = -40. Measuring from the host's creation place would have given 50 and -30.
    On(host, [] {
        x = Bx - 20;
        y = By + 40;
    });
    SawUpdate(locked);
    EXPECT_EQ(Get(locked, lock_ox), 20) << "measured where the lock first was";
    EXPECT_EQ(Get(locked, lock_oy), -40);
    // With the offset kept, the base follows the host: Bx + 80 + 20 = Bx + 100 and By + 10 - 40 =
    // By - 30. Measuring again here would leave the saw where it was.
    On(host, [] {
        x = Bx + 80;
        y = By + 10;
    });
    SawUpdate(locked);
    EXPECT_EQ(Get(locked, base_x), Bx + 100);
    EXPECT_EQ(Get(locked, base_y), By - 30);
    EXPECT_EQ(Get(locked, x), Bx + 100);
    EXPECT_EQ(Get(locked, y), By - 30);

    // Re-initialised: back at the start of the track, unturned.
    On(locked, [] { ini(); });
    // The base returns to Bx although the host is still at Bx + 80; ini restores the saw's own
    // start and does not apply the lock.
    EXPECT_EQ(Get(locked, t), 0);
    EXPECT_EQ(Get(locked, iangle), 0);
    EXPECT_EQ(Get(locked, base_x), Bx);
}

// ---- the spike strip ---------------------------------------------------------------------

TEST_F(SpringsTest, TheStripsHitboxIsFittedToItsLengthAndFacing)
{
    // The edges are inclusive and a tile is 16 pixels: three tiles cover 0 to 47, and an inset of
    // 4 takes 4 from both ends, giving 4 to 43. Turned by 90, length becomes height, so two tiles
    // reach from -32 to -1.
    struct Case {
        const char* name;
        double xscale, yscale, angle, inset;
        double left, top, right, bottom;  // the hitbox's box less the origin
    };
    // The strip runs along its angle from its origin, the spikes on its
    // local down side between box_top 10 and box_bot 16.
    const Case cases[] = {
        {"three tiles", 3, 1, 0, 0, 0, 10, 47, 15},
        {"inset by 4", 3, 1, 0, 4, 4, 10, 43, 15},
        {"mirrored: runs left", -2, 1, 0, 0, -32, 10, -1, 15},
        {"flipped: spikes above", 1, -1, 0, 0, 0, -16, 15, -11},
        {"turned 90: runs up, spikes to the right", 2, 1, 90, 0, 10, -32, 15, -1},
    };
    for (const Case& c : cases) {
        CInstance* s = Place(game::obj_spikes_torv, Bx, By,
                             {{&image_xscale, c.xscale}, {&image_yscale, c.yscale}, {&image_angle, c.angle}, {&box_in, c.inset}});
        On(s, [] { ini(); });
        On(s, [&] {
            ASSERT_TRUE(game::hitbox_exists().Truth()) << c.name;
            const Value box = my_hitbox;
            // One pixel of tolerance allows for the rounding of the collision box's edges.
            EXPECT_NEAR(box[bbox_left].get().Real() - Bx, c.left, 1) << c.name;
            EXPECT_NEAR(box[bbox_top].get().Real() - By, c.top, 1) << c.name;
            EXPECT_NEAR(box[bbox_right].get().Real() - Bx, c.right, 1) << c.name;
            EXPECT_NEAR(box[bbox_bottom].get().Real() - By, c.bottom, 1) << c.name;
        });
        Clear();
    }
}

TEST_F(SpringsTest, AStripThatCannotBeFittedIsHarmless)
{
    // The said field tells whether a console message is expected, and tiles is the number of
    // sprites still drawn. An inset of 16 at both ends uses up the 32 pixels of two tiles, and
    // that case must stay silent.
    struct Case {
        const char* name;
        Before before;
        bool said;
        size_t tiles;
    };
    // In the last case the length works out as 0 + 4 + 4 = 8, which is positive, so a check of the
    // remaining length alone would not catch it. The zero scale itself has to rule out the hitbox.
    const Case cases[] = {
        {"inset of half the length", {{&image_xscale, 2}, {&box_in, 16}}, false, 2},
        {"box_bot not below box_top", {{&box_top, 12}, {&box_bot, 12}}, false, 1},
        {"flattened across", {{&image_yscale, 0}}, true, 1},
        {"flattened along, outset", {{&image_xscale, 0}, {&box_in, -4}}, true, 1},
    };
    for (const Case& c : cases) {
        CInstance* s = Place(game::obj_spikes_torv, Bx, By, c.before);
        // The capture has to exist before ini runs, as the message is printed there.
        ConsoleCapture console;
        On(s, [] { ini(); });
        On(s, [&] { EXPECT_FALSE(game::hitbox_exists().Truth()) << c.name; });
        EXPECT_EQ(Occurrences(ConsoleCapture::Text(), "leaves no strip"), c.said ? 1 : 0) << c.name;
        ShaderRecorder draws({"draw_sprite_ext"});
        On(s, [] { event_perform(8, 0); });
        EXPECT_EQ(draws.Calls().size(), c.tiles) << c.name << ": still drawn";
        Clear();
    }
}

// The bounce has two stages: on_hit_other decides by the hurtbox that was hit and hands back
// bounce as a callback, and bounce itself then checks that the hurt is fresh. The test takes the
// second stage first.
TEST_F(SpringsTest, TheStripBouncesOnlyAPlayerItHasJustHurt)
{
    CInstance* s = Place(game::obj_spikes_torv, Bx, By, {{&bounce_up, 7}});
    On(s, [] { ini(); });
    CInstance* p = MakePlayer();
    struct Case {
        const char* name;
        bool hurt, fresh;
        double vspd;
    };
    // Fresh means that hurt_timer still equals its maximum; one less already counts as a while
    // ago. The player's vspd of 1 must survive the two refused cases, while the accepted one
    // replaces it with -bounce_up, here -7.
    for (const Case c : {Case{"just hurt", true, true, -7}, Case{"not hurt", false, true, 1},
                         Case{"hurt a while ago", true, false, 1}}) {
        On(p, [&] {
            vspd = 1;
            state = Value(c.hurt ? game::tumbo_state_hurt : game::actor_state_normal);
            hurt_timer = c.fresh ? Value(hurt_timer_max) : Value(hurt_timer_max) - 1;
        });
        On(s, [&] { bounce(90, 1, Ref(p)); });
        EXPECT_EQ(Get(p, vspd), c.vspd) << c.name;
    }
    // The filter: a hit on the player gets the bounce, others fail.
    CInstance* other = Place(game::ACTOR, Bx + 100, By);
    // The filter is given hurtboxes, not actors, so both instances need one before their
    // my_hurtbox is read.
    On(p, [] { game::create_hurtbox(x, y, sprite_index, 1); });
    On(other, [] { game::create_hurtbox(x, y, game::spr_solid, 1); });
    const Value player_box = Value(Ref(p))[my_hurtbox], other_box = Value(Ref(other))[my_hurtbox];
    On(s, [&] {
        const Value hit = on_hit_other(player_box, 10, 0);
        EXPECT_TRUE(hit[hit_success].get().Truth());
        EXPECT_EQ(Value(hit[on_hit_success_callback]), Value(bounce));
        const Value miss = on_hit_other(other_box, 10, 0);
        EXPECT_FALSE(miss[hit_success].get().Truth());
        EXPECT_TRUE(Value(miss[on_hit_success_callback]).IsUndefined());
    });
    // Out of the camera's view: not drawn, still armed.
    On(Manager(), [] { game::core::manager::cam_x = Bx + 2000; });
    ShaderRecorder draws({"draw_sprite_ext"});
    On(s, [] { event_perform(8, 0); });
    EXPECT_EQ(draws.Calls().size(), 0u);
    On(s, [] { EXPECT_TRUE(game::hitbox_exists().Truth()); });
    // The camera belongs to the game that the whole suite shares, so it is turned back to the
    // stage for the tests that follow.
    LookAtStage();
}

// ---- wiring ------------------------------------------------------------------------------

TEST_F(SpringsTest, TheGamesOwnFramesRunTheirUpdates)
{
    CInstance* cloud = MakeCloud();
    CInstance* saw = Place(game::obj_sawblade, Bx + 100, By, {{&dist_x, 50}});
    CInstance* spring = Place(game::obj_springboard, Bx - 100, By);
    // Puts the board into the recoil that a regular bounce would start, since a board at rest has
    // nothing for its Update to change.
    On(spring, [] { ispeed = 0.4; });
    ASSERT_TRUE(Frames(3));
    EXPECT_GT(Get(cloud, timr2), 0) << "the cloud's registered update";
    EXPECT_GT(Get(saw, t), 0) << "saw_update";
    EXPECT_LT(Get(spring, ispeed), 0.4) << "the springboard's Update";
    EXPECT_GT(Get(spring, iindex), 0);
}

}  // namespace

}  // namespace blocks_test
