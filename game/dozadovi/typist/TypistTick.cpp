// The typist's per-frame update and the text shader's typewriter uniforms.
// A text element ticks its typist when it is pre-updated and again when it
// is drawn; the advance runs once per library frame, then every draw hands
// the shader the reveal windows and the ease settings.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/dozadovi/DozadoviTypistNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;

namespace typist_tick {

// The character code of a glyph of the page: row 0 of its glyph grid.
double CodeAt(const Value& grid, int64_t column)
{
    return grid_get(grid, column, 0).Real();
}

// The delay the dictionary holds for a key (0 when none).
double DelayOf(const Value& dict, uint64_t key)
{
    // Keys are decimal text, for single characters and pairs alike, so whatever fills the
    // dictionary must write them the same way.
    const Value delay = struct_get(dict, Value::String(std::to_string(static_cast<int64_t>(key))));
    return is_undefined(delay) ? 0 : delay.Real();
}

// The delay after the character just reached at position c: its own, or
// the pair's with the character before it when that is larger.
double CharacterDelay(const Value& grid, int64_t c)
{
    const Value dict = __character_delay_dict;
    // Position c stands just after the character in column c - 1, so c must be at least 1; the
    // tick checks that before calling.
    const uint64_t code = static_cast<uint64_t>(static_cast<int64_t>(CodeAt(grid, c - 1)));
    double delay = DelayOf(dict, code);
    if (c > 1) {
        // The pair's key has the earlier character in the low 32 bits and the later one above
        // them: 97 then 98 gives 98 * 4294967296 + 97 = 420906795105. At c = 1 there is no earlier
        // column to read.
        const uint64_t before = static_cast<uint64_t>(static_cast<int64_t>(CodeAt(grid, c - 2)));
        delay = std::max(delay, DelayOf(dict, before | (code << 32)));
    }
    return delay;
}

// The page the typist is on, or undefined when the element, its model or
// that page is gone.
struct PageOf {
    // ModelOf fills only this member; the tick fills the other two itself.
    Value model;
    Value page;
    Value pages;
};

bool ModelOf(PageOf& out)
{
    const Value element_ref = __last_element;
    // The element is held by a weak reference, which may be read only after both of these tests.
    // The result is also false when the element gives no model struct.
    if (is_undefined(element_ref) || !weak_ref_alive(element_ref).Truth()) return false;
    out.model = weak_ref_target(element_ref)[__get_model](true);
    return is_struct(out.model);
}

double CountOf(const Value& page)
{
    // The head, __last_character and the window array count in this same unit, lines or
    // characters.
    return (Value(__per_line).Truth() ? Value(page[__line_count]) : Value(page[__character_count])).Real();
}

} // namespace typist_tick

