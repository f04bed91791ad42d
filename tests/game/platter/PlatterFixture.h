#pragma once
// The game fixture with the sound library: its scripts (the units of its
// code manifest) in the data, sounds of known lengths, and the game's audio
// on a mixer the test drives itself. The output's own thread is stopped
// once the game has started, and each frame is followed by one frame's
// worth of mixing on a clock of the test's, so track positions, segment
// switches and gain fades advance with the frames, however busy the machine.
//
// Test code runs as game code through Run (self the global object); values
// it keeps must not outlive the frames it runs, since the collector does not
// see them.

#include <functional>
#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/GameFixture.h"

namespace platter_test {

// A sound of the data: a tone of that many seconds.
struct FixtureSound {
    std::string name;
    double seconds = 0.1;
};

class PlatterTest : public game_test::GameFixture {
protected:
    PlatterTest();
    ~PlatterTest() override;

    // The sounds of the data, in index order (none until a test adds some).
    void AddSounds(const std::vector<FixtureSound>& sounds);
    // count sounds named snd_000, snd_001, ... of the given length.
    void AddNumberedSounds(int count, double seconds = 0.1);
    // The 153 sounds the configuration names and its fallback, of 2 seconds
    // each, but for three: sound 40 lasts 0.1 s, and the head (29) and loop
    // (28) of "victory" 0.3 s and 0.5 s.
    void AddGameSounds();

    // Starts the game with its audio, the output's thread stopped.
    bool StartPlatter();
    // n frames, each followed by its mixing.
    void Frames(int n);
    // Mixing alone, of about that many seconds, the clock moving with it.
    void Mix(double seconds);

