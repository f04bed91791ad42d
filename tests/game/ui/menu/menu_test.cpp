// The title menu's pieces on the sample game booted to its title room: the
// menu entries and pages (highlight sync, easing, the arc the page draws
// along, a key the language lacks), the slime bits against a python3 model
// of their flight, the screen splat (spray gate, pop-in and dissolve against
// the model) and the title figure's rise and single burst.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace menu_test {

namespace {

using namespace kit;
using namespace game::ui::menu;
using game_test::ShaderRecorder;
using manager_test::ManagerGame;

Builtin method_b{"method"}, draw_point_b{"draw_point"}, instance_exists_b{"instance_exists"},
    array_push_b{"array_push"};
Var fade_pct_v{"fade_pct"}, fade_pct_t_v{"fade_pct_t"}, wait_v{"wait"};
Var __settings_menu_stack{"__settings_menu_stack"}, cam_x{"cam_x"}, cam_w{"cam_w"};

std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream cells(row);
        std::vector<double> values;
        for (double v; cells >> v;) values.push_back(v);
        if (!values.empty()) rows.push_back(values);
    }
    return rows;
}

std::string ShownNumber(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

std::string RunMenuModel(const std::vector<std::string>& arguments)
{
    // Appended rather than concatenated: GCC 12 sees a false out-of-bounds
    // copy in the temporary the operator makes here.
    std::string model = LH_MENU_TESTS;
    model.append("/menu_model.py");
    std::vector<std::string> all;
    all.push_back(model);
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

class MenuTest : public ManagerGame {
protected:
    // The title room as an empty stage. The tests that take it share one
    // booted game (the boot is most of a test's time): what a test made
    // there goes at its end.
    bool Stage()
    {
        if (!TakeKeptGame() && !(BootSample() && EmptyTitleRoom())) return false;
        ids_ = InstanceIds();
        staged_ = true;
        return true;
    }
    void TearDown() override
    {
        if (staged_ && Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            DestroyInstancesOtherThan(ids_);
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    int32_t Make(const kit::ObjectAsset& object, double px, double py)
    {
        int32_t made = -1;
        OnManager([&] { made = static_cast<int32_t>(instance_create_depth(px, py, -10, object).Int()); });
        return made;
    }

    double Read(int32_t id, const Var& v)
    {
        double out = NAN;
        OnManager([&] { out = Value(instance_ref(id)[v]).Real(); });
        return out;
    }

    bool Exists(int32_t id)
    {
        bool alive = false;
        OnManager([&] { alive = instance_exists_b(instance_ref(id)).Truth(); });
        return alive;
    }

private:
    std::vector<int32_t> ids_;
    bool staged_ = false;
};

// ---- menu entries and pages ------------------------------------------------------------------

TEST_F(MenuTest, PageKeepsOneEntryHighlightedAndEasesAlpha)
{
    ASSERT_TRUE(Stage());
    OnManager([&] {
        const Value page = New(game::MenuPage);
        const Value list = page[entries];
        for (const char* key : {"play_game_token", "choose_settings_token", "exit_game_token"}) {
            array_push_b(list, New(game::MenuEntry, Value::String(key)));
        }
        const auto alphaOf = [&](int i) { return Value(Value(list[i])[alpha]).Real(); };
        const auto lit = [&](int i) { return Value(Value(list[i])[highlighted]).Truth(); };

        // The first update lights entry 0 and eases it in the same pass; the
        // others were never lit, so only their alpha moves.
        page[Update]();
        EXPECT_TRUE(lit(0));
        EXPECT_FALSE(lit(1));
        EXPECT_FALSE(lit(2));
        EXPECT_NEAR(alphaOf(0), 0.1, 1e-12);
        EXPECT_NEAR(alphaOf(1), 0.9, 1e-12);

        // From there it rises by 0.1 an update and stops at exactly 1.
        for (int k = 2; k <= 12; ++k) {
            page[Update]();
            EXPECT_NEAR(alphaOf(0), std::min(1.0, 0.1 * k), 1e-9) << "update " << k;
            EXPECT_LE(alphaOf(0), 1.0);
        }
        EXPECT_EQ(alphaOf(0), 1.0);
        EXPECT_EQ(alphaOf(2), 0.0);

        // Moving the index swaps the flags on the next update.
        page[highlighted] = 2;
        page[Update]();
        EXPECT_FALSE(lit(0));
        EXPECT_TRUE(lit(2));
        EXPECT_NEAR(alphaOf(0), 0.9, 1e-12);
        EXPECT_NEAR(alphaOf(2), 0.1, 1e-12);

        // An index past the end lights none.
        page[highlighted] = 5;
        page[Update]();
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(lit(i)) << i;

        // An entry made with one argument has a callback that does nothing.
        const Value pressed = Value(list[0])[on_pressed]();
        EXPECT_TRUE(pressed.IsUndefined());
        // A callback given is kept.
        const Value cb = method_b(undefined, Value(draw_point_b.id()));
        const Value withCb = New(game::MenuEntry, "play_game_token"_s, cb);
        EXPECT_TRUE(Value(withCb[on_pressed]) == cb);

        // Entries that are no array: both methods do nothing.
        page[entries] = 7;
        page[Update]();
        page[Draw](0, 0);
    });
}

TEST_F(MenuTest, PageDrawsEntriesAlongAnArc)
{
    ASSERT_TRUE(Stage());
    double width = 0;
    OnManager([&] { width = sprite_get_width(game::spr_menu_720).Real(); });
    ASSERT_GT(width, 0);
    const double r = width + 6;

    ShaderRecorder recorder({"draw_point"});
    OnManager([&] {
        const Value page = New(game::MenuPage);
        const Value list = page[entries];
        // Entries whose Draw is draw_point report where the page puts them.
        const Value drawAt = method_b(undefined, Value(draw_point_b.id()));
        for (const double offset : {0.0, 0.0, 12.0}) {
            const Value e = Struct({{highlighted, false}, {ox, offset}, {Draw, drawAt}});
            array_push_b(list, e);
        }
        page[Draw](100, 50);
        // An empty page draws nothing.
        page[entries] = Array();
        page[Draw](100, 50);
    });
    const auto& calls = recorder.Calls();
    ASSERT_EQ(calls.size(), 3u);
    const double offsets[] = {0, 0, 12};
    for (int i = 0; i < 3; ++i) {
        const double a = 15.0 * i * std::numbers::pi / 180;
        ASSERT_EQ(calls[i].values.size(), 2u);
        // draw_point takes its position in single precision.
        EXPECT_NEAR(calls[i].values[0], 100 + offsets[i] + r * std::cos(a), 1e-4) << i;
        EXPECT_NEAR(calls[i].values[1], 50 + r * std::sin(a), 1e-4) << i;
    }
    // Drawing outside a draw event leaves a batch open: the next frame
    // flushes it while the textures still exist.
    EXPECT_TRUE(RunFrames(1));
}

// A label the language's ui table lacks used to fail every Draw with "unable
// to add a number to string"; it now draws the key and says so once.
TEST_F(MenuTest, EntryWithMissingLabelDrawsItsKey)
{
    ASSERT_TRUE(Stage());
    OnManager([&] {
        const Value known = New(game::MenuEntry, "play_game_token"_s);
        known[Draw](200, 100);
        known[on_highlight]();
        EXPECT_TRUE(Value(known[highlighted]).Truth());
        EXPECT_EQ(Value(known[alpha]).Real(), 0);
        known[Draw](200, 100);
        known[on_unhighlight]();
        EXPECT_FALSE(Value(known[highlighted]).Truth());
        EXPECT_EQ(Value(known[alpha]).Real(), 1);
    });
    const Value missing_key = "no_such_menu_token"_s;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RunOn(Manager(), [&] { New(game::MenuEntry, missing_key)[Draw](200, 100); }), "") << i;
    }
    EXPECT_TRUE(RunFrames(2));
}

// ---- slime bits ------------------------------------------------------------------------------

TEST_F(MenuTest, SlimeBitsSpawnFlyAgeAndDraw)
{
    ASSERT_TRUE(Stage());
    OnManager([&] {
        const Value bits = Array();
        game::slime_bits_spawn(bits, 40, 30);
        ASSERT_EQ(bits.ArrayLength(), 8);
        std::vector<double> hx0, hy0;
        for (int i = 0; i < 8; ++i) {
            const Value b = bits[i];
            EXPECT_EQ(Value(b[x]).Real(), 40);
            EXPECT_EQ(Value(b[y]).Real(), 30);
            EXPECT_EQ(Value(b[life]).Real(), 20);
            EXPECT_EQ(Value(b[life_max]).Real(), 20);
            const double vx = Value(b[hx]).Real(), vy = Value(b[hy]).Real();
            // One bit per 45-degree sector, jittered by less than 15.
            double a = std::atan2(-vy, vx) * 180 / std::numbers::pi - 45.0 * i;
            a = std::remainder(a, 360.0);
            EXPECT_LE(std::fabs(a), 15.0) << i;
            const double spd = std::hypot(vx, vy);
            EXPECT_GE(spd, 9.0);
            EXPECT_LT(spd, 16.0);
            const double scale = Value(b[sc]).Real(), frame = Value(b[fr]).Real(), turn = Value(b[spin]).Real();
            EXPECT_GE(scale, 1.5);
            EXPECT_LT(scale, 2.0);
            EXPECT_TRUE(frame == 0 || frame == 1 || frame == 2) << frame;
            EXPECT_GE(std::fabs(turn), 8.0);
            EXPECT_LT(std::fabs(turn), 16.0);
            hx0.push_back(vx);
            hy0.push_back(vy);
        }

        // Drawn before any update: shadow then body per bit, at full scale.
        {
            ShaderRecorder recorder({"draw_sprite_ext"});
            game::slime_bits_draw(bits);
            const auto& calls = recorder.Calls();
            ASSERT_EQ(calls.size(), 16u);
            for (int i = 0; i < 8; ++i) {
                const Value b = bits[i];
                const auto& shadowCall = calls[2 * i].values;
                const auto& body = calls[2 * i + 1].values;
                ASSERT_EQ(shadowCall.size(), 9u);
                EXPECT_EQ(shadowCall[1], Value(b[fr]).Real());
                EXPECT_EQ(shadowCall[2], 42);
                EXPECT_EQ(shadowCall[3], 32);
                EXPECT_EQ(shadowCall[4], Value(b[sc]).Real());
                EXPECT_EQ(shadowCall[7], 0);
                EXPECT_EQ(shadowCall[8], 0.5);
                EXPECT_EQ(body[2], 40);
                EXPECT_EQ(body[3], 30);
                EXPECT_EQ(body[7], 16777215);
                EXPECT_EQ(body[8], 1);
            }
        }

        // A second ring ages on its own; each ring is gone on its 20th update.
        for (int k = 1; k <= 5; ++k) game::slime_bits_update(bits);
        game::slime_bits_spawn(bits, 0, 0);
        EXPECT_EQ(bits.ArrayLength(), 16);
        for (int k = 6; k <= 19; ++k) game::slime_bits_update(bits);
        ASSERT_EQ(bits.ArrayLength(), 16);

        // Flight against the model: the first ring after 19 updates, and its
        // drawn scale one life step from the end.
        for (int i = 0; i < 8; ++i) {
            const Value b = bits[i];
            const auto rows = Rows(RunMenuModel({"bits", ShownNumber(hx0[i]), ShownNumber(hy0[i]), "19"}));
            ASSERT_EQ(rows.size(), 19u);
            EXPECT_NEAR(Value(b[x]).Real(), 40 + rows[18][0], 1e-9) << i;
            EXPECT_NEAR(Value(b[y]).Real(), 30 + rows[18][1], 1e-9) << i;
            EXPECT_EQ(Value(b[life]).Real(), 1);
        }
        game::slime_bits_update(bits);
        EXPECT_EQ(bits.ArrayLength(), 8);
        for (int k = 0; k < 5; ++k) game::slime_bits_update(bits);
        EXPECT_EQ(bits.ArrayLength(), 0);

        // Anything but an array: update and draw do nothing.
        game::slime_bits_update(Value(3));
        game::slime_bits_draw(Value());
    });
    // Spawning needs an array to push to.
    EXPECT_NE(RunOn(Manager(), [&] { game::slime_bits_spawn(Value(3), 0, 0); }), "");
    EXPECT_TRUE(RunFrames(1));
}

// ---- the screen splat ------------------------------------------------------------------------

TEST_F(MenuTest, SplatSprayIsGatedAndSkippedInMenus)
{
    ASSERT_TRUE(Stage());
    // Three splats of one step: only the first throws bits.
    RunFrames(5);
    const int32_t a = Make(game::obj_screen_splat, 100, 100);
    const int32_t b = Make(game::obj_screen_splat, 110, 100);
    const int32_t c = Make(game::obj_screen_splat, 120, 100);
    double now = NAN;
    OnManager([&] { now = Value(current_time).Real(); });
    EXPECT_EQ(GlobalNumber("splat_debris_t"), now);
    const auto partsOf = [&](int32_t id) {
        int32_t n = -1;
        OnManager([&] { n = Value(instance_ref(id)[parts]).ArrayLength(); });
        return n;
    };
    EXPECT_EQ(partsOf(a), 8);
    EXPECT_EQ(partsOf(b), 0);
    EXPECT_EQ(partsOf(c), 0);
    // A splat made without the pop-in shows at once at its base scale.
    const double base = Read(a, start_scale);
    EXPECT_GE(base, 0.3);
    EXPECT_LT(base, 1.0);
    EXPECT_EQ(Read(a, xscale), base);
    const double alphaA = Read(a, ialpha);
    EXPECT_TRUE(alphaA == 0.9 || alphaA == 0.8 || alphaA == 0.7 || alphaA == 0.6 || alphaA == 0.5) << alphaA;

    // Well past the gate, but with a settings menu open: no bits, no clock.
    RunFrames(10);
    OnManager([&] { array_push_b(Value(game::QV)[__settings_menu_stack], Struct({})); });
    const int32_t d = Make(game::obj_screen_splat, 100, 100);
    EXPECT_EQ(partsOf(d), 0);
    EXPECT_EQ(GlobalNumber("splat_debris_t"), now);
    OnManager([&] {
        const Value qv = game::QV;
        qv[__settings_menu_stack] = Array();
    });
    const int32_t e = Make(game::obj_screen_splat, 100, 100);
    EXPECT_EQ(partsOf(e), 8);
}

TEST_F(MenuTest, SplatPopsInThenDissolves)
{
    ASSERT_TRUE(Stage());
    const int32_t s = Make(game::obj_screen_splat, 200, 120);
    // As a creator that plays the pop-in sets it, in the same step.
    OnManager([&] {
        const Value i = instance_ref(s);
        i[splat_in] = true;
        i[start_scale] = 1;
        i[ialpha] = 1;
        i[amplitude] = 0;
        i[xscale] = 0;
        i[yscale] = 0;
    });
    const auto curve = Rows(RunMenuModel({"popin", "31"}));
    ASSERT_EQ(curve.size(), 31u);
    for (int k = 1; k <= 31; ++k) {
        ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(Read(s, splat_t), k);
        EXPECT_NEAR(Read(s, xscale), curve[k - 1][0], 1e-9) << "update " << k;
        EXPECT_EQ(Read(s, yscale), Read(s, xscale));
    }
    OnManager([&] { EXPECT_FALSE(Value(instance_ref(s)[splat_in]).Truth()); });
    // Resting with no wobble: 30 % of the way to the base scale an update.
    const double before = Read(s, xscale);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NEAR(Read(s, xscale), before + (1 - before) * 0.3, 1e-9);

    // Told to die from alpha 0.3: it lives the model's count of updates,
    // sliding 10 px down each.
    OnManager([&] { instance_ref(s)[ialpha] = 0.3; });
    const auto life_rows = Rows(RunMenuModel({"dissolve", "0.3"}));
    ASSERT_EQ(life_rows.size(), 1u);
    const int updates = static_cast<int>(life_rows[0][0]);
    const double y0 = Read(s, y);
    OnManager([&] { instance_ref(s)[death] = true; });
    for (int k = 1; k < updates; ++k) {
        ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(Exists(s)) << "update " << k;
        EXPECT_NEAR(Read(s, y), y0 + 10 * k, 1e-9);
    }
    EXPECT_NEAR(Read(s, xscale), Read(s, start_scale), 1e-12);
    EXPECT_NEAR(Read(s, yscale), 1 + (1 - Read(s, start_scale)) * 3, 1e-9);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_FALSE(Exists(s));
}

// ---- the title figure ------------------------------------------------------------------------

TEST_F(MenuTest, TitleFigureRisesBurstsOnceAndSettles)
{
    ASSERT_TRUE(Stage());
    const auto rows = Rows(RunMenuModel({"figure", "300", "60"}));
    ASSERT_EQ(rows.size(), 60u);
    const int32_t f = Make(game::obj_tumbo_title, 160, 300);
    int burst = -1;
    for (int k = 1; k <= 60; ++k) {
        ASSERT_TRUE(RunFrames(1));
        ASSERT_NEAR(Read(f, y), rows[k - 1][0], 1e-9) << "update " << k;
        bool fired = false;
        OnManager([&] { fired = Value(instance_ref(f)[rocks]).Truth(); });
        if (fired && burst < 0) {
            burst = k;
            EXPECT_NEAR(Read(f, y), 155.5, 1e-9);
        }
    }
    // The model names the burst update last.
    std::istringstream tail(RunMenuModel({"figure", "300", "60"}));
    std::string lineText, last;
    while (std::getline(tail, lineText)) {
        if (!lineText.empty()) last = lineText;
    }
    EXPECT_EQ(last, "burst " + std::to_string(burst));
    EXPECT_NEAR(Read(f, y), 69, 1.0);
}

TEST_F(MenuTest, TitleFigureBurstMakesImpactsAndRocksInFan)
{
    ASSERT_TRUE(Stage());
    // Placed just below the line, in the middle of the view, it crosses on
    // its first update. The title's view ends above the line, so the puffs
    // and rocks, which drop themselves off camera, are gone in their Create:
    // the burst must still finish.
    double camX = NAN, camW = NAN;
    OnManager([&] {
        const Value qv = game::QV;
        camX = Value(qv[cam_x]).Real();
        camW = Value(qv[cam_w]).Real();
    });
    const double fx = std::round(camX + camW / 2);
    const int32_t f = Make(game::obj_tumbo_title, fx, 162);
    ShaderRecorder recorder({"instance_create_depth"});
    ASSERT_TRUE(RunFrames(1));
    OnManager([&] { EXPECT_TRUE(Value(instance_ref(f)[rocks]).Truth()); });
    double fy = Read(f, y), depthF = Read(f, depth), camH = NAN;
    OnManager([&] { camH = Value(Value(game::QV)[cam_h]).Real(); });
    std::vector<std::vector<double>> made;
    for (const auto& call : recorder.Calls()) made.push_back(call.values);
    ASSERT_EQ(made.size(), 9u);
    // Four impacts at the figure, then five rocks at the view's height, all
    // one depth step in front.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(made[i][0], fx) << i;
        EXPECT_EQ(made[i][1], i < 4 ? fy : camH) << i;
        EXPECT_EQ(made[i][2], depthF - 1) << i;
    }
    // A second crossing of the line does not burst again.
    OnManager([&] { instance_ref(f)[y] = 300; });
    recorder.Calls().clear();
    ASSERT_TRUE(RunFrames(40));
    EXPECT_TRUE(recorder.Calls().empty());
}

// ---- the main menu ---------------------------------------------------------------------------

class MainMenuTest : public MenuTest {
protected:
    // The title figure at its resting height and the menu, run until the
    // menu takes input (its 31st frame); the menu's id.
    int32_t ShowMenu()
    {
        Make(game::obj_tumbo_title, 240, 69);
        const int32_t menu = Make(game::MAIN_MENU, 0, 0);
        for (int k = 1; k <= 31; ++k) {
            EXPECT_TRUE(RunFrames(1));
            // Drawn from the 21st frame, the page sliding 6 px a frame
            // towards 12 px above the figure.
            EXPECT_EQ(Read(menu, page_draw_y), k <= 20 ? -40 : std::min(57.0, -40 + 6.0 * (k - 20))) << k;
        }
        OnManager([&] { EXPECT_TRUE(Value(instance_ref(menu)[interact]).Truth()); });
        return menu;
    }

    // The live splats, and how many of them are not dissolving.
    std::pair<int, int> Splats()
    {
        int all = 0, alive = 0;
        OnManager([&] {
            with(game::obj_screen_splat, [&] {
                ++all;
                if (!Value(death).Truth()) ++alive;
            });
        });
        return {all, alive};
    }

    struct Box {
        double left, top, right, bottom;
        bool Holds(double px, double py) const { return px >= left && px <= right && py >= top && py <= bottom; }
    };

    // The room rectangle in which the mouse hovers entry i of page 0: its
    // label (right-aligned at its place on the arc, in the big font) with a
    // margin of 4 pixels across and 2 up and down.
    Box LabelBox(int32_t menu, int i)
    {
        Box box{NAN, NAN, NAN, NAN};
        OnManager([&] {
            const Value m = instance_ref(menu);
            const Value entry = Value(Value(Value(m[page])[0])[entries])[i];
            const Value r = sprite_get_width(game::spr_menu_720) + 6;
            const double ex = Value(Value(m[page_draw_x]) + entry[ox] + lengthdir_x(r, -15 * i)).Real();
            const double ey = Value(Value(m[page_draw_y]) + lengthdir_y(r, -15 * i)).Real();
            const Value el = game::dozadovi(string_of("[{0}][fa_right]"_s, big_font) + MenuLabelText(entry[label]));
            box = {ex - Value(el[get_width]()).Real() - 4, ey - 2, ex + 4, ey + Value(el[get_height]()).Real() + 2};
        });
        return box;
    }

    // Moves the mouse over entry i's label, nudged by (dx, dy) room pixels,
    // and runs the frame that pumps the move and the one that sees it. The
    // point is 3 pixels into the top of the box, above the box of the next
    // entry, which overlaps the lower part.
    void PointAt(int32_t menu, int i, double dx = 0, double dy = 0)
    {
        const Box box = LabelBox(menu, i);
        MoveMouseToRoom((box.left + box.right) / 2 + dx, box.top + 3 + dy);
        EXPECT_TRUE(RunFrames(2));
    }

    // A click of a button where the mouse is, seen by the second frame.
    void Click(int32_t button = 1)
    {
        PressMouse(button);
        EXPECT_TRUE(RunFrames(1));
        ReleaseMouse(button);
        EXPECT_TRUE(RunFrames(1));
    }

    void Tap(int32_t key)
    {
        PressKey(key);
        EXPECT_TRUE(RunFrames(1));
        ReleaseKey(key);
        EXPECT_TRUE(RunFrames(1));
    }

    // Runs frames until the fader is at rest: idle, its wipe open and
    // nothing pending (a fade asked for before then is refused).
    void WaitForIdleFader()
    {
        for (int i = 0; i < 300; ++i) {
            bool rest = false;
            OnManager([&] {
                const Value fader = game::FADER;
                rest = Value(fader[state]) == Value(0) && Value(fader[fade_pct_v]) == Value(fader[fade_pct_t_v]) &&
                       Value(fader[wait_v]) < Value(0);
            });
            if (rest) return;
            ASSERT_TRUE(RunFrames(1));
        }
        FAIL() << "the fader never became idle";
    }
};

constexpr int32_t kDown = 40, kUp = 38, kReturn = 13;

TEST_F(MainMenuTest, SelectionClampsSplatsFollowAndExitQuits)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    WaitForIdleFader();
    const int32_t menu = ShowMenu();
    EXPECT_EQ(Splats(), std::make_pair(0, 0));
    // The first interactive frame stamps the first splat behind entry 0,
    // and the pointer swings from 90 towards it on its spring.
    const auto swing = Rows(RunMenuModel({"spring", "90", "0", "20"}));
    ASSERT_EQ(swing.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(RunFrames(1));
        // The engine turns angles in single precision.
        EXPECT_NEAR(Read(menu, cursor_angle), swing[k][0], 1e-3) << k;
    }
    EXPECT_EQ(Splats(), std::make_pair(1, 1));
    EXPECT_EQ(Read(menu, cursor_idx), 0);

    // Up on the first entry stays; each down moves one, and a new splat
    // replaces the old, which dissolves.
    Tap(kUp);
    EXPECT_EQ(Read(menu, cursor_idx), 0);
    EXPECT_EQ(Splats().second, 1);
    Tap(kDown);
    EXPECT_EQ(Read(menu, cursor_idx), 1);
    EXPECT_EQ(Splats(), std::make_pair(2, 1));
    Tap(kDown);
    Tap(kDown);
    EXPECT_EQ(Read(menu, cursor_idx), 2);
    const auto atEnd = Splats();
    EXPECT_EQ(atEnd.second, 1);
    OnManager([&] {
        const Value main_page = Value(Value(instance_ref(menu)[page])[0]);
        EXPECT_EQ(Value(main_page[highlighted]).Real(), 2);
    });

    // Confirming "exit" ends the game.
    PressKey(kReturn);
    bool running = true;
    for (int i = 0; i < 5 && running; ++i) running = RunFrames(1);
    EXPECT_FALSE(running);
}

