// The script asset create_gameplay_ui: the heads-up display of a playing
// room as a tree of widgets under QV.root_ui. Along the top, in one dock,
// the onion counter, the race position, the lives and the timer; below a
// thin padding dock, right-aligned, the combo; under the docks, in the
// root's own slot, the game-cart counter. Every element is a text holder
// that asks its text function for its markup each frame and its two
// triggers when to ease in and out; the names of docks and slots are how
// the game manager reaches them.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::gameplay_ui {

using namespace kit;
using namespace ui::widgets;

Var top_ui_control{"top_ui_control"}, padding_1{"padding_1"}, secondary_info_dock{"secondary_info_dock"},
    visible{"visible"}, text{"text"};
// What the texts and triggers read of the game.
Var selected_lang{"selected_lang"}, numeric{"numeric"}, quantity_prefix{"quantity_prefix"},
    quantity_suffix{"quantity_suffix"}, lang_ui{"ui"}, combo_word{"combo_word"},
    combo_failure_value{"combo_failure_value"}, onions{"onions"}, time{"time"},
    total_cartridges{"total_cartridges"}, fade_pct{"fade_pct"}, place{"place"}, death_state{"death_state"},
    room{"room"};
GlobalVar small_font{"small_font"}, combo_font{"combo_font"};
Builtin sprite_get_width{"sprite_get_width"}, is_array{"is_array"}, array_length{"array_length"};

// The room whose collect sequence shows no cart counter.
constexpr RoomAsset kNoCartCounterRoom{3};

// The width of the life icon at the 0.4 scale it is drawn at; the shadow
// frame of tumbo_level_title is taken to be as wide.
inline Value LifeIconWidth()
{
    return sprite_get_width(tumbo_lives) * Value(0.4);
}

inline Value Prefix()
{
    return Value(Value(Value(QV)[selected_lang])[numeric])[quantity_prefix];
}
inline Value Suffix()
{
    return Value(Value(Value(QV)[selected_lang])[numeric])[quantity_suffix];
}
inline Value LangUi()
{
    return Value(Value(QV)[selected_lang])[lang_ui];
}
inline bool ShowHud()
{
    return Value(Value(QV)[core::manager::show_hud]).Truth();
}
// The screen has faded fully in.
inline bool FadeDone()
{
    return Value(Value(FADER)[fade_pct]) == Value(1);
}
// The race position, 0 while it is not known or there is no race.
inline Value Place()
{
    return instance_exists(obj_shadow).Truth() ? Value(Value(obj_shadow)[place]) : Value(0);
}

// A text element: a text holder at (ex, ey) on self's layer with the
// element's easing, its text function and its two triggers.
Value Element(const Value& ex, const Value& ey, const Value& in_curve, double in_time, double in_x, double in_y,
              const Value& out_curve, double out_time, double out_x, double out_y, const Script& text_of,
              const Script& in_signal, const Script& out_signal)
{
    const Value params = Struct({{ease_in, in_curve},
                                 {ease_in_time, in_time},
                                 {ease_in_x, in_x},
                                 {ease_in_y, in_y},
                                 {ease_out, out_curve},
                                 {ease_out_time, out_time},
                                 {ease_out_x, out_x},
                                 {ease_out_y, out_y},
                                 {effect, integer(1)},
                                 {text, method(undefined, text_of)},
                                 {trigger_in_signal, method(undefined, in_signal)},
                                 {trigger_out_signal, method(undefined, out_signal)}});
    return instance_create_layer(ex, ey, layer, obj_ui_text_holder, params);
}

} // namespace ui::gameplay_ui

