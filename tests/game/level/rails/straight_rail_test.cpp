// The straight rail in use: the player's grind along it (speeds, dust,
// walls, every way off), the rail's travel against an independent model,
// what it carries, its grind contact and onions, and bad room data.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/level/rails/RailGame.h"
#include "tests/support/ConsoleCapture.h"

namespace rails_test {
namespace straight_rail {

using namespace kit;
namespace R = game::level::rails;

// Drives straight rails and a grinding player step by step and checks the speeds, positions,
// sounds, hitboxes and console text that result. A case places a rail, sets up its rider or
// button, then runs the player's step or the rail's move function. An update places the rail at
// the percent it finds and then advances percent for the next one. That is why many cases write
// percent first and look for the move after a single update. Travel over many steps is compared
// with a separate Python model.
Var image_xscale{"image_xscale"}, combo_v{"combo"}, update_v{"Update"}, pause_frames_v{"pause_frames"},
    AddBus_v{"AddBus"}, AddSignalType_v{"AddSignalType"}, IsAsleep_v{"IsAsleep"}, death_v{"death_state"},
    owner_v{"owner"};
Builtin instance_number{"instance_number"}, instance_find{"instance_find"};

// Counts matches that do not overlap, since the search goes on behind each match. part must not be
// empty, because the position would then never advance.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Rails made by the Rail helper lie at y kRailY, so riders, ceilings and onions are placed as
// offsets from that height. Tests with several scenes call Clear between them, so that counts see
// one scene only.
class StraightRailTest : public RailGame {
protected:
    static constexpr double kRailY = kSky;

