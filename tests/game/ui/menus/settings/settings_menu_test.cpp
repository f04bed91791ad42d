// The settings menu headless on the sample game: it waits for its
// sequence's tracks, binds the sliders and the language row; the language
// row wraps and saves; a held direction moves every eighth frame; the
// sliders' feedback; closing to the title or the pause page; the pointer on
// the back prompt; the splat's bounce against the python3 model.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
    lockout_time{"lockout_time"}, state{"state"}, fade_pct{"fade_pct"}, page_idx{"page_idx"}, cam_x{"cam_x"},
    save{"save"}, music_gain{"music_gain"}, screenshake_factor{"screenshake_factor"},
    language_code_pos{"language_code_pos"}, lang_step{"lang_step"}, lang_pop{"lang_pop"},
    lang_arrow{"lang_arrow"}, splat_sel{"splat_sel"}, selected_lang{"selected_lang"},
    language_code{"language_code"}, isoname{"isoname"}, language_name{"language_name"}, txt_layer{"txt_layer"},
    items{"items"}, str{"str"}, col{"col"}, sh{"sh"}, x{"x"}, y{"y"}, posx{"posx"}, posy{"posy"},
    elementID{"elementID"}, instanceID{"instanceID"}, sprite_index{"sprite_index"}, xscale{"xscale"},
    iangle{"iangle"}, prompt_hover{"prompt_hover"}, seqid_keybinds_cancel{"seqid_keybinds_cancel"},
    cancel_ui{"cancel_ui"}, seqid_keybinds_accept{"seqid_keybinds_accept"}, accept_ui{"accept_ui"},
    obj_screen_splat{"obj_screen_splat"}, seqid_music_volume{"seqid_music_volume"},
    seqid_ss_strength{"seqid_ss_strength"}, obj_ui_slider{"obj_ui_slider"},
    obj_ui_slider_handle{"obj_ui_slider_handle"}, scalex{"scalex"}, scaley{"scaley"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, GetValue{"GetValue"},
    on_moved_callback{"on_moved_callback"}, splat_t{"splat_t"}, element_has_focus{"element_has_focus"},
    has_focus{"has_focus"}, slider_sq{"slider_sq"}, __settings_menu_stack{"__settings_menu_stack"},
    menu_asset{"menu"}, menu_text_tokens{"menu_text_tokens"}, drag_slider{"drag_slider"},
    bbox_right{"bbox_right"}, lang_box{"lang_box"}, ss_t{"ss_t"}, ss_mag{"ss_mag"}, SetDefault{"SetDefault"};
GlobalVar lang{"lang"}, loc_dict{"loc_dict"}, seq_menu_draw{"seq_menu_draw"}, stats_test{"stats_test"},
    stats_menu{"stats_menu"}, stats_binds{"stats_binds"};
Builtin variable_struct_exists{"variable_struct_exists"}, is_method{"is_method"},
    instance_exists{"instance_exists"}, layer_exists{"layer_exists"}, layer_get_all{"layer_get_all"},
    layer_get_script_begin{"layer_get_script_begin"}, array_length{"array_length"},
    layer_sequence_get_x{"layer_sequence_get_x"}, layer_sequence_get_y{"layer_sequence_get_y"},
    sprite_get_bbox_top{"sprite_get_bbox_top"}, sprite_get_bbox_bottom{"sprite_get_bbox_bottom"},
    string_pos{"string_pos"}, static_get{"static_get"}, array_last{"array_last"};

constexpr double kPink = 13533951, kWhite = 16777215;

class SettingsMenuTest : public SettingsGame {
protected:
    // The code of the language in use.
    std::string LanguageInUse()
    {
        std::string code;
        OnManager([&] { code = Value(Value(game::QV)[selected_lang])[language_code].get().Text(); });
        return code;
    }
    std::string Code(int i)
    {
        std::string code;
        OnManager([&] { code = Value(lang[isoname])[Value(i)].get().Text(); });
        return code;
    }
    // A language's own name.
    std::string LanguageName(int i)
    {
        std::string name;
        OnManager([&] { name = Value(loc_dict[language_name])[Value(i)].get().Text(); });
        return name;
    }
    // The items of the drawing record whose text holds the marker.
    std::vector<Value> ItemsWith(const char* marker)
    {
        std::vector<Value> found;
        OnManager([&] {
            const Value list = seq_menu_draw[items];
            for (Value i = 0; i < array_length(list); i += 1) {
                const Value item = list[i];
                if (string_pos(Value::String(marker), item[str]) > Value(0)) found.push_back(item);
            }
        });
        return found;
    }
    // The number of items of the drawing record.
    size_t Items()
    {
        size_t n = 0;
        OnManager([&] { n = static_cast<size_t>(array_length(Value(seq_menu_draw[items])).Real()); });
        return n;
    }
    // The layers that draw the settings menu's text.
    int TextLayers()
    {
        int n = 0;
        OnManager([&] {
            const Value all = layer_get_all();
            for (Value i = 0; i < array_length(all); i += 1) {
                if (layer_get_script_begin(all[i]) == Value(game::seq_game_menu_draw_text)) ++n;
            }
        });
        return n;
    }
    // Moves the selection to the row with keys, waiting out the lockout.
    void SelectRow(int row)
    {
        while (Num(selected_id) != row) {
            Tap(kDown);
            RunFrames(8);
        }
    }
};

TEST_F(SettingsMenuTest, WaitsForTracksBindsItsRowsAndClosesBackToThePausePage)
{
    // The settings as saved are what the sliders show.
    OpenFromPause(false, [&] {
        const Value data = Value(static_get(game::SaveFile))[save];
        data[music_gain] = 0.5;
        data[screenshake_factor] = 1.5;
    });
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
        EXPECT_DOUBLE_EQ(Value(menu[music_volume])[new_param_t_value].get().Real(), 0.25);
        EXPECT_DOUBLE_EQ(Value(menu[ss_strength])[new_param_t_value].get().Real(), 0.75);
        EXPECT_TRUE(is_method(Value(menu[language_select])[Tick].get()).Truth());
        // The accept prompt shows, glyph and label, only on the key-binding
        // row; the back prompt always.
        const Value cancel_icon = Value(Value(menu[seqid_keybinds_cancel])[cancel_ui])[instanceID];
        const Value accept_icon = Value(Value(menu[seqid_keybinds_accept])[accept_ui])[instanceID];
        EXPECT_GE(cancel_icon[sprite_index].get().Real(), 0);
        EXPECT_EQ(accept_icon[sprite_index].get().Real(), -1);
    });
    EXPECT_EQ(Items(), 7u) << "five rows, the back prompt and the language's name";
    SelectRow(4);
    EXPECT_EQ(Items(), 8u) << "and the accept prompt";
    OnManager([&] {
        const Value accept_icon = Value(Value(menu[seqid_keybinds_accept])[accept_ui])[instanceID];
        EXPECT_GE(accept_icon[sprite_index].get().Real(), 0);
    });

    // From the pause page, back closes the menu in that frame and shows the
    // pause page again. The rest of that frame runs on without a menu to
    // draw for: no text layer of the menu's may be left behind.
    RunFrames(2);
    const double own = Num(txt_layer);
    ASSERT_NE(own, -1) << "the menu drew through a text layer of its own";
    ASSERT_EQ(TextLayers(), 1);
    Tap(kBack);
    EXPECT_EQ(Pages(), 1);
    RunFrames(2);
    OnManager([&] { EXPECT_FALSE(layer_exists(own).Truth()); });
    EXPECT_EQ(TextLayers(), 0) << "a settings text layer outlived its menu";
}

