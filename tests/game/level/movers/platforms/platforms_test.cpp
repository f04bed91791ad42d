// The pressure button, the moving platform with its riders and the platform
// portal on the gates' stage of the sample game (one booted game for the
// suite). The run and its riders are checked frame by frame against a
// python3 model of the platform's rules; the button through its phases as
// the framework runs them.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/movers/PlatformNames.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/gates/GatesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace {

using namespace kit;
using namespace game::level::movers;
using gates_test::Vars;

Var image_xscale_v{"image_xscale"}, combo_v{"combo"}, bbox_top{"bbox_top"};
// Every instance of the room: instance_number of all.
int CountAll()
{
    return instance_number(-3).Int();
}


constexpr double kTile = 16;

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class PlatformsTest : public gates_test::GatesGame {
protected:
    CInstance* MakeSolid(double left, double top, double w, double h)
    {
        // The solid's mask is the 16 x 16 square about its origin.
        return Place(game::obj_solid, left + w / 2, top + h / 2,
                     {{&gates_test::image_xscale_v, w / 16}, {&gates_test::image_yscale_v, h / 16}});
    }
    CInstance* MakePlatform(double px, double py, const Vars& vars = {}) { return Place(game::obj_moving_platform, px, py, vars); }
    // A player that only stands where it is put: it runs no update of its
    // own, so what moves it is the platform's carry.
    CInstance* MakeRider(double px, double py)
    {
        CInstance* p = MakePlayer(px, py);
        EXPECT_EQ(RunOn(p, [] {
                      death_state = integer(DEACTIVATED);
                      grounded = true;
                  }),
                  "");
        return p;
    }
    // A button standing on the floor its base touches, reset as a room's
    // start resets it (its hurtbox made).
    CInstance* MakeButtonOn(double bx, double floor_top, const Vars& vars = {})
    {
        CInstance* b = Place(game::obj_button, bx, floor_top, vars);
        EXPECT_EQ(RunOn(b, [] { ini(); }), "");
        return b;
    }
    void Hit(CInstance* button) { EXPECT_EQ(RunOn(button, [] { on_hit(0); }), ""); }
    bool BusSays(CInstance* button, const char* signal)
    {
        bool on = false;
        EXPECT_EQ(RunOn(button, [&] { on = Value(SignalBus)[GetSignalStatus](ConstString(signal)).Truth(); }), "");
        return on;
    }
    void Set(CInstance* instance, const Var& var, const Value& v)
    {
        EXPECT_EQ(RunOn(instance, [&] { var = v; }), "");
    }
    int SpriteOf(CInstance* instance) { return static_cast<int>(Num(instance, sprite_index)); }
    bool Holds(CInstance* instance, const Var& var)
    {
        bool on = false;
        EXPECT_EQ(RunOn(instance, [&] { on = instance_exists(var).Truth(); }), "");
        return on;
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::vector<double> Fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<double> v;
    for (double d; in >> d;) v.push_back(d);
    return v;
}

// ---- the model -----------------------------------------------------------------------------

TEST_F(PlatformsTest, RunsAndRidersFollowTheModelFrameByFrame)
{
    struct Case {
        const char* name;
        int axis, type;
        double tiles, duration;
        int trigger_type;
        const char* trigger;
        std::string signal;  // the button held before each frame
    };
    auto pattern = [](std::initializer_list<std::pair<char, int>> spans) {
        std::string s;
        for (const auto& [c, n] : spans) s += std::string(static_cast<size_t>(n), c);
        return s;
    };
    constexpr int kFrames = 600;
    const std::string held = pattern({{'0', 50}, {'1', 90}, {'0', 37}, {'1', 140}, {'0', 100}, {'1', 45}, {'0', 138}});
    const std::vector<Case> cases = {
        // Fast enough (6.4 pixels an update) to throw its riders at each bounce.
        {"type 0 halted while held", 1, 0, 12, 0.5, 0, "!pressed", held},
        {"type 2 out while held", 1, 2, 8, 0.75, 2, "pressed", held},
        {"type 1 back while held", 1, 0, -6, 1.25, 1, "pressed", held},
    };
    // Rider B jumps twice: left alone while in the air, short hops that keep
    // it over the platform.
    const std::string jump = pattern({{'0', 70}, {'1', 4}, {'0', 300}, {'1', 3}, {'0', 223}});
    const double px = kX, ax = kX + 40, bx = kX + 100;
    // The cases run side by side in the same frames, each platform far
    // from the others.
    struct Run {
        CInstance *button, *platform, *a, *b;
        std::vector<std::string> model;
        int mismatches;
    };
    // The buttons float, switched off: only their hold drives them. Their
    // buses are read once before the platforms' first move.
    std::vector<Run> runs;
    for (size_t i = 0; i < cases.size(); ++i) runs.push_back(Run{MakeButton(), nullptr, nullptr, nullptr, {}, 0});
    ASSERT_TRUE(Step(1));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Run& r = runs[i];
        const double py = kY + 400.0 * static_cast<double>(i);
        Vars vars = {{&movement_axis, integer(c.axis)}, {&movement_type, integer(c.type)}, {&distance, c.tiles},
                     {&move_duration_seconds, c.duration}, {&trigger_type, integer(c.trigger_type)},
                     {&trigger, Value(ConstString(c.trigger))}, {&button_inst, Ref(r.button, id)}};
        r.platform = MakePlatform(px, py, vars);
        Set(r.platform, image_xscale_v, 4);  // 192 pixels wide: both riders stay over it
        r.a = MakeRider(ax, py - 8);
        r.b = MakeRider(bx, py - 8);
        r.model = Lines(config_test::RunPython({LH_PLATFORM_MODEL, std::to_string(c.axis), std::to_string(c.type),
                                                gates_test::Fixed(c.tiles), gates_test::Fixed(c.duration),
                                                std::to_string(c.trigger_type), c.trigger, c.signal, jump,
                                                std::to_string(kFrames), gates_test::Fixed(px), gates_test::Fixed(py),
                                                gates_test::Fixed(ax), gates_test::Fixed(bx)}));
        ASSERT_EQ(r.model.size(), static_cast<size_t>(kFrames)) << c.name;
    }
    for (int f = 0; f < kFrames; ++f) {
        for (size_t i = 0; i < runs.size(); ++i) {
            HoldDown(runs[i].button, cases[i].signal[static_cast<size_t>(f)] == '1');
            Set(runs[i].b, grounded, jump[static_cast<size_t>(f)] == '0');
        }
        ASSERT_TRUE(Step(1));
        for (size_t i = 0; i < runs.size(); ++i) {
            Run& r = runs[i];
            if (r.mismatches >= 3) continue;
            const std::vector<double> want = Fields(r.model[static_cast<size_t>(f)]);
            const std::vector<double> got = {Num(r.platform, percent), Num(r.platform, factor), Num(r.platform, mode),
                                             Num(r.platform, x),       Num(r.platform, y),      Num(r.a, x),
                                             Num(r.a, hspd),           Num(r.b, x)};
            for (size_t k = 0; k < got.size(); ++k) {
                if (std::fabs(got[k] - want[k]) > 1e-6) {
                    ADD_FAILURE() << cases[i].name << ", frame " << f << " field " << k << ": " << got[k]
                                  << " against " << want[k];
                    ++r.mismatches;
                    break;
                }
            }
        }
    }
}