    // A fixed rail `tiles` tiles wide with its left end at rx.
    CInstance* Rail(double rx, double tiles, const Before& before = {})
    {
        // The variables go to Place together with the width and are not set afterwards, because
        // the rail works out its end point, onions and refusals while it is being created.
        Before vars{{&image_xscale, tiles}};
        vars.insert(vars.end(), before.begin(), before.end());
        return Place(game::obj_rail, rx, kRailY, vars);
    }
    // A player grinding at px, 22 px above the rail, just mounted.
    CInstance* Grinder(double px, double facing = 1)
    {
        CInstance* p = MakePlayer(px, kRailY - 22);
        // Frame 0, no looping and no speed make up the start of the mount. Tests that need a rider
        // at speed overwrite these three afterwards.
        On(p, [&] {
            R::state = Value(game::actor_state_grind);
            R::sprite_index = game::spr_tumbo_grind;
            R::iindex = 0;
            R::loop_me = false;
            R::xscale = facing;
            R::hspd = 0;
            R::vspd = 0;
            R::timr = 0;
            R::j_jump_pressed = false;
        });
        return p;
    }
    // One update of the rail, as a step of the game runs it.
    void Update(CInstance* rail)
    {
        // move_func is called outside the engine's step, which would otherwise refresh the
        // previous position, so it is copied by hand before the rail moves.
        On(rail, [] {
            R::xprevious = R::x;
            R::yprevious = R::y;
            R::move_func();
        });
    }
    // A plain actor whose bus answers "pressed" while it is asleep, as a
    // pressed button does.
    CInstance* Switch()
    {
        CInstance* s = Place(game::ACTOR, 9000, kSky + 500);
        On(s, [] {
            // The bus name contains the instance id, so that two switches do not share a bus.
            const Value bus = R::static_get(game::Signals)[AddBus_v](R::string_of("rails_switch:{0}"_s, R::id));
            bus[AddSignalType_v]("pressed"_s, IsAsleep_v);
            R::SignalBus = bus;
        });
        return s;
    }
    void SetSignal(CInstance* s, bool on)
    {
        // 2 makes the switch read as asleep, which is on, and 0 as off. Writing death_state is not
        // enough by itself: the signal update must follow, so that the predicate is computed again
        // before a rail reads it.
        On(s, [&] { death_v = integer(on ? 2 : 0); });
        OnManager([] { R::static_get(game::Signals)[update_v](); });
    }
    int Hitboxes()
    {
        int n = 0;
        OnManager([&] { n = instance_number(game::HITBOX).Int(); });
        return n;
    }
};

// ---- the grind --------------------------------------------------------------------------------------

TEST_F(StraightRailTest, TheGrindMountsAtTwoThenBuildsToFourAndPuffsDustEverySixthStep)
{
    // The rail reaches from 100 to 580. Even at 4 px in each of the 70 steps the player gets no
    // further than 420, so the end of the rail plays no part.
    Rail(100, 30);
    CInstance* p = Grinder(140);
    // Dust off the camera is dropped at once: the camera looks at the rail.
    OnManager([] {
        R::cam_x = 50;
        R::cam_y = kRailY - 72;
    });
    std::vector<double> dx, hspd;
    std::vector<int> dust;
    bool looped_before_five = false, looping = false;
    for (int i = 0; i < 70; ++i) {
        const double x0 = Get(p, R::x);
        // This is the frame the step starts from. Looping may begin only once it has reached 5,
        // with 1e-4 allowed for rounding.
        const double frame = Get(p, R::iindex);
        Step(p);
        ASSERT_EQ(StateName(p), "grind") << "step " << i;
        hspd.push_back(Get(p, R::hspd));
        dx.push_back(Get(p, R::x) - x0);
        if (!looping && Get(p, R::loop_me) != 0) {
            looping = true;
            if (frame < 5 - 1e-4) looped_before_five = true;
        }
        int n = 0;
        OnManager([&] { n = instance_number(game::obj_dust).Int(); });
        dust.push_back(n);
    }
    EXPECT_FALSE(looped_before_five);
    EXPECT_EQ(Get(p, R::y), kRailY - 22) << "a fixed rail neither lifts nor drops its rider";
    // Mounting frames at 2, then one step of 2 more, then held at 4.
    size_t first_fast = 0;
    while (first_fast < hspd.size() && hspd[first_fast] == 2) ++first_fast;
    ASSERT_GT(first_fast, 0u);
    ASSERT_LT(first_fast, hspd.size());
    for (size_t i = first_fast; i < hspd.size(); ++i) EXPECT_EQ(hspd[i], 4) << "step " << i;
    for (size_t i = 0; i < dx.size(); ++i) EXPECT_EQ(dx[i], hspd[i]) << "step " << i;
    // dust[i] is the count after step i + 1. The 2 at the twelfth step also needs the first puff
    // to be still alive.
    EXPECT_EQ(dust[4], 0);
    EXPECT_EQ(dust[5], 1) << "the sixth step";
    EXPECT_EQ(dust[11], 2) << "the twelfth step";
    double dust_y = 0, dust_x = 0;
    OnManager([&] {
        const Value d = instance_find(game::obj_dust, 0);
        dust_x = d[R::x].get().Real();
        dust_y = d[R::y].get().Real();
    });
    // The puff lies 18 px below the player's y. Its x of 150 is five moves of 2 px from 140, so
    // the sixth step makes its dust before it moves the player.
    EXPECT_EQ(dust_y, kRailY - 22 + 18);
    EXPECT_EQ(dust_x, 140 + 2 * 5) << "where the player stood when it was made";
}

TEST_F(StraightRailTest, AWallTurnsTheGrinderBackAndTheSpeedSwingsOverByTwo)
{
    Rail(100, 30);
    Place(game::obj_solid, 232, kRailY - 22);
    CInstance* p = Grinder(180);
    On(p, [] {
        R::iindex = 5;
        R::loop_me = true;
        R::hspd = 4;
    });
    std::vector<double> after;
    bool turned = false;
    for (int i = 0; i < 20 && after.size() < 4; ++i) {
        Step(p);
        // Recording starts with the step after the turn, because this check comes before the one
        // that sets turned. From a full 4 the samples can read 2, 0, -2, -4, so four are just
        // enough to reach the other limit.
        if (turned) after.push_back(Get(p, R::hspd));
        if (!turned && Get(p, R::xscale) == -1) turned = true;
    }
    ASSERT_TRUE(turned) << "the wall turned the player";
    EXPECT_EQ(StateName(p), "grind");
    ASSERT_EQ(after.size(), 4u);
    // The bounce may already have taken off part of the speed; from there
    // the grind reverses it by 2 a step and holds it at 4 the other way.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_LE(after[i], after[i - 1]);
    EXPECT_EQ(after.back(), -4);
}

TEST_F(StraightRailTest, EveryWayOffKeepsItsSpeedsSoundsAndHitbox)
{
    // Takes the place of the sound output and logs the calls in order. Sounds given as text are
    // logged by that text; of the others only the grind line is told apart. IsPlaying answers
    // false, so a sound never counts as already running.
    struct Heard : R::GrindSoundSink {
        std::vector<std::string> log;
        static std::string Name(const Value& s)
        {
            if (s.IsString()) return s.Text();
            return s == Value(game::snd_grind_line) ? "line" : "other";
        }
        void Play(const Value& s) override { log.push_back("play " + Name(s)); }
        void Stop(const Value& s) override { log.push_back("stop " + Name(s)); }
        bool IsPlaying(const Value&) override { return false; }
    };
    // The whole log is compared, so an extra sound or a changed order fails as well as a missing
    // one.
    const std::vector<std::string> hop{"stop line", "play grind_mount", "play jump"};
    // hspd is the speed the step reaches, not the one it starts with. Running off the end adds 2
    // to that 4 and leaves 6, while a jump keeps the 4 or the 2. In these cases the hitbox comes
    // with full speed, and a jump out of the mount makes none.
    const struct {
        const char* name;
        double start_x, hspd;
        bool jump;
        double vspd, hspd_after;
        bool hitbox;
    } cases[] = {
        // The rail ends under the player: a hop with 2 more along the facing.
        {"end of the rail", 266, 4, false, -4, 6, true},
        {"jump at full speed", 180, 4, true, -4, 4, true},
        {"jump while mounting", 180, 2, true, -4, 2, false},
    };
    for (const auto& c : cases) {
        Heard heard;
        // GrindSounds returns a reference to a shared pointer, and heard lives for one pass of the
        // loop only. The pointer must be back at null before the pass ends. That is also why the
        // loop uses EXPECT: a failing ASSERT would return early and leave it dangling.
        R::GrindSounds() = &heard;
        Rail(100, 10);
        CInstance* p = Grinder(c.start_x);
        // Each rider starts 2 below the speed in its row, as the step itself adds 2 before the
        // player leaves the rail.
        On(p, [&] {
            R::iindex = c.hspd == 4 ? 5 : 0;
            R::loop_me = c.hspd == 4;
            R::hspd = c.hspd == 4 ? 2 : 0;
            R::j_jump_pressed = c.jump;
        });
        Step(p);
        EXPECT_EQ(StateName(p), "normal") << c.name;
        EXPECT_EQ(Get(p, R::vspd), c.vspd) << c.name;
        EXPECT_EQ(Get(p, R::hspd), c.hspd_after) << c.name;
        // The hop starts the animation over; the end of the rail comes
        // before the step's animation, a jump after it.
        if (c.jump) {
            EXPECT_EQ(Get(p, R::iindex), 0) << c.name;
        } else {
            EXPECT_LT(Get(p, R::iindex), 1) << c.name;
        }
        EXPECT_EQ(Get(p, R::loop_me), 0) << c.name;
        EXPECT_EQ(Hitboxes(), c.hitbox ? 1 : 0) << c.name;
        EXPECT_EQ(heard.log, hop) << c.name;
        R::GrindSounds() = nullptr;
        Clear();
    }
}

TEST_F(StraightRailTest, ARailRisingIntoALowCeilingLeavesTheRiderAtItsHeight)
{
    // The rail's next move is 4 px up; a ceiling right over the player's
    // head stops the carry, open sky lets it follow.
    for (bool ceiling : {false, true}) {
        CInstance* rail = Rail(100, 10,
                               {{&R::movement_axis, integer(2)}, {&R::distance, -4}, {&R::movement_type, integer(0)}});
        // Distance -4 on axis 2 is 64 px upwards, and 0.0625 of that is 4 px. Writing both
        // percents leaves exactly this move pending.
        On(rail, [] {
            R::previous_percent = 0;
            R::percent = 0.0625;
        });
        CInstance* p = Grinder(160);
        if (ceiling) {
            // Measuring from the player's own bbox_top keeps the ceiling right over the head
            // whatever the height of the mask.
            double top = 0;
            On(p, [&] { top = Value(R::bbox_top).Real(); });
            Place(game::obj_solid, 152, top - 9);
        }
        Step(p);
        EXPECT_EQ(Get(p, R::y), kRailY - 22 - (ceiling ? 0 : 4)) << (ceiling ? "ceiling" : "open");
        Clear();
    }
}

// ---- travel -----------------------------------------------------------------------------------------

TEST_F(StraightRailTest, TravelFollowsTheModelForEveryTriggerTypeReturnAndReversal)
{
    // Durations count in seconds of 60 steps, so type1 can cross in 30 steps and reverse in 45.
    // The scene name is also what the model is asked for, so a new row needs the same name in the
    // model and a schedule below.
    const struct {
        const char* scene;
        double duration;
        int64_t type;
        bool button, ret, reverse;
        int steps;
    } scenes[] = {
        {"free", 1, 0, false, false, false, 150},    {"type0", 1, 0, true, false, false, 150},
        {"type1", 0.5, 1, true, false, false, 150},  {"type2", 1, 2, true, false, false, 220},
        {"odd_type", 1, 5, true, false, false, 60},  {"return", 1, 2, true, true, false, 400},
        {"reverse", 0.75, 2, true, false, true, 200},
    };
    // The schedule of each scene's signal, as the model has it.
    const auto signal = [](const std::string& scene, int s) {
        // Each window includes its first step and excludes its last: type0 is on for steps 0 to
        // 39, off for 40 to 59, then on again. A schedule that differs from the model's would
        // drive the two runs apart. The free scene has no button and falls through to false.
        if (scene == "type0") return s < 40 || s >= 60;
        if (scene == "type1") return s < 80;
        if (scene == "type2") return s < 80 || s >= 160;
        if (scene == "odd_type") return s < 30;
        if (scene == "return") return true;
        if (scene == "reverse") return (s >= 5 && s < 10) || (s >= 30 && s < 34) || (s >= 100 && s < 103) ||
                                       (s >= 120 && s < 125);
        return false;
    };
    for (const auto& sc : scenes) {
        CInstance* sw = Switch();
        CInstance* rail = Rail(100, 4,
                               {{&R::movement_axis, integer(1)},
                                {&R::distance, 6},
                                {&R::move_duration_seconds, sc.duration},
                                {&R::trigger_type, integer(sc.type)},
                                {&R::return_to_start, sc.ret},
                                {&R::reverse_on_retrigger, sc.reverse},
                                {&R::button_inst, sc.button ? integer(sw->m_ID) : Value(noone)}});
        const std::vector<std::string> model = ModelLines(sc.scene, sc.steps, "../level/rails/rail_travel_model.py");
        // The loop below indexes the model by step, so a shorter output has to stop the test here.
        ASSERT_EQ(model.size(), static_cast<size_t>(sc.steps)) << sc.scene;
        double prev_x = Get(rail, R::x);
        for (int s = 0; s < sc.steps; ++s) {
            // The signal is set before the update, so that step s runs on the schedule's value for
            // s and not on the one before.
            SetSignal(sw, signal(sc.scene, s));
            Update(rail);
            std::istringstream line(model[s]);
            double percent = 0, factor = 0, mode = 0, ret = 0, rev = 0;
            line >> percent >> factor >> mode >> ret >> rev;
            // These are asserts because each step builds on the last: after the first difference
            // the later ones would say nothing new.
            ASSERT_NEAR(Get(rail, R::percent), percent, 1e-9) << sc.scene << " step " << s;
            ASSERT_EQ(Get(rail, R::factor), factor) << sc.scene << " step " << s;
            if (!sc.reverse) {
                ASSERT_EQ(Get(rail, R::mode), mode) << sc.scene << " step " << s;
            }
            ASSERT_EQ(Get(rail, R::ret_state), ret) << sc.scene << " step " << s;
            ASSERT_EQ(Get(rail, R::rev_state), rev) << sc.scene << " step " << s;
            // The rail stands where the previous update's travel put it.
            const double x = Get(rail, R::x);
            ASSERT_NEAR(x, 100 + 96 * Get(rail, R::previous_percent), 1e-4) << sc.scene << " step " << s;
            // The rail may not jump: over 96 px a step is at most 1.6 px at 1 second, 2.13 at 0.75
            // and 3.2 at 0.5.
            ASSERT_LE(std::abs(x - prev_x), 96.0 / 60 / sc.duration + 1e-4) << sc.scene << " step " << s;
            prev_x = x;
        }
        Clear();
    }
}

TEST_F(StraightRailTest, AFreeRailBouncesAtItsEndsByTheOvershoot)
{
    CInstance* rail = Rail(100, 4, {{&R::movement_axis, integer(1)}, {&R::distance, 6}});
    // One update moves percent by 1/60. The first case lands on 1.01 and is turned back by the
    // 0.01 it went over, to 0.99 with factor -1. The second lands on -0.01 and comes back as 0.01
    // with factor 1.
    const struct {
        double percent, factor, want_percent, want_factor;
    } cases[] = {{1 - 1.0 / 60 + 0.01, 1, 0.99, -1}, {1.0 / 60 - 0.01, -1, 0.01, 1}};
    for (const auto& c : cases) {
        On(rail, [&] {
            R::percent = c.percent;
            R::factor = c.factor;
        });
        Update(rail);
        EXPECT_NEAR(Get(rail, R::percent), c.want_percent, 1e-12);
        EXPECT_EQ(Get(rail, R::factor), c.want_factor);
    }
}

TEST_F(StraightRailTest, ARailDrivenByItsOwnSignalWaitsForAGrindGoesReturnsAndWaitsAgain)
{
    // With an infinite max_delay the count since the last grind never reaches the limit, so one
    // grind keeps the rail's own signal on after the player has left.
    CInstance* rail = Rail(100, 4,
                           {{&R::movement_axis, integer(1)},
                            {&R::distance, 6},
                            {&R::trigger_type, integer(2)},
                            {&R::return_to_start, true},
                            {&R::max_delay, std::numeric_limits<double>::infinity()}});
    // The rail is its own button. Its id exists only once it is placed, so it cannot be among the
    // variables given to Rail.
    On(rail, [] { R::button_inst = R::id; });
    CInstance* p = MakePlayer(130, kRailY - 22);
    On(p, [] {
        R::sprite_index = game::spr_tumbo_grind;
        R::state = Value(game::actor_state_normal);
    });
    // Signals come first, so each update reads a signal computed from the delay that the update
    // before it left.
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            OnManager([] { R::static_get(game::Signals)[update_v](); });
            Update(rail);
        }
    };
    // Makes the contact by hand. The state must be grind before on_hit runs, because a contact by
    // a player in another state does not count.
    const auto grind = [&] {
        On(p, [] { R::state = Value(game::actor_state_grind); });
        On(rail, [&] {
            R::hit_owner = integer(p->m_ID);
            R::on_hit();
        });
    };
    step(30);
    EXPECT_EQ(Get(rail, R::percent), 0) << "nothing moves before the first grind";
    grind();
    step(1);
    EXPECT_EQ(Get(rail, R::delay), 0);
    // Leaving the rail does not stop it: its signal stays on for good.
    On(p, [] { R::y = Value(R::y) - 200; });
    // With the step before, 71 updates have passed, more than the 60 of a one-second trip, so the
    // rail has arrived and is waiting.
    step(70);
    EXPECT_EQ(Get(rail, R::percent), 1);
    EXPECT_EQ(Get(rail, R::ret_state), 1) << "waiting at the end";
    step(120);
    EXPECT_EQ(Get(rail, R::ret_state), 2) << "returning";
    // At full speed the way back would be over after 60 updates. Being still on the way after 110
    // shows the slower return, which needs 120 for the whole travel.
    step(110);
    EXPECT_GT(Get(rail, R::percent), 0) << "at half speed";
    step(20);
    EXPECT_EQ(Get(rail, R::percent), 0);
    EXPECT_EQ(Get(rail, R::ret_state), 3);
    EXPECT_EQ(Get(rail, R::mode), R::kModeIn);
    // Its own signal is off while it waits; a player still grinding when it
    // arrived must leave the grind states before a grind counts again.
    step(1);
    // Counting steps could not reach a delay this large, so it was set back. The signal is
    // therefore off even against the infinite max_delay.
    EXPECT_GT(Get(rail, R::delay), 1e300);
    On(p, [] { R::y = Value(R::y) + 200; });
    grind();
    step(10);
    EXPECT_EQ(Get(rail, R::ret_state), 3) << "no re-arm while grinding throughout";
    // One update that sees the player out of the grind state is what allows the next grind to
    // count. Without it the rail would stay in state 3.
    On(p, [] { R::state = Value(game::actor_state_normal); });
    step(1);
    grind();
    step(1);
    EXPECT_EQ(Get(rail, R::ret_state), 0);
    step(10);
    EXPECT_GT(Get(rail, R::percent), 0) << "travelling again";
}