TEST_F(SettingsMenuTest, KeysAndThePointerStepLanguagesAndTheSliders)
{
    OpenFromPause();
    ASSERT_EQ(Num(selected_id), 0);
    ASSERT_EQ(Num(language_code_pos), 0);
    const Asked left = AskedWhile([&] { Tap(kLeft); });
    EXPECT_EQ(Num(language_code_pos), 14) << "before the first is the last";
    EXPECT_EQ(LanguageInUse(), Code(14));
    EXPECT_GE(left.saves, 1) << "saved";
    EXPECT_EQ(Num(lang_arrow), -1);
    EXPECT_EQ(Num(splat_sel), 0) << "the splat replayed on its row";
    const Asked right = AskedWhile([&] { Tap(kRight); });
    EXPECT_EQ(Num(language_code_pos), 0);
    EXPECT_EQ(LanguageInUse(), Code(0));
    EXPECT_GE(right.saves, 1);
    EXPECT_EQ(Num(lang_arrow), 1);

    // lang_step from every edge, and from a language the list lacks.
    struct Case {
        double from, dir, to;
    };
    const Case cases[] = {{14, 1, 0}, {0, -1, 14}, {-1, 1, 0}, {-1, -1, 13}, {3, 1, 4}};
    const Value menu = Menu();
    for (const Case& c : cases) {
        OnManager([&] {
            menu[language_code_pos] = c.from;
            menu[lang_step](c.dir);
            EXPECT_EQ(menu[language_code_pos].get().Real(), c.to) << c.from << " " << c.dir;
            EXPECT_EQ(menu[lang_pop].get().Real(), 1.5);
            EXPECT_EQ(menu[splat_sel].get().Real(), -2);
        });
        EXPECT_EQ(LanguageInUse(), Code(static_cast<int>(c.to)));
    }

    // While the language in use is not in the list, the picker shows the
    // first language.
    OnManager([&] { menu[language_code_pos] = -1; });
    RunFrames(1);
    std::string first;
    OnManager([&] { first = Value(loc_dict[language_name])[Value(0)].get().Text(); });
    const std::vector<Value> named = ItemsWith(first.c_str());
    EXPECT_FALSE(named.empty()) << "the first language's name is drawn";

    // The pointer: a click on a slider drags it whatever the pointer's height
    // and lets go with the button; a click at the picker's left arrow goes
    // back, on the name forward.
    OnManager([&] { menu[language_code_pos] = 0; });
    RunFrames(2);
    double sx = 0, sy = 0, bar_right = 0;
    std::vector<double> box;
    OnManager([&] {
        const Value slider = menu[music_volume];
        sx = Value(slider[x]).Real();
        sy = Value(slider[y]).Real();
        bar_right = Value(slider[bbox_right]).Real();
        const Value b = menu[lang_box];
        for (int i = 0; i < 5; ++i) box.push_back(b[Value(i)].get().Real());
    });
    MoveMouseToRoom(sx, sy);
    RunFrames(2);
    PressMouse(1);
    RunFrames(2);
    EXPECT_EQ(Num(drag_slider), 0);
    EXPECT_EQ(Num(selected_id), 1);
    MoveMouseToRoom(bar_right + 40, sy + 30);
    RunFrames(2);
    EXPECT_EQ(Num(drag_slider), 0) << "the drag holds off the slider's box";
    OnManager([&] {
        EXPECT_EQ(Value(menu[music_volume])[new_param_t_value].get().Real(), 1);
        EXPECT_EQ(Value(static_get(game::SaveFile))[save][music_gain].get().Real(), 2);
    });
    ReleaseMouse(1);
    RunFrames(2);
    EXPECT_EQ(Num(drag_slider), -1);
    OnManager([&] { EXPECT_GT(Value(menu[slider_sq])[Value(0)].get().Real(), 0.5) << "dropped: squashed"; });

    // The picker's box, in the room: a click just right of its left edge
    // goes back, on the middle forward.
    const double mid_y = (box[2] + box[3]) / 2;
    struct Click {
        double x;
        double to;
    };
    const Click clicks[] = {{box[0] + 10, 14}, {(box[0] + box[1]) / 2, 0}, {(box[0] + box[1]) / 2, 1}};
    for (const Click& c : clicks) {
        MoveMouseToRoom(c.x, mid_y);
        RunFrames(2);
        PressMouse(1);
        RunFrames(2);
        ReleaseMouse(1);
        RunFrames(1);
        EXPECT_EQ(Num(language_code_pos), c.to) << c.x;
        EXPECT_EQ(Num(selected_id), 0);
    }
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

// Confirming a row carries it out: the language row opens the picker, whose
// left and right only show a language until accept applies it (back keeps
// the language in use); a slider row confirms the slider and saves; the
// key-binding row, from the pause page, opens the key-binding menu at once.
TEST_F(SettingsMenuTest, ConfirmingEachRowCarriesItOut)
{
    OpenFromPause();
    const Value menu = Menu();
    const std::string before = LanguageInUse();
    Tap(kZ);
    EXPECT_EQ(Num(element_has_focus), 1);
    OnManager([&] { EXPECT_TRUE(Value(menu[language_select])[has_focus].get().Truth()); });
    Tap(kRight);
    EXPECT_EQ(Num(language_code_pos), 1);
    EXPECT_EQ(LanguageInUse(), before) << "shown, not applied";
    EXPECT_EQ(ItemsWith(LanguageName(1).c_str()).size(), 2u) << "the row's label and the name below show it";
    const Asked applied = AskedWhile([&] { Tap(kZ); });
    EXPECT_EQ(Num(element_has_focus), 0);
    EXPECT_EQ(LanguageInUse(), Code(1));
    RunFrames(8);
    Tap(kZ);
    Tap(kRight);
    Tap(kBack);
    EXPECT_EQ(Num(element_has_focus), 0);
    EXPECT_EQ(Pages(), 2) << "back leaves the picker, not the menu";
    EXPECT_EQ(Num(language_code_pos), 2) << "where the picker left it";
    EXPECT_EQ(LanguageInUse(), Code(1));
    (void)applied;

    RunFrames(8);
    SelectRow(2);
    RunFrames(8);
    const Asked confirmed = AskedWhile([&] { Tap(kZ); });
    EXPECT_GE(confirmed.saves, 1) << "a confirmed slider saves, changed or not";
    OnManager([&] { EXPECT_NEAR(Value(menu[slider_sq])[Value(1)].get().Real(), 0.8, 1e-9) << "and squashes"; });

    RunFrames(8);
    SelectRow(4);
    RunFrames(8);
    Tap(kZ);
    EXPECT_EQ(Pages(), 3) << "over the settings menu on the stack";
    OnManager([&] {
        EXPECT_TRUE(Value(array_last(__settings_menu_stack))[menu_asset].get() ==
                    Value(game::seq_game_keybinds_menu));
    });
}

// With the analytics client on, the key-binding row reads "ui.stats_more"
// and opens the analytics page; once that page asks for the bindings the
// menu goes on into the key-binding menu.
TEST_F(SettingsMenuTest, WithAnalyticsOnTheKeyBindingRowOpensTheAnalyticsPageFirst)
{
    OpenFromPause(false, [&] { stats_test = true; });
    const Value menu = Menu();
    OnManager([&] {
        EXPECT_EQ(Value(menu[menu_text_tokens])[Value(4)].get().Text(), std::string("ui.stats_more"));
    });
    SelectRow(4);
    RunFrames(8);
    Tap(kZ);
    double page = 0;
    OnManager([&] { page = Value(stats_menu).Truth(); });
    EXPECT_EQ(page, 1) << "the analytics page";
    EXPECT_EQ(Pages(), 2);
    OnManager([&] { stats_binds = true; });
    RunFrames(1);
    EXPECT_EQ(Pages(), 3);
    OnManager([&] {
        EXPECT_FALSE(Value(stats_binds).Truth());
        EXPECT_TRUE(Value(array_last(__settings_menu_stack))[menu_asset].get() ==
                    Value(game::seq_game_keybinds_menu));
        stats_menu = false;
        stats_test = false;
    });
}


// ---- with the sounds on SDL's dummy output ----

TEST_F(SettingsMenuTest, AHeldDownMovesOnEveryEighthFrameAndWraps)
{
    OpenFromPause(true);
    PressKey(kDown);
    RunFrames(1);
    std::vector<double> seen, lock;
    const Asked asked = AskedWhile([&] {
        for (int i = 0; i < 41; ++i) {
            RunFrames(1);
            seen.push_back(Num(selected_id));
            lock.push_back(Num(lockout_time));
        }
    });
    ReleaseKey(kDown);
    for (int i = 0; i < 41; ++i) {
        const int moves = i / 8 + 1;
        EXPECT_EQ(seen[i], moves % 5) << "frame " << i;
        EXPECT_EQ(lock[i], 7 - i % 8) << "frame " << i;
    }
    EXPECT_EQ(asked.Count(game::snd_punch.index), 6) << "a punch on each move";
}

TEST_F(SettingsMenuTest, SliderStepsFeedBackAndAReleaseSquashesOnce)
{
    OpenFromPause(true);
    SelectRow(1);
    const Value menu = Menu();
    // A step of the music slider: a stab of the voiceless pattern, the value
    // heard and kept in the save data, the handle popped.
    const Asked step = AskedWhile([&] {
        PressKey(kRight);
        RunFrames(2);
    });
    int stabs = 0;
    for (const SoundAsset& s :
         {game::snd_combo_stab_1, game::snd_combo_stab_3, game::snd_combo_stab_4, game::snd_combo_stab_5}) {
        stabs += step.Count(s.index);
    }
    EXPECT_EQ(stabs, 1);
    const std::vector<std::vector<double>> pop = ModelRows({"pop", "1"});
    OnManager([&] {
        const Value slider = menu[music_volume];
        EXPECT_DOUBLE_EQ(Value(static_get(game::SaveFile))[save][music_gain].get().Real(),
                         slider[GetValue]().Real());
        const Value handle = Value(menu[seqid_music_volume])[obj_ui_slider_handle];
        EXPECT_NEAR(Value(Value(handle[instanceID])[image_xscale]).Real() / handle[scalex].get().Real(), pop[0][0],
                    1e-6) << "image scales are single precision";
    });
    // Letting go confirms: bar and handle squash, the impact plays once.
    const std::vector<std::vector<double>> squash = ModelRows({"squash", "3"});
    std::vector<std::vector<double>> seen;
    const Asked release = AskedWhile([&] {
        ReleaseKey(kRight);
        RunFrames(1);
        for (int i = 0; i < 3; ++i) {
            RunFrames(1);
            OnManager([&] {
                const Value bar = Value(menu[seqid_music_volume])[obj_ui_slider];
                const Value slider = bar[instanceID];
                seen.push_back({Value(slider[image_xscale]).Real() / bar[scalex].get().Real(),
                                Value(slider[image_yscale]).Real() / bar[scaley].get().Real()});
            });
        }
    });
    ASSERT_EQ(seen.size(), squash.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i][0], squash[i][0], 1e-6) << "frame " << i;
        EXPECT_NEAR(seen[i][1], squash[i][1], 1e-6) << "frame " << i;
    }
    EXPECT_EQ(release.Count(game::snd_impact.index), 1);
    EXPECT_GE(release.saves, 1);

    // The shake slider: its sound by index, and a shake twice its value.
    SelectRow(3);
    const Asked shake = AskedWhile([&] {
        PressKey(kRight);
        RunFrames(2);
        ReleaseKey(kRight);
        RunFrames(2);
    });
    EXPECT_EQ(shake.Count(game::snd_digdive.index), 1);
    OnManager([&] {
        const Value slider = menu[ss_strength];
        slider[SetDefault](1.5);
        const Value qv = game::QV;
        qv[ss_t] = 0;
        qv[ss_mag] = 0;
        slider[on_moved_callback]();
        EXPECT_EQ(qv[ss_t].get().Real(), 10);
        EXPECT_EQ(qv[ss_mag].get().Real(), 3);
    });
}

