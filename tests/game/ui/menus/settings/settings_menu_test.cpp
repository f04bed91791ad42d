// The settings menu headless: it waits for its sequence's tracks, binds the
// sliders and the language row, steps, and closes.

#include <gtest/gtest.h>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/ui/menus/settings/SettingsGame.h"

namespace settings_test {

namespace settings_menu_test {

namespace {

Var flattened_status{"flattened_status"}, activeTracks{"activeTracks"}, selected_id{"selected_id"},
    music_volume{"music_volume"}, sfx_volume{"sfx_volume"}, ss_strength{"ss_strength"},
    language_select{"language_select"}, ref_var_min{"ref_var_min"}, ref_var_max{"ref_var_max"},
    ref_var_incr{"ref_var_incr"}, new_param_t_value{"new_param_t_value"}, Tick{"Tick"},
    lockout_time{"lockout_time"}, state{"state"}, fade_pct{"fade_pct"}, page_idx{"page_idx"}, cam_x{"cam_x"};
Builtin variable_struct_exists{"variable_struct_exists"}, is_method{"is_method"},
    instance_exists{"instance_exists"};

class SettingsMenuTest : public SettingsGame {};

TEST_F(SettingsMenuTest, WaitsForTracksThenBindsItsSlidersAndLanguageRow)
{
    OpenFromPause();
    // A menu whose sequence has no active tracks yet does nothing.
    OnManager([&] {
        const Value menu = Struct({});
        with(menu, [&] {
            game::seq_game_menu_event_create();
            activeTracks = Array();
            game::seq_game_menu_event_step();
            game::seq_game_menu_event_step_end();
        });
        EXPECT_FALSE(menu[flattened_status].get().Truth());
        EXPECT_FALSE(variable_struct_exists(menu, "music_volume"_s).Truth());
    });

    const Value menu = Menu();
    OnManager([&] {
        const double ranges[3][3] = {{0, 2, 0.025}, {0, 2, 0.025}, {0, 2, 0.25}};
        const Var* rows[3] = {&music_volume, &sfx_volume, &ss_strength};
        for (int i = 0; i < 3; ++i) {
            const Value slider = menu[*rows[i]];
            ASSERT_TRUE(instance_exists(slider).Truth()) << i;
            EXPECT_EQ(slider[ref_var_min].get().Real(), ranges[i][0]);
            EXPECT_EQ(slider[ref_var_max].get().Real(), ranges[i][1]);
            EXPECT_EQ(slider[ref_var_incr].get().Real(), ranges[i][2]);
        }
        EXPECT_TRUE(is_method(Value(menu[language_select])[Tick].get()).Truth());
    });
    // Back closes at once, to the pause page.
    Tap(kBack);
    EXPECT_EQ(Pages(), 1);
}

// Opened from the title, back wipes to the main menu's previous page: the
// menu locks itself, the fader closes, and under the closed screen the menu
// goes, the main menu goes back a page and the view returns to the title.
// The fader may still be opening from the room's start with nothing waiting
// on it, as right after boot: the close must start all the same.
TEST_F(SettingsMenuTest, BackFromTheTitleWipesToTheMainMenu)
{
    OpenFromTitle();
    RunFrames(2);
    OnManager([&] {
        const Value fader = game::FADER;
        EXPECT_EQ(Value(fader[state]).Real(), 0);
        EXPECT_LT(Value(fader[fade_pct]).Real(), 1) << "the room's opening still runs";
    });
    Tap(kBack);
    EXPECT_GT(Num(lockout_time), 99990) << "keys and mouse locked out";
    int frames = 0;
    for (; frames < 300 && Pages() != 0; ++frames) RunFrames(1);
    EXPECT_EQ(Pages(), 0) << "closed under the wipe";
    OnManager([&] {
        EXPECT_EQ(Value(Value(game::MAIN_MENU)[page_idx]).Real(), 0);
        EXPECT_EQ(Value(Value(game::QV)[cam_x]).Real(), 0);
    });
}

} // namespace

} // namespace settings_menu_test

} // namespace settings_test

