// The debug console DEBUG_CONSOLE: a one-line command console over the game,
// drawn in the GUI pass. While it exists it holds the game manager's pause
// counter and takes the first player's verbs; the keyboard string is its
// input line, with a preview of the matching commands above it, completion,
// history and clipboard keys; Enter runs the line through the command
// registry (console_commands), shows the result and writes it to a log file
// in the save folder.

#include "game/core/DebugConsole.h"

#include "game/core/ConsoleNames.h"
#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::debug_console {

namespace {

using namespace core::console;
namespace mgr = core::manager;

Var GAME_WIDTH{"GAME_WIDTH"}, GAME_HEIGHT{"GAME_HEIGHT"}, keyboard_string_last{"keyboard_string_last"},
    last_result{"last_result"}, last_result_colour{"last_result_colour"}, last_result_anim{"last_result_anim"},
    last_result_alpha{"last_result_alpha"}, up_index{"up_index"}, buffer{"buffer"},
    input_command_candidates{"input_command_candidates"}, input_preview_string{"input_preview_string"},
    input_update{"input_update"};
Var keyboard_string{"keyboard_string"}, alarm{"alarm"}, current_time{"current_time"};

Builtin string_width{"string_width"}, string_height{"string_height"}, string_byte_length{"string_byte_length"},
    draw_set_font{"draw_set_font"}, draw_get_font{"draw_get_font"}, draw_set_halign{"draw_set_halign"},
    draw_get_halign{"draw_get_halign"}, draw_set_valign{"draw_set_valign"}, draw_get_valign{"draw_get_valign"},
    draw_set_alpha{"draw_set_alpha"}, draw_set_colour{"draw_set_colour"},
    draw_rectangle_colour{"draw_rectangle_colour"}, draw_text{"draw_text"}, merge_colour{"merge_colour"};
Builtin array_insert{"array_insert"}, array_resize{"array_resize"}, floor_of{"floor"}, min{"min"};
Builtin date_current_datetime{"date_current_datetime"}, date_get_year{"date_get_year"},
    date_get_month{"date_get_month"}, date_get_day{"date_get_day"}, date_get_second_of_year{"date_get_second_of_year"};
Builtin clipboard_set_text{"clipboard_set_text"}, clipboard_has_text{"clipboard_has_text"},
    clipboard_get_text{"clipboard_get_text"}, keyboard_check_pressed{"keyboard_check_pressed"};
Builtin buffer_create{"buffer_create"}, buffer_seek{"buffer_seek"}, buffer_write{"buffer_write"},
    buffer_save_ext{"buffer_save_ext"}, buffer_exists{"buffer_exists"}, buffer_delete{"buffer_delete"};
Builtin instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"},
    instance_create_depth{"instance_create_depth"}, parameter_count{"parameter_count"},
    parameter_string{"parameter_string"};

constexpr double c_white = 16777215, c_red = 255, c_aqua = 16776960, c_grey = 8421504, c_dkgrey = 4210752,
                 c_black = 0;
constexpr double fa_left = 0, fa_bottom = 2;
constexpr double buffer_grow = 1, buffer_text = 13, buffer_seek_start = 0;
// The font the candidate list is measured in, and the one the console draws in.
constexpr double kListFont = 7, kDrawFont = 9;
constexpr double kHistoryLength = 20;
constexpr double vk_console = 192, vk_c = 67, vk_x = 88, vk_v = 86;

} // namespace

} // namespace core::debug_console

void core::OpenDebugConsoleOnKey()
{
    using namespace core::debug_console;
    if (!keyboard_check_pressed(vk_console) || instance_exists(DEBUG_CONSOLE)) return;
    // Developers only: the option is read on the press, never in a frame without one.
    bool allowed = false;
    const int32_t n = parameter_count().Int();
    for (int32_t i = 1; i < n && !allowed; ++i) allowed = string_of(parameter_string(i)) == Value("-devconsole"_s);
    if (!allowed) return;
    mgr::PushLookat();
    instance_create_depth(0, 0, -15000, DEBUG_CONSOLE);
}

void Object_DEBUG_CONSOLE_Create_0()
{
    using namespace core::debug_console;
    line(1);
    const Value manager = QV;
    manager[mgr::pause_frames] = 1;
    line(2);
    GAME_WIDTH = 1280;
    GAME_HEIGHT = 720;
    keyboard_string = ""_s;
    keyboard_string_last = ""_s;
    last_result = undefined;
    last_result_colour = c_white;
    last_result_anim = 0;
    last_result_alpha = 0;
    up_index = -1;
    line(3);
    buffer = buffer_create(1000, buffer_grow, 2);
    input_command_candidates = Array();
    input_preview_string = ""_s;
    input_update = method(anon_40_1_40_qvl_Object_DEBUG_CONSOLE_Create_0);
    line(4);
    alarm[Value(0)] = 2;
    line(5);
    input_update();
}