TEST_F(MainMenuTest, PlayFadesIntoTheLevelSelectWithoutTheMenu)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    ShowMenu();
    ASSERT_TRUE(RunFrames(1));
    WaitForIdleFader();
    PressKey(kReturn);
    ASSERT_TRUE(RunFrames(1));
    ReleaseKey(kReturn);
    // A second confirm during the fade starts nothing more.
    Tap(kReturn);
    OnManager([&] { EXPECT_EQ(Value(Value(game::FADER)[state]).Real(), 1); });
    for (int i = 0; i < 300 && CurrentRoomName() != "rm_lvl_select"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "rm_lvl_select");
    ASSERT_TRUE(RunFrames(2));
    OnManager([&] {
        EXPECT_FALSE(instance_exists_b(game::MAIN_MENU).Truth());
        EXPECT_TRUE(Value(Value(game::QV)[data]).IsStruct());
    });
}

// A move onto a label selects it; a mouse resting there leaves the keys in
// charge until it moves again or clicks.
TEST_F(MainMenuTest, HoverTakesTheSelectionOnlyWhenTheMouseMovesOrClicks)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    WaitForIdleFader();
    const int32_t menu = ShowMenu();
    ASSERT_TRUE(RunFrames(20));
    EXPECT_EQ(Read(menu, cursor_idx), 0);

    PointAt(menu, 1);
    const Box box1 = LabelBox(menu, 1);
    OnManager([&] {
        EXPECT_NEAR(game::InputMouseRoomX().Real(), (box1.left + box1.right) / 2, 1.0);
        EXPECT_NEAR(game::InputMouseRoomY().Real(), box1.top + 3, 1.0);
    });
    EXPECT_EQ(Read(menu, cursor_idx), 1) << "a move onto entry 1";
    ASSERT_TRUE(RunFrames(1));
    OnManager([&] { EXPECT_EQ(Value(Value(Value(instance_ref(menu)[page])[0])[highlighted]).Real(), 1); });

    // Resting over entry 1, the keys move the selection away and keep it.
    Tap(kDown);
    EXPECT_EQ(Read(menu, cursor_idx), 2);
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(Read(menu, cursor_idx), 2) << "a resting mouse does not pull the selection back";
    // A move to the same point is no move; a longer one within the label
    // takes the selection back.
    PointAt(menu, 1);
    EXPECT_EQ(Read(menu, cursor_idx), 2) << "the same point again is no move";
    PointAt(menu, 1, -4, 0);
    EXPECT_EQ(Read(menu, cursor_idx), 1) << "a move within the label selects it again";
    // A click over a label takes the selection back too (here it confirms:
    // entry 1 opens the settings, so the fader starts).
    Tap(kUp);
    EXPECT_EQ(Read(menu, cursor_idx), 0);
    WaitForIdleFader();
    Click();
    EXPECT_EQ(Read(menu, cursor_idx), 1) << "a click over a resting mouse";
    OnManager([&] { EXPECT_EQ(Value(Value(game::FADER)[state]).Real(), 1); });
}