    // Runs body as game code; the message of the script error it raised, or
    // "" when it raised none.
    std::string Run(const std::function<void()>& body);
    // The system struct (game code only, so inside Run).
    static kit::Value System() { return game::__PlatterSystem(); }
    // A named pattern, a sound's pattern, a mix, a ducker and the voice of a
    // reference (inside Run).
    static kit::Value Pattern(const char* name);
    static kit::Value SoundPattern(int sound);
    static kit::Value Mix(const char* name);
    static kit::Value Ducker(const char* name);
    static kit::Value VoiceOf(const kit::Value& reference);
    // A pattern's play: __Play with no emitter, the loop, gain and pitch
    // given, no ducker override; the voice reference.
    static kit::Value PlayOf(const kit::Value& pattern, const kit::Value& loop = kit::undefined,
                             const kit::Value& gain = 1, const kit::Value& pitch = 1);
    // Whether the system's update list holds the voice.
    static bool Updating(const kit::Value& voice);
    // Seeds the library's two generators with a first draw, then sets their
    // states (inside Run).
    static void SetRandomStates(int64_t irandom, int64_t random);

private:
    double rate_ = 48000;
};

// Names of the library's members the tests read.
namespace names {
inline kit::Var toUpdateArray{"__toUpdateArray"}, importingJSON{"__importingJSON"}, soundDict{"__soundDict"};
inline kit::Var patternDict{"__patternDict"}, mixDict{"__mixDict"}, mixArray{"__mixArray"};
inline kit::Var duckerDict{"__duckerDict"}, duckerArray{"__duckerArray"}, voiceToStructMap{"__voiceToStructMap"};
inline kit::Var voiceUpdateArray{"__voiceUpdateArray"}, callbackArray{"__callbackArray"}, nullVoice{"__nullVoice"};
inline kit::Var masterGain{"__masterGain"}, metadataDict{"__metadataDict"}, emitterMap{"__emitterMap"};
inline kit::Var volatileEmitterArray{"__volatileEmitterArray"}, voiceToEmitterMap{"__voiceToEmitterMap"};
inline kit::Var voiceReference{"__voiceReference"}, mixName{"__mixName"}, gain{"__gain"}, pitch{"__pitch"};
inline kit::Var loop{"__loop"}, sound{"__sound"}, soundArray{"__soundArray"}, gainMin{"__gainMin"};
inline kit::Var gainMax{"__gainMax"}, pitchMin{"__pitchMin"}, pitchMax{"__pitchMax"}, soundHead{"__soundHead"};
inline kit::Var soundLoop{"__soundLoop"}, soundTail{"__soundTail"}, membersLoop{"__membersLoop"};
inline kit::Var membersEmitterAlias{"__membersEmitterAlias"}, gainPattern{"__gainPattern"};
inline kit::Var gainFinal{"__gainFinal"}, voiceArray{"__voiceArray"}, priorityArray{"__priorityArray"};
inline kit::Var maxPriority{"__maxPriority"}, gainLocal{"__gainLocal"}, gainDuck{"__gainDuck"};
inline kit::Var gainDuckTarget{"__gainDuckTarget"}, gainFadeOut{"__gainFadeOut"}, gainFadeOutSpeed{"__gainFadeOutSpeed"};
inline kit::Var gainFadeOutStop{"__gainFadeOutStop"}, gainMix{"__gainMix"}, paused{"__paused"}, playing{"__playing"};
inline kit::Var inUpdateArray{"__inUpdateArray"}, state{"__state"}, voiceCurrent{"__voiceCurrent"};
inline kit::Var voiceStruct{"__voiceStruct"}, method{"__method"}, metadata{"__metadata"};
inline kit::Var Update{"__Update"}, Play{"__Play"}, Push{"__Push"}, Duck{"__Duck"}, FadeOut{"__FadeOut"};
inline kit::Var SetLocalGain{"__SetLocalGain"}, SetLoop{"__SetLoop"}, GetLoop{"__GetLoop"}, Stop{"__Stop"};
inline kit::Var IsPlaying{"__IsPlaying"}, GetFinalGain{"__GetFinalGain"}, GetFinalPitch{"__GetFinalPitch"};
inline kit::Var Refresh{"__Refresh"}, Remove{"__Remove"}, ExportJSON{"__ExportJSON"}, ExportQVL{"__ExportQVL"};
inline kit::Var WillStop{"__WillStop"}, SetPause{"__SetPause"}, UpdateFromPattern{"__UpdateFromPattern"};
inline kit::Var state_{"_state"};
inline kit::GlobalVar PlatterConfigSON{"PlatterConfigSON"};
} // namespace names

// Built-ins the tests call.
namespace calls {
inline kit::Builtin variable_struct_get{"variable_struct_get"};
inline kit::Builtin struct_get_names{"struct_get_names"};
inline kit::Builtin struct_get_from_hash{"struct_get_from_hash"};
inline kit::Builtin array_length{"array_length"};
inline kit::Builtin array_push{"array_push"};
inline kit::Builtin array_sort{"array_sort"};
inline kit::Builtin ds_map_find_value{"ds_map_find_value"};
inline kit::Builtin ds_map_size{"ds_map_size"};
inline kit::Builtin ds_map_exists{"ds_map_exists"};
inline kit::Builtin instanceof{"instanceof"};
inline kit::Builtin is_handle{"is_handle"};
inline kit::Builtin static_get{"static_get"};
inline kit::Builtin audio_sound_get_gain{"audio_sound_get_gain"};
inline kit::Builtin audio_sound_get_pitch{"audio_sound_get_pitch"};
inline kit::Builtin audio_sound_get_asset{"audio_sound_get_asset"};
inline kit::Builtin audio_sound_get_loop{"audio_sound_get_loop"};
inline kit::Builtin audio_is_playing{"audio_is_playing"};
inline kit::Builtin audio_play_sound{"audio_play_sound"};
inline kit::Builtin audio_sound_set_track_position{"audio_sound_set_track_position"};
inline kit::Builtin audio_sound_get_track_position{"audio_sound_get_track_position"};
inline kit::Builtin audio_get_master_gain{"audio_get_master_gain"};
inline kit::Builtin audio_emitter_create{"audio_emitter_create"};
inline kit::Builtin buffer_create{"buffer_create"};
inline kit::Builtin buffer_delete{"buffer_delete"};
inline kit::Builtin buffer_peek{"buffer_peek"};
inline kit::Builtin buffer_tell{"buffer_tell"};
inline kit::Builtin json_stringify{"json_stringify"};
inline kit::Builtin string{"string"};
} // namespace calls

// The text form of a value, as string() gives it.
std::string Text(const kit::Value& value);

// The lines the model of the library (platter_model.py) prints, and the
// words after the one that starts with name and a blank (empty when none).
const std::vector<std::string>& ModelLines();
std::vector<std::string> ModelValues(const std::string& name);
std::vector<double> ModelNumbers(const std::string& name);
// The words of a line.
std::vector<std::string> Words(const std::string& line);

} // namespace platter_test