TEST_F(StraightRailTest, AfterIniTheRailStaysAtItsStartAndItsFollowMethodsReportNothing)
{
    CInstance* rail = Rail(100, 4, {{&R::movement_axis, integer(1)}, {&R::distance, 6}});
    for (int i = 0; i < 30; ++i) Update(rail);
    EXPECT_GT(Get(rail, R::x), 100);
    // ini runs in mid-travel, with the rail well away from its start. The follow methods must then
    // report 0, or a rider would be carried along with the jump back.
    On(rail, [] { R::ini(); });
    double mx = -1, my = -1;
    On(rail, [&] {
        mx = R::simulate_last_move_x().Real();
        my = R::simulate_last_move_y().Real();
    });
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(my, 0);
    Update(rail);
    EXPECT_EQ(Get(rail, R::x), 100);
    EXPECT_EQ(Get(rail, R::just_ini), 0);
}

// ---- riders, contact, onions ------------------------------------------------------------------------

TEST_F(StraightRailTest, PlayersOnThePairedPlatformTakeOnlyShortSidewaysMoves)
{
    // The limit for carrying is strict: at 8 px the player is left behind, although
    // simulate_last_move_x still reports a move of exactly 8. A rising or a grinding player is not
    // carried even by a short move.
    const struct {
        const char* name;
        double move;
        const Script* state;
        double vspd;
        bool carried;
    } cases[] = {
        {"standing", 3, &game::actor_state_normal, 0, true},
        {"8 px is a jump", 8, &game::actor_state_normal, 0, false},
        {"rising", 3, &game::actor_state_normal, -1, false},
        {"grinding", 3, &game::actor_state_grind, 0, false},
    };
    for (const auto& c : cases) {
        // The platform has to be there before the rail is placed, since the rail already holds its
        // owp_pair when Place returns.
        Place(game::obj_owp, 100, kRailY);
        CInstance* rail = Rail(100, 4, {{&R::movement_axis, integer(1)}, {&R::distance, 6}});
        ASSERT_NE(Get(rail, R::owp_pair), Value(noone).Real()) << c.name;
        Update(rail);  // the platform takes its place on the rail
        CInstance* p = MakePlayer(108, kRailY);
        // Feet on the platform's top.
        double bottom = 0, top = 0;
        On(p, [&] { bottom = Value(R::bbox_bottom).Real(); });
        On(rail, [&] { top = Value(R::owp_pair)[R::bbox_top].get().Real(); });
        On(p, [&] {
            R::y = Value(R::y) - (bottom - top) - 1;
            R::state = Value(*c.state);
            R::vspd = c.vspd;
        });
        const double x0 = Get(p, R::x);
        // The first update has moved percent on by a step. Overwriting it with move / 96 makes the
        // next update put the rail exactly that many pixels from 100.
        On(rail, [&] { R::percent = c.move / 96; });
        Update(rail);
        EXPECT_EQ(Get(rail, R::x), 100 + c.move) << c.name;
        EXPECT_EQ(Get(p, R::x), x0 + (c.carried ? c.move : 0)) << c.name;
        Clear();
    }
}

