// The shuffle pattern: a named pattern that plays one of its sounds each
// time. With three or more it deals them out in cycles, reshuffled between
// cycles, with the sound that ended one cycle moved to the middle of the
// next, so no sound plays twice running. Each play draws its gain and pitch
// from their ranges.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_pattern_shuffle {

namespace {

using namespace kit;
using namespace platter;

Var __soundArrayRaw{"__soundArrayRaw"};
Var __gainRandomize{"__gainRandomize"};
Var __pitchRandomize{"__pitchRandomize"}, __soundCount{"__soundCount"}, __playIndex{"__playIndex"};

Builtin array_insert{"array_insert"};
Builtin string_pos{"string_pos"};
Builtin buffer_seek{"buffer_seek"};

const Script& Play = anon_40_1_40_qvl_Script___PlatterClassPatternShuffle;
const Script& IsSoundPlaying = anon_40_2_40_qvl_Script___PlatterClassPatternShuffle;
const Script& UpdateSetup = anon_40_3_40_qvl_Script___PlatterClassPatternShuffle;
const Script& ClearSetup = anon_40_4_40_qvl_Script___PlatterClassPatternShuffle;
const Script& ExportJSON = anon_40_5_40_qvl_Script___PlatterClassPatternShuffle;
const Script& ExportQVL = anon_40_6_40_qvl_Script___PlatterClassPatternShuffle;

// The sounds from a sounds value: a text with "*" is a wildcard over the
// sound names, anything else a sound or a list of them.
void ResolveSounds(const Value& sounds)
{
    if (is_string(sounds) && string_pos("*"_s, sounds) > 0) {
        __soundArrayRaw = sounds;
        __soundArray = __PlatterFindMatchingAudioAssets(sounds);
    } else {
        __soundArrayRaw = undefined;
        __soundArray = __PlatterImportSoundArray(sounds, undefined);
    }
}

// What the ranges and the sounds imply; the next play starts a new cycle.
void Derive()
{
    __gainRandomize = __gainMin != __gainMax;
    __pitchRandomize = __pitchMin != __pitchMax;
    __soundCount = array_length(__soundArray);
    __playIndex = infinity;
}

// Draws a value of a range: the value and the fraction of the range it lies
// at (0.5 for a range of one value, which is then not drawn).
void Draw(const Var& randomize, const Var& low, const Var& high, Value* value, Value* factor)
{
    if (randomize) {
        *factor = __PlatterRandom(1);
        *value = lerp(low, high, *factor);
    } else {
        *factor = 0.5;
        *value = low;
    }
}

} // namespace

} // namespace platter_pattern_shuffle

