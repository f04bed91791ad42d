/*
 * Gives the typewriter's sources one set of named handles for members, methods, statics and engine
 * functions. Each handle is built from a string that reads the same as its C++ identifier, and
 * that string is what the runtime sees. The handles hold no typist state themselves: a value
 * belongs to the object a handle is used on, so the same handle serves every typist. Because they
 * are inline constants, the header can go into many sources and still yield one object per name.
 */
#pragma once
// What the typewriter's sources share: the typist's members and methods, the
// statics its methods keep, and the audio built-ins only it calls. Each
// source says `using namespace game::dz; using namespace game::dz::el;
// using namespace game::dz::ty;` inside namespace game.

#include "game/dozadovi/elements/ElementNames.h"

namespace game::dz::ty {

using kit::Builtin;
using kit::Var;

// ---- the typist's members, in the order the constructor makes them ------------------------

inline const Var __last_element{"__last_element"};
// Renaming the C++ identifier alone leaves the runtime member as it was, while changing the string
// makes the handle point at a different member. Change both together, along with any code that
// looks the member up by text.
inline const Var __speed{"__speed"};
inline const Var __smoothness{"__smoothness"};
// Several members differ from a method further down only by the leading underscores, such as __in
// and in, __skip and skip, or __ignore_delay and ignore_delay. Both spellings compile, so dropping
// the underscores reads the method where the stored value was meant.
inline const Var __in{"__in"};
inline const Var __backwards{"__backwards"};
inline const Var __skip{"__skip"};
inline const Var __skip_paused{"__skip_paused"};
inline const Var __drawn_since_skip{"__drawn_since_skip"};
inline const Var __sound_tag_gain{"__sound_tag_gain"};
inline const Var __sound_array{"__sound_array"};
inline const Var __sound_overlap{"__sound_overlap"};
inline const Var __sound_pitch_min{"__sound_pitch_min"};
inline const Var __sound_pitch_max{"__sound_pitch_max"};
inline const Var __sound_gain{"__sound_gain"};
inline const Var __sound_voice{"__sound_voice"};
inline const Var __sound_finish_time{"__sound_finish_time"};
inline const Var __sound_per_char{"__sound_per_char"};
inline const Var __sound_per_char_exception{"__sound_per_char_exception"};
inline const Var __sound_per_char_exception_dict{"__sound_per_char_exception_dict"};
inline const Var __sound_per_char_interrupt{"__sound_per_char_interrupt"};
inline const Var __ignore_delay{"__ignore_delay"};
inline const Var __function_scope{"__function_scope"};
inline const Var __function_per_char{"__function_per_char"};
inline const Var __function_on_complete{"__function_on_complete"};
inline const Var __ease_method{"__ease_method"};
inline const Var __ease_dx{"__ease_dx"};
inline const Var __ease_dy{"__ease_dy"};
inline const Var __ease_xscale{"__ease_xscale"};
inline const Var __ease_yscale{"__ease_yscale"};
inline const Var __ease_rotation{"__ease_rotation"};
inline const Var __ease_alpha_duration{"__ease_alpha_duration"};
inline const Var __character_delay{"__character_delay"};
inline const Var __character_delay_dict{"__character_delay_dict"};
inline const Var __per_line{"__per_line"};
inline const Var __sync_started{"__sync_started"};
inline const Var __sync_instance{"__sync_instance"};
inline const Var __sync_paused{"__sync_paused"};
inline const Var __sync_pause_end{"__sync_pause_end"};

// reset()'s members.
inline const Var __last_page{"__last_page"};
// These are ordinary members of the same typist, declared with the same handle type as the group
// above; only the grouping sets them apart.
inline const Var __last_character{"__last_character"};
inline const Var __last_audio_character{"__last_audio_character"};
inline const Var __last_tick_frame{"__last_tick_frame"};
inline const Var __paused{"__paused"};
inline const Var __delay_paused{"__delay_paused"};
inline const Var __delay_end{"__delay_end"};
inline const Var __inline_speed{"__inline_speed"};
inline const Var __event_stack{"__event_stack"};

// ---- the typist's methods, in binding order -------------------------------------------------

inline const Var reset{"reset"};
inline const Var in{"in"};
inline const Var out{"out"};
inline const Var skip{"skip"};
inline const Var skip_to_pause{"skip_to_pause"};
inline const Var ignore_delay{"ignore_delay"};
inline const Var sound{"sound"};
inline const Var sound_per_char{"sound_per_char"};
inline const Var function_per_char{"function_per_char"};
inline const Var function_on_complete{"function_on_complete"};
inline const Var execution_scope{"execution_scope"};
inline const Var pause{"pause"};
inline const Var unpause{"unpause"};
inline const Var ease{"ease"};
inline const Var character_delay_add{"character_delay_add"};
inline const Var character_delay_remove{"character_delay_remove"};
inline const Var character_delay_clear{"character_delay_clear"};
inline const Var get_skip{"get_skip"};
inline const Var get_ignore_delay{"get_ignore_delay"};
inline const Var get_state{"get_state"};
inline const Var get_delay_paused{"get_delay_paused"};
inline const Var get_paused{"get_paused"};
inline const Var get_position{"get_position"};
inline const Var get_text_element{"get_text_element"};
inline const Var get_execution_scope{"get_execution_scope"};
inline const Var sync_to_sound{"sync_to_sound"};
// The underscores are part of the runtime name here too, so a call has to spell them out.
inline const Var __sync_reset{"__sync_reset"};
inline const Var set_sound_tag_gain{"set_sound_tag_gain"};
inline const Var get_sound_tag_gain{"get_sound_tag_gain"};
inline const Var __associate{"__associate"};
inline const Var __process_event_stack{"__process_event_stack"};
inline const Var __play_sound{"__play_sound"};
inline const Var __execute_function_per_character{"__execute_function_per_character"};
inline const Var __execute_function_on_complete{"__execute_function_on_complete"};

// ---- statics --------------------------------------------------------------------------------

inline const Var _events_map{"_events_map"};
// Statics use a single leading underscore, which tells them apart from the members with two. A
// value kept under such a name is shared, so a change made through one typist shows in the others.
inline const Var _typist_uniforms{"_typist_uniforms"};

// ---- built-ins ------------------------------------------------------------------------------

inline const Builtin audio_is_paused{"audio_is_paused"};
// These are Builtin rather than Var because they name engine functions to call, not values looked
// up on an object.
inline const Builtin audio_is_playing{"audio_is_playing"};
// Track position and sound length are both in seconds, so the two can be compared without
// conversion.
inline const Builtin audio_sound_get_track_position{"audio_sound_get_track_position"};
inline const Builtin audio_sound_length{"audio_sound_length"};
inline const Builtin audio_stop_sound{"audio_stop_sound"};
inline const Builtin math_get_epsilon{"math_get_epsilon"};
inline const Builtin script_execute{"script_execute"};
// Positions count from 1 in this call, not from 0 as array indices do: the first character of
// "abc" is at 1 and the last at 3, which equals string_length.
inline const Builtin string_char_at{"string_char_at"};
inline const Builtin string_length{"string_length"};

// The next reveal window becomes the active one, its head at head and its
// tail the smoothness behind (self is the typist).
void TypistOpenWindow(const kit::Value& head);

} // namespace game::dz::ty