// ---- riders ---------------------------------------------------------------------------------

TEST_F(PlatformsTest, ARiderCarriedIntoAWallStopsThere)
{
    CInstance* p = MakePlatform(kX, kY, {{&movement_axis, integer(1)}, {&distance, 6}});
    Set(p, image_xscale_v, 4);
    CInstance* r = MakeRider(kX + 20, kY - 8);
    Set(r, hspd, 0.5);
    // A wall beside the rider's way, clear of the platform's own top.
    MakeSolid(kX + 60, kY - 48, 16, 46);
    ASSERT_TRUE(Step(40));
    EXPECT_GT(Num(p, x), kX + 40) << "the platform slides on under it";
    EXPECT_NEAR(Num(r, x), kX + 60 - 8, 1) << "flush against the wall";
    EXPECT_EQ(Num(r, hspd), 0.5) << "its own speed as it was";
}

TEST_F(PlatformsTest, RidersGoDownAndUpWithThePlatformAndAFastTopBounceThrowsThem)
{
    // 5 pixels an update vertically: 300 pixels in one second.
    CInstance* p = MakePlatform(kX, kY, {{&distance, -300 / kTile}});
    CInstance* r = MakeRider(kX + 24, kY - 8);
    for (int f = 1; f <= 59; ++f) {
        ASSERT_TRUE(Step(1));
        const double gap = Num(p, bbox_top) - Num(r, bbox_bottom);
        ASSERT_GE(gap, 0.0) << "frame " << f << ": never sunk into it";
        ASSERT_LE(gap, 2.0) << "frame " << f << ": lifted with it";
        ASSERT_NEAR(Num(r, vspd), 0, 1e-9) << "frame " << f;
    }
    // The update that passes the top moves it 5 pixels up: -4 on vspd,
    // nothing on hspd.
    ASSERT_TRUE(Step(1));
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(Num(p, factor), -1) << "bounced";
    EXPECT_NEAR(Num(r, vspd), -4, 1e-9);
    EXPECT_NEAR(Num(r, hspd), 0, 1e-9);
    // Coming down, it stands on the new top.
    Set(r, vspd, 0);
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(Step(1));
        const double gap = Num(p, bbox_top) - Num(r, bbox_bottom);
        ASSERT_GE(gap, 0.0) << "down frame " << f;
        ASSERT_LE(gap, 2.0) << "down frame " << f;
    }
}