TEST_F(StraightRailTest, ACarriableRestingOnTheRailIsForceMovedWithItsSolidButNotAfterIni)
{
    const struct {
        const char* name;
        bool after_ini;
        double want;
    } cases[] = {{"moved", false, 3}, {"first update after ini", true, 0}};
    for (const auto& c : cases) {
        CInstance* rail = Rail(100, 4, {{&R::movement_axis, integer(1)}, {&R::distance, 6}});
        CInstance* block = Place(game::obj_destructible_block_swumbo, 124, kRailY - 40);
        ASSERT_NE(block, nullptr);
        On(block, [] { R::ini(); });  // it makes its solid as a room start does
        // Its bottom row on the row right above the rail.
        double bottom = 0;
        On(block, [&] { bottom = Value(R::bbox_bottom).Real(); });
        On(block, [&] { R::y = Value(R::y) + (kRailY - bottom); });
        // The solid is a separate instance and has to be brought to the block by hand. bx and by
        // are copied first because inside with, R::x and R::y mean the solid's own position.
        On(block, [] {
            const Value bx = R::x, by = R::y;
            with(R::my_solid, [&] {
                R::x = bx;
                R::y = by;
            });
        });
        const double x0 = Get(block, R::x);
        // With just_ini set the rail itself still goes to 103, but what rests on it stays: a rail
        // put back to its start must not drag its load along.
        if (c.after_ini) On(rail, [] { R::just_ini = true; });
        On(rail, [] { R::percent = 3.0 / 96; });
        Update(rail);
        EXPECT_EQ(Get(rail, R::x), 103) << c.name;
        EXPECT_EQ(Get(block, R::x), x0 + c.want) << c.name;
        double solid_x = 0, solid_sprite = 0;
        On(block, [&] {
            const Value solid = R::my_solid;
            solid_x = solid[R::x].get().Real();
            solid_sprite = solid[R::sprite_index].get().Real();
        });
        EXPECT_EQ(solid_x, x0 + c.want) << c.name << ": the solid stays with its block";
        if (!c.after_ini) {
            EXPECT_EQ(solid_sprite, game::spr_solid) << c.name;
        }
        // A rail that stays put this update touches nothing.
        On(rail, [] { R::percent = R::previous_percent; });
        // In the second case this also shows that the move skipped earlier is not made up for
        // later.
        Update(rail);
        EXPECT_EQ(Get(block, R::x), x0 + c.want) << c.name;
        Clear();
    }
}

