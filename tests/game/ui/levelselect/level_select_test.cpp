// The level-select screen on the sample game as it ships: the television's
// ring turning between worlds, its static and title, the splat and fade of
// entering a level, the click box of its front screen, a cursor outside the
// world table, and the arrow buttons' presses, clicks and wobble. A python3
// model written from the screen's description gives the angles, scales and
// sizes; a recorder stands in for the draw and sound built-ins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Sound/Audio_Interface.h"
#include "game/ui/LevelSelectNames.h"
#include "tests/game/ui/ViewFrame.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/game/support/SurfaceBytes.h"

namespace level_select_test {

namespace {

using namespace kit;
using namespace game::level_select;
using game_test::ShaderRecorder;

Builtin room_goto_b{"room_goto"};
Var fade_pct_v{"fade_pct"}, fade_pct_t_v{"fade_pct_t"};

constexpr int32_t kLeft = 37, kRight = 39, kZ = 90;

std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream cells(row);
        std::vector<double> values;
        for (std::string cell; cells >> cell;) values.push_back(cell == "none" ? NAN : std::stod(cell));
        if (!values.empty()) rows.push_back(values);
    }
    return rows;
}

std::vector<std::vector<double>> Model(const std::vector<std::string>& arguments)
{
    std::string model = LH_LEVEL_SELECT_TESTS;
    model.append("/tv_model.py");
    std::vector<std::string> all{model};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Rows(config_test::RunPython(all));
}

std::string ShownNumber(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

class LevelSelectTest : public manager_test::ManagerGame {
protected:
    // The sample booted with its sound on SDL's dummy output, so that the
    // sounds played reach the audio built-ins. The tests share one game (the
    // boot is most of a test's time): each enters the level select afresh
    // (Enter restarts the room, and with it everything of the screen), and
    // one that ends there lets go of its keys and the mouse and leaves the
    // game to the next.
    bool Boot()
    {
        if (TakeKeptGame()) return true;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        EnableAudio();
        return BootSample();
    }
    void TearDown() override
    {
        if (Running() && Manager() != nullptr && CurrentRoomName() == "rm_lvl_select" && !HasFailure()) {
            LetGoOfInput();
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    // Into the level select with the cursor at (world, level), then on
    // until the arrows take presses and the static is gone.
    bool Enter(double world, double level, int settle = 40)
    {
        const std::string error = RunOn(Manager(), [&] {
            const Value save = static_get(game::SaveFile);
            save[world_id] = world;
            save[level_id] = level;
            room_goto_b(game::rm_lvl_select);
        });
        if (!error.empty()) {
            ADD_FAILURE() << error;
            return false;
        }
        for (int n = 0; n < 20 && CurrentRoomName() != "rm_lvl_select"; ++n) RunFrames(1);
        return CurrentRoomName() == "rm_lvl_select" && RunFrames(settle);
    }

    CInstance* Tv() const { return InstanceOf("obj_tv"); }
    // The arrow with that iindex (1 left, 0 right).
    CInstance* Arrow(int which) const
    {
        for (CInstance* a : Instances("obj_arrow_button")) {
            if (Number(a, "iindex") == which) return a;
        }
        return nullptr;
    }

    // The built-in direction, read through its getter.
    double Direction()
    {
        double d = NAN;
        EXPECT_EQ(RunOn(Tv(), [&] { d = Value(direction).Real(); }), "");
        return d;
    }

    bool TvIdle()
    {
        bool idle = false;
        EXPECT_EQ(RunOn(Tv(), [&] { idle = Value(state) == Value(main_update); }), "");
        return idle;
    }
    std::pair<double, double> Cursor()
    {
        std::pair<double, double> c;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value save = static_get(game::SaveFile);
                      c = {Value(save[world_id]).Real(), Value(save[level_id]).Real()};
                  }),
                  "");
        return c;
    }

    // A key held for the two frames a press takes to reach the verbs.
    void Tap(int32_t key)
    {
        PressKey(key);
        ASSERT_TRUE(RunFrames(2));
        ReleaseKey(key);
    }

    // A left click at a point of the room, held as a key press is.
    void ClickAt(double x, double y)
    {
        MoveMouseToRoom(x, y);
        ASSERT_TRUE(RunFrames(1));
        PressMouse(1);
        ASSERT_TRUE(RunFrames(2));
        ReleaseMouse(1);
    }

    static size_t Plays(const std::vector<ShaderRecorder::Call>& calls, const SoundAsset& sound)
    {
        size_t n = 0;
        for (const auto& call : calls) {
            const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
            if (call.values.size() > at && call.values[at] == sound.index) ++n;
        }
        return n;
    }
};

