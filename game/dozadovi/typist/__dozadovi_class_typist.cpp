// The typewriter: a struct that reveals (or hides) a text element's current
// page character by character or line by line. This source holds its
// construction, reset, the control methods and the queries; the event
// processing, sounds and callbacks are in TypistEvents.cpp and the
// per-frame tick with the shader uniforms in TypistTick.cpp. The methods are
// shared statics, bound on the first construction.

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/dozadovi/DozadoviTypistNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;

namespace typist_object {

// The key of a character or a pair of characters in the delay dictionary:
// the first code in the low 32 bits, the second in the high ones, as the
// decimal text the dictionary names its members by.
Value DelayKey(const Value& character)
{
    // Both codes start at 0, so a one-character string leaves the high half empty and gives the
    // same key as its plain code. For example, "a" gives "97", and "ab" gives 97 + 98 *
    // 4294967296, that is "420906795105".
    int64_t first = 0;
    int64_t second = 0;
    if (is_string(character)) {
        // String positions count from 1. Characters after the second are ignored, so two longer
        // strings with the same first two characters share a key.
        first = ord(string_char_at(character, 1)).Int64();
        if (string_length(character) >= 2) second = ord(string_char_at(character, 2)).Int64();
    } else {
        // A number is taken as it is, so 97 and "a" name the same entry, and an already packed
        // pair passes through unchanged.
        first = character.Int64();
    }
    // The shift is done on unsigned values, and only the finished key is turned back into a signed
    // one for printing.
    const uint64_t key = static_cast<uint64_t>(first) | (static_cast<uint64_t>(second) << 32);
    return Value::String(std::to_string(static_cast<int64_t>(key)));
}

// Sounds are kept as an array even when one is given.
Value AsSoundArray(const Value& sounds)
{
    // Anything that isn't an array is wrapped, undefined included, which becomes an array of one
    // undefined element.
    return is_array(sounds) ? sounds : Array(sounds);
}

// The next window becomes active, starting where the active head stands.
void OpenWindow(const Value& head)
{
    const Value windows = __window_array;
    // The six slots hold three windows, each a head followed by its tail, so the index is always
    // even and runs 0, 2, 4, 0. A fourth opening therefore overwrites the oldest window.
    __window_index = (Value(__window_index) + 2) % Value(6);
    const Value index = __window_index;
    windows[index] = head;
    // The tail starts one smoothness behind the head: a head of 12 with a smoothness of 4 gives a
    // tail of 8. A later change of smoothness doesn't move a tail already stored.
    windows[index + Value(1)] = head - Value(__smoothness);
}

// Takes the progress back to the start: page, character, windows, pauses, events and skip. The
// settings stay, among them direction, speed, smoothness, sounds, callbacks, easing and character
// delays, and so does any sound synchronisation.
void Reset()
{
    line(1);
    __last_page = 0;
    __last_character = 0;
    __last_audio_character = 0;
    line(2);
    // Negative infinity lies below every real frame number, so no frame can be mistaken for the
    // last one ticked.
    __last_tick_frame = -infinity;
    line(3);
    __window_index = 0;
    line(4);
    // The first window becomes head 0 with its tail one smoothness behind, and the other two have
    // no width. With a smoothness of 3 the slots read 0, -3, -3, -3, -3, -3. Because the value is
    // read here, a new smoothness must be assigned before Reset is called.
    Value windows = array_create(6, -Value(__smoothness));
    windows[Value(0)] = 0;
    __window_array = windows;
    line(5);
    __paused = false;
    __delay_paused = false;
    __delay_end = -1;
    __inline_speed = 1;
    __event_stack = ConstArray();
    // A pending skip is lost here, which is why __associate has to remember it before resetting
    // and put it back afterwards.
    __skip = false;
    __drawn_since_skip = false;
}

} // namespace typist_object

