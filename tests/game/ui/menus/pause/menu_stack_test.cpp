// The game manager's menu stack on the sample game, as one run through its
// cases: the settings page opened beside the title, the pause page opened
// from play with its layer, backdrop, filters and camera hold, a sub-page
// opened and closed over it, the last page closed, a close with nothing
// open, and a backdrop left behind by a room change.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/ui/menus/pause/PauseGame.h"

namespace pause_test {

namespace menu_stack_test {

namespace {

using namespace kit;

// One Var serves in three ways below: Value(cam_x) reads the variable, frame[xpos] uses the name
// as a key into a struct, and CreateSettingsMenu(...) calls what the name holds.
Var __settings_menu_stack{"__settings_menu_stack"}, pause_menu_layer{"pause_menu_layer"},
    pause_menu_seq_inst{"pause_menu_seq_inst"}, menu_bg{"menu_bg"}, is_system_paused{"is_system_paused"},
    qv_cam_state_stack{"qv_cam_state_stack"}, fixed_pos{"fixed_pos"}, cam_x{"cam_x"}, cam_y{"cam_y"},
    cam_w{"cam_w"}, cam_h{"cam_h"}, layer{"layer"}, mode{"mode"}, x{"x"}, y{"y"}, menu{"menu"}, xpos{"xpos"},
    ypos{"ypos"}, CreateSettingsMenu{"CreateSettingsMenu"}, DestroySettingsMenu{"DestroySettingsMenu"},
    MenuBackdrop{"MenuBackdrop"}, MenuLayer{"MenuLayer"}, IsInMenu{"IsInMenu"}, PushLookat{"PushLookat"},
    PopCameraState{"PopCameraState"};

Builtin array_length{"array_length"}, array_last{"array_last"}, layer_get_id{"layer_get_id"},
    layer_get_depth{"layer_get_depth"}, layer_exists{"layer_exists"}, layer_sequence_exists{"layer_sequence_exists"},
    layer_sequence_get_x{"layer_sequence_get_x"}, layer_sequence_get_y{"layer_sequence_get_y"},
    layer_get_fx{"layer_get_fx"}, fx_get_parameter{"fx_get_parameter"}, instance_number{"instance_number"},
    is_array{"is_array"};

constexpr int32_t kEscape = 27;
constexpr double kLookAt = 3;

// The menu state the cases check, read on the manager.
struct MenuState {
    double pages = 0, camStates = 0, lookAts = 0;
    bool inMenu = false;
};

class MenuStackTest : public PauseGame {
protected:
    // Takes all four readings in one pass on the manager and returns them by value, so an earlier
    // snapshot can be held against a later one. Page counts are checked as absolute numbers, but
    // camera counts only as differences from a snapshot, since those stacks may already hold
    // entries that belong to the game.
    MenuState Read()
    {
        MenuState s;
        OnManager([&] {
            s.pages = array_length(__settings_menu_stack).Real();
            s.camStates = array_length(qv_cam_state_stack).Real();
            s.lookAts = array_length(fixed_pos).Real();
            s.inMenu = IsInMenu().Truth();
        });
        return s;
    }
};

// The blocks depend on their order. The play snapshot, pageX, pageY, bg0 and bg1 are filled in the
// pause page block and compared in later ones, and the sub-page blocks need the pause page still
// open.
TEST_F(MenuStackTest, PagesOpenAndCloseOverTheirLayerBackdropAndCameraHold)
{
    ASSERT_TRUE(BootSample());
    ASSERT_TRUE(EmptyTitleRoom());

    // ---- the settings page beside the title: offsets 256, 0, on QV's layer ----
    {
        SCOPED_TRACE("the title's settings page");
        const MenuState before = Read();
        OnManager([&] {
            // A failed ASSERT inside a lambda leaves only that lambda, so the test body carries on
            // with the snapshot after it.
            ASSERT_FALSE(Value(is_system_paused).Truth());
            // The view position is copied before the call because the call moves it. With cam_x at
            // 100, the offset of 256 must give 356, while cam_y stays put.
            const Value x0 = cam_x, y0 = cam_y;
            CreateSettingsMenu(256, 0, game::seq_game_menu);
            EXPECT_EQ(Value(cam_x).Real(), x0.Real() + 256) << "the view itself moves in the call";
            EXPECT_EQ(Value(cam_y).Real(), y0.Real());
            const Value frame = array_last(__settings_menu_stack);
            // A stack frame records the centre of the moved view, not its corner: cam_x 356 with
            // cam_w 640 gives 676. The sequence must sit at that same point.
            EXPECT_EQ(frame[xpos].get().Real(), Value(cam_x).Real() + Value(cam_w).Real() / 2);
            EXPECT_EQ(frame[ypos].get().Real(), Value(cam_y).Real() + Value(cam_h).Real() / 2);
            EXPECT_TRUE(Value(pause_menu_layer) == Value(layer)) << "not paused: QV's own layer";
            EXPECT_EQ(layer_sequence_get_x(pause_menu_seq_inst).Real(), frame[xpos].get().Real());
            const Value depth = layer_get_depth(layer);
            ASSERT_TRUE(is_array(menu_bg).Truth());
            // A greater depth draws further back, so entry 0 is the rearmost layer, entry 1 lies
            // in front of it, and the menu's own layer is in front of both.
            EXPECT_EQ(layer_get_depth(menu_bg[Value(0)].get()).Real(), depth.Real() + 2);
            EXPECT_EQ(layer_get_depth(menu_bg[Value(1)].get()).Real(), depth.Real() + 1);
        });
        const MenuState open = Read();
        EXPECT_EQ(open.pages, 1);
        EXPECT_TRUE(open.inMenu);
        EXPECT_EQ(open.camStates, before.camStates + 1);
        OnManager([&] { DestroySettingsMenu(); });
        const MenuState closed = Read();
        EXPECT_EQ(closed.pages, 0);
        EXPECT_EQ(closed.camStates, before.camStates);
        EXPECT_FALSE(closed.inMenu);
    }

    // ---- the pause page from play ----
    ASSERT_TRUE(GoTo(game::rm_w1_l1_00, "rm_w1_l1_00"));
    RunFrames(3);
    // Baseline for the camera counts of the next four blocks. Each open page should add exactly
    // one camera state to it, and closing the last page should bring the counts back to it.
    const MenuState play = Read();
    ASSERT_EQ(play.pages, 0);
    // The page is opened by the game's own handling of Escape, not by a direct call, so the key
    // stays down while two frames run and is released afterwards.
    PressKey(kEscape);
    RunFrames(2);
    ReleaseKey(kEscape);
    double pageX = 0, pageY = 0;
    Value bg0, bg1;
    {
        SCOPED_TRACE("the pause page from play");
        const MenuState open = Read();
        EXPECT_EQ(open.pages, 1);
        EXPECT_TRUE(open.inMenu);
        EXPECT_EQ(open.camStates, play.camStates + 1);
        EXPECT_EQ(open.lookAts, play.lookAts + 1);
        OnManager([&] {
            EXPECT_TRUE(Value(is_system_paused).Truth());
            const Value frame = array_last(__settings_menu_stack);
            EXPECT_TRUE(frame[menu].get() == Value(game::seq_pause_first_page));
            pageX = frame[xpos].get().Real();
            pageY = frame[ypos].get().Real();
            // While the game is paused the menu goes on the layer named menu_layer instead of QV's
            // own. Its depth of -12000 is the base for the backdrop depths below: -12000 + 2 =
            // -11998 and -12000 + 1 = -11999.
            const Value menu_layer = layer_get_id("menu_layer"_s);
            EXPECT_TRUE(Value(pause_menu_layer) == menu_layer);
            EXPECT_EQ(layer_get_depth(menu_layer).Real(), -12000);
            EXPECT_TRUE(layer_sequence_exists(menu_layer, pause_menu_seq_inst).Truth());
            EXPECT_EQ(layer_sequence_get_x(pause_menu_seq_inst).Real(), pageX);
            EXPECT_EQ(layer_sequence_get_y(pause_menu_seq_inst).Real(), pageY);
            // One look-at hold at the view position the page was opened at.
            const Value state = array_last(qv_cam_state_stack);
            EXPECT_EQ(state[mode].get().Real(), kLookAt);
            const Value look = array_last(fixed_pos);
            // The hold stores the view's top left corner while the frame stores its centre, so
            // half the view size is taken off: a pageX of 960 with cam_w 640 gives 640.
            EXPECT_EQ(look[x].get().Real(), pageX - Value(cam_w).Real() / 2);
            EXPECT_EQ(look[y].get().Real(), pageY - Value(cam_h).Real() / 2);
            // The backdrop just behind the menu, its filters read back.
            ASSERT_TRUE(is_array(menu_bg).Truth());
            bg0 = menu_bg[Value(0)].get();
            bg1 = menu_bg[Value(1)].get();
            EXPECT_EQ(layer_get_depth(bg0).Real(), -11998);
            EXPECT_EQ(layer_get_depth(bg1).Real(), -11999);
            // The rear layer carries the distortion and the front one the tint. The angle 105 is a
            // whole number and is compared exactly, while 0.95 and 215/255 (about 0.843) have no
            // exact binary form and get a tolerance. The fourth tint component is expected to be
            // 1, unlike the three before it.
            const Value twirl = layer_get_fx(bg0), tint = layer_get_fx(bg1);
            EXPECT_EQ(fx_get_parameter(twirl, "g_DistortAngle"_s).Real(), 105);
            EXPECT_NEAR(fx_get_parameter(twirl, "g_DistortRadius"_s).Real(), 0.95, 1e-6);
            const Value tint_col = fx_get_parameter(tint, "g_TintCol"_s);
            ASSERT_EQ(array_length(tint_col).Real(), 4);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(tint_col[Value(i)].get().Real(), 215.0 / 255.0, 1e-6);
            EXPECT_NEAR(tint_col[Value(3)].get().Real(), 1, 1e-6);
            EXPECT_EQ(instance_number(game::obj_shape_spawner).Real(), 1);
        });
    }

    // ---- a sub-page over it, at the same view centre ----
    {
        SCOPED_TRACE("a sub-page");
        OnManager([&] {
            // The handle is copied first because opening a page overwrites pause_menu_seq_inst.
            // Only the top page has a live sequence; the page beneath survives as its stack frame
            // alone.
            const Value lower = pause_menu_seq_inst;
            CreateSettingsMenu(0, 0, game::seq_game_menu);
            EXPECT_FALSE(layer_sequence_exists(pause_menu_layer, lower).Truth()) << "the lower page is destroyed";
            EXPECT_TRUE(layer_sequence_exists(pause_menu_layer, pause_menu_seq_inst).Truth());
            EXPECT_EQ(layer_sequence_get_x(pause_menu_seq_inst).Real(), pageX);
            EXPECT_EQ(layer_sequence_get_y(pause_menu_seq_inst).Real(), pageY);
            EXPECT_TRUE(menu_bg[Value(0)].get() == bg0) << "one backdrop for the stack";
            EXPECT_EQ(instance_number(game::obj_shape_spawner).Real(), 1);
        });
        const MenuState two = Read();
        EXPECT_EQ(two.pages, 2);
        // The sub-page pushes a camera state of its own even though zero offsets leave the view
        // where it was, so two pages stand two above the baseline.
        EXPECT_EQ(two.camStates, play.camStates + 2);
        RunFrames(1);
    }

    // ---- closing the sub-page re-makes the pause page from its frame ----
    {
        SCOPED_TRACE("closing the sub-page");
        OnManager([&] {
            // The pause page's first sequence was destroyed when the sub-page opened, so the one
            // found after this close is new. Matching pageX and pageY shows that its place came
            // from the stored frame, and bg0 shows that the backdrop was kept, not rebuilt.
            const Value upper = pause_menu_seq_inst;
            DestroySettingsMenu();
            EXPECT_FALSE(layer_sequence_exists(pause_menu_layer, upper).Truth());
            EXPECT_TRUE(layer_sequence_exists(pause_menu_layer, pause_menu_seq_inst).Truth());
            EXPECT_EQ(layer_sequence_get_x(pause_menu_seq_inst).Real(), pageX);
            EXPECT_EQ(layer_sequence_get_y(pause_menu_seq_inst).Real(), pageY);
            EXPECT_TRUE(menu_bg[Value(0)].get() == bg0);
        });
        const MenuState one = Read();
        EXPECT_EQ(one.pages, 1);
        EXPECT_EQ(one.camStates, play.camStates + 1);
        RunFrames(1);
    }

    // ---- closing the last page takes the backdrop and the hold away ----
    {
        SCOPED_TRACE("closing the last page");
        OnManager([&] {
            DestroySettingsMenu();
            EXPECT_TRUE(Value(pause_menu_seq_inst).IsUndefined());
            EXPECT_TRUE(Value(menu_bg) == Value(-1));
            // Checked through the handles saved when the page opened, since menu_bg is now -1 and
            // can no longer name the layers.
            EXPECT_FALSE(layer_exists(bg0).Truth());
            EXPECT_FALSE(layer_exists(bg1).Truth());
            EXPECT_EQ(instance_number(game::obj_shape_spawner).Real(), 0);
            EXPECT_EQ(instance_number(game::obj_shapes).Real(), 0);
        });
        const MenuState none = Read();
        EXPECT_EQ(none.pages, 0);
        EXPECT_FALSE(none.inMenu);
        EXPECT_EQ(none.camStates, play.camStates);
        EXPECT_EQ(none.lookAts, play.lookAts);
    }

    // ---- a close with nothing open leaves another owner's camera state ----
    {
        SCOPED_TRACE("a close with no page open");
        // Pushes a hold that no page owns. If the close popped a camera state without first
        // finding a page, the counts after it would fall below the pushed snapshot.
        OnManager([&] { PushLookat(10, 20); });
        const MenuState pushed = Read();
        // RunOn gives back error text, so the empty string means that the close ran without
        // raising an error.
        EXPECT_EQ(RunOn(Manager(), [&] { DestroySettingsMenu(); }), "");
        const MenuState after = Read();
        EXPECT_EQ(after.camStates, pushed.camStates);
        EXPECT_EQ(after.lookAts, pushed.lookAts);
        // Takes the test's own hold off again, so the next block does not start with an extra
        // camera state.
        OnManager([&] { PopCameraState(); });
    }

    // ---- a room change: no page survives it, a stale backdrop is rebuilt ----
    {
        SCOPED_TRACE("a room change");
        PressKey(kEscape);
        RunFrames(2);
        ReleaseKey(kEscape);
        ASSERT_EQ(Read().pages, 1);
        OnManager([&] {
            // Read afresh, because the layers these handles named before were destroyed with the
            // last page.
            bg0 = menu_bg[Value(0)].get();
            bg1 = menu_bg[Value(1)].get();
        });
        ASSERT_TRUE(GoTo(game::rm_w1_l1_01, "rm_w1_l1_01"));
        EXPECT_EQ(Read().pages, 0);
        OnManager([&] {
            // A backdrop recorded before the change names layers of the old room.
            menu_bg = Array(bg0, bg1);
            is_system_paused = true;
            pause_menu_layer = MenuLayer();
            MenuBackdrop(true);
            ASSERT_TRUE(is_array(menu_bg).Truth());
            EXPECT_TRUE(layer_exists(menu_bg[Value(0)].get()).Truth());
            EXPECT_TRUE(layer_exists(menu_bg[Value(1)].get()).Truth());
            EXPECT_EQ(layer_get_depth(menu_bg[Value(0)].get()).Real(), -11998);
            // With the layers now live, a repeated call must keep them; building again would leave
            // two spawners.
            MenuBackdrop(true);
            EXPECT_EQ(instance_number(game::obj_shape_spawner).Real(), 1) << "a second call builds nothing";
            MenuBackdrop(false);
            EXPECT_TRUE(Value(menu_bg) == Value(-1));
            // Here menu_bg is already -1, so this covers removing a backdrop that is not there.
            // The pause flag, set by hand above, is then put back by hand too.
            MenuBackdrop(false);
            is_system_paused = false;
        });
    }
}

} // namespace

} // namespace menu_stack_test

} // namespace pause_test
