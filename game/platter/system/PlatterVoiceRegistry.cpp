// The voice registry: a voice reference to its voice (the registered one,
// the null voice for one that has ended, or a new sound voice adopting an
// engine sound started outside the library), moving a voice between mixes
// and duckers, and whether an engine sound is about to end by itself.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_registry {

namespace {

using namespace kit;
using namespace platter;

Builtin audio_sound_get_loop_end{"audio_sound_get_loop_end"};
Builtin audio_sound_get_track_position{"audio_sound_get_track_position"};

} // namespace

} // namespace platter_voice_registry

// __PlatterEnsureSoundVoice(reference)
kit::Value Script___PlatterEnsureSoundVoice(kit::Args args)
{
    using namespace platter_voice_registry;
    const Value reference = args[0];
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_mixDict] = system[__mixDict];
        s[_nullVoice] = system[__nullVoice];
    });
    line(2);
    const Value voice = ds_map_find_value(s[_voiceToStructMap], reference);
    if (voice != undefined) return voice;
    line(3);
    // A sound asset (a reference, or a number below the first voice) is no
    // voice: adopting it would make a "voice" that changes every instance
    // of the asset.
    if (is_handle(reference) || reference < FirstEngineInstance) return s[_nullVoice];
    line(4);
    if (reference <= LastEngineInstance && !audio_is_playing(reference)) return s[_nullVoice];
    line(5);
    // A library-made voice that has left the map, or any other number the
    // engine would read by its low bits as some other sound.
    if (reference > LastEngineInstance) return s[_nullVoice];
    line(6);
    const Value asset = audio_sound_get_asset(reference);
    if (!audio_exists(asset)) {
        __PlatterError("Could not find sound for "_s, reference, "\nPlease report this error"_s);
        return undefined;
    }
    line(7);
    const Value pattern = __PlatterEnsurePatternSound(asset);
    const Value mixName = pattern[__mixName];
    const Value mix = mixName == undefined ? Value() : variable_struct_get(s[_mixDict], mixName);
    line(8);
    const Value gainPattern = pattern[__gain];
    const Value gainMix = mix == undefined ? Value(1) : mix[__gainFinal].get();
    const Value gainProduct = gainPattern * gainMix;
    // Every gain the library hands the engine is halved (the engine's master
    // gain is twice the library's), so the local gain that keeps the sound
    // as loud as it plays is twice its engine gain over the other factors.
    // Without the 2 the voice would report half its engine gain and drop to
    // it at its first send, a fade-out's first frame among them.
    const Value gainLocal = gainProduct != 0 ? 2 * audio_sound_get_gain(reference) / gainProduct : Value(1);
    line(9);
    const Value pitchPattern = pattern[__pitch];
    const Value pitchMix = mix == undefined ? Value(1) : mix[__pitchLocal].get();
    const Value pitchProduct = pitchPattern * pitchMix;
    const Value pitchLocal = pitchProduct != 0 ? audio_sound_get_pitch(reference) / pitchProduct : Value(1);
    line(10);
    return New(__PlatterClassVoiceSound, reference, audio_sound_get_loop(reference), gainPattern, gainLocal, gainMix,
               1, pitchPattern, pitchLocal, pitchMix, undefined, undefined, 0, pattern);
}

// __PlatterVoiceMoveMix(reference, new mix name), on a voice: the new mix or
// undefined.
kit::Value Script___PlatterVoiceMoveMix(kit::Args args)
{
    using namespace platter_voice_registry;
    const Value reference = args[0], name = args[1];
    line(1);
    const Value s = statics([](const Value& s) { s[_mixDict] = __PlatterSystem()[__mixDict]; });
    const Value mixDict = s[_mixDict];
    line(2);
    if (__mixName != name) {
        if (__mixName != undefined) {
            const Value old = variable_struct_get(mixDict, __mixName);
            if (old != undefined) old[__Remove](reference);
        }
        __mixName = name;
    }
    line(3);
    if (name != undefined) {
        const Value mix = variable_struct_get(mixDict, __mixName);
        if (mix == undefined) {
            __PlatterError("Mix \""_s, __mixName, "\" not recognised"_s);
            return undefined;
        }
        __gainMix = mix[__gainFinal];
        __pitchMix = mix[__pitchLocal];
        mix[__Add](reference);
        return mix;
    }
    line(4);
    __gainMix = 1;
    __pitchMix = 1;
    return undefined;
}

// __PlatterVoiceUpdateDucker(mix), on a voice: re-enrols it in the ducker
// its settings name now.
kit::Value Script___PlatterVoiceUpdateDucker(kit::Args args)
{
    using namespace platter_voice_registry;
    const Value mix = args[0];
    line(1);
    const Value s = statics([](const Value& s) { s[_duckerDict] = __PlatterSystem()[__duckerDict]; });
    const Value duckerDict = s[_duckerDict];
    line(2);
    Value name = __duckerNameLocal;
    if (is_nullish(name)) {
        name = __pattern[__duckerName];
        if (is_nullish(name) && mix != undefined) name = mix[__membersDuckOn];
    }
    line(3);
    if (__duckerNameFinal != undefined) {
        const Value old = variable_struct_get(duckerDict, __duckerNameFinal);
        if (old != undefined) old[__Remove](self);
    }
    line(4);
    __duckerNameFinal = name;
    if (name != undefined) {
        const Value ducker = variable_struct_get(duckerDict, name);
        if (ducker != undefined) {
            Value priority = __duckPrioLocal;
            if (is_nullish(priority)) priority = nullish(__pattern[__duckPrio], 0);
            ducker[__Push](self, priority, true);
        } else {
            __PlatterWarning("Ducker \""_s, name, "\" not recognised"_s);
            self[__Duck](1, 1);
        }
    } else {
        line(5);
        self[__Duck](1, 1);
    }
    return undefined;
}

// __PlatterWillStop(instance): whether the engine sound ends by itself
// within the next 20 milliseconds of its track.
kit::Value Script___PlatterWillStop(kit::Args args)
{
    using namespace platter_voice_registry;
    const Value instance = args[0];
    line(1);
    // -1 (no sound, as an ended head-loop-tail voice holds it) plays nothing;
    // the engine would raise an error for it.
    if (instance == undefined || instance < 0) return true;
    if (!audio_is_playing(instance)) return true;
    if (audio_sound_get_loop(instance)) return false;
    if (audio_is_paused(instance)) return false;
    line(2);
    const Value margin = audio_sound_get_pitch(instance) * 20 / 1000;
    line(3);
    const Value loopEnd = audio_sound_get_loop_end(instance);
    if (loopEnd <= 0) return audio_sound_get_track_position(instance) >= audio_sound_length(instance) - margin;
    return audio_sound_get_track_position(instance) >= loopEnd - margin;
}

} // namespace game
