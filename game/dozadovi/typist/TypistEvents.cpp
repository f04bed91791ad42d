// What a typist does at the events of the text it types: the built-in
// commands (pause, delay, sync, speed, sounds named in the text, the
// typing-sound tags) and the events the game registers by name; its typing
// sounds; and the per-character and completion functions. Also the
// registration of user events, shared by every typist.

#include <cmath>
#include <string_view>

#include "game/dozadovi/DozadoviTypistNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;

namespace typist_events {

// A number from an event's argument. Localised text can carry a typo in a
// tag's argument; the event is then dropped with a trace rather than ending
// the game.
bool ArgumentReal(const Value& event_name, const Value& argument, Value& out)
{
    // try_catch takes its two parts as lambdas, so the outcome leaves through this flag. When real
    // throws, out is not assigned and keeps what the caller put in it.
    bool ok = true;
    try_catch([&] { out = real(argument); },
              [&](const Value&) {
                  ok = false;
                  __dozadovi_trace("Warning! Event ["_s + event_name + "] argument \""_s + string(argument) +
                                   "\" is not a number; event ignored"_s);
              });
    return ok;
}

// An event whose arguments are fewer than its handler reads is dropped.
bool HasArguments(const Value& event_name, const Value& data, int32_t needed)
{
    // needed is one more than the highest index the handler reads, so 5 covers indexes 0 to 4;
    // extra arguments are let through.
    if (data.ArrayLength() >= needed) return true;
    __dozadovi_trace("Warning! Event ["_s + event_name + "] is missing arguments; event ignored"_s);
    return false;
}

// A user event's function, once for each instance or struct scope names,
// with that one as self and the typist as other.
void CallUserEvent(const Value& function, const Value& scope, const Value& element, const Value& data,
                   const Value& where)
{
    with(scope, [&] {
        // Both branches pass the same three arguments and drop the result, so a user event cannot
        // stop the typist by what it returns.
        if (kit::is_method(function)) {
            function(element, data, where);
        } else {
            script_execute(function, element, data, where);
        }
    });
}

// Applies one event; false when it stops the typist.
bool Apply(const Value& event, const Value& count, const Value& element, const Value& scope,
           const Value& events_map)
{
    const Value event_name = event[name];
    const Value event_data = event[data];
    // Only user events receive this position; the built-in commands below do not read it.
    const Value where = Value(__per_line).Truth() ? Value(event[line_index]) : Value(event[character_index]);
    // The view points into event_name's text, so event_name has to outlive it. A name that is not
    // a string matches no built-in and goes on to the registry lookup.
    const std::string_view text = is_string(event_name) ? std::string_view(event_name.Text()) : std::string_view();
    const bool skipping = Value(__skip).Truth();

    if (text == "pause") {
        // With __skip_paused set, a pause is passed over during a skip or a sync; with it unset, a
        // pause stops even a skip.
        if ((skipping || Value(__sync_started).Truth()) && Value(__skip_paused).Truth()) return true;
        // This event is already off the stack, so an empty stack means nothing waits behind it.
        // With a count of 10, such a pause is dropped once __last_character is 10 or more; with
        // other events waiting it still stops.
        if (Value(__last_character) >= count && Value(__event_stack).ArrayLength() == 0) {
            __dozadovi_trace("Warning! Ignoring [pause] command before the end of a page"_s);
            return true;
        }
        // The tick holds the head for as long as this is set, and the events behind this one stay
        // on the stack meanwhile.
        __paused = true;
        return false;
    }
    if (text == "delay") {
        if (skipping || Value(__ignore_delay).Truth() || Value(__sync_started).Truth()) return true;
        // Without an argument the wait is 450 milliseconds. The tick queues this same event for
        // its per-character delays, with the delay as the one argument.
        Value duration = 450;
        if (event_data.ArrayLength() >= 1 && !ArgumentReal(event_name, event_data[Value(0)], duration)) return true;
        __delay_paused = true;
        // A default delay begun at 10000 ends at 10450; the tick resumes on its first update later
        // than that, or sooner when __ignore_delay is set.
        __delay_end = Value(current_time) + duration;
        return false;
    }
    if (text == "sync") {
        if (skipping || !Value(__sync_started).Truth()) return true;
        Value at;
        if (!HasArguments(event_name, event_data, 1) || !ArgumentReal(event_name, event_data[Value(0)], at)) {
            return true;
        }
        __sync_paused = true;
        // Unlike a delay's end, this is not a clock time but a position in the synced sound, which
        // the tick compares with the track position.
        __sync_pause_end = at;
        return false;
    }
    if (text == "speed") {
        Value factor;
        if (event_data.ArrayLength() >= 1 && ArgumentReal(event_name, event_data[Value(0)], factor)) {
            // A missing or unreadable argument leaves the factor as it was. The tick works out its
            // speed before it runs events, so a new factor counts from the next tick.
            __inline_speed = factor;
        }
        return true;
    }
    if (text == "/speed") {
        // The factor goes back to 1, not to the one before: after speed 2 and then speed 0.5, a
        // single closing tag gives 1.
        __inline_speed = 1;
        return true;
    }
    if (text == "__dozadovi_audio_playback__") {
        // The voice is not kept in __sound_voice, so the interrupt in the typing sounds, which
        // stops that voice, does not reach this one.
        if (event_data.ArrayLength() >= 1) __dozadovi_play_sound(event_data[Value(0)], __sound_tag_gain, 1);
        return true;
    }
    if (text == "__dozadovi_typist_sound__") {
        if (!HasArguments(event_name, event_data, 5)) return true;
        Value overlap, low, high;
        // All three numbers are read before anything is changed, so one bad value drops the whole
        // event and the typing sound set earlier stays.
        if (!ArgumentReal(event_name, event_data[Value(2)], overlap) ||
            !ArgumentReal(event_name, event_data[Value(3)], low) ||
            !ArgumentReal(event_name, event_data[Value(4)], high)) {
            return true;
        }
        self[sound](__dozadovi_parse_sound_array_string(event_data[Value(1)]), overlap, low, high);
        return true;
    }
    if (text == "__dozadovi_typist_sound_per_char__") {
        // The fifth argument is optional and is handed on as it stands, without the number check
        // that the third and fourth get.
        const int32_t length = event_data.ArrayLength();
        if (length != 4 && length != 5) return true;
        Value low, high;
        if (!ArgumentReal(event_name, event_data[Value(2)], low) ||
            !ArgumentReal(event_name, event_data[Value(3)], high)) {
            return true;
        }
        const Value sounds = __dozadovi_parse_sound_array_string(event_data[Value(1)]);
        if (length == 4) {
            self[sound_per_char](sounds, low, high);
        } else {
            self[sound_per_char](sounds, low, high, event_data[Value(4)]);
        }
        return true;
    }

    const Value function = ds_map_find_value(events_map, event_name);
    // The undefined test comes before script_exists, so a name that was not registered goes
    // straight to the trace. An unknown event does not stop the typing.
    if (kit::is_method(function) || (!is_undefined(function) && script_exists(function).Truth())) {
        CallUserEvent(function, scope, element, event_data, where);
    } else {
        __dozadovi_trace("Warning! Event ["_s + string(event_name) + "] not recognised"_s);
    }
    return true;
}

// A function given as a method or a script, called with the arguments.
template <class... A>
void CallFunction(const Value& function, const A&... arguments)
{
    // An undefined function, or an id with no script behind it, is passed over silently, so
    // callers need not check whether one was set.
    if (kit::is_method(function)) {
        function(arguments...);
    } else if (!is_undefined(function) && script_exists(function).Truth()) {
        script_execute(function, arguments...);
    }
}

} // namespace typist_events