// The left arrow from world 1 turns the ring back 3 degrees a frame until
// world 0 faces the player, 30 frames on; during the turn the static is held
// at 3 and every set shows a dark screen.
TEST_F(LevelSelectTest, TheRingTurnsFromWorldOneToWorldZeroInThirtyFrames)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(1, 0));
    ASSERT_TRUE(TvIdle());
    EXPECT_EQ(Direction(), 90);
    const auto model = Model({"turn", "1", "0", "-1"});
    ASSERT_EQ(model.size(), 30u);

    Tap(kLeft);
    EXPECT_EQ(Cursor(), std::make_pair(0.0, 4.0)) << "one step back, into the last level of world 0";
    EXPECT_FALSE(TvIdle());
    // The press may come before or after the television's update in its
    // frame: the turn's first step is then taken or still to come.
    size_t first = 0;
    if (Direction() != 90) {
        EXPECT_NEAR(Direction(), model[0][0], 1e-4);
        first = 1;
    }
    for (size_t k = first; k < model.size(); ++k) {
        ShaderRecorder lit({"draw_rectangle_colour"});
        ASSERT_TRUE(RunFrames(1));
        EXPECT_NEAR(Direction(), model[k][0], 1e-4) << "frame " << k + 1;
        if (k + 1 < model.size()) {
            EXPECT_EQ(Number(Tv(), "static_timer"), 3);
            EXPECT_EQ(lit.Calls().size(), 4u) << "four dark screens";
        }
    }
    EXPECT_TRUE(TvIdle()) << "the turn ends facing world 0";
    EXPECT_EQ(Number(Tv(), "param_t"), 30);
}

// Idle, the sets stand on the ring seen almost edge-on, the front one at
// scale 1, the opposite one at 0.16, each drawn at its point's depth.
TEST_F(LevelSelectTest, TheSetsStandWhereTheModelPutsThemOnTheRing)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0));
    const auto model = Model({"ring", "256", "0", "4"});
    ASSERT_EQ(model.size(), 4u);
    ShaderRecorder draws({"draw_sprite_ext", "gpu_set_depth"});
    ASSERT_TRUE(RunFrames(1));
    std::vector<std::vector<double>> sets;
    for (const auto& call : draws.Calls()) {
        if (call.builtin != "draw_sprite_ext" || call.values.size() < 9) continue;
        const double sprite = call.values[0];
        if (sprite < game::spr_tv_world_1.index || sprite > game::spr_tv_world_4.index) continue;
        if (call.values[8] == 1) sets.push_back(call.values);
    }
    ASSERT_EQ(sets.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(sets[k][0], game::spr_tv_world_1.index + static_cast<int32_t>(k));
        EXPECT_NEAR(sets[k][2], 128 + model[k][0], 1e-3) << "set " << k;
        EXPECT_NEAR(sets[k][3], 76 + model[k][1] + 3, 1e-3) << "set " << k;
        EXPECT_NEAR(sets[k][4], model[k][3], 1e-5) << "set " << k;
        // Worlds after the first are locked until the one before is done.
        EXPECT_EQ(sets[k][7], k == 0 ? c_white : locked_tint) << "set " << k;
    }
}

// The static shows for 10 frames after a change of level; the title then
// wheels in from scale 1.4 to 1 over 15 frames, and the picture is drawn
// once the static has run out.
TEST_F(LevelSelectTest, TheTitleShrinksFromOnePointFourAfterTheStatic)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0));
    const auto model = Model({"title"});
    ASSERT_EQ(model.size(), 16u);
    Tap(kRight);
    EXPECT_EQ(Cursor(), std::make_pair(0.0, 1.0));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GE(Number(Tv(), "static_timer"), 8) << "10, less the draws since the change";
    for (int n = 0; n < 40 && Number(Tv(), "static_timer") > 1; ++n) ASSERT_TRUE(RunFrames(1));
    size_t checked = 0;
    for (int n = 0; n < 20; ++n) {
        ShaderRecorder texts({"string"});
        ASSERT_TRUE(RunFrames(1));
        const double timer = Number(Tv(), "static_timer");
        std::vector<double> scales;
        for (const auto& call : texts.Calls()) {
            const auto& v = call.values;
            if (v.size() == 3 && std::isnan(v[0]) && v[1] == v[2]) scales.push_back(v[1]);
        }
        if (timer > 0 || timer < -15) continue;
        const double expected = model[static_cast<size_t>(-timer)][1];
        if (std::isnan(expected)) {
            EXPECT_TRUE(scales.empty()) << "no wheel at " << timer;
        } else {
            ASSERT_EQ(scales.size(), 1u) << "at " << timer;
            EXPECT_NEAR(scales[0], expected, 1e-12) << "at " << timer;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 16u);
}