TEST_F(StraightRailTest, TheContactCountsOnlyAGrinderAndTheFirstOneInAComboPausesOnce)
{
    const auto combo = [&](double n) {
        OnManager([&] {
            combo_v = n;
            R::static_get(game::Signals)[update_v]();
        });
    };
    // The pause counter is cleared first, so the returned number belongs to this one contact and
    // is not left over from an earlier one.
    const auto contact = [&](CInstance* rail, CInstance* who) {
        OnManager([] { pause_frames_v = 0; });
        On(rail, [&] {
            R::hit_owner = integer(who->m_ID);
            R::on_hit();
        });
        double pause = 0;
        OnManager([&] { pause = Value(pause_frames_v).Real(); });
        return pause;
    };
    CInstance* rail = Rail(100, 5);
    CInstance* no_onions = Rail(300, 5, {{&R::can_spawn_onions, false}});
    CInstance* p = MakePlayer(130, kRailY - 22);
    On(p, [] { R::sprite_index = game::spr_tumbo_grind; });
    CInstance* other = Place(game::obj_solid, 130, kRailY + 200);
    combo(1);
    On(p, [] { R::state = Value(game::actor_state_normal); });
    EXPECT_EQ(contact(rail, p), 0);
    EXPECT_EQ(Get(rail, R::ridden), 0) << "not grinding";
    // ridden is forced on beforehand, so the check proves that a contact by something other than
    // the player clears it.
    On(rail, [] { R::ridden = true; });
    EXPECT_EQ(contact(rail, other), 0);
    EXPECT_EQ(Get(rail, R::ridden), 0) << "not the player";
    EXPECT_EQ(Get(rail, R::grind_hit), 0);
    On(p, [] { R::state = Value(game::actor_state_grind); });
    // This contact does not use up the combo's pause either: the next one, on the rail with
    // onions, still gives 14.
    EXPECT_EQ(contact(no_onions, p), 0) << "a rail without onions never pauses";
    EXPECT_EQ(contact(rail, p), 14);
    EXPECT_NE(Get(rail, R::ridden), 0);
    EXPECT_NE(Get(rail, R::grind_hit), 0);
    EXPECT_EQ(Get(rail, R::touch_point_x), 130);
    EXPECT_EQ(contact(rail, p), 0) << "once a rail";
    combo(0);
    // The rider is counted while its sprite overlaps the rail and it lives.
    Update(rail);
    // The update clears grind_hit but keeps ridden for as long as the sprites overlap. Once the
    // player is 100 px higher, ridden drops and delay starts counting, 1 after the first update.
    EXPECT_NE(Get(rail, R::ridden), 0);
    EXPECT_EQ(Get(rail, R::grind_hit), 0);
    EXPECT_EQ(Get(rail, R::delay), 0);
    On(p, [] { R::y = Value(R::y) - 100; });
    Update(rail);
    EXPECT_EQ(Get(rail, R::ridden), 0);
    EXPECT_EQ(Get(rail, R::delay), 1);
}

