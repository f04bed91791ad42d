// The sound pattern: how one sound asset plays (gain, pitch, loop, mix,
// ducker, emitter), one per asset in the sound dictionary. Playing it starts
// an engine sound and makes the sound voice that keeps it in step.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_pattern_sound {

namespace {

using namespace kit;
using namespace platter;

// The methods, in their order of declaration.
const Script& Play = anon_40_1_40_qvl_Script___PlatterClassPatternSound;
const Script& IsSoundPlaying = anon_40_2_40_qvl_Script___PlatterClassPatternSound;
// Reached through the static as well as by callers: __ClearSetup goes through self[__UpdateSetup],
// so a reset is queued like any other change.
const Script& UpdateSetup = anon_40_3_40_qvl_Script___PlatterClassPatternSound;
const Script& ClearSetup = anon_40_4_40_qvl_Script___PlatterClassPatternSound;
const Script& ExportJSON = anon_40_5_40_qvl_Script___PlatterClassPatternSound;
const Script& ExportQVL = anon_40_6_40_qvl_Script___PlatterClassPatternSound;

// Gain 1, pitch 1, no loop: what an export with the ignore-empty flag leaves out.
bool IsEmpty()
{
    // Comparing with true makes a loop of false and an unset loop count alike.
    return __gain == 1 && __pitch == 1 && __loop != true;
}

} // namespace

} // namespace platter_pattern_sound

