// The crash page of the script asset scr_crash: on the start after a crash
// the game manager holds the title back behind a box that asks whether the
// report may be sent. Its layout is rebuilt on every step and draw (the text
// library hands back its cached elements, so that is cheap), its step reads
// the verbs and the mouse, and whichever choice ends it lets the held room
// change happen. The consent page shares crash_page_up, crash_page_release,
// crash_hold_intro and crash_lh.

#include "game/input/InputConstants.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::crash_page {

using namespace kit;

GlobalVar crash_page{"crash_page"}, crash_sel{"crash_sel"}, crash_raw{"crash_raw"}, crash_shown{"crash_shown"},
    crash_room{"crash_room"}, stats_page{"stats_page"}, small_font{"small_font"};

Var selected_lang{"selected_lang"}, ui{"ui"}, room{"room"};
Var crash_prompt{"crash_prompt"}, crash_prompt2{"crash_prompt2"}, crash_send_text{"crash_send"},
    crash_dont_send{"crash_dont_send"};
Var sc{"sc"}, bx{"bx"}, by{"by"}, bw{"bw"}, bh{"bh"}, t{"t"}, rows{"rows"}, rect{"rect"};
Var line_height{"line_height"}, scale{"scale"}, wrap{"wrap"}, get_width{"get_width"}, get_height{"get_height"};

Builtin display_get_gui_width{"display_get_gui_width"}, display_get_gui_height{"display_get_gui_height"},
    floor{"floor"}, max{"max"}, string_of{"string"}, array_push{"array_push"},
    point_in_rectangle{"point_in_rectangle"}, show_debug_message{"show_debug_message"};
Builtin file_delete{"file_delete"}, file_text_open_write{"file_text_open_write"},
    file_text_write_string{"file_text_write_string"}, file_text_close{"file_text_close"};
Builtin layer_get_all{"layer_get_all"}, layer_get_all_elements{"layer_get_all_elements"},
    layer_get_element_type{"layer_get_element_type"}, layer_sequence_get_sequence{"layer_sequence_get_sequence"},
    layer_sequence_pause{"layer_sequence_pause"}, audio_pause_sound{"audio_pause_sound"},
    audio_stop_sound{"audio_stop_sound"}, room_goto{"room_goto"};

constexpr double layerelementtype_sequence = 8;

// The fixed assets the page plays its part with: the title's intro (the
// title sequence and its two music tracks) and the sound of a choice.
const auto& intro_sequence = seq_title;
const auto& intro_sound_1 = mu_title;
const auto& intro_sound_2 = mu_title_tumbo;
const auto& choice_sound = snd_coin;

// A row's text element: the page's font, then the text, at the page's line
// height and scale.
Value RowElement(const Value& markup, const Value& text, const Value& lh, const Value& s)
{
    const Value element = dozadovi(string_of(markup, small_font) + text, undefined);
    element[line_height](lh, lh);
    element[scale](s);
    return element;
}

// Whether any of the verbs was pressed, as 1 or 0.
double PressedCount(const Value& verbs)
{
    return InputPressedMany(verbs).Truth() ? 1 : 0;
}

} // namespace core::crash_page

// crash_page_up(): the crash page or the consent page is on screen.
kit::Value Script_crash_page_up(kit::Args)
{
    using namespace core::crash_page;
    line(1);
    return Value(crash_page).Truth() || Value(stats_page).Truth();
}

// crash_lh(font): the base line height of a font, by its name.
kit::Value Script_crash_lh(kit::Args args)
{
    using namespace core::crash_page;
    line(1);
    Value font = args.opt(0, undefined);
    if (font.IsUndefined()) font = small_font;
    if (font == Value("fnt_small_shadow"_s)) return 10;
    if (font == Value("fnt_small_shadow_ru"_s)) return 15;
    return 17;
}

// crash_page_layout(): the box, the prompt, the rows and their rectangles,
// centred on the GUI at a whole-number scale.
kit::Value Script_crash_page_layout(kit::Args)
{
    using namespace core::crash_page;
    line(1);
    const Value f = small_font;
    const Value gw = display_get_gui_width(), gh = display_get_gui_height();
    line(2);
    const Value s = max(1, floor(gw / Value(256)));
    line(3);
    const Value texts = Value(QV)[selected_lang][ui];
    line(4);
    const Value lh = crash_lh() * s;
    line(5);
    const Value prompt = dozadovi(string_of("[{0}][fa_center]"_s, f) + texts[crash_prompt] + "\n"_s + texts[crash_prompt2],
                                  undefined);
    prompt[line_height](lh, lh);
    prompt[scale](s);
    prompt[wrap](Value(200) * s);
    line(6);
    const Value row_texts = Array(texts[crash_send_text], texts[crash_dont_send]);
    line(7);
    Value tw = prompt[get_width]();
    const Value th = prompt[get_height]();
    line(8);
    // The first row's height stands for both.
    const Value rh = RowElement("[{0}]"_s, row_texts[0], lh, s)[get_height]();
    line(9);
    for (int32_t i = 0; i < 2; ++i) {
        const Value w = RowElement("[{0}]"_s, row_texts[i], lh, s)[get_width]();
        tw = max(tw, w + Value(24) * s);
    }
    line(10);
    const Value box_w = tw + Value(28) * s, box_h = th + rh * Value(2) + Value(40) * s;
    line(11);
    const Value box_x = floor((gw - box_w) / Value(2)), box_y = floor((gh - box_h) / Value(2));
    line(12);
    const Value layout = Struct({{sc, s}, {bx, box_x}, {by, box_y}, {bw, box_w}, {bh, box_h}, {t, prompt},
                                 {rows, row_texts}, {rect, Array()}});
    line(13);
    for (int32_t i = 0; i < 2; ++i) {
        const Value y = box_y + Value(14) * s + th + Value(10) * s + Value(i) * (rh + Value(4) * s);
        array_push(layout[rect], Array(box_x + Value(6) * s, y, box_x + box_w - Value(6) * s, y + rh));
    }
    line(14);
    return layout;
}