// ---- the button ------------------------------------------------------------------------------

TEST_F(PlatformsTest, TheButtonGoesDownHoldsAndPopsUpAndAPlatformReadsItAFrameLater)
{
    MakeSolid(kX - 200, kY, 400, 16);
    CInstance* b = MakeButtonOn(kX - 100, kY, {{&on_time, 1}});
    EXPECT_TRUE(Holds(b, my_hurtbox)) << "pressed by attacks through its hurtbox";
    CInstance* p = MakePlatform(kX + 100, kY - 200, {{&button_inst, Ref(b, id)}});
    ASSERT_TRUE(Step(1));
    ASSERT_EQ(Num(b, death_state), ALIVE) << "attached to the floor";
    Hit(b);
    EXPECT_EQ(Num(b, death_state), DYING);
    EXPECT_EQ(Num(b, xgum), 2);
    EXPECT_EQ(SpriteOf(b), game::spr_button_press.index);
    // The press animation: 4 frames at a quarter frame an update.
    int frames = 0;
    while (Num(b, death_state) == DYING && frames < 30) {
        ASSERT_TRUE(Step(1));
        ++frames;
        if (frames == 8) {
            Hit(b);  // a second hit while it is being pressed does nothing
            EXPECT_EQ(Num(b, death_state), DYING);
        }
    }
    EXPECT_EQ(frames, 16);
    ASSERT_EQ(Num(b, death_state), DEAD);
    EXPECT_EQ(SpriteOf(b), game::spr_button_held.index);
    EXPECT_TRUE(BusSays(b, "pressed")) << "the frame's signal update saw it down";
    // The platform reads the bus in its next move: halted from then on.
    const double held_at = Num(p, percent);
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(Num(p, percent), held_at) << "type 0 with !pressed halts while the button is down";
    EXPECT_EQ(Num(b, timr), 1);
    Hit(b);
    EXPECT_EQ(Num(b, timr), 1) << "a hit while down restarts nothing";
    // Down 60 updates, the warning over the last 30.
    int down = 1;
    bool warned_early = false;
    while (Num(b, death_state) == DEAD && down < 100) {
        const double t = Num(b, timr);
        ASSERT_TRUE(Step(1));
        if (Num(b, death_state) != DEAD) break;
        ++down;
        const bool warning = SpriteOf(b) == game::spr_button_warning.index;
        if (warning && t + 1 <= 30) warned_early = true;
        if (t + 1 > 30) {
            EXPECT_TRUE(warning) << "timr " << t + 1;
        }
    }
    EXPECT_FALSE(warned_early);
    EXPECT_EQ(down, 59) << "the release is the 60th down update";
    EXPECT_EQ(Num(b, death_state), ALIVE);
    EXPECT_EQ(SpriteOf(b), game::spr_button_popup.index);
    EXPECT_TRUE(BusSays(b, "!pressed"));
    ASSERT_TRUE(Step(1));
    EXPECT_GT(Num(p, percent), held_at) << "runs on once the button is up";
    // A hit during the pop-up presses it again.
    Hit(b);
    EXPECT_EQ(Num(b, death_state), DYING);
    EXPECT_EQ(Num(Manager(), combo_v), 0) << "a button never feeds the combo";
}

