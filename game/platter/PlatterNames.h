#pragma once
// The names the sources of the sound library share: the variables of its
// structs and of their statics, its methods, the keys of its configuration
// entries and the built-ins it calls, each declared once.

#include "game/kit/Kit.h"

namespace game::platter {

inline kit::Var __Add{"__Add"}, __callbackArray{"__callbackArray"}, _callbackArray{"_callbackArray"};
inline kit::Var __changedHead{"__changedHead"}, __changedLoop{"__changedLoop"}, __changedTail{"__changedTail"};
inline kit::Var __ClearSetup{"__ClearSetup"}, __Duck{"__Duck"}, __duckedGain{"__duckedGain"};
inline kit::Var __duckerArray{"__duckerArray"}, __duckerDict{"__duckerDict"}, _duckerDict{"_duckerDict"};
inline kit::Var __duckerName{"__duckerName"}, __duckerNameFinal{"__duckerNameFinal"};
inline kit::Var __duckerNameLocal{"__duckerNameLocal"}, __duckPrio{"__duckPrio"}, __duckPrioLocal{"__duckPrioLocal"};
inline kit::Var __emitter{"__emitter"}, __emitterAlias{"__emitterAlias"}, __emitterMap{"__emitterMap"};
inline kit::Var _emitterMap{"_emitterMap"}, __ExportJSON{"__ExportJSON"}, __ExportQVL{"__ExportQVL"};
inline kit::Var __FadeOut{"__FadeOut"}, __gain{"__gain"}, __gainDuck{"__gainDuck"}, __gainDuckSpeed{"__gainDuckSpeed"};
inline kit::Var __gainDuckTarget{"__gainDuckTarget"}, __gainFadeOut{"__gainFadeOut"};
inline kit::Var __gainFadeOutSpeed{"__gainFadeOutSpeed"}, __gainFadeOutStop{"__gainFadeOutStop"};
inline kit::Var __gainFinal{"__gainFinal"}, __gainLocal{"__gainLocal"}, __gainLocalSpeed{"__gainLocalSpeed"};
inline kit::Var __gainLocalTarget{"__gainLocalTarget"}, __gainMax{"__gainMax"}, __gainMin{"__gainMin"};
inline kit::Var __gainMix{"__gainMix"}, __gainPattern{"__gainPattern"}, __gainSound{"__gainSound"};
inline kit::Var __GetAsset{"__GetAsset"}, __GetCorvaneVoice{"__GetCorvaneVoice"}, __GetEmitter{"__GetEmitter"};
inline kit::Var __GetFinalGain{"__GetFinalGain"}, __GetFinalPitch{"__GetFinalPitch"}, __GetLoop{"__GetLoop"};
inline kit::Var __importingJSON{"__importingJSON"}, __inUpdateArray{"__inUpdateArray"}, __IsPaused{"__IsPaused"};
inline kit::Var __IsPlaying{"__IsPlaying"}, __IsSoundPlaying{"__IsSoundPlaying"}, __loop{"__loop"};
inline kit::Var __loopLocal{"__loopLocal"}, __maxPriority{"__maxPriority"}, __membersDuckOn{"__membersDuckOn"};
inline kit::Var __membersEmitterAlias{"__membersEmitterAlias"}, __membersLoop{"__membersLoop"};
inline kit::Var __metadata{"__metadata"}, __metadataDict{"__metadataDict"}, _metadataDict{"_metadataDict"};
inline kit::Var __method{"__method"}, __mixArray{"__mixArray"}, __mixDict{"__mixDict"}, _mixDict{"_mixDict"};
inline kit::Var __mixName{"__mixName"}, __nullVoice{"__nullVoice"}, _nullVoice{"_nullVoice"}, __pattern{"__pattern"};
inline kit::Var __patternDict{"__patternDict"}, _patternDict{"_patternDict"}, __patternName{"__patternName"};
inline kit::Var __pitch{"__pitch"}, __pitchLocal{"__pitchLocal"}, __pitchLocalSpeed{"__pitchLocalSpeed"};
inline kit::Var __pitchLocalTarget{"__pitchLocalTarget"}, __pitchMax{"__pitchMax"}, __pitchMin{"__pitchMin"};
inline kit::Var __pitchMix{"__pitchMix"}, __pitchPattern{"__pitchPattern"}, __pitchSound{"__pitchSound"};
inline kit::Var __Play{"__Play"}, __playingAnswer{"__playingAnswer"}, __priorityArray{"__priorityArray"};
inline kit::Var __Push{"__Push"}, __QueueUpdateForSound{"__QueueUpdateForSound"}, __Remove{"__Remove"};
inline kit::Var __SetLocalGain{"__SetLocalGain"}, __SetLocalPitch{"__SetLocalPitch"}, __SetLoop{"__SetLoop"};
inline kit::Var __SetMixGain{"__SetMixGain"}, __SetMixPitch{"__SetMixPitch"}, __SetPause{"__SetPause"};
inline kit::Var __sound{"__sound"}, __soundDict{"__soundDict"}, _soundDict{"_soundDict"}, __soundHead{"__soundHead"};
inline kit::Var __soundLoop{"__soundLoop"}, __soundTail{"__soundTail"}, __Stop{"__Stop"}, _system{"_system"};
inline kit::Var __toUpdateArray{"__toUpdateArray"}, _toUpdateArray{"_toUpdateArray"}, __Update{"__Update"};
inline kit::Var __UpdateFromPattern{"__UpdateFromPattern"}, __UpdateSetup{"__UpdateSetup"}, __UsesSound{"__UsesSound"};
inline kit::Var __voice{"__voice"}, __voiceArray{"__voiceArray"}, __voiceReference{"__voiceReference"};
inline kit::Var __VoicesFadeOut{"__VoicesFadeOut"}, __VoicesSetPause{"__VoicesSetPause"}, __VoicesStop{"__VoicesStop"};
inline kit::Var __voiceStruct{"__voiceStruct"}, __voiceToEmitterMap{"__voiceToEmitterMap"};
inline kit::Var _voiceToEmitterMap{"_voiceToEmitterMap"}, __voiceToStructMap{"__voiceToStructMap"};
inline kit::Var _voiceToStructMap{"_voiceToStructMap"}, __voiceUpdateArray{"__voiceUpdateArray"};
inline kit::Var _voiceUpdateArray{"_voiceUpdateArray"}, __volatileEmitterArray{"__volatileEmitterArray"};
inline kit::Var _volatileEmitterArray{"_volatileEmitterArray"}, __WillStop{"__WillStop"};

// The blend voice and its pattern.
inline kit::Var __soundArray{"__soundArray"}, __animCurve{"__animCurve"}, __changedSoundArray{"__changedSoundArray"};
inline kit::Var __blendFactor{"__blendFactor"}, __blendAnimCurve{"__blendAnimCurve"}, __blendMode{"__blendMode"};
inline kit::Var __blendAnimCurveOverride{"__blendAnimCurveOverride"}, __voiceCount{"__voiceCount"};
inline kit::Var __gainArray{"__gainArray"}, __pitchArray{"__pitchArray"}, __gainArrayDirty{"__gainArrayDirty"};
inline kit::Var __voiceTop{"__voiceTop"}, __PlaySound{"__PlaySound"}, __UpdateVoiceGains{"__UpdateVoiceGains"};
inline kit::Var __UpdateVoicePitches{"__UpdateVoicePitches"}, __SetBlend{"__SetBlend"};
inline kit::Var __SetBlendAnimCurve{"__SetBlendAnimCurve"}, __SetMemberGain{"__SetMemberGain"};
inline kit::Var __GetMemberGain{"__GetMemberGain"}, __SetMemberGains{"__SetMemberGains"};
inline kit::Var __SetMemberPitches{"__SetMemberPitches"};

// Queue voices and templates.
inline kit::Var __queueTemplateDict{"__queueTemplateDict"}, _queueTemplateDict{"_queueTemplateDict"};
inline kit::Var __templateName{"__templateName"}, __behaviour{"__behaviour"}, __loopQueue{"__loopQueue"};
inline kit::Var __soundCurrent{"__soundCurrent"}, __fadeInRate{"__fadeInRate"}, __destroyed{"__destroyed"};
inline kit::Var __prevBehaviour{"__prevBehaviour"}, __prevLoopQueue{"__prevLoopQueue"}, __CreateFrom{"__CreateFrom"};
inline kit::Var __Destroy{"__Destroy"}, __SetBehaviour{"__SetBehaviour"};

// A ducker's voice at a priority.
inline kit::Var __Get{"__Get"};

inline kit::GlobalVar PlatterConfigSON{"PlatterConfigSON"};

inline kit::Builtin array_contains{"array_contains"}, array_delete{"array_delete"}, array_get_index{"array_get_index"};
inline kit::Builtin array_length{"array_length"}, array_push{"array_push"}, array_resize{"array_resize"};
inline kit::Builtin asset_get_ids{"asset_get_ids"}, audio_exists{"audio_exists"}, audio_get_name{"audio_get_name"};
inline kit::Builtin audio_is_paused{"audio_is_paused"}, audio_is_playing{"audio_is_playing"};
inline kit::Builtin audio_pause_sound{"audio_pause_sound"}, audio_play_sound{"audio_play_sound"};
inline kit::Builtin audio_play_sound_on{"audio_play_sound_on"}, audio_resume_sound{"audio_resume_sound"};
inline kit::Builtin audio_sound_gain{"audio_sound_gain"}, audio_sound_get_asset{"audio_sound_get_asset"};
inline kit::Builtin audio_sound_get_gain{"audio_sound_get_gain"}, audio_sound_get_loop{"audio_sound_get_loop"};
inline kit::Builtin audio_sound_get_pitch{"audio_sound_get_pitch"}, audio_sound_length{"audio_sound_length"};
inline kit::Builtin audio_sound_loop{"audio_sound_loop"}, audio_sound_pitch{"audio_sound_pitch"};
inline kit::Builtin audio_stop_sound{"audio_stop_sound"}, buffer_write{"buffer_write"}, ds_map_delete{"ds_map_delete"};
inline kit::Builtin ds_map_find_value{"ds_map_find_value"}, ds_map_set{"ds_map_set"};
inline kit::Builtin ds_map_values_to_array{"ds_map_values_to_array"}, instanceof{"instanceof"}, int64{"int64"};
inline kit::Builtin is_array{"is_array"}, is_handle{"is_handle"}, is_instanceof{"is_instanceof"};
inline kit::Builtin is_string{"is_string"}, lerp{"lerp"}, max{"max"}, string{"string"}, struct_exists{"struct_exists"};
inline kit::Builtin struct_get_from_hash{"struct_get_from_hash"}, struct_get_names{"struct_get_names"};
inline kit::Builtin typeof_{"typeof"}, variable_struct_get{"variable_struct_get"};
inline kit::Builtin variable_struct_set{"variable_struct_set"};

// The keys of the library's configuration entries.
namespace keys {
inline kit::Var abstract{"abstract"}, baseGain{"baseGain"}, duckedGain{"duckedGain"}, ducker{"ducker"};
inline kit::Var duckOn{"duckOn"}, duckPrio{"duckPrio"}, emitter{"emitter"}, gain{"gain"}, head{"head"}, hlt{"hlt"};
inline kit::Var animCurve{"animCurve"}, blend{"blend"};
inline kit::Var loop{"loop"}, members{"members"}, membersEmitter{"membersEmitter"}, membersLoop{"membersLoop"};
inline kit::Var metadata{"metadata"}, mix{"mix"}, pitch{"pitch"}, rateOfChange{"rateOfChange"};
inline kit::Var samePriorityInterrupt{"samePriorityInterrupt"}, shuffle{"shuffle"}, sound{"sound"}, sounds{"sounds"};
inline kit::Var tail{"tail"};
} // namespace keys

// Engine sound instances are numbered from the first to at most the last;
// numbers below the first name sound assets, and the handles the library
// makes (abstract and queue voices) lie far above the last.
inline constexpr double FirstEngineInstance = 400000;
inline constexpr double LastEngineInstance = 4294967295.0;

// buffer_write's text type: the characters without a terminating zero.
inline constexpr double buffer_text = 13;

// A shuffle play has just looked up the sound pattern of the sound it chose
// when it makes the voice, which reads the sound's own gain and pitch from
// that pattern: the play hands the pattern over for that one constructor
// call (nothing between the two changes which pattern a sound has) instead
// of the voice looking it up a second time. Set only while the play's `new`
// runs; the voice takes it only for the sound it was handed for.
struct SoundPatternHandoff {
    const kit::Value* sound = nullptr;
    const kit::Value* pattern = nullptr;
};
inline SoundPatternHandoff soundPatternHandoff;
// Holds the hand-over for the life of the scope, also when the `new` it
// spans ends in an error.
class HandSoundPattern {
public:
    HandSoundPattern(const kit::Value& sound, const kit::Value& pattern) { soundPatternHandoff = {&sound, &pattern}; }
    ~HandSoundPattern() { soundPatternHandoff = {}; }
    HandSoundPattern(const HandSoundPattern&) = delete;
    HandSoundPattern& operator=(const HandSoundPattern&) = delete;
};

} // namespace game::platter