// The front screen's click box holds its edges: a click on (+58, +30) from
// the view's centre enters, one pixel further right does not.
TEST_F(LevelSelectTest, TheScreenClickBoxIncludesItsEdges)
{
    struct Case {
        double dx, dy;
        bool enters;
    };
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0));
    for (const Case& c : {Case{59, 30, false}, Case{58, 31, false}, Case{58, 30, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(ShownNumber(c.dx) + ", " + ShownNumber(c.dy));
        ClickAt(128 + c.dx, 72 + c.dy);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Number(Tv(), "entering"), c.enters ? 1 : 0);
        // Back to idle before the fade starts, for the next click.
        SetNumber(Tv(), "entering", 0);
        SetNumber(Tv(), "enter_t", 0);
        ASSERT_TRUE(RunFrames(2));
    }
}

// With the screen clear, an open level's record shows its rating: a fresh
// record has none won, so five empty thumbs; a level closed for want of
// carts shows the large cart and its count instead, even while the static
// runs, and no rating.
TEST_F(LevelSelectTest, AnOpenLevelShowsItsRatingAndAClosedOneWhatOpensIt)
{
    const auto named = [](const std::vector<ShaderRecorder::Call>& calls, const char* builtin, int32_t sprite) {
        size_t n = 0;
        for (const auto& call : calls) n += call.builtin == builtin && !call.values.empty() && call.values[0] == sprite;
        return n;
    };
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0));
    {
        ShaderRecorder calls({"sprite_get_name", "sprite_get_height"});
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(named(calls.Calls(), "sprite_get_name", empty_thumb_icon.index), 5u);
        EXPECT_EQ(named(calls.Calls(), "sprite_get_name", thumb_icon.index), 1u) << "the thumbs total's icon only";
        EXPECT_EQ(named(calls.Calls(), "sprite_get_height", large_cart.index), 0u);
    }
    Tap(kRight);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GT(Number(Tv(), "static_timer"), 0);
    {
        ShaderRecorder calls({"sprite_get_name", "sprite_get_height"});
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(named(calls.Calls(), "sprite_get_name", empty_thumb_icon.index), 0u);
        EXPECT_EQ(named(calls.Calls(), "sprite_get_height", large_cart.index), 1u);
        EXPECT_EQ(named(calls.Calls(), "sprite_get_name", large_cart.index), 1u);
    }
}

// A cursor outside the world table (a stale or damaged save) shows no level
// and keeps the static on, frame after frame, without a script error; the
// arrows bring the cursor back into the table.
TEST_F(LevelSelectTest, ACursorOutsideTheWorldTableShowsNoLevel)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0));
    for (const auto& bad : {std::make_pair(9.0, 0.0), std::make_pair(0.0, 7.0), std::make_pair(-1.0, 0.0)}) {
        SCOPED_TRACE(ShownNumber(bad.first) + ", " + ShownNumber(bad.second));
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const Value save = static_get(game::SaveFile);
                      save[world_id] = bad.first;
                      save[level_id] = bad.second;
                  }),
                  "");
        for (int n = 0; n < 30; ++n) {
            ASSERT_TRUE(RunFrames(1)) << "frame " << n;
            EXPECT_GE(Number(Tv(), "static_timer"), 0) << "frame " << n;
        }
        EXPECT_EQ(Variable(Tv(), "level_address").Kind(), KIND_UNDEFINED);
        EXPECT_EQ(Number(Tv(), "entering"), 0);
    }
    // The game's end reads the cursor too (its analytics): a sound one for it.
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value save = static_get(game::SaveFile);
                  save[world_id] = 0;
                  save[level_id] = 0;
              }),
              "");
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Variable(Tv(), "level_address").Kind(), KIND_STRING);
}

