// The blend pattern: several sounds played at once as one voice, each
// sounding by its share of a blend factor, through an animation curve when
// the pattern has one. The pattern is configuration; its blend voices do the
// playing and the mixing.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_pattern_blend {

namespace {

using namespace kit;
using namespace platter;

Builtin array_equals{"array_equals"}, animcurve_get{"animcurve_get"}, buffer_seek{"buffer_seek"};

constexpr double buffer_seek_relative = 1;

const Script& Play = anon_40_1_40_qvl_Script___PlatterClassPatternBlend;
const Script& IsSoundPlaying = anon_40_2_40_qvl_Script___PlatterClassPatternBlend;
const Script& UpdateSetup = anon_40_3_40_qvl_Script___PlatterClassPatternBlend;
const Script& ClearSetup = anon_40_4_40_qvl_Script___PlatterClassPatternBlend;
const Script& UsesSound = anon_40_5_40_qvl_Script___PlatterClassPatternBlend;
const Script& ExportJSON = anon_40_6_40_qvl_Script___PlatterClassPatternBlend;
const Script& ExportQVL = anon_40_7_40_qvl_Script___PlatterClassPatternBlend;

} // namespace

} // namespace platter_pattern_blend

// __PlatterClassPatternBlend(name, sounds, loop, gain, animation curve, mix
//                            name, ducker name, duck priority, emitter alias, metadata)
kit::Value Script___PlatterClassPatternBlend(kit::Args args)
{
    using namespace platter_pattern_blend;
    line(1);
    statics([](const Value& s) {
        s[_toUpdateArray] = __PlatterSystem()[__toUpdateArray];
        s[__Play] = method(undefined, Play);
        s[__IsSoundPlaying] = method(undefined, IsSoundPlaying);
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__UsesSound] = method(undefined, UsesSound);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __patternName = args[0];
    __soundArray = __PlatterImportSoundArray(args[1], undefined);
    __loop = args[2];
    __gain = args[3];
    __animCurve = __PlatterImportAnimCurve(args[4], undefined);
    __mixName = args[5];
    __duckerName = args[6];
    __duckPrio = args[7];
    __emitterAlias = args[8];
    __metadata = args[9];
    return undefined;
}

// __Play(emitter, loop, gain, pitch, ducker name, duck priority): the new
// voice's reference.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassPatternBlend(kit::Args args)
{
    using namespace platter_pattern_blend;
    line(1);
    const Value voice =
        New(__PlatterClassVoiceBlend, args[0], self, args[1], args[2], args[3], args[4], args[5], __mixName);
    return voice[__voiceReference];
}

// __IsSoundPlaying()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassPatternBlend(kit::Args)
{
    using namespace platter_pattern_blend;
    line(1);
    const Value sounds = __soundArray;
    for (int32_t i = 0, n = array_length(sounds).Int(); i < n; ++i) {
        if (audio_is_playing(sounds[i])) return true;
    }
    return false;
}

// __UpdateSetup(sounds, loop, gain, animation curve, mix name, ducker name,
//               duck priority, emitter alias, metadata)
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassPatternBlend(kit::Args args)
{
    using namespace platter_pattern_blend;
    line(1);
    __changedSoundArray = !array_equals(__soundArray, args[0]).Truth();
    line(2);
    array_push(_toUpdateArray, self);
    line(3);
    __soundArray = __PlatterImportSoundArray(args[0], undefined);
    __loop = args[1];
    __gain = args[2];
    __animCurve = __PlatterImportAnimCurve(args[3], undefined);
    __mixName = args[4];
    __duckerName = args[5];
    __duckPrio = args[6];
    __emitterAlias = args[7];
    __metadata = args[8];
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassPatternBlend(kit::Args)
{
    using namespace platter_pattern_blend;
    line(1);
    self[__UpdateSetup](__soundArray, false, 1, undefined, "sfx"_s, undefined, 0, undefined, undefined);
    return undefined;
}

// __UsesSound(sound)
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassPatternBlend(kit::Args args)
{
    using namespace platter_pattern_blend;
    return array_contains(__soundArray, args[0]);
}

// __ExportJSON(): "loop" is written only for a looping blend, as true.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassPatternBlend(kit::Args)
{
    using namespace platter_pattern_blend;
    line(1);
    const Value names = Array();
    const Value sounds = __soundArray;
    for (int32_t i = 0, n = array_length(sounds).Int(); i < n; ++i) array_push(names, audio_get_name(sounds[i]));
    const Value entry = Struct({{keys::blend, __patternName}, {keys::sounds, names}});
    line(2);
    if (__loop == true) entry[keys::loop] = true;
    if (__gain != 1) entry[keys::gain] = __gain;
    if (__animCurve != undefined) entry[keys::animCurve] = variable_struct_get(animcurve_get(__animCurve), "name"_s);
    if (__duckerName != undefined) entry[keys::duckOn] = __duckerName;
    if (__duckPrio != 0) entry[keys::duckPrio] = __duckPrio;
    if (__emitterAlias != undefined) entry[keys::emitter] = __emitterAlias;
    return entry;
}

// __ExportQVL(buffer, indent, use macros). The loop is written as the JSON
// export writes it: true for a looping blend, nothing otherwise (a text
// that said "loop: false" for every blend that does not loop, and nothing
// for one that does, would read back unlooped).
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassPatternBlend(kit::Args args)
{
    using namespace platter_pattern_blend;
    const Value buffer = args[0], indent = args[1], macros = args[2];
    const auto write = [&](const Value& text) { buffer_write(buffer, buffer_text, text); };
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        write(indent);
        write(a);
        write(b);
        write(c);
    };
    line(1);
    lineOf("{\n"_s);
    if (macros == true) lineOf("    blend: "_s, __PlatterGetPatternMacro(__patternName), ",\n"_s);
    else lineOf("    blend: \""_s, __patternName, "\",\n"_s);
    line(2);
    write(indent);
    write("    sounds: ["_s);
    const Value sounds = __soundArray;
    const int32_t count = array_length(sounds).Int();
    for (int32_t i = 0; i < count; ++i) {
        write(audio_get_name(sounds[i]));
        write(", "_s);
    }
    if (count > 0) buffer_seek(buffer, buffer_seek_relative, -2);
    write("],\n"_s);
    line(3);
    if (__loop == true) lineOf("    loop: true,\n"_s);
    if (__gain != 1) lineOf("    gain: "_s, __gain, ",\n"_s);
    if (__duckerName != undefined) lineOf("    duckOn: \""_s, __duckerName, "\",\n"_s);
    if (__duckPrio != 0) lineOf("    duckPrio: "_s, string(__duckPrio), ",\n"_s);
    if (__emitterAlias != undefined) lineOf("    emitter: \""_s, __emitterAlias, "\",\n"_s);
    lineOf("},\n"_s);
    return undefined;
}

// __PlatterImportBlendJSON(entry): the pattern's name.
kit::Value Script___PlatterImportBlendJSON(kit::Args args)
{
    using namespace platter_pattern_blend;
    const Value entry = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(
        entry, {"blend", "sounds", "loop", "gain", "animCurve", "duckOn", "duckPrio", "emitter", "metadata"});
    if (key != undefined) __PlatterError("Blend pattern property \""_s, key, "\" not supported"_s);
    line(2);
    const Value name = PlatterField(entry, "blend"_s);
    if (!struct_exists(entry, "sounds"_s)) {
        __PlatterError("Blend pattern \""_s, name, "\" property .sounds must be defined"_s);
    }
    line(3);
    PlatterSetupBlend(name, PlatterField(entry, "sounds"_s), PlatterField(entry, "loop"_s),
                      PlatterField(entry, "gain"_s), PlatterField(entry, "animCurve"_s), undefined,
                      PlatterField(entry, "duckOn"_s), PlatterField(entry, "duckPrio"_s),
                      PlatterField(entry, "emitter"_s), PlatterField(entry, "metadata"_s));
    return name;
}

} // namespace game