// __dozadovi_class_typist(per_line)
Value Script___dozadovi_class_typist(Args args)
{
    statics([](const Value& s) {
        s[__dozadovi_state] = __dozadovi_system()[__state];
        // A method bound to undefined carries no instance of its own, so each shared function
        // works on the fields of the typist it is called on.
        s[reset] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_typist);
        s[in] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_typist);
        s[out] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_typist);
        s[skip] = method(undefined, anon_40_4_40_qvl_Script___dozadovi_class_typist);
        s[skip_to_pause] = method(undefined, anon_40_5_40_qvl_Script___dozadovi_class_typist);
        s[ignore_delay] = method(undefined, anon_40_6_40_qvl_Script___dozadovi_class_typist);
        s[sound] = method(undefined, anon_40_7_40_qvl_Script___dozadovi_class_typist);
        s[sound_per_char] = method(undefined, anon_40_8_40_qvl_Script___dozadovi_class_typist);
        s[function_per_char] = method(undefined, anon_40_9_40_qvl_Script___dozadovi_class_typist);
        s[function_on_complete] = method(undefined, anon_40_10_40_qvl_Script___dozadovi_class_typist);
        s[execution_scope] = method(undefined, anon_40_11_40_qvl_Script___dozadovi_class_typist);
        s[pause] = method(undefined, anon_40_12_40_qvl_Script___dozadovi_class_typist);
        s[unpause] = method(undefined, anon_40_13_40_qvl_Script___dozadovi_class_typist);
        s[ease] = method(undefined, anon_40_14_40_qvl_Script___dozadovi_class_typist);
        s[character_delay_add] = method(undefined, anon_40_15_40_qvl_Script___dozadovi_class_typist);
        s[character_delay_remove] = method(undefined, anon_40_16_40_qvl_Script___dozadovi_class_typist);
        s[character_delay_clear] = method(undefined, anon_40_17_40_qvl_Script___dozadovi_class_typist);
        s[get_skip] = method(undefined, anon_40_18_40_qvl_Script___dozadovi_class_typist);
        s[get_ignore_delay] = method(undefined, anon_40_19_40_qvl_Script___dozadovi_class_typist);
        s[get_state] = method(undefined, anon_40_20_40_qvl_Script___dozadovi_class_typist);
        s[get_delay_paused] = method(undefined, anon_40_21_40_qvl_Script___dozadovi_class_typist);
        s[get_paused] = method(undefined, anon_40_22_40_qvl_Script___dozadovi_class_typist);
        s[get_position] = method(undefined, anon_40_23_40_qvl_Script___dozadovi_class_typist);
        s[get_text_element] = method(undefined, anon_40_24_40_qvl_Script___dozadovi_class_typist);
        s[get_execution_scope] = method(undefined, anon_40_25_40_qvl_Script___dozadovi_class_typist);
        s[sync_to_sound] = method(undefined, anon_40_26_40_qvl_Script___dozadovi_class_typist);
        s[__sync_reset] = method(undefined, anon_40_27_40_qvl_Script___dozadovi_class_typist);
        s[set_sound_tag_gain] = method(undefined, anon_40_28_40_qvl_Script___dozadovi_class_typist);
        s[get_sound_tag_gain] = method(undefined, anon_40_29_40_qvl_Script___dozadovi_class_typist);
        s[__associate] = method(undefined, anon_40_30_40_qvl_Script___dozadovi_class_typist);
        s[__process_event_stack] = method(undefined, anon_40_31_40_qvl_Script___dozadovi_class_typist);
        s[__play_sound] = method(undefined, anon_40_32_40_qvl_Script___dozadovi_class_typist);
        s[__execute_function_per_character] = method(undefined, anon_40_33_40_qvl_Script___dozadovi_class_typist);
        s[__execute_function_on_complete] = method(undefined, anon_40_34_40_qvl_Script___dozadovi_class_typist);
        s[__tick] = method(undefined, anon_40_35_40_qvl_Script___dozadovi_class_typist);
        s[__set_shader_uniforms] = method(undefined, anon_40_36_40_qvl_Script___dozadovi_class_typist);
    });
    line(2);
    __last_element = undefined;
    __speed = 1;
    __smoothness = 0;
    // The direction has three values: undefined until in() or out() is called, then true or false.
    // The queries and the reset tests in both methods depend on telling undefined from false.
    __in = undefined;
    __backwards = false;
    __skip = false;
    __skip_paused = false;
    __drawn_since_skip = false;
    line(3);
    __sound_tag_gain = 1;
    __sound_array = undefined;
    __sound_overlap = 0;
    __sound_pitch_min = 1;
    __sound_pitch_max = 1;
    __sound_gain = 1;
    __sound_voice = -1;
    __sound_finish_time = current_time;
    __sound_per_char = false;
    __sound_per_char_exception = false;
    __sound_per_char_exception_dict = undefined;
    __sound_per_char_interrupt = false;
    __ignore_delay = false;
    line(4);
    __function_scope = undefined;
    __function_per_char = undefined;
    __function_on_complete = undefined;
    line(5);
    __ease_method = integer(1);
    __ease_dx = 0;
    __ease_dy = 0;
    __ease_xscale = 1;
    __ease_yscale = 1;
    __ease_rotation = 0;
    __ease_alpha_duration = 1;
    line(6);
    // The flag tells whether the dictionary is in use. It goes up with the first
    // character_delay_add and comes down only in character_delay_clear.
    __character_delay = false;
    __character_delay_dict = Struct({});
    __per_line = args[0];
    line(7);
    __sync_started = false;
    __sync_instance = undefined;
    __sync_paused = false;
    __sync_pause_end = infinity;
    line(8);
    // This comes last because Reset reads the smoothness set above, and it gives the windows,
    // pause flags and event stack their first values.
    typist_object::Reset();
    return undefined;
}