TEST_F(PlatformsTest, AButtonWithNothingBehindItSwitchesOffAndOneOnAPlatformRidesIt)
{
    CInstance* floating = MakeButtonOn(kX - 300, kY - 100);
    CInstance* p = MakePlatform(kX, kY, {{&movement_axis, integer(3)}, {&distance, 4}});
    Set(p, image_xscale_v, 2);
    // Placed on the platform away from its origin: it jumps there.
    CInstance* rider = MakeButtonOn(kX + 40, kY);
    MakeSolid(kX - 200, kY + 200, 100, 16);
    CInstance* grounded_one = MakeButtonOn(kX - 150, kY + 200);
    ASSERT_TRUE(Step(1));
    EXPECT_EQ(Num(floating, death_state), DEACTIVATED);
    EXPECT_FALSE(Truth(floating, visible));
    EXPECT_FALSE(Holds(floating, my_hurtbox));
    EXPECT_TRUE(BusSays(floating, "!pressed"));
    Hit(floating);
    ASSERT_TRUE(Step(20));
    EXPECT_FALSE(BusSays(floating, "pressed")) << "never reports pressed";
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(Num(rider, x), Num(p, x));
        EXPECT_EQ(Num(rider, y), Num(p, y));
        ASSERT_TRUE(Step(1));
    }
    EXPECT_EQ(Num(grounded_one, x), kX - 150) << "an untagged floor is no host";
    // Its host destroyed: it stays where it last stood.
    const double lx = Num(rider, x), ly = Num(rider, y);
    EXPECT_EQ(RunOn(Manager(), [&] { instance_destroy(Ref(rider, attach_point)); }), "");
    ASSERT_TRUE(Step(3));
    EXPECT_EQ(Num(rider, x), lx);
    EXPECT_EQ(Num(rider, y), ly);
    EXPECT_EQ(Num(rider, death_state), ALIVE);
}

// ---- failures and revival --------------------------------------------------------------------

TEST_F(PlatformsTest, APlatformOfNoDurationStaysAtItsStartAndSaysSoOnce)
{
    ConsoleCapture console;
    CInstance* p = MakePlatform(kX, kY, {{&move_duration_seconds, 0}});
    CInstance* r = MakeRider(kX + 24, kY - 8);
    ASSERT_TRUE(Step(10));
    EXPECT_EQ(Num(p, y), kY);
    EXPECT_EQ(Num(p, percent), 0);
    EXPECT_EQ(Num(r, y), kY - 8) << "its rider carried by nothing";
    EXPECT_EQ(RunOn(p, [] { EXPECT_EQ(simulate_last_move_y().Real(), 0); }), "");
    // The respawn reset runs Create again: no second line.
    EXPECT_EQ(RunOn(p, [] { respawn_reset(); }), "");
    EXPECT_EQ(Occurrences(ConsoleCapture::Text(), "move_duration_seconds"), 1);
}