// __process_event_stack(count, element, scope)
Value Script_anon_40_31_40_qvl_Script___dozadovi_class_typist(Args args)
{
    // The registry, kept for the event handler's user events.
    Value s = statics([](const Value& s) { s[_events_map] = __dozadovi_system()[__typewriter_events_map]; });
    const Value count = args[0];
    const Value element = args[1];
    const Value scope = args[2];
    line(2);
    const Value stack = __event_stack;
    // Taken once, so a call runs at most as many events as were waiting at its start, even if a
    // handler adds more.
    const int32_t waiting = stack.ArrayLength();
    for (int32_t i = 0; i < waiting; ++i) {
        line(3);
        // Read afresh on each pass, because an event's function may have replaced or emptied the
        // stack.
        const Value live = __event_stack;
        if (live.ArrayLength() == 0) break;
        const Value event = live[Value(0)];
        // The event leaves the stack before it runs, so one that stops the typist is not repeated
        // on resuming. With speed, pause and sync waiting, the pause returns false and only the
        // sync is left.
        array_delete(live, 0, 1);
        line(4);
        if (!typist_events::Apply(event, count, element, scope, s[_events_map])) return false;
        line(5);
        // Apply returns true for a user event even when its function paused the typist; this check
        // catches that case.
        if (Value(__paused).Truth()) return false;
    }
    return true;
}