// crash_page_step(): one step of the page while it is up.
kit::Value Script_crash_page_step(kit::Args)
{
    using namespace core::crash_page;
    using namespace input;
    line(1);
    if (!crash_shown) {
        crash_shown = true;
        // Gone before the player chooses: a game that ends while the page is
        // up does not offer the report again.
        file_delete("crash.txt"_s);
        show_debug_message("crash prompt up"_s);
    }
    line(2);
    crash_hold_intro();
    line(3);
    const Value layout = crash_page_layout();
    const Value boxes = layout[rect];
    line(4);
    const Value mx = InputMouseGuiX(), my = InputMouseGuiY();
    line(5);
    int32_t hover = -1;
    for (int32_t i = 0; i < 2; ++i) {
        const Value r = boxes[i];
        if (point_in_rectangle(mx, my, r[0], r[1], r[2], r[3]).Truth()) hover = i;
    }
    line(6);
    const double move = PressedCount(Array(INPUT_VERB::DOWN, INPUT_VERB::RIGHT)) -
                        PressedCount(Array(INPUT_VERB::UP, INPUT_VERB::LEFT));
    line(7);
    if (move != 0) {
        crash_sel = Value(1) - crash_sel;
        PlatterPlay("punch"_s, false, 0.6);
    }
    line(8);
    if (hover != -1 && Value(hover) != Value(crash_sel) && InputMouseMoved().Truth()) {
        crash_sel = hover;
        PlatterPlay("punch"_s, false, 0.6);
    }
    line(9);
    // Each test overrides the ones before it: a refusal wins.
    int32_t choice = -1;
    if (InputPressedMany(Array(INPUT_VERB::ACCEPT, INPUT_VERB::ACTION)).Truth()) choice = Value(crash_sel).Int();
    if (hover != -1 && InputMousePressed(1).Truth()) choice = hover;
    if (InputPressedMany(Array(INPUT_VERB::CANCEL, INPUT_VERB::PAUSE)).Truth() || InputMousePressed(2).Truth()) {
        choice = 1;
    }
    line(10);
    if (choice != -1) {
        if (choice == 0) {
            file_delete("crash_send.txt"_s);
            const Value file = file_text_open_write("crash_send.txt"_s);
            bool written = file.Real() >= 0;
            if (written) {
                file_text_write_string(file, crash_raw);
                // The text reaches the disk when the file closes.
                written = file_text_close(file).Truth();
            }
            // A report that could not be written leaves nothing for the
            // upload to read: say so rather than send as if it had been.
            if (written) {
                crash_send();
            } else {
                show_debug_message("crash report not sent: \"crash_send.txt\" could not be written"_s);
            }
        }
        show_debug_message("crash prompt done "_s + string_of(choice));
        crash_page = false;
        crash_sel = 0;
        PlatterPlay(choice_sound, false, 0.5);
        crash_page_release();
    }
    line(11);
    InputVerbConsumeAll();
    return Value();
}

// crash_hold_intro(): the title's intro stays paused while a page is up.
kit::Value Script_crash_hold_intro(kit::Args)
{
    using namespace core::crash_page;
    line(1);
    if (Value(room) != Value(rm_title)) return Value();
    line(2);
    const Value layers = layer_get_all();
    for (int32_t i = 0; i < layers.ArrayLength(); ++i) {
        const Value elements = layer_get_all_elements(layers[i]);
        for (int32_t j = 0; j < elements.ArrayLength(); ++j) {
            const Value element = elements[j];
            if (layer_get_element_type(element) == Value(layerelementtype_sequence) &&
                layer_sequence_get_sequence(element) == Value(intro_sequence)) {
                layer_sequence_pause(element);
            }
        }
    }
    line(3);
    audio_pause_sound(intro_sound_2);
    audio_pause_sound(intro_sound_1);
    return Value();
}

// crash_page_release(): the held room change once no page is up.
kit::Value Script_crash_page_release(kit::Args)
{
    using namespace core::crash_page;
    line(1);
    if (crash_page_up()) return Value();
    line(2);
    if (Value(crash_room) == Value(-1)) return Value();
    line(3);
    const Value rm = crash_room;
    line(4);
    audio_stop_sound(intro_sound_2);
    audio_stop_sound(intro_sound_1);
    line(5);
    crash_room = -1;
    line(6);
    room_goto(rm);
    return Value();
}

} // namespace game