// input_update(): the candidates of the current line and the preview text.
kit::Value Script_anon_40_1_40_qvl_Object_DEBUG_CONSOLE_Create_0(kit::Args)
{
    using namespace core::debug_console;
    line(1);
    const Value result = console_resolve_command_candidates(keyboard_string);
    const Value found = result[candidates];
    input_command_candidates = found;
    line(2);
    draw_set_font(kListFont);
    input_preview_string = ""_s;
    line(3);
    const int32_t n = found.ArrayLength();
    if (n > 1) {
        // The names in rows of at most GAME_WIDTH - 64 pixels; a name wider
        // than that stands alone on its row.
        const Value limit = Value(GAME_WIDTH) - Value(64);
        Value row = ""_s;
        for (int32_t i = 0; i < n; ++i) {
            const Value cname = Value(found[i])[name];
            const Value piece = i == 0 ? cname : row + ",   "_s + cname;
            if (string_width(piece) > limit && row != Value(""_s)) {
                input_preview_string = Value(input_preview_string) + row + ",\n"_s;
                row = cname;
            } else {
                row = piece;
            }
        }
        input_preview_string = Value(input_preview_string) + row;
        return Value();
    }
    line(4);
    const Value cmd = n == 1 ? Value(found[0]) : Value(result[command]);
    if (cmd == Value(_console_commands)) return Value();
    Value preview = cmd[name];
    const Value list = cmd[args];
    for (int32_t i = 0; i < list.ArrayLength(); ++i) preview = preview + " ("_s + Value(list[i])[name] + ")"_s;
    input_preview_string = preview;
    return Value();
}

void Object_DEBUG_CONSOLE_Step_1()
{
    using namespace core::debug_console;
    line(1);
    InputVerbConsumeAll(undefined);
}

void Object_DEBUG_CONSOLE_Step_0()
{
    using namespace core::debug_console;
    line(1);
    const Value manager = QV;
    manager[mgr::pause_frames] = 1;
    line(2);
    last_result_anim *= 0.9;
    last_result_alpha = min(1, Value(last_result_alpha) + Value(0.05));
}

// Alarm 0 only has to run down to -1 (Tab waits for it); the engine counts
// down the alarms of objects that have the event.
void Object_DEBUG_CONSOLE_Alarm_0() {}

// Control held: copy, cut and paste the line.
void Object_DEBUG_CONSOLE_Keyboard_17()
{
    using namespace core::debug_console;
    line(1);
    if (keyboard_check_pressed(vk_c)) clipboard_set_text(keyboard_string);
    line(2);
    if (keyboard_check_pressed(vk_x)) {
        clipboard_set_text(keyboard_string);
        keyboard_string = ""_s;
    }
    line(3);
    if (keyboard_check_pressed(vk_v) && clipboard_has_text()) {
        keyboard_string = Value(keyboard_string) + clipboard_get_text();
    }
}

// Tab: the last word becomes the first candidate's name.
void Object_DEBUG_CONSOLE_KeyPress_9()
{
    using namespace core::debug_console;
    line(1);
    if (Value(alarm[Value(0)]) != Value(-1) || Value(input_command_candidates).ArrayLength() < 1) return;
    line(2);
    const Value words = string_split_quotes(keyboard_string, " "_s, false);
    line(3);
    words[words.ArrayLength() - 1] = ReadPath(input_command_candidates, {PathStep(0), name});
    line(4);
    keyboard_string = string_join_ext(" "_s, words);
}