TEST_F(StraightRailTest, OnionsLieOneATileAboveTheRailAndAppearInAWaveFromTheContact)
{
    CInstance* rail = Rail(100, 5, {{&R::movement_axis, integer(1)}, {&R::distance, 6}});
    std::vector<int32_t> ids;
    std::vector<double> xs, ys;
    On(rail, [&] {
        const Value row = R::onions;
        for (int32_t i = 0; i < row.ArrayLength(); ++i) {
            const Value o = row[Value(i)];
            ids.push_back(o[R::id].get().Int());
            xs.push_back(o[R::x].get().Real());
            ys.push_back(o[R::y].get().Real());
        }
    });
    ASSERT_EQ(ids.size(), 5u);
    // Slots are centred half a tile in from the left end: 108, 124, 140, 156 and 172.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(xs[i], 100 + 8 + 16 * static_cast<double>(i));
        EXPECT_EQ(ys[i], kRailY - 16);
    }
    // One collected before anything happens is skipped from then on.
    OnManager([&] { R::instance_destroy(integer(ids[4])); });
    // The rail moves its onions with it.
    On(rail, [] { R::percent = 3.0 / 96; });
    Update(rail);
    On(rail, [] {
        // The contact is put on the third onion's new place, 100 + 3 + 8 + 32 = 143, and the flag
        // is set by hand in place of a real grind.
        R::touch_point_x = 100 + 3 + 8 + 16 * 2;
        R::spawned_onions = true;
    });
    // The reveal, run as its component would.
    On(rail, [] { game::anon_40_8_40_qvl_Object_obj_rail_Create_0(); });
    // The delay is the distance from the contact in tiles: the onion at 111 is 32 px away and
    // waits 2, the one at 143 waits 0. The fifth id has no entry because that onion was destroyed
    // above.
    const double want[] = {2, 1, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        On(InstanceById(ids[i]), [&] {
            EXPECT_EQ(Value(R::x).Real(), xs[i] + 3) << "onion " << i;
            EXPECT_EQ(Value(R::reveal_delay).Real(), want[i]) << "onion " << i;
            EXPECT_EQ(Value(R::death_state).Real(), 0) << "onion " << i;
        });
    }
    // The reveal runs once.
    On(InstanceById(ids[0]), [] { R::death_state = integer(4); });
    On(rail, [] { game::anon_40_8_40_qvl_Object_obj_rail_Create_0(); });
    // The first run ended with death_state at 0, so a 4 that survives shows that the second run
    // did nothing.
    EXPECT_EQ(Get(InstanceById(ids[0]), R::death_state), 4);
    // Narrower than a tile, mirrored, or without onions: no row.
    const struct {
        double xscale;
        bool can;
    } none[] = {{0.5, true}, {-5, true}, {5, false}};
    // Half a tile is 8 px, too narrow for one 16 px slot. count starts at -1, so a list that was
    // never read cannot pass for an empty one.
    for (const auto& n : none) {
        CInstance* r = Rail(400, n.xscale, {{&R::can_spawn_onions, n.can}});
        int count = -1;
        On(r, [&] { count = Value(R::onions).ArrayLength(); });
        EXPECT_EQ(count, 0) << n.xscale;
    }
}