// Where the boxes of entries 0 and 1 overlap (above entry 2's), a move
// selects entry 1, the higher index.
TEST_F(MainMenuTest, OverlappingLabelsUnderTheMouseSelectTheHigherEntry)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    WaitForIdleFader();
    const int32_t menu = ShowMenu();
    ASSERT_TRUE(RunFrames(20));
    const Box b0 = LabelBox(menu, 0), b1 = LabelBox(menu, 1), b2 = LabelBox(menu, 2);
    const double px = (std::max(b0.left, b1.left) + std::min(b0.right, b1.right)) / 2;
    const double py = (b1.top + std::min(b0.bottom, b2.top)) / 2;
    ASSERT_TRUE(b0.Holds(px, py) && b1.Holds(px, py) && !b2.Holds(px, py)) << "the labels no longer overlap";
    MoveMouseToRoom(px, py);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Read(menu, cursor_idx), 1);
}

// A left click on no label, or a right or middle click on one, neither
// selects nor confirms.
TEST_F(MainMenuTest, ClicksOffTheLabelsOrWithOtherButtonsDoNothing)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    WaitForIdleFader();
    const int32_t menu = ShowMenu();
    ASSERT_TRUE(RunFrames(20));
    PointAt(menu, 2, 0, 60);
    EXPECT_EQ(Read(menu, cursor_idx), 0);
    Click();
    EXPECT_EQ(Read(menu, cursor_idx), 0);
    OnManager([&] { EXPECT_EQ(Value(Value(game::FADER)[state]).Real(), 0) << "nothing started"; });

    PointAt(menu, 2);
    EXPECT_EQ(Read(menu, cursor_idx), 2);
    Tap(kUp);
    for (int32_t button : {2, 3}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_EQ(Read(menu, cursor_idx), 1);
        OnManager([&] { EXPECT_EQ(Value(Value(game::FADER)[state]).Real(), 0); });
    }

    // With page 1 current (the settings menu open) the mouse selects and
    // confirms nothing, and the pointer stays where it stopped.
    SetNumber(InstanceById(menu), "page_idx", 1);
    ASSERT_TRUE(RunFrames(1));
    const double angle = Read(menu, cursor_angle);
    PointAt(menu, 2, 4, 0);
    Click();
    EXPECT_EQ(Read(menu, cursor_idx), 1);
    EXPECT_EQ(Read(menu, cursor_angle), angle);
    OnManager([&] { EXPECT_EQ(Value(Value(game::FADER)[state]).Real(), 0); });
}