// __PlatterClassPatternSound(sound, gain, pitch, loop, mix name, ducker name,
//                            duck priority, emitter alias, metadata)
kit::Value Script___PlatterClassPatternSound(kit::Args args)
{
    using namespace platter_pattern_sound;
    line(1);
    statics([](const Value& s) {
        const Value system = __PlatterSystem();
        // The lookups by name and the bookkeeping in __Play go through these system containers,
        // reached as statics instead of being fetched at each play.
        s[_mixDict] = system[__mixDict];
        s[_duckerDict] = system[__duckerDict];
        s[_emitterMap] = system[__emitterMap];
        s[_toUpdateArray] = system[__toUpdateArray];
        s[_voiceToEmitterMap] = system[__voiceToEmitterMap];
        s[__Play] = method(undefined, Play);
        s[__IsSoundPlaying] = method(undefined, IsSoundPlaying);
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __sound = args[0];
    __gain = args[1];
    __pitch = args[2];
    // May stay undefined, which differs from false: undefined lets the mix's loop setting through
    // in __Play, false blocks it.
    __loop = args[3];
    __mixName = args[4];
    __duckerName = args[5];
    __duckPrio = args[6];
    __emitterAlias = args[7];
    __metadata = args[8];
    return undefined;
}

// __Play(emitter, loop, gain, pitch, ducker name, duck priority): the new
// engine sound instance.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassPatternSound(kit::Args args)
{
    using namespace platter_pattern_sound;
    // Not const, because an emitter the caller left out is filled in below from the pattern's or
    // the mix's alias.
    Value emitter = args[0];
    const Value loopArg = args[1], gainArg = args[2], pitchArg = args[3], duckerArg = args[4], prioArg = args[5];
    line(1);
    const Value sound = __sound, gain = __gain, pitch = __pitch, mixName = __mixName;
    Value mix, mixGain = 1, mixPitch = 1, loop, duckerName;
    line(2);
    if (mixName == undefined) {
        loop = nullish(loopArg, __loop);
        duckerName = nullish(duckerArg, __duckerName);
        // An alias missing from the map gives undefined, which later selects the play without an
        // emitter.
        if (emitter == undefined) emitter = ds_map_find_value(_emitterMap, __emitterAlias);
    } else {
        line(3);
        mix = variable_struct_get(_mixDict, mixName);
        // Leaves before anything has started, so an unknown mix gives no engine sound without a
        // voice to look after it.
        if (mix == undefined) {
            __PlatterError("Mix \""_s, mixName, "\" not recognised"_s);
            return undefined;
        }
        line(4);
        mixGain = mix[__gainFinal];
        mixPitch = mix[__pitchLocal];
        // The first value that is not undefined wins: the call, the pattern, the mix, then false.
        // With no loop argument, false in the pattern and true in the mix, the result is false.
        loop = nullish(loopArg, nullish(__loop, nullish(mix[__membersLoop], false)));
        duckerName = nullish(duckerArg, nullish(__duckerName, mix[__membersDuckOn]));
        if (emitter == undefined) {
            // The alias is chosen first and looked up once. A pattern alias that is not in the map
            // therefore does not fall back to the mix's alias.
            emitter = ds_map_find_value(_emitterMap, nullish(__emitterAlias, mix[__membersEmitterAlias]));
        }
    }
    line(5);
    Value ducker, duckPrio, duckGain = 1;
    if (duckerName != undefined) {
        ducker = variable_struct_get(_duckerDict, duckerName);
        // Like the mix check, this comes before the engine call, so nothing has to be stopped on
        // failure.
        if (ducker == undefined) {
            __PlatterError("Ducker \""_s, duckerName, "\" not recognised"_s);
            return undefined;
        }
        duckPrio = nullish(prioArg, nullish(__duckPrio, 0));
        // Read before the new voice is pushed, so it is measured against what the ducker already
        // held. With a highest priority of 5, a voice of priority 2 starts at the ducked gain,
        // while one of priority 5 starts at full gain, as a tie is not ducked.
        duckGain = ducker[__maxPriority] > duckPrio ? ducker[__duckedGain].get() : Value(1);
    }
    line(6);
    // The engine gets half the product: 0.8 * 1 * 0.5 * 1 / 2 = 0.2. The voice below receives the
    // factors separately and without the halving.
    const Value engineGain = gain * gainArg * mixGain * duckGain / 2;
    // The mix's pitch too: the voice sends its pitch only when something
    // changes it, and would play without it until then.
    const Value enginePitch = pitch * pitchArg * mixPitch;
    Value instance;
    line(7);
    if (emitter != undefined) {
        // The two engine calls order their arguments differently: here loop comes before the
        // priority 0, in audio_play_sound the priority comes before loop. The second 0 in each is
        // the start offset.
        instance = audio_play_sound_on(emitter, sound, loop, 0, engineGain, 0, enginePitch);
        // Recorded for emitter plays alone, so an instance without an entry here was started
        // without an emitter.
        ds_map_set(_voiceToEmitterMap, instance, emitter);
    } else {
        instance = audio_play_sound(sound, 0, loop, engineGain, 0, enginePitch);
    }
    line(8);
    // Takes the caller's loop, ducker and priority as given, undefined included, next to the
    // resolved ducker name. The voice can thus tell an override from a value inherited from the
    // pattern or the mix.
    const Value voice = New(__PlatterClassVoiceSound, instance, loopArg, gain, gainArg, mixGain, duckGain, pitch,
                            pitchArg, mixPitch, duckerName, duckerArg, prioArg, self);
    line(9);
    // Has to follow the construction, as the ducker takes the voice. duckPrio is set whenever
    // ducker is, since both come from the same branch.
    if (ducker != undefined) ducker[__Push](voice, duckPrio, false);
    line(10);
    // The mix is given the engine instance, not the voice. Without a mix name there is no mix to
    // join.
    if (mix != undefined) mix[__Add](instance);
    return instance;
}

// __IsSoundPlaying()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassPatternSound(kit::Args)
{
    using namespace platter_pattern_sound;
    line(1);
    // Given the asset, the engine answers for all its instances, including those started by other
    // patterns that use the same sound.
    return audio_is_playing(__sound);
}

// __UpdateSetup(gain, pitch, loop, mix name, ducker name, duck priority,
//               emitter alias, metadata)
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassPatternSound(kit::Args args)
{
    using namespace platter_pattern_sound;
    line(1);
    array_push(_toUpdateArray, self);
    line(2);
    // The indexes are one lower than in the constructor, because the sound is not an argument: a
    // pattern keeps its asset for life.
    __gain = args[0];
    __pitch = args[1];
    __loop = args[2];
    __mixName = args[3];
    __duckerName = args[4];
    __duckPrio = args[5];
    __emitterAlias = args[6];
    __metadata = args[7];
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassPatternSound(kit::Args)
{
    using namespace platter_pattern_sound;
    line(1);
    // Goes through the normal setup, so the reset is queued for update too. Gain 1, pitch 1 and no
    // loop are what IsEmpty tests for, so an export that ignores empty patterns then skips this
    // one.
    self[__UpdateSetup](1, 1, false, "sfx"_s, undefined, 0, undefined);
    return undefined;
}

// __ExportJSON(ignore empty): the configuration entry, or undefined.
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassPatternSound(kit::Args args)
{
    using namespace platter_pattern_sound;
    line(1);
    // Undefined tells the caller there is no entry to add; without the flag a default pattern
    // still yields an entry with its sound name.
    if (args[0] && IsEmpty()) return undefined;
    line(2);
    const Value entry = Struct({{keys::sound, audio_get_name(__sound)}});
    if (__gain != 1) entry[keys::gain] = __gain;
    if (__pitch != 1) entry[keys::pitch] = __pitch;
    // Written only when true, so an unset loop and a loop of false both export as no key.
    if (__loop == true) entry[keys::loop] = true;
    if (__duckerName != undefined) entry[keys::duckOn] = __duckerName;
    if (__duckPrio != 0) entry[keys::duckPrio] = __duckPrio;
    if (__emitterAlias != undefined) entry[keys::emitter] = __emitterAlias;
    return entry;
}

// __ExportQVL(buffer, indent, ignore empty): the entry as script text.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassPatternSound(kit::Args args)
{
    using namespace platter_pattern_sound;
    const Value buffer = args[0], indent = args[1];
    line(1);
    // Checked before the first write, so a skipped pattern leaves the buffer untouched.
    if (args[2] && IsEmpty()) return undefined;
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        buffer_write(buffer, buffer_text, indent);
        buffer_write(buffer, buffer_text, a);
        buffer_write(buffer, buffer_text, b);
        buffer_write(buffer, buffer_text, c);
    };
    line(2);
    lineOf("{\n"_s);
    lineOf("    sound: "_s, audio_get_name(__sound), ",\n"_s);
    // Each optional line ends in its own comma, so any of them can be left out without disturbing
    // its neighbours.
    if (__gain != 1) lineOf("    gain: "_s, __gain, ",\n"_s);
    if (__pitch != 1) lineOf("    pitch: "_s, __pitch, ",\n"_s);
    if (__loop == true) lineOf("    loop: "_s, "true"_s, ",\n"_s);
    if (__duckerName != undefined) lineOf("    duckOn: \""_s, __duckerName, "\",\n"_s);
    if (__duckPrio != 0) lineOf("    duckPrio: "_s, string(__duckPrio), ",\n"_s);
    if (__emitterAlias != undefined) lineOf("    emitter: \""_s, __emitterAlias, "\",\n"_s);
    lineOf("},\n"_s);
    return undefined;
}

// __PlatterImportSoundJSON(data): the sound the entry sets up.
kit::Value Script___PlatterImportSoundJSON(kit::Args args)
{
    using namespace platter_pattern_sound;
    const Value data = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(data, {"sound", "loop", "gain", "pitch", "duckOn", "duckPrio", "emitter",
                                                   "metadata"});
    if (key != undefined) __PlatterError("Sound \""_s, data, "\" property ."_s, key, " not supported"_s);
    line(2);
    // Resolved to an asset first, because the setup call and the return value both need the asset
    // and not the entry's text.
    const Value asset = __PlatterImportSound(PlatterField(data, "sound"_s), undefined);
    line(3);
    // The undefined after loop fills the mix name's place, for which the entry has no key.
    PlatterSetupSound(asset, PlatterField(data, "gain"_s), PlatterField(data, "pitch"_s), PlatterField(data, "loop"_s),
                      undefined, PlatterField(data, "duckOn"_s), PlatterField(data, "duckPrio"_s),
                      PlatterField(data, "emitter"_s), PlatterField(data, "metadata"_s));
    return asset;
}

} // namespace game