// Each arrow takes only its own direction; a press that stays in the world
// gives the pulse, the "coin" sound and the totals' 6 frames of jitter but
// no turn; clicks count on the box grown by 4 pixels, not 5.
TEST_F(LevelSelectTest, ArrowsMoveOneLevelInTheirOwnDirection)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 1));
    {
        ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
        Tap(kRight);
        EXPECT_EQ(Cursor(), std::make_pair(0.0, 2.0)) << "one arrow only";
        EXPECT_TRUE(TvIdle()) << "no turn within a world";
        EXPECT_GT(Number(Arrow(0), "xgum"), 1.2);
        EXPECT_LT(Number(Arrow(0), "ygum"), 0.8);
        EXPECT_DOUBLE_EQ(Number(Arrow(1), "xgum"), 1);
        EXPECT_EQ(Plays(plays.Calls(), game::snd_coin), 1u);
        EXPECT_EQ(Number(Tv(), "prev_world"), 0);
    }
    // The totals jitter while the pressed timer read by a draw is above 0.5:
    // the six draws after the press.
    int jitters = 0;
    for (int n = 0; n < 10; ++n) {
        if (Number(Tv(), "button_pressed_timer") > 0.5) ++jitters;
        ASSERT_TRUE(RunFrames(1));
    }
    EXPECT_EQ(jitters, 5) << "the press frame's own draw read 6";
    Tap(kLeft);
    EXPECT_EQ(Cursor(), std::make_pair(0.0, 1.0));

    struct Case {
        int arrow;
        double grow;
        std::pair<double, double> after;
    };
    for (const Case& c : {Case{0, 4, {0, 2}}, Case{0, 5, {0, 1}}, Case{1, 4, {0, 0}}, Case{1, 5, {0, 1}}}) {
        SCOPED_TRACE(std::to_string(c.arrow) + " " + ShownNumber(c.grow));
        ASSERT_TRUE(RunFrames(2));
        const std::pair<double, double> before = Cursor();
        CInstance* a = Arrow(c.arrow);
        double right = 0, left = 0, mid = 0;
        ASSERT_EQ(RunOn(a, [&] {
                      right = Value(bbox_right).Real();
                      left = Value(bbox_left).Real();
                      mid = (Value(bbox_top).Real() + Value(bbox_bottom).Real()) / 2;
                  }),
                  "");
        ClickAt(c.arrow == 0 ? right + c.grow : left - c.grow, mid);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Cursor(), c.grow <= 4 ? c.after : before);
        RunOn(Manager(), [&] {
            const Value save = static_get(game::SaveFile);
            save[world_id] = 0;
            save[level_id] = 1;
        });
    }
}

// One wobble from rest eases the scales 30 % of the way to their targets on
// the circle of the button's own frequency and amplitude.
TEST_F(LevelSelectTest, OneWobbleMovesTheScalesAThirdOfTheWay)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0, 2));
    CInstance* a = Arrow(0);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(Number(a, "pause_frames"), 0) << "the update component still waits";
    const double f = Number(a, "frequency"), amp = Number(a, "amplitude");
    EXPECT_GE(f, 0.06);
    EXPECT_LE(f, 0.1);
    EXPECT_GE(amp, 0.05);
    EXPECT_LE(amp, 0.1);
    SetNumber(a, "frequency", 0.1);
    SetNumber(a, "amplitude", 0.08);
    SetNumber(a, "timr2", 0);
    SetNumber(a, "xscale", 1);
    SetNumber(a, "yscale", 1);
    ASSERT_TRUE(RunFrames(1));
    const auto model = Model({"wobble", "0.1", "0.08"});
    EXPECT_NEAR(Number(a, "xscale"), model[0][0], 1e-12);
    EXPECT_NEAR(Number(a, "yscale"), model[0][1], 1e-12);
    EXPECT_NEAR(Number(a, "xscale"), 1.024, 5e-4);
}