// qvl_Script_create_gameplay_ui()
kit::Value Script_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    const Value root = instance_create_layer(x, y, layer, obj_ui_control);
    core::manager::root_ui = root;
    line(2);
    const Value template_width = dozadovi(string_("[{0}][spr_stopwatch] 0:00:00"_s, small_font))[get_width]();
    line(3);
    with(root, [&] {
        const Value bounce = "BounceIn"_s, linear_out = "LinearOut"_s;
        line(4);
        add_dock("top_ui_control"_s, 0.2, 0);
        add_dock("padding_1"_s, 0.02);
        add_dock("secondary_info_dock"_s, 0.1);
        const Value top = Value(docks)[top_ui_control], secondary = Value(docks)[secondary_info_dock];
        line(5);
        secondary[halign] = 2;
        line(6);
        const Value combo = Element(x, y, bounce, 0.5, 128, 0, linear_out, 0.2, 128, 0, anon_40_1_40_create_gameplay_ui,
                                    anon_40_2_40_create_gameplay_ui, anon_40_3_40_create_gameplay_ui);
        combo[width_px] = 8;
        secondary[add_element]("combo"_s, combo);
        secondary[pack_elements]();
        line(7);
        top[valign] = 2;
        line(8);
        const Value onion_hud = Element(x - 100, y, bounce, 1, -80, 0, linear_out, 1, -80, 0,
                                        anon_40_4_40_create_gameplay_ui, anon_40_5_40_create_gameplay_ui,
                                        anon_40_6_40_create_gameplay_ui);
        onion_hud[width_px] = template_width;
        onion_hud[valign] = 2;
        line(9);
        const Value margin_1 = instance_create_layer(x, y, layer, obj_ui_base);
        const Value margin_2 = instance_create_layer(x, y, layer, obj_ui_base);
        margin_1[width_px] = 36;
        margin_2[width_px] = 36;
        line(10);
        top[add_element]("onion_hud"_s, onion_hud);
        top[add_element]("margin_1"_s, margin_1);
        line(11);
        const Value race_place = Element(x, y + 10000, bounce, 1, 0, -42, linear_out, 0.2, 0, -42,
                                         anon_40_7_40_create_gameplay_ui, anon_40_8_40_create_gameplay_ui,
                                         anon_40_9_40_create_gameplay_ui);
        race_place[valign] = 2;
        const bool racing = instance_exists(obj_shadow).Truth();
        race_place[width_px] = racing ? dozadovi("[fnt_shadow]2nd"_s)[get_width]() + Value(2) : Value(0);
        top[add_element]("race_place"_s, race_place);
        line(12);
        const Value player_lives = Element(x + 100, y + 10000, bounce, 1, 0, -42, linear_out, 0.2, 0, -42,
                                           anon_40_10_40_create_gameplay_ui, anon_40_11_40_create_gameplay_ui,
                                           anon_40_12_40_create_gameplay_ui);
        player_lives[visible] = true;
        player_lives[valign] = 2;
        player_lives[width_px] = player_lives[width_px] - (LifeIconWidth() + Value(2));
        line(13);
        // In a race the two margins share what the race position leaves of
        // 72 pixels, shifted by the lives' width.
        if (racing) {
            margin_1[width_px] = (Value(72) - race_place[width_px] + player_lives[width_px]) / Value(2);
            margin_2[width_px] = (Value(72) - race_place[width_px] - player_lives[width_px]) / Value(2);
        }
        line(14);
        top[add_element]("player_lives"_s, player_lives);
        top[add_element]("margin_2"_s, margin_2);
        line(15);
        const Value timer = Element(x + 500, y, bounce, 1, 64, 0, linear_out, 1, 64, 0,
                                    anon_40_13_40_create_gameplay_ui, anon_40_14_40_create_gameplay_ui,
                                    anon_40_15_40_create_gameplay_ui);
        top[add_element]("timer"_s, timer);
        timer[valign] = 2;
        timer[width_px] = template_width;
        timer[height_px] = 24;
        line(16);
        top[pack_elements]();
        line(17);
        const Value carts = Element(x, y, bounce, 1, 0, 56, linear_out, 0.2, 0, 56, anon_40_16_40_create_gameplay_ui,
                                    anon_40_17_40_create_gameplay_ui, anon_40_18_40_create_gameplay_ui);
        carts[height_px] = carts[height_px] + Value(8);
        valign = 2;
        add_element("carts"_s, carts);
        pack_elements();
    });
    return Value();
}

// ---- "combo" ---------------------------------------------------------------------------------

// text(): the count in rainbow colours, or the failure word in blinking red
// while the combo has just been broken; right-aligned either way.
kit::Value Script_anon_40_1_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    const Value qv = QV, words = LangUi();
    if (Value(qv[core::manager::combo_lost]) == Value(true)) {
        line(2);
        return string_("[{0}][c_red][fa_right][wobble][wave][blink]{1} {2}{3}{4}"_s, combo_font, words[combo_word],
                       Prefix(), words[combo_failure_value], Suffix());
    }
    line(3);
    return string_("[{0}][fa_right][rainbow][wobble][wave]{1} {2}{3}{4}!"_s, combo_font, words[combo_word], Prefix(),
                   qv[core::manager::combo], Suffix());
}

// trigger_in_signal()
kit::Value Script_anon_40_2_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return ShowHud() && Value(Value(QV)[core::manager::combo]) != Value(0);
}

// trigger_out_signal(): a broken combo stays on screen until combo_lost
// clears.
kit::Value Script_anon_40_3_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    const Value qv = QV;
    return !ShowHud() ||
           (Value(qv[core::manager::combo]) == Value(0) && !Value(qv[core::manager::combo_lost]).Truth());
}

// ---- "onion_hud" -----------------------------------------------------------------------------