// ---- bad data ---------------------------------------------------------------------------------------

TEST_F(StraightRailTest, ATravelOfNoTimeIsRefusedAndAGoneButtonReadsOff)
{
    // Capturing must start before the rail is placed, because the refusal is printed during its
    // creation.
    ConsoleCapture console;
    CInstance* still = Rail(100, 4,
                            {{&R::movement_axis, integer(1)}, {&R::distance, 6}, {&R::move_duration_seconds, 0}});
    EXPECT_EQ(Count(ConsoleCapture::Text(), "move_duration_seconds"), 1) << ConsoleCapture::Text();
    // With a duration of 0 there is no finite step per update, so the rail has to stand still and
    // not jump or turn into NaN.
    for (int i = 0; i < 10; ++i) Update(still);
    EXPECT_EQ(Get(still, R::percent), 0);
    EXPECT_EQ(Get(still, R::x), 100);

    CInstance* sw = Switch();
    CInstance* rail = Rail(300, 4,
                           {{&R::movement_axis, integer(1)},
                            {&R::distance, 6},
                            {&R::trigger_type, integer(2)},
                            {&R::button_inst, integer(sw->m_ID)}});
    // One SetSignal serves all 30 updates, as the signal keeps its value until it is computed
    // again. 30 of the 60 steps bring the rail halfway.
    SetSignal(sw, true);
    for (int i = 0; i < 30; ++i) Update(rail);
    const double halfway = Get(rail, R::percent);
    EXPECT_NEAR(halfway, 0.5, 1e-9);
    OnManager([&] { R::instance_destroy(integer(sw->m_ID)); });
    // Without its button the rail takes the signal as off and goes back by 1/60 an update, from
    // 0.5 to about 0.333 after ten.
    for (int i = 0; i < 10; ++i) Update(rail);
    EXPECT_NEAR(Get(rail, R::percent), halfway - 10.0 / 60, 1e-9) << "off: back towards the start";
    EXPECT_FALSE(std::isnan(Get(rail, R::x)));
    // The message is expected once, although ten updates run after the button has been destroyed.
    EXPECT_EQ(Count(ConsoleCapture::Text(), "is gone"), 1) << ConsoleCapture::Text();
}

} // namespace straight_rail
} // namespace rails_test