TEST_F(PlatformsTest, EveryRevivalFramePutsPlatformsBackWherePlaced)
{
    CInstance* player = MakePlayer(kX - 400, kY - 400);
    CInstance* plain = MakePlatform(kX, kY);
    CInstance* sent = MakePlatform(kX + 200, kY, {{&movement_axis, integer(1)}, {&movement_type, integer(2)}});
    ASSERT_TRUE(Step(20));
    // A portal re-anchored this one somewhere else.
    EXPECT_EQ(RunOn(sent, [] { Reset(kX + 500, kY - 300); }), "");
    ASSERT_TRUE(Step(5));
    int count = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { count = CountAll(); }), "");
    for (int f = 0; f < 6; ++f) {
        Set(player, death_state, integer(REZ));
        ASSERT_TRUE(Step(1));
        for (CInstance* p : {plain, sent}) {
            EXPECT_EQ(Num(p, x), Num(p, xstart)) << "frame " << f;
            EXPECT_EQ(Num(p, y), Num(p, ystart)) << "frame " << f;
            EXPECT_EQ(Num(p, percent), 0);
            EXPECT_EQ(Num(p, factor), 1);
            EXPECT_FALSE(Truth(p, finished));
            EXPECT_EQ(Num(p, distance), -6 * kTile) << "tiles turned to pixels once";
        }
    }
    int after = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { after = CountAll(); }), "");
    EXPECT_EQ(after, count) << "the reset makes nothing that piles up";
    Set(player, death_state, integer(ALIVE));
    ASSERT_TRUE(Step(2));
    EXPECT_GT(Num(plain, percent), 0) << "runs again once the revival ends";
}

// ---- the portal ------------------------------------------------------------------------------

TEST_F(PlatformsTest, PortalsReanchorWhatTheyCatch)
{
    struct Case {
        const char* name;
        bool has_exit, signalled, on_press, held, custom;
        std::vector<std::string> teleports;
        double want_x, want_y;  // offsets from the placed platform; NaN: not moved
    };
    const double nan = std::nan("");
    const double ex = 300, ey = -100;  // the exit, from the platform
    const std::vector<Case> cases = {
        {"to the exit", true, false, true, false, false, {"x", "y"}, ex, ey},
        {"only its x taken", true, false, true, false, false, {"x"}, ex, 0},
        {"no exit: back to its room place", false, false, true, false, false, {"x", "y"}, 0, 0},
        {"off while its button is up", true, true, true, false, false, {"x", "y"}, nan, nan},
        {"on_press false: on while up", true, true, false, false, false, {"x", "y"}, ex, ey},
        {"on_press false: off while held", true, true, false, true, false, {"x", "y"}, nan, nan},
        {"custom types ignore platforms", true, false, true, false, true, {"x", "y"}, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* button = nullptr;
        if (c.signalled) {
            button = MakeButton();
            HoldDown(button, c.held);
            ASSERT_TRUE(Step(1));  // its bus read before the portal's first Step
        }
        // A platform that stands still, moved by hand onto the entrance.
        CInstance* p = MakePlatform(kX, kY, {{&movement_type, integer(1)}});
        EXPECT_EQ(RunOn(p, [] {
                      x = kX + 100;
                      starting_x = kX + 100;
                      ending_x = kX + 100;
                  }),
                  "");
        CInstance* exit = Place(game::obj_platform_portal, kX + ex, kY + ey, {{&is_entrance, false}});
        Vars vars = {{&on_press, c.on_press}};
        if (c.has_exit) vars.push_back({&exit_portal, Ref(exit, id)});
        if (button != nullptr) vars.push_back({&signalling_inst, Ref(button, id)});
        if (c.custom) vars.push_back({&custom_values, Array(game::obj_solid)});
        CInstance* entrance = Place(game::obj_platform_portal, kX + 120, kY + 4, vars);
        EXPECT_EQ(RunOn(entrance, [&] {
                      Value list = Array();
                      for (const std::string& n : c.teleports) array_push(list, Value(ConstString(n.c_str())));
                      teleports_to = list;
                  }),
                  "");
        ASSERT_TRUE(Step(2));
        if (std::isnan(c.want_x)) {
            EXPECT_EQ(Num(p, x), kX + 100);
            EXPECT_EQ(Num(p, y), kY);
        } else {
            EXPECT_EQ(Num(p, starting_x), kX + c.want_x);
            EXPECT_EQ(Num(p, starting_y), kY + c.want_y);
        }
        Clear();
    }
}

} // namespace