// Last, as it leaves the level select for the level.
// Accept on a closed level does nothing; on an open one it sounds once, the
// splat grows to its overshoot of 1.5 at enter_t 5, the fade starts at
// enter_t 18 and the level's room (room 15) follows, every later press
// ignored.
TEST_F(LevelSelectTest, AcceptEntersAnOpenLevelOnceAndIgnoresAClosedOne)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 1));
    {
        ShaderRecorder plays({"audio_play_sound", "audio_play_sound_on"});
        Tap(kZ);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Number(Tv(), "entering"), 0) << "rm_w1_l2 wants 2 carts";
        EXPECT_EQ(Plays(plays.Calls(), game::snd_level_enter), 0u);
    }

    Tap(kLeft);
    ASSERT_TRUE(RunFrames(30));
    ASSERT_EQ(Cursor(), std::make_pair(0.0, 0.0));
    const auto sizes = Model({"splat", "17"});
    ShaderRecorder calls({"audio_play_sound", "audio_play_sound_on", "draw_sprite_ext"});
    Tap(kZ);
    EXPECT_EQ(Number(Tv(), "entering"), 1);
    bool fading = false;
    for (int n = 0; n < 40 && !fading; ++n) {
        const double t = Number(Tv(), "enter_t");
        std::vector<double> splat;
        for (const auto& call : calls.Calls()) {
            if (call.builtin == "draw_sprite_ext" && call.values.size() > 8 && call.values[0] == splat_sprite.index &&
                call.values[8] == 1) {
                splat.push_back(call.values[4]);
            }
        }
        if (t <= 17) {
            ASSERT_EQ(splat.size(), 1u) << "enter_t " << t;
            EXPECT_NEAR(splat[0], 1.1 * sizes[static_cast<size_t>(t)][0], 1e-9) << "enter_t " << t;
        }
        RunOn(Manager(), [&] { fading = Value(Value(game::FADER)[state]) == Value(1); });
        if (fading) { EXPECT_EQ(t, 18) << "the fade starts after 18 frames of splat"; }
        calls.Calls().erase(std::remove_if(calls.Calls().begin(), calls.Calls().end(),
                                           [](const auto& c) { return c.builtin == "draw_sprite_ext"; }),
                            calls.Calls().end());
        // A second press while entering is ignored.
        if (n == 3) PressKey(kZ);
        if (n == 6) ReleaseKey(kZ);
        ASSERT_TRUE(RunFrames(1));
    }
    EXPECT_TRUE(fading);
    EXPECT_EQ(Plays(calls.Calls(), game::snd_level_enter), 1u);
    for (int n = 0; n < 300 && CurrentRoomName() != "rm_w1_l1_00"; ++n) ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_w1_l1_00");
    EXPECT_EQ(game::rm_w1_l1_00.index, 15);
    EXPECT_EQ(game::rm_lvl_select.index, 5);
}

Builtin sprite_get_width_b{"sprite_get_width"}, sprite_get_height_b{"sprite_get_height"},
    sprite_get_xoffset_b{"sprite_get_xoffset"}, sprite_get_yoffset_b{"sprite_get_yoffset"},
    surface_get_width_b{"surface_get_width"}, surface_get_height_b{"surface_get_height"},
    layer_get_id_b{"layer_get_id"}, layer_get_all_elements_b{"layer_get_all_elements"},
    layer_sprite_get_sprite_b{"layer_sprite_get_sprite"}, layer_sprite_get_x_b{"layer_sprite_get_x"},
    layer_sprite_get_y_b{"layer_sprite_get_y"}, layer_tilemap_get_id_b{"layer_tilemap_get_id"},
    tilemap_get_at_pixel_b{"tilemap_get_at_pixel"};
GlobalVar application_surface_g{"application_surface"};

// Each world's television is open over the screen beneath it, from 57
// left of its centre to 58 right and from 38 above to 30 below, with its
// bezel right at the top and the sides: the level's name, written across
// the screen's top, shows whole, and the frame hides none of the screen.
// Below, the hole goes on over the count of carts, then the bezel.
TEST_F(LevelSelectTest, EachTelevisionIsOpenWhereItsScreenIsLit)
{
    ASSERT_TRUE(Boot());
    KeepRasterizing();
    for (const SpriteAsset* tv : {&game::spr_tv_world_1, &game::spr_tv_world_2, &game::spr_tv_world_3,
                                  &game::spr_tv_world_4}) {
        SCOPED_TRACE(tv->index);
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const ui_frame::Drawn d = ui_frame::DrawAlone(tv->index, 0, 4);
                      int covered = 0;
                      for (int32_t y = d.oy - 38; y < d.oy + 30; ++y)
                          for (int32_t x = d.ox - 57; x < d.ox + 58; ++x) covered += d.Alpha(x, y) > 0;
                      EXPECT_EQ(covered, 0) << "frame pixels over the lit screen";
                      for (int32_t x = d.ox - 57; x < d.ox + 58; ++x) {
                          EXPECT_GT(d.Alpha(x, d.oy - 39), 0) << "the bezel above, at " << x - d.ox;
                          EXPECT_GT(d.Alpha(x, d.oy + 40), 0) << "the bezel below, at " << x - d.ox;
                          EXPECT_EQ(d.Alpha(x, d.oy + 39), 0) << "the count's room, at " << x - d.ox;
                      }
                      for (int32_t y = d.oy - 38; y < d.oy + 30; ++y) {
                          EXPECT_GT(d.Alpha(d.ox - 58, y), 0) << "the bezel left, at " << y - d.oy;
                          EXPECT_GT(d.Alpha(d.ox + 58, y), 0) << "the bezel right, at " << y - d.oy;
                      }
                  }),
                  "");
    }
}