// __tick(element, default_scope)
Value Script_anon_40_35_40_qvl_Script___dozadovi_class_typist(Args args)
{
    using namespace typist_tick;
    const Value element = args[0];
    line(1);
    // A scope set on the typist wins over the default the caller passes.
    const Value scope = is_undefined(__function_scope) ? args[1] : Value(__function_scope);
    line(2);
    self[__associate](element);
    line(3);
    if (Value(__skip).Truth()) __drawn_since_skip = true;
    line(4);
    const Value frames = Value(__dozadovi_state)[__frames];
    // The steps above run on every call; from here on, a second call in the same library frame has
    // no effect. The frame is marked as used before the later early returns, so those do not retry
    // within it.
    if (!(frames > Value(__last_tick_frame))) return undefined;
    __last_tick_frame = frames;
    line(5);
    if (is_undefined(__in)) return undefined;
    line(6);
    // A sync whose sound has ended or is gone is reset before the pause checks below ask about
    // that sound.
    if (Value(__sync_started).Truth() &&
        (is_undefined(__sync_instance) || !audio_is_playing(__sync_instance).Truth())) {
        self[__sync_reset]();
    }
    line(7);
    // delta_time is in microseconds, so a frame of 16666 gives a factor of 1. At 33332 it is 2,
    // and a speed of 0.5 then moves the head by one whole position.
    const double speed =
        Value(__speed).Real() * Value(__inline_speed).Real() * (Value(delta_time).Real() / 16666.0);
    line(8);
    double head = Value(Value(__window_array)[Value(__window_index)]).Real();
    line(9);
    PageOf where;
    if (!ModelOf(where)) return undefined;
    const bool glyph_data = Value(where.model[__allow_glyph_data_getter]).Truth();
    where.pages = where.model[__get_page_array]();
    const int32_t page_count = where.pages.ArrayLength();
    // A page index past the model's pages has nothing to type.
    const double last_page = Value(__last_page).Real();
    // Written as a negated range so that a page index that is not a number is turned away too.
    if (page_count == 0 || !(last_page >= 0 && last_page < page_count)) return undefined;
    where.page = where.pages[Value(static_cast<int32_t>(last_page))];
    const double n = CountOf(where.page);
    const Value grid = glyph_data ? Value(where.page[__glyph_grid]) : Value();
    const Value count = n;

    line(10);
    bool skipping = Value(__skip).Truth();
    if (Value(__in).Truth()) {
        // The three reasons to hold are tried in order, so a delay that runs out during a pause is
        // only cleared once the pause is over.
        bool held = false;
        if (Value(__paused).Truth()) {
            held = true;
        } else if (Value(__delay_paused).Truth()) {
            if (Value(current_time) > Value(__delay_end) || Value(__ignore_delay).Truth()) {
                __delay_paused = false;
                TypistOpenWindow(head);
            } else {
                held = true;
            }
        } else if (Value(__sync_started).Truth()) {
            // Pausing the synced sound holds the text with it.
            if (audio_is_paused(__sync_instance).Truth()) {
                held = true;
            } else if (Value(__sync_paused).Truth()) {
                if (audio_sound_get_track_position(__sync_instance) > Value(__sync_pause_end)) {
                    __sync_paused = false;
                    TypistOpenWindow(head);
                } else {
                    held = true;
                }
            }
        }
        line(11);
        // Events left from an earlier stop run before the head moves again, and one of them may
        // stop the typist anew.
        if (!held && Value(__event_stack).ArrayLength() > 0) {
            held = !self[__process_event_stack](count, element, scope).Truth();
        }
        if (!held) {
            line(12);
            // Read again because an event just run may have started or ended a skip.
            skipping = Value(__skip).Truth();
            bool typed = false;
            // A skip spends everything that is left in one tick, but still in steps of one, so
            // events and functions run on the way. With head 3.5, speed 2.5 and n 10 the head goes
            // to 4.5, 5.5 and 6.
            double budget = skipping ? n - head : std::min(n - head, speed);
            while (budget > 0) {
                head += std::min(1.0, budget);
                budget -= 1;
                bool stopped = false;
                // Every position the head has reached is handled, the one it
                // stands on included, so that the last position's events and
                // the completion are not lost when the head lands on a whole
                // number.
                while (head >= Value(__last_character).Real()) {
                    line(13);
                    const Value c = __last_character;
                    const int64_t at = c.Int64();
                    typed = true;
                    const Value events = element[get_events](c, undefined, __per_line);
                    const int32_t e = events.ArrayLength();
                    line(14);
                    // Position 0 has no character before it. The last positions get no delay
                    // unless they carry events: with n = 10 that is 9 and 10.
                    if (glyph_data && !Value(__ignore_delay).Truth() && Value(__character_delay).Truth() && at >= 1 &&
                        (static_cast<double>(at) < n - 1 || e > 0)) {
                        const double delay = CharacterDelay(grid, at);
                        if (delay > 0) {
                            // Queued ahead of the text's own events for this position, so those
                            // run after the wait.
                            array_push(__event_stack, New(__dozadovi_class_event, "delay"_s, ConstArray(delay)));
                        }
                    }
                    line(15);
                    // Moved on before any function or event runs: the per-character function and
                    // the pause check both count on the new value, and the position is not handled
                    // twice.
                    __last_character = c + Value(1);
                    line(16);
                    if (Value(__last_character) > Value(1)) self[__execute_function_per_character](element);
                    line(17);
                    if (e > 0) {
                        const Value stack = __event_stack;
                        const int32_t length = stack.ArrayLength();
                        array_resize(stack, length + e);
                        array_copy(stack, length, events, 0, e);
                    }
                    line(18);
                    if (!self[__process_event_stack](count, element, scope).Truth()) {
                        // The head goes back to the position just handled, so a head of 5.5
                        // stopped at 5 becomes 5 and nothing beyond the stop is revealed.
                        head = Value(__last_character).Real() - 1;
                        stopped = true;
                        break;
                    }
                }
                if (stopped) break;
            }
            line(19);
            if (typed) {
                // Position n itself has been handled once __last_character passes n: with n = 10
                // it is then 11. That tick calls the completion function in place of a typing
                // sound.
                if (Value(__last_character).Real() > n) {
                    self[__execute_function_on_complete](scope);
                } else {
                    // A head of 3.4 gives column 2. Truncating, unlike rounding down, keeps a head
                    // of 0.5 at column 0 instead of -1.
                    const double code = glyph_data ? CodeAt(grid, static_cast<int64_t>(std::trunc(head - 1))) : 0;
                    self[__play_sound](head, code);
                }
            }
            line(20);
            const Value windows = __window_array;
            windows[Value(__window_index)] = head;
        }
    } else {
        line(21);
        const Value windows = __window_array;
        // Typing out moves the head with no regard to pauses, delays or events.
        windows[Value(__window_index)] = skipping ? n : std::min(head + speed, n);
    }

    line(22);
    const Value windows = __window_array;
    // The array holds three pairs, each a head followed by its tail. All the tails catch up, even
    // while the head is held, and none passes its head: tail 4.8 with speed 0.5 and head 5 stops
    // at 5.
    for (int32_t k = 0; k < 6; k += 2) {
        const double window_head = Value(windows[Value(k)]).Real();
        const double tail = Value(windows[Value(k + 1)]).Real();
        windows[Value(k + 1)] = skipping ? window_head : std::min(tail + speed, window_head);
    }
    return undefined;
}