// Enter: run the line, show its result, log both.
void Object_DEBUG_CONSOLE_KeyPress_13()
{
    using namespace core::debug_console;
    line(1);
    const Value entered = keyboard_string;
    if (entered == Value(""_s)) {
        instance_destroy();
        return;
    }
    line(2);
    array_insert(_console_history, 0, entered);
    if (array_length(_console_history) > Value(kHistoryLength)) array_resize(_console_history, kHistoryLength);
    line(3);
    Value log = "Command was: "_s + entered + "\n\n\n"_s;
    line(4);
    last_result = console_command_execute(entered);
    line(5);
    last_result_anim = 8;
    last_result_alpha = 0;
    line(6);
    log += last_result;
    line(7);
    const Value now = date_current_datetime();
    const Value file = "debug logs/DEBUG_CONSOLE_LOG_"_s + string_of(date_get_year(now)) + "_"_s +
                       string_of(date_get_month(now)) + "_"_s + string_of(date_get_day(now)) + "_"_s +
                       string_of(date_get_second_of_year(now)) + ".txt"_s;
    line(8);
    buffer_seek(buffer, buffer_seek_start, 0);
    buffer_write(buffer, buffer_text, log);
    // The save makes the log folder in a save folder that has none yet.
    buffer_save_ext(buffer, file, 0, string_byte_length(log));
    line(9);
    last_result_colour = string_starts_with(last_result, "Error:"_s) ? c_red : c_aqua;
    line(10);
    keyboard_string_last = ""_s;
    keyboard_string = ""_s;
    input_update();
}

void Object_DEBUG_CONSOLE_KeyPress_27()
{
    using namespace core::debug_console;
    line(1);
    instance_destroy();
}

// Up: one entry older, while there is one.
void Object_DEBUG_CONSOLE_KeyPress_38()
{
    using namespace core::debug_console;
    line(1);
    if (Value(up_index) + Value(1) < array_length(_console_history)) {
        up_index += 1;
        keyboard_string = _console_history[Value(up_index)];
    }
}

// Down: one entry newer, down to the newest.
void Object_DEBUG_CONSOLE_KeyPress_40()
{
    using namespace core::debug_console;
    line(1);
    if (Value(up_index) > Value(0)) {
        up_index -= 1;
        keyboard_string = _console_history[Value(up_index)];
    }
}

void Object_DEBUG_CONSOLE_Draw_75()
{
    using namespace core::debug_console;
    line(1);
    if (Value(keyboard_string) != Value(keyboard_string_last)) {
        keyboard_string_last = keyboard_string;
        input_update();
    }
    line(2);
    const Value font = draw_get_font(), halign = draw_get_halign(), valign = draw_get_valign();
    line(3);
    draw_set_font(kDrawFont);
    draw_set_halign(fa_left);
    draw_set_valign(fa_bottom);
    line(4);
    Value text = keyboard_string;
    if (Value(current_time) % Value(1000) < Value(500)) text += "|"_s;
    if (text == Value(""_s)) text = " "_s;
    line(5);
    const Value h = string_height(text);
    const Value gw = GAME_WIDTH, gh = GAME_HEIGHT;
    line(6);
    draw_set_alpha(0.7);
    line(7);
    draw_rectangle_colour(0, gh - h - Value(8), gw, gh, c_dkgrey, c_dkgrey, c_black, c_black, false);
    line(8);
    const Value preview = input_preview_string;
    if (preview != Value(""_s)) {
        const Value pw = string_width(preview), ph = string_height(preview);
        draw_rectangle_colour(8, gh - h - Value(16) - ph, Value(20) + pw, gh - h - Value(9), c_grey, c_grey, c_dkgrey,
                              c_dkgrey, false);
        draw_set_alpha(1);
        draw_set_colour(c_white);
        draw_text(12, gh - h - Value(12), preview);
    }
    line(9);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    draw_text(4, gh - Value(4), text);
    line(10);
    const Value result = last_result;
    if (is_string(result)) {
        const Value ry = gh - h - Value(8) - string_height(preview) - Value(16);
        const Value rx = floor_of(-Value(last_result_anim));
        const Value colour = last_result_colour;
        const Value top = merge_colour(colour, c_grey, 0.75), bottom = merge_colour(colour, c_dkgrey, 0.75);
        const Value alpha = last_result_alpha;
        draw_set_alpha(Value(0.7) * alpha);
        const Value rw = string_width(result), rh = string_height(result);
        draw_rectangle_colour(rx + Value(8), ry - rh - Value(8), rx + Value(20) + rw, ry + Value(4), top, top, bottom,
                              bottom, false);
        draw_set_alpha(alpha);
        draw_set_colour(colour);
        draw_text(rx + Value(12), ry, result);
        draw_set_alpha(1);
    }
    line(11);
    draw_set_font(font);
    draw_set_halign(halign);
    draw_set_valign(valign);
}

// Clean Up: the camera state its opener pushed, and the log buffer.
void Object_DEBUG_CONSOLE_CleanUp_0()
{
    using namespace core::debug_console;
    line(1);
    const Value manager = QV;
    manager[mgr::PopCameraState]();
    line(2);
    if (buffer_exists(buffer)) buffer_delete(buffer);
}

} // namespace game