// text(): a half-transparent black onion behind the onion icon, then the
// count.
kit::Value Script_anon_40_4_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return string_("[fnt_shadow][wobble][wave][offset, 4, 0][offset, 0, 2][c_black][alpha, 0.5][spr_onion_hud][/c][/a]"
                   "[offsetPop][offset, -18][spr_onion_hud]{0}{1}{2}"_s,
                   Prefix(), Value(Value(QV)[core::manager::data])[onions], Suffix());
}

// trigger_in_signal()
kit::Value Script_anon_40_5_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return FadeDone() && ShowHud();
}

// trigger_out_signal()
kit::Value Script_anon_40_6_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return !ShowHud();
}

// ---- "race_place" ----------------------------------------------------------------------------

// text(): 1st in yellow, or 2nd.
kit::Value Script_anon_40_7_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    if (Place() == Value(1)) return "[fnt_shadow][c_yellow][wobble][wave]1st"_s;
    line(2);
    return "[fnt_shadow][wobble][wave]2nd"_s;
}

// trigger_in_signal()
kit::Value Script_anon_40_8_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return ShowHud() && instance_exists(obj_shadow).Truth() && Place() != Value(0);
}

// trigger_out_signal()
kit::Value Script_anon_40_9_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return !ShowHud() || !instance_exists(obj_shadow).Truth() || Place() == Value(0);
}

// ---- "player_lives" --------------------------------------------------------------------------

// text(): a black shadow of the player at 0.4 scale, the life icon moved
// back over it, then the count.
kit::Value Script_anon_40_10_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    const Value w = LifeIconWidth();
    line(2);
    return "[scale,0.4][offset, 0, 12][c_black][alpha, 0.5][tumbo_level_title, 1][/s][/c][/a][offsetPop]"_s +
           string_("[offset, {0}, 10][scale, 0.4][tumbo_lives, 0][/s][wobble][wave]{1}{2}{3}"_s, -w - Value(2),
                   Prefix(), Value(QV)[core::manager::player_lives], Suffix());
}

// trigger_in_signal(): the first player has started dying.
kit::Value Script_anon_40_11_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return false;
    line(2);
    return ShowHud() && Value(Value(obj_tumbo)[death_state]) == Value(1);
}

// trigger_out_signal(): the room has faded back in with the player alive.
kit::Value Script_anon_40_12_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return false;
    line(2);
    return !ShowHud() || (FadeDone() && Value(Value(obj_tumbo)[death_state]) == Value(0));
}

// ---- "timer" ---------------------------------------------------------------------------------

// text(): a stopwatch at 0.8 scale over its black shadow, then the level
// time.
kit::Value Script_anon_40_13_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    const Value s = 0.8, dx = 4, dy = -4;
    line(1);
    Value out = string_("[{0}]"_s, small_font);
    out = out + "[c_black][alpha, 0.5]"_s;
    out = out + string_("[offset, {0}, {1}]"_s, dx, dy + Value(2));
    out = out + string_("[scale, {0}]"_s, s);
    out = out + "[spr_stopwatch]"_s + "[/s]"_s + "[offsetPop][/c][/a]"_s;
    line(2);
    out = out + string_("[offset, {0}, {1}]"_s, dx - Value(14), dy);
    out = out + string_("[scale, {0}]"_s, s);
    out = out + "[spr_stopwatch]"_s + "[/s]"_s + "[offsetPop]"_s + "[offset, -14]"_s;
    line(3);
    return out + time_format(Value(Value(QV)[core::manager::data])[time]);
}

// trigger_in_signal()
kit::Value Script_anon_40_14_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return ShowHud() && FadeDone();
}

// trigger_out_signal()
kit::Value Script_anon_40_15_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    return !ShowHud();
}

// ---- "carts" ---------------------------------------------------------------------------------

// text(): the carts collected of the level's.
kit::Value Script_anon_40_16_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    const Value qv = QV, collected = qv[core::manager::carts];
    const Value count = is_array(collected).Truth() ? array_length(collected) : Value(0);
    line(2);
    return string_("[fnt_shadow][tumbo_level_cartridge_sheet][wobble][wave]{0}/{1}"_s, count,
                   Value(qv[core::manager::data])[total_cartridges]);
}

// trigger_in_signal(): only while the first player poses with a cart.
kit::Value Script_anon_40_17_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return false;
    line(2);
    const bool posing = Value(Value(obj_tumbo)[state]) == Value(tumbo_collect);
    return ShowHud() && posing && Value(room) != Value(kNoCartCounterRoom);
}

// trigger_out_signal()
kit::Value Script_anon_40_18_40_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return false;
    line(2);
    const bool posing = Value(Value(obj_tumbo)[state]) == Value(tumbo_collect);
    return !ShowHud() || !posing || Value(room) == Value(kNoCartCounterRoom);
}

} // namespace game