// The banner over the television and the corner logo carry their words:
// letters in light ink on the panel.
TEST_F(LevelSelectTest, TheBannerAndTheLogoAreLettered)
{
    ASSERT_TRUE(Boot());
    KeepRasterizing();
    for (const SpriteAsset* panel : {&game::spr_lvl_select_title, &game::spr_lvl_select_logo}) {
        SCOPED_TRACE(panel->index);
        ASSERT_EQ(RunOn(Manager(), [&] {
                      const ui_frame::Drawn d = ui_frame::DrawAlone(panel->index, 0, 4);
                      int ink = 0;
                      for (size_t at = 0; at + 3 < d.rgba.size(); at += 4) {
                          const auto c = [&](size_t k) { return static_cast<uint8_t>(d.rgba[at + k]); };
                          ink += c(3) == 255 && c(0) >= 240 && c(1) >= 240 && c(2) >= 240;
                      }
                      EXPECT_GT(ink, 40);
                  }),
                  "");
    }
}

// The corner logo stands whole inside the view, clear of the ground's
// tiles; and nothing of the room stands over the totals in the view's
// bottom-right corner: hiding the figures there leaves the totals' light
// pixels as they were.
TEST_F(LevelSelectTest, TheLogoAndTheTotalsAreInTheClear)
{
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Enter(0, 0));
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value layer = layer_get_id_b("Assets_1"_s), tiles = layer_tilemap_get_id_b(layer_get_id_b("Tiles"_s));
                  const Value elements = layer_get_all_elements_b(layer);
                  bool found = false;
                  for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
                      const Value e = elements[Value(i)];
                      if (layer_sprite_get_sprite_b(e).Int() != game::spr_lvl_select_logo.index) continue;
                      found = true;
                      const int32_t sprite = game::spr_lvl_select_logo.index;
                      const double x0 = (layer_sprite_get_x_b(e) - sprite_get_xoffset_b(sprite)).Real();
                      const double y0 = (layer_sprite_get_y_b(e) - sprite_get_yoffset_b(sprite)).Real();
                      const double x1 = x0 + sprite_get_width_b(sprite).Real(), y1 = y0 + sprite_get_height_b(sprite).Real();
                      EXPECT_GE(x0, 0);
                      EXPECT_GE(y0, 0);
                      EXPECT_LE(x1, 256);
                      EXPECT_LE(y1, 144);
                      for (double x = x0; x < x1; x += 4) {
                          EXPECT_EQ(tilemap_get_at_pixel_b(tiles, x, y1 - 1).Real(), 0) << "ground under the logo at " << x;
                      }
                  }
                  EXPECT_TRUE(found) << "the room places the logo";
              }),
              "");

    KeepRasterizing();
    // The light pixels of the view's bottom-right corner, where the totals
    // stand right-aligned.
    auto light = [&] {
        int n = 0;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value app = application_surface_g;
                      const std::string screen = game_test::SurfaceBytes(app);
                      const int32_t sw = surface_get_width_b(app).Int(), sh = surface_get_height_b(app).Int();
                      for (int32_t y = sh * 3 / 4; y < sh; ++y) {
                          for (int32_t x = sw * 3 / 4; x < sw; ++x) {
                              const size_t at = (static_cast<size_t>(y) * sw + x) * 4;
                              const auto c = [&](size_t k) { return static_cast<uint8_t>(screen[at + k]); };
                              n += c(0) >= 235 && c(1) >= 235 && c(2) >= 235;
                          }
                      }
                  }),
                  "");
        return n;
    };
    ASSERT_TRUE(RunFrames(2));
    const int shown = light();
    for (const char* figure : {"obj_grunfus_arcade", "obj_professor_arcade"}) {
        for (CInstance* i : Instances(figure)) ASSERT_EQ(RunOn(i, [] { visible = false; }), "");
    }
    ASSERT_TRUE(RunFrames(2));
    const int hidden = light();
    ASSERT_GT(hidden, 50) << "the totals draw light glyphs";
    EXPECT_GE(shown, hidden * 0.9) << "a figure covers the totals";
}

} // namespace

} // namespace level_select_test