// __play_sound(position, character_code)
Value Script_anon_40_32_40_qvl_Script___dozadovi_class_typist(Args args)
{
    const Value position = args[0];
    const Value code = args[1];
    line(2);
    const Value sounds = __sound_array;
    const int32_t count = sounds.ArrayLength();
    if (!is_array(sounds) || count == 0) return undefined;
    line(3);
    bool play = false;
    if (Value(__sound_per_char).Truth()) {
        // Sounds when the head enters a new whole position: going from 2.6 to 3.2 the floors are 2
        // and 3, from 2.2 to 2.6 both are 2. The small addition lets a head of 3.99995 count as 4.
        play = std::floor(position.Real() + 0.0001) > std::floor(Value(__last_audio_character).Real());
        // An excepted character leaves __last_audio_character untouched, so the next call compares
        // with the last position that did sound.
        if (play && Value(__sound_per_char_exception).Truth() &&
            variable_struct_exists(__sound_per_char_exception_dict, string(code)).Truth()) {
            play = false;
        }
        // Only a sound that started can be stopped: -1 is none.
        if (play && Value(__sound_per_char_interrupt).Truth() && Value(__sound_voice) >= Value(0)) {
            audio_stop_sound(__sound_voice);
        }
    } else {
        play = Value(current_time) >= Value(__sound_finish_time);
    }
    if (!play) return undefined;
    line(4);
    __last_audio_character = position;
    const double r1 = __dozadovi_random().Real();
    const double r2 = __dozadovi_random().Real();
    // r1 has to stay below 1 to keep the index inside the array: with three sounds, 0.7 gives
    // floor(2.1), index 2.
    const Value chosen = sounds[Value(std::floor(r1 * count))];
    const double low = Value(__sound_pitch_min).Real();
    const double high = Value(__sound_pitch_max).Real();
    line(5);
    // r2 spreads the pitch between the two limits: 0.9 and 1.1 with r2 at 0.25 give 0.95.
    __sound_voice = __dozadovi_play_sound(chosen, __sound_gain, low + (high - low) * r2);
    line(6);
    // A negative voice leaves the finish time alone. Otherwise a sound of 0.25 seconds started at
    // 1000 with an overlap of 30 finishes at 1000 + 250 - 30 = 1220.
    if (Value(__sound_voice) >= Value(0)) {
        __sound_finish_time =
            Value(current_time) + Value(1000) * audio_sound_length(chosen) - Value(__sound_overlap);
    }
    return undefined;
}

// __execute_function_per_character(element)
Value Script_anon_40_33_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    // The tick has already moved __last_character past the position being handled, so one is taken
    // off to name that position.
    typist_events::CallFunction(__function_per_char, args[0], Value(__last_character) - Value(1), self);
    return undefined;
}

// __execute_function_on_complete(scope)
Value Script_anon_40_34_40_qvl_Script___dozadovi_class_typist(Args args)
{
    line(1);
    typist_events::CallFunction(__function_on_complete, args[0], self);
    return undefined;
}

// dozadovi_typists_add_event(name, function)
Value Script_dozadovi_typists_add_event(Args args)
{
    Value s = statics([](const Value& s) {
        const Value system = __dozadovi_system();
        s[_effects_map] = system[__effects_map];
        s[_macros_map] = system[__macros_map];
        s[_typewriter_events_map] = system[__typewriter_events_map];
    });
    const Value event_name = args[0];
    const Value function = args[1];
    line(2);
    if (!is_string(event_name)) {
        __dozadovi_error("Event names should be strings.\n(Input to script was \""_s + string(event_name) + "\")"_s);
    }
    line(3);
    if (is_undefined(function) || !(kit::is_method(function) || script_exists(function).Truth())) {
        __dozadovi_error("Invalid function provided\n(Input datatype was \""_s + typeof_(function) + "\")"_s);
    }
    line(4);
    // A name held by a colour, an effect or a macro is refused: each of these three checks returns
    // before anything is stored.
    if (variable_struct_exists(__dozadovi_config_colours(), event_name).Truth()) {
        __dozadovi_trace("Warning! Event name \""_s + event_name + "\" has already been defined as a colour"_s);
        return undefined;
    }
    line(5);
    if (ds_map_exists(s[_effects_map], event_name).Truth()) {
        __dozadovi_trace("Warning! Event name \""_s + event_name + "\" has already been defined as an effect"_s);
        return undefined;
    }
    line(6);
    if (ds_map_exists(s[_macros_map], event_name).Truth()) {
        __dozadovi_trace("Warning! Macro name \""_s + event_name + "\" has already been defined as a macro"_s);
        return undefined;
    }
    line(7);
    const Value old = ds_map_find_value(s[_typewriter_events_map], event_name);
    if (!is_undefined(old)) {
        // script_get_name is kept for values that can be script ids; a negative number is reported
        // as invalid and a method is turned into text.
        if (!kit::is_method(old) && is_numeric(old).Truth() && old < Value(0)) {
            __dozadovi_trace("Warning! Overwriting event ["_s + event_name + "] tied to <invalid script>"_s);
        } else {
            const Value was = kit::is_method(old) ? string(old) : script_get_name(old);
            __dozadovi_trace("Warning! Overwriting event ["_s + event_name + "] tied to \""_s + was + "\""_s);
        }
    }
    line(8);
    // The latest registration wins, and typists already running see it, as they read the same map.
    // Apply compares its built-in names first, so an entry called "pause" is not reached from
    // there.
    ds_map_set(s[_typewriter_events_map], event_name, function);
    return undefined;
}

} // namespace game