// __PlatterClassPatternShuffle(name, sounds, gain min, gain max, pitch min,
//     pitch max, loop, mix name, ducker name, duck priority, emitter alias, metadata)
kit::Value Script___PlatterClassPatternShuffle(kit::Args args)
{
    using namespace platter_pattern_shuffle;
    line(1);
    statics([](const Value& s) {
        const Value system = __PlatterSystem();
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
    __patternName = args[0];
    ResolveSounds(args[1]);
    __gainMin = args[2];
    __gainMax = args[3];
    __pitchMin = args[4];
    __pitchMax = args[5];
    __loop = args[6];
    __mixName = args[7];
    __duckerName = args[8];
    __duckPrio = args[9];
    __emitterAlias = args[10];
    __metadata = args[11];
    line(3);
    Derive();
    return undefined;
}

// __Play(emitter, loop, gain, pitch, ducker name, duck priority): the engine
// sound instance, or undefined when the pattern has no sound.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassPatternShuffle(kit::Args args)
{
    using namespace platter_pattern_shuffle;
    Value emitter = args[0];
    const Value loopArg = args[1], gainArg = args[2], pitchArg = args[3], duckerArg = args[4], prioArg = args[5];
    line(1);
    if (__soundCount < 1) return undefined;
    line(2);
    Value sound;
    if (__soundCount == 1) {
        sound = __soundArray[0];
    } else if (__soundCount == 2) {
        sound = __soundArray[__PlatterIRandom(1)];
    } else {
        if (__playIndex >= __soundCount) {
            // A new cycle: the sound that ended the last one goes to the middle.
            __playIndex = 0;
            const Value ender = __soundArray[__soundCount - 1];
            array_delete(__soundArray, __soundCount - 1, 1);
            __PlatterArrayShuffle(__soundArray);
            array_insert(__soundArray, div(__soundCount, 2), ender);
        }
        sound = __soundArray[Value(__playIndex)];
        __playIndex += 1;
    }
    line(3);
    // The sound's own gain and pitch, read from its pattern at once.
    const Value soundPattern = __PlatterEnsurePatternSound(sound);
    const Value soundGain = soundPattern[__gain];
    Value patternGain, gainFactor, patternPitch, pitchFactor;
    Draw(__gainRandomize, __gainMin, __gainMax, &patternGain, &gainFactor);
    Draw(__pitchRandomize, __pitchMin, __pitchMax, &patternPitch, &pitchFactor);
    line(4);
    Value mix, mixGain = 1, mixPitch = 1, loop, duckerName;
    if (__mixName == undefined) {
        loop = nullish(loopArg, __loop);
        duckerName = nullish(duckerArg, __duckerName);
        if (emitter == undefined) emitter = ds_map_find_value(_emitterMap, __emitterAlias);
    } else {
        line(5);
        mix = variable_struct_get(_mixDict, __mixName);
        if (mix == undefined) {
            __PlatterError("Mix \""_s, __mixName, "\" not recognised"_s);
            return undefined;
        }
        mixGain = mix[__gainFinal];
        mixPitch = mix[__pitchLocal];
        loop = nullish(loopArg, nullish(__loop, nullish(mix[__membersLoop], false)));
        duckerName = nullish(duckerArg, nullish(__duckerName, mix[__membersDuckOn]));
        if (emitter == undefined) {
            emitter = ds_map_find_value(_emitterMap, nullish(__emitterAlias, mix[__membersEmitterAlias]));
        }
    }
    line(6);
    Value ducker, duckPrio, duckGain = 1;
    if (duckerName != undefined) {
        ducker = variable_struct_get(_duckerDict, duckerName);
        if (ducker == undefined) {
            __PlatterError("Ducker \""_s, duckerName, "\" not recognised"_s);
            return undefined;
        }
        duckPrio = nullish(prioArg, nullish(__duckPrio, 0));
        duckGain = ducker[__maxPriority] <= duckPrio ? Value(1) : ducker[__duckedGain].get();
    }
    line(7);
    const Value engineGain = soundGain * patternGain * gainArg * mixGain * duckGain / 2;
    // The voice's whole pitch, its sound's own and its mix's included: the
    // voice sends its pitch only when something changes it.
    const Value enginePitch = soundPattern[__pitch] * patternPitch * pitchArg * mixPitch;
    Value instance;
    line(8);
    if (emitter == undefined) {
        instance = audio_play_sound(sound, 0, loop, engineGain, 0, enginePitch);
    } else {
        instance = audio_play_sound_on(emitter, sound, loop, 0, engineGain, 0, enginePitch);
        ds_map_set(_voiceToEmitterMap, instance, emitter);
    }
    line(9);
    const Value voice = [&] {
        const HandSoundPattern handed(sound, soundPattern);
        return New(__PlatterClassVoiceShuffle, sound, instance, loopArg, patternGain, gainArg, mixGain, duckGain,
                   patternPitch, pitchArg, mixPitch, duckerName, duckerArg, prioArg, self, gainFactor, pitchFactor);
    }();
    line(10);
    if (ducker != undefined) ducker[__Push](voice, duckPrio, false);
    line(11);
    if (mix != undefined) mix[__Add](instance);
    return instance;
}

// __IsSoundPlaying(): whether any of the sounds plays.
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassPatternShuffle(kit::Args)
{
    using namespace platter_pattern_shuffle;
    line(1);
    const Value sounds = __soundArray;
    for (int32_t i = 0, n = array_length(sounds).Int(); i < n; ++i) {
        if (audio_is_playing(sounds[i])) return true;
    }
    return false;
}

// __UpdateSetup(sounds, gain min, gain max, pitch min, pitch max, loop,
//               mix name, ducker name, duck priority, emitter alias, metadata)
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassPatternShuffle(kit::Args args)
{
    using namespace platter_pattern_shuffle;
    line(1);
    array_push(_toUpdateArray, self);
    line(2);
    ResolveSounds(args[0]);
    line(3);
    __gainMin = args[1];
    __gainMax = args[2];
    __pitchMin = args[3];
    __pitchMax = args[4];
    __loop = args[5];
    __mixName = args[6];
    __duckerName = args[7];
    __duckPrio = args[8];
    __emitterAlias = args[9];
    __metadata = args[10];
    line(4);
    Derive();
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassPatternShuffle(kit::Args)
{
    using namespace platter_pattern_shuffle;
    line(1);
    self[__UpdateSetup](__soundArray, 1, 1, 1, 1, false, "sfx"_s, undefined, 0, undefined);
    return undefined;
}

// __ExportJSON()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassPatternShuffle(kit::Args)
{
    using namespace platter_pattern_shuffle;
    line(1);
    const Value entry = Struct({{keys::shuffle, __patternName}});
    if (__soundArrayRaw != undefined) {
        entry[keys::sounds] = __soundArrayRaw;
    } else {
        const Value names = Array();
        const Value sounds = __soundArray;
        for (int32_t i = 0, n = array_length(sounds).Int(); i < n; ++i) array_push(names, audio_get_name(sounds[i]));
        entry[keys::sounds] = names;
    }
    line(2);
    if (__gainMin != 1 || __gainMax != 1) {
        entry[keys::gain] = __gainMin != __gainMax ? Array(__gainMin, __gainMax) : __gainMin.get();
    }
    if (__pitchMin != 1 || __pitchMax != 1) {
        entry[keys::pitch] = __pitchMin != __pitchMax ? Array(__pitchMin, __pitchMax) : __pitchMin.get();
    }
    if (__duckerName != undefined) entry[keys::duckOn] = __duckerName;
    if (__duckPrio != 0) entry[keys::duckPrio] = __duckPrio;
    if (__emitterAlias != undefined) entry[keys::emitter] = __emitterAlias;
    return entry;
}

// __ExportQVL(buffer, indent, macro flag)
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassPatternShuffle(kit::Args args)
{
    using namespace platter_pattern_shuffle;
    const Value buffer = args[0], indent = args[1], macroFlag = args[2];
    const auto write = [&](const Value& text) { buffer_write(buffer, buffer_text, text); };
    line(1);
    write(indent);
    write("{\n"_s);
    write(indent);
    write("    shuffle: "_s);
    if (macroFlag == true) {
        write(__PlatterGetPatternMacro(__patternName));
        write(",\n"_s);
    } else {
        write("\""_s);
        write(__patternName);
        write("\",\n"_s);
    }
    line(2);
    write(indent);
    write("    sounds: "_s);
    if (__soundArrayRaw != undefined) {
        write("\""_s);
        write(__soundArrayRaw);
        write("\",\n"_s);
    } else {
        write("["_s);
        const Value sounds = __soundArray;
        const int32_t n = array_length(sounds).Int();
        for (int32_t i = 0; i < n; ++i) {
            write(audio_get_name(sounds[i]));
            write(", "_s);
        }
        // The closing bracket takes the place of the last separator.
        if (n > 0) buffer_seek(buffer, 1, -2);
        write("],\n"_s);
    }
    line(3);
    const auto range = [&](const ConstString& single, const ConstString& pair, const Var& low, const Var& high) {
        if (low == 1 && high == 1) return;
        write(indent);
        if (low == high) {
            write(single);
            write(low);
            write(",\n"_s);
        } else {
            write(pair);
            write(low);
            write(", "_s);
            write(high);
            write("],\n"_s);
        }
    };
    range("    gain: "_s, "    gain: ["_s, __gainMin, __gainMax);
    range("    pitch: "_s, "    pitch: ["_s, __pitchMin, __pitchMax);
    line(4);
    if (__duckerName != undefined) {
        write(indent);
        write("    duckOn: \""_s);
        write(__duckerName);
        write("\",\n"_s);
    }
    if (__duckPrio != 0) {
        write(indent);
        write("    duckPrio: "_s);
        write(string(__duckPrio));
        write(",\n"_s);
    }
    if (__emitterAlias != undefined) {
        write(indent);
        write("    emitter: \""_s);
        write(__emitterAlias);
        write("\",\n"_s);
    }
    write(indent);
    write("},\n"_s);
    return undefined;
}

// __PlatterImportShuffleJSON(entry): the pattern's name.
kit::Value Script___PlatterImportShuffleJSON(kit::Args args)
{
    using namespace platter_pattern_shuffle;
    const Value entry = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(entry, {"shuffle", "sound", "sounds", "gain", "pitch", "loop", "duckOn",
                                                    "duckPrio", "emitter", "metadata"});
    if (key != undefined) __PlatterError("Shuffle pattern property ."_s, key, " not supported"_s);
    line(2);
    const Value name = PlatterField(entry, "shuffle"_s);
    if (!struct_exists(entry, "sound"_s) && !struct_exists(entry, "sounds"_s)) {
        __PlatterError("Shuffle pattern \""_s, name, "\" property .sounds must be defined"_s);
    }
    line(3);
    const Value sounds = nullish(PlatterField(entry, "sounds"_s), PlatterField(entry, "sound"_s));
    line(4);
    PlatterSetupShuffle(name, sounds, PlatterField(entry, "gain"_s), PlatterField(entry, "pitch"_s),
                        PlatterField(entry, "loop"_s), undefined, PlatterField(entry, "duckOn"_s),
                        PlatterField(entry, "duckPrio"_s), PlatterField(entry, "emitter"_s),
                        PlatterField(entry, "metadata"_s));
    return name;
}

} // namespace game