// reset()
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_typist(Args)
{
    typist_object::Reset();
    return self;
}

// in(speed, smoothness)
Value Script_anon_40_2_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    // The old direction has to be read before it is overwritten, as the test at the end compares
    // against it.
    const Value was = __in;
    line(2);
    __in = true;
    __backwards = false;
    __speed = args[0];
    __smoothness = args[1];
    __skip = false;
    line(3);
    // The typist restarts only when it wasn't already typing in. Repeated calls, such as one per
    // frame, therefore update speed and smoothness and cancel a skip without sending the text back
    // to its first character.
    if (is_undefined(was) || !was.Truth()) typist_object::Reset();
    return self;
}

// out(speed, smoothness, backwards)
Value Script_anon_40_3_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    const Value was = __in;
    line(2);
    __in = false;
    // The third argument may be left out. in() always clears this flag, so it lasts only as long
    // as the fade-out does.
    __backwards = args.opt(2, false);
    __speed = args[0];
    __smoothness = args[1];
    __skip = false;
    line(3);
    // The mirror of the test in in(): a first call or a change from typing in restarts, a repeated
    // out() doesn't. The head starts from 0 here as well, so hiding also counts upwards.
    if (is_undefined(was) || was.Truth()) typist_object::Reset();
    return self;
}

// skip(state)
Value Script_anon_40_4_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __skip = args.opt(0, true);
    // This flag is the only difference from skip_to_pause, which sets it to false.
    __skip_paused = true;
    // __associate reads this to tell a skip that hasn't been drawn yet, and must survive a change
    // of page, from one already used up.
    __drawn_since_skip = false;
    // The end of a delay moves before any possible time. This happens for skip(false) too, which
    // drops the skip but still cuts the delay short.
    __delay_end = -infinity;
    return self;
}

// skip_to_pause(state)
Value Script_anon_40_5_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __skip = args.opt(0, true);
    __skip_paused = false;
    // As in skip(), the request counts as not yet drawn, so it carries over to an element or page
    // associated before the next draw.
    __drawn_since_skip = false;
    __delay_end = -infinity;
    return self;
}

// ignore_delay(state)
Value Script_anon_40_6_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __ignore_delay = args.opt(0, true);
    return self;
}

// sound(sounds, overlap, pitch_min, pitch_max, gain)
Value Script_anon_40_7_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __sound_array = typist_object::AsSoundArray(args[0]);
    __sound_overlap = args[1];
    __sound_pitch_min = args[2];
    __sound_pitch_max = args[3];
    __sound_gain = args.opt(4, 1);
    // sound() and sound_per_char() share the array, pitch and gain fields, so the later call wins
    // and this flag records which mode applies. The overlap is left alone by sound_per_char().
    __sound_per_char = false;
    return self;
}

// sound_per_char(sounds, pitch_min, pitch_max, exceptions, gain, interrupt)
Value Script_anon_40_8_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    const Value sounds = typist_object::AsSoundArray(args[0]);
    line(2);
    __sound_per_char = true;
    __sound_array = sounds;
    __sound_pitch_min = args[1];
    __sound_pitch_max = args[2];
    __sound_gain = args.opt(4, 1);
    __sound_per_char_interrupt = args.opt(5, false);
    line(3);
    const Value exceptions = args[3];
    // Only a string switches exceptions on; any other value, undefined included, switches them
    // off. An empty string switches them on with an empty dictionary.
    if (is_string(exceptions)) {
        __sound_per_char_exception = true;
        const Value dict = Struct({});
        __sound_per_char_exception_dict = dict;
        const int64_t length = string_length(exceptions).Int64();
        for (int64_t i = 1; i <= length; ++i) {
            // Members are named by the decimal character code, so "a!" makes "97" and "33". A
            // repeated character just sets the same member again. These keys hold single
            // characters, unlike the pairs DelayKey can pack.
            variable_struct_set(dict, string(ord(string_char_at(exceptions, i))), true);
        }
    } else {
        line(4);
        // The dictionary of an earlier call stays in place, so the flag must be checked before it
        // is consulted.
        __sound_per_char_exception = false;
    }
    return self;
}