// A left click on a label with an idle fader selects and confirms that entry
// in the same frame: on "exit", while the keys held entry 0, the game ends.
TEST_F(MainMenuTest, AClickSelectsAndConfirmsTheEntryUnderTheMouse)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    WaitForIdleFader();
    const int32_t menu = ShowMenu();
    ASSERT_TRUE(RunFrames(20));
    PointAt(menu, 2);
    EXPECT_EQ(Read(menu, cursor_idx), 2);
    Tap(kUp);
    Tap(kUp);
    EXPECT_EQ(Read(menu, cursor_idx), 0);
    WaitForIdleFader();
    PressMouse();
    EXPECT_TRUE(RunFrames(1)) << "the frame that pumps the press";
    EXPECT_FALSE(RunFrames(1)) << "the click confirmed exit";
    ReleaseMouse();
}

// While play's fade runs, neither a move nor a click on another label acts:
// the game goes on into the level select.
TEST_F(MainMenuTest, TheMouseNeitherSelectsNorConfirmsDuringTheFade)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());
    const int32_t menu = ShowMenu();
    ASSERT_TRUE(RunFrames(20));
    WaitForIdleFader();
    PointAt(menu, 0);
    Click();
    OnManager([&] { EXPECT_EQ(Value(Value(game::FADER)[state]).Real(), 1) << "play's fade started"; });
    PointAt(menu, 2);
    EXPECT_EQ(Read(menu, cursor_idx), 0) << "no selection move while fading out";
    Click();
    EXPECT_EQ(Read(menu, cursor_idx), 0);
    for (int i = 0; i < 300 && CurrentRoomName() != "rm_lvl_select"; ++i) ASSERT_TRUE(RunFrames(1)) << "no exit";
    EXPECT_EQ(CurrentRoomName(), "rm_lvl_select");
}

} // namespace

} // namespace menu_test