// __set_shader_uniforms()
Value Script_anon_40_36_40_qvl_Script___dozadovi_class_typist(Args)
{
    Value s = statics([](const Value& s) {
        Value handles = array_create(9);
        // The order of these names fixes the indexes used in the calls below, so a change here has
        // to be matched there.
        const char* names[9] = {"u_iTypewriterUseLines",   "u_iTypewriterMethod",        "u_iTypewriterCharMax",
                                "u_fTypewriterSmoothness", "u_vTypewriterStartPos",      "u_vTypewriterStartScale",
                                "u_fTypewriterStartRotation", "u_fTypewriterAlphaDuration", "u_fTypewriterWindowArray"};
        for (int32_t i = 0; i < 9; ++i) {
            handles[Value(i)] = shader_get_uniform(__dozadovi_text_shader, Value::String(names[i]));
        }
        s[_typist_uniforms] = handles;
    });
    const Value u = s[_typist_uniforms];
    line(2);
    if (is_undefined(__in)) {
        // Method 0 is sent alone; the other uniforms are left as they were.
        shader_set_uniform_i(u[Value(1)], 0);
        return undefined;
    }
    line(3);
    const bool hiding = !Value(__in).Truth();
    // Typing out uses the same ease methods shifted by 15, so method 3 is sent as 18.
    const Value ease_method = Value(__ease_method) + Value(hiding ? 15 : 0);
    // Stays 0 unless the typist runs backwards, the one case in which the page's count is looked
    // up.
    Value char_max = 0;
    if (Value(__backwards).Truth()) {
        typist_tick::PageOf where;
        if (!typist_tick::ModelOf(where)) return undefined;
        const Value pages = where.model[__get_page_array]();
        const int32_t page_count = pages.ArrayLength();
        // A page index past the end is only traced; the uniforms are still set, with a count of 0.
        if (Value(page_count) > Value(__last_page)) {
            char_max = typist_tick::CountOf(pages[Value(__last_page)]);
        } else {
            __dozadovi_trace("Warning! Typist page ("_s + string(__last_page) +
                             ") exceeds text element page count ("_s + string(page_count) + ")"_s);
        }
    }
    line(4);
    shader_set_uniform_i(u[Value(0)], Value(__per_line).Truth() ? 1 : 0);
    shader_set_uniform_i(u[Value(1)], ease_method);
    shader_set_uniform_i(u[Value(2)], char_max);
    shader_set_uniform_f(u[Value(3)], __smoothness);
    shader_set_uniform_f(u[Value(4)], __ease_dx, __ease_dy);
    shader_set_uniform_f(u[Value(5)], __ease_xscale, __ease_yscale);
    shader_set_uniform_f(u[Value(6)], __ease_rotation);
    shader_set_uniform_f(u[Value(7)], __ease_alpha_duration);
    // Sent whole, heads and tails interleaved as the tick leaves them.
    shader_set_uniform_f_array(u[Value(8)], __window_array);
    return undefined;
}

} // namespace game