// function_per_char(function)
Value Script_anon_40_9_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __function_per_char = args[0];
    return self;
}

// function_on_complete(function)
Value Script_anon_40_10_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __function_on_complete = args[0];
    return self;
}

// execution_scope(scope)
Value Script_anon_40_11_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __function_scope = args[0];
    return self;
}

// pause()
Value Script_anon_40_12_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    // Only the flag changes; the active window keeps its head, from which unpause() continues.
    __paused = true;
    return self;
}

// unpause()
Value Script_anon_40_13_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    // The test keeps a call on a running typist from using up one of the three windows. When
    // really paused at head 12 with smoothness 4 in window 0, slots 2 and 3 become 12 and 8, while
    // slots 0 and 1 keep the old edge.
    if (Value(__paused).Truth()) {
        typist_object::OpenWindow(Value(__window_array)[Value(__window_index)]);
    }
    line(2);
    // A skip doesn't outlive the pause, so the text after it isn't skipped by the same request.
    // This applies even when the typist wasn't paused.
    __skip = false;
    __paused = false;
    return self;
}

// ease(method, dx, dy, xscale, yscale, rotation, alpha_duration)
Value Script_anon_40_14_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __ease_method = args[0];
    __ease_dx = args[1];
    __ease_dy = args[2];
    __ease_xscale = args[3];
    __ease_yscale = args[4];
    __ease_rotation = args[5];
    __ease_alpha_duration = args[6];
    return self;
}

// character_delay_add(character, delay)
Value Script_anon_40_15_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    const Value key = typist_object::DelayKey(args[0]);
    line(2);
    __character_delay = true;
    // Adding a character again replaces its delay.
    variable_struct_set(__character_delay_dict, key, args[1]);
    return self;
}

// character_delay_remove(character)
Value Script_anon_40_16_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    const Value key = typist_object::DelayKey(args[0]);
    line(2);
    // The key is built as in character_delay_add, so an entry added as "a" can be removed as 97.
    // The flag stays up even when the last entry goes.
    variable_struct_remove(__character_delay_dict, key);
    return self;
}

// character_delay_clear()
Value Script_anon_40_17_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    __character_delay = false;
    __character_delay_dict = Struct({});
    return self;
}

// get_skip()
Value Script_anon_40_18_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    return __skip;
}

// get_ignore_delay()
Value Script_anon_40_19_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    return __ignore_delay;
}

// get_state()
Value Script_anon_40_20_40_qvl_Script___dozadovi_class_typist(Args)
{
    // The result runs from 0 to 1 while typing in and from 1 to 2 while hiding. The early returns
    // use the same scale: 0 before an element is known, 1 without a direction, 2 when the element
    // or its model is gone.
    line(1);
    const Value element_ref = __last_element;
    if (is_undefined(element_ref)) return 0;
    line(2);
    const Value direction = __in;
    if (is_undefined(direction)) return 1;
    line(3);
    if (!weak_ref_alive(element_ref).Truth()) return 2;
    line(4);
    const Value model = weak_ref_target(element_ref)[__get_model](true);
    if (!is_struct(model)) return 2;
    line(5);
    const Value pages = model[__get_page_array]();
    // A remembered page beyond the model's last one counts as fully shown.
    if (!(Value(pages.ArrayLength()) > Value(__last_page))) return 1;
    line(6);
    const Value on_page = pages[Value(__last_page)];
    const Value count = Value(__per_line).Truth() ? Value(on_page[__line_count]) : Value(on_page[__character_count]);
    // An empty page is complete at once. Leaving here also avoids a division by zero when the
    // smoothness is 0.
    if (count <= Value(0)) return 1;
    line(7);
    const Value windows = __window_array;
    const Value index = __window_index;
    const double head = Value(windows[index]).Real();
    const double tail = Value(windows[index + Value(1)]).Real();
    const double s = Value(__smoothness).Real();
    const double n = count.Real();
    // The head supplies the first n steps and the tail the last s, so the state reaches 1 only
    // when the smooth edge has passed the end. With n = 10 and s = 5, head 10 and tail 5 give 10 /
    // 15, or 0.67; tail 8 gives 13 / 15, or 0.87; tail 10 gives 1.
    double t = (head + std::max(0.0, tail + s - n)) / (n + s);
    t = std::min(1.0, std::max(0.0, t));
    line(8);
    if (direction.Truth()) {
        if (!Value(__delay_paused).Truth() && Value(__event_stack).ArrayLength() == 0) return t;
        // While a delay runs or events are waiting, the state is held a hair below 1, so a caller
        // testing for exactly 1 doesn't take the text for finished.
        return std::min(1 - 2 * math_get_epsilon().Real(), t);
    }
    line(9);
    return t + 1;
}