// The pointer over the back prompt highlights it and moves the splat there;
// the selected row stays. After each move the splat scales up in five
// frames, overshoots and settles (as the python3 model), turned by a
// quarter, half or three quarters.
TEST_F(SettingsMenuTest, HoveringBackMovesOnlyTheHighlightAndTheSplat)
{
    OpenFromPause(true);
    RunFrames(2);
    const Value menu = Menu();
    double gx = 0, gy = 0, px = 0, py = 0;
    OnManager([&] {
        const Value cancel = menu[seqid_keybinds_cancel];
        const Value icon = Value(cancel[cancel_ui])[instanceID];
        const Value spr = icon[sprite_index];
        gx = Value(icon[x]).Real();
        gy = Value(icon[y]).Real() + (sprite_get_bbox_top(spr).Real() + sprite_get_bbox_bottom(spr).Real() + 1) / 2;
        const Value el = menu[elementID];
        px = layer_sequence_get_x(el).Real() + cancel[posx].get().Real();
        py = layer_sequence_get_y(el).Real() + cancel[posy].get().Real() + 8;
    });
    double before = 0;
    OnManager([&] { before = Value(Value(menu[obj_screen_splat])[instanceID])[iangle].get().Real(); });
    const std::vector<std::vector<double>> model = ModelRows({"splat", "12"});
    std::vector<double> scales;
    double after = 0;
    const Asked asked = AskedWhile([&] {
        MoveMouseToRoom(gx, gy);
        for (int i = 0; i < 4 && Num(splat_t) != 1; ++i) RunFrames(1);
        for (size_t i = 0; i < model.size(); ++i) {
            OnManager([&] {
                const Value splat = Value(menu[obj_screen_splat])[instanceID];
                scales.push_back(Value(splat[xscale]).Real());
                after = Value(splat[iangle]).Real();
            });
            if (i + 1 < model.size()) RunFrames(1);
        }
    });
    ASSERT_EQ(scales.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) EXPECT_NEAR(scales[i], model[i][0], 1e-6) << "frame " << i;
    const double turn = std::fmod(after - before + 360, 360);
    EXPECT_TRUE(turn == 90 || turn == 180 || turn == 270) << turn;
    EXPECT_EQ(Num(prompt_hover), -1);
    EXPECT_EQ(Num(selected_id), 0) << "the selection stays";
    EXPECT_EQ(asked.Count(game::snd_splat.index), 1);
    OnManager([&] {
        const Value splat = Value(menu[obj_screen_splat])[instanceID];
        EXPECT_EQ(Value(splat[x]).Real(), px);
        EXPECT_EQ(Value(splat[y]).Real(), py);
    });
    const std::vector<Value> waving = ItemsWith("[wave]");
    ASSERT_EQ(waving.size(), 1u) << "one highlighted item";
    OnManager([&] {
        EXPECT_EQ(Value(waving[0][col]).Real(), kPink);
        EXPECT_EQ(Value(waving[0][sh]).Real(), 4);
        EXPECT_NEAR(Value(waving[0][x]).Real(), px, 1e-9);
    });
}

} // namespace

} // namespace settings_menu_test

} // namespace settings_test