// get_delay_paused()
Value Script_anon_40_21_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    return __delay_paused;
}

// get_paused()
Value Script_anon_40_22_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    return __paused;
}

// get_position()
Value Script_anon_40_23_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    // Without a direction the position is reported as 0. Otherwise it is the active window's head,
    // counted in lines or characters according to the mode.
    if (is_undefined(__in)) return 0;
    return Value(__window_array)[Value(__window_index)];
}

// get_text_element()
Value Script_anon_40_24_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    const Value element_ref = __last_element;
    // The typist holds only a weak reference and doesn't keep the element alive, so callers must
    // expect undefined both before the first association and after the element is gone.
    if (is_undefined(element_ref) || !weak_ref_alive(element_ref).Truth()) return undefined;
    return weak_ref_target(element_ref);
}

// get_execution_scope()
Value Script_anon_40_25_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    return __function_scope;
}

// sync_to_sound(instance)
Value Script_anon_40_26_40_qvl_Script___dozadovi_class_typist(Args args)
{
    const Value instance = args[0];
    line(1);
    if (instance < Value(400000)) {
        __dozadovi_error(
            "Cannot synchronise to a sound asset. Please provide a sound instance (as returned by audio_play_sound())"_s);
    }
    line(2);
    if (!audio_is_playing(instance).Truth()) {
        __dozadovi_error("Sound instance "_s, instance, " is not playing\nCannot sync to a stopped sound instance"_s);
    }
    line(3);
    __paused = false;
    __delay_paused = false;
    // The reset must come before the two assignments below, since it would clear them. It also
    // drops the state of an earlier synchronisation.
    self[__sync_reset]();
    __sync_started = true;
    __sync_instance = instance;
    return self;
}

// __sync_reset()
Value Script_anon_40_27_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    __sync_started = false;
    __sync_instance = undefined;
    __sync_paused = false;
    // Infinity means no pause has an end set, as no playback position reaches it.
    __sync_pause_end = infinity;
    return undefined;
}

// set_sound_tag_gain(gain)
Value Script_anon_40_28_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    __sound_tag_gain = args[0];
    return self;
}

// get_sound_tag_gain()
Value Script_anon_40_29_40_qvl_Script___dozadovi_class_typist(Args)
{
    line(1);
    return __sound_tag_gain;
}

// __associate(element)
Value Script_anon_40_30_40_qvl_Script___dozadovi_class_typist(Args args)
{
    const Value element = args[0];
    line(1);
    // This is worked out before any Reset, which clears both flags. A skip requested before the
    // first draw, or not drawn since, is carried over; one that has been drawn ends with its page.
    const bool carry =
        Value(__skip).Truth() && (is_undefined(__last_element) || !Value(__drawn_since_skip).Truth());
    line(2);
    const Value element_ref = __last_element;
    // The order matters: the reference is tested for undefined, then for being alive, and only
    // then followed.
    if (is_undefined(element_ref) || !weak_ref_alive(element_ref).Truth() ||
        weak_ref_target(element_ref) != element) {
        typist_object::Reset();
        __last_element = weak_ref_create(element);
    } else if (Value(element[__page]) != Value(__last_page)) {
        line(3);
        // The same element on another page restarts the typing but keeps its reference.
        typist_object::Reset();
    }
    line(4);
    // Reset puts the page back to 0, so the real one is stored afterwards. Otherwise an element on
    // page 2 would differ from 0 at every call and restart each time.
    __last_page = weak_ref_target(__last_element)[__page];
    line(5);
    if (carry) {
        // Without a Reset above, this changes nothing, as both flags already hold these values.
        __skip = true;
        __drawn_since_skip = false;
    }
    return self;
}

} // namespace game

namespace game::dz::ty {

// Shared with the tick and the event processor: a resume opens a window.
void TypistOpenWindow(const kit::Value& head)
{
    // Going through the same helper as unpause() keeps the order of the slots and the tail
    // distance the same for every resume.
    typist_object::OpenWindow(head);
}

} // namespace game::dz::ty
