// The head-loop-tail pattern: a piece in three segments, a head played once,
// a loop repeated until looping is switched off, and a tail played once.
// Its voices do the switching and read the pattern afresh at each switch.

#include "game/kit/Kit.h"
#include "game/platter/PlatterEntry.h"
#include "gen/CodeUnits.h"

namespace game {

namespace {

using namespace kit;

Var __patternName{"__patternName"}, __soundHead{"__soundHead"}, __soundLoop{"__soundLoop"}, __soundTail{"__soundTail"};
Var __gain{"__gain"}, __mixName{"__mixName"}, __duckerName{"__duckerName"}, __duckPrio{"__duckPrio"};
Var __emitterAlias{"__emitterAlias"}, __metadata{"__metadata"}, __changedHead{"__changedHead"};
Var __changedLoop{"__changedLoop"}, __changedTail{"__changedTail"}, __voiceReference{"__voiceReference"};
Var _toUpdateArray{"_toUpdateArray"}, __toUpdateArray{"__toUpdateArray"};
Var __Play{"__Play"}, __IsSoundPlaying{"__IsSoundPlaying"}, __UpdateSetup{"__UpdateSetup"};
Var __ClearSetup{"__ClearSetup"}, __UsesSound{"__UsesSound"}, __ExportJSON{"__ExportJSON"}, __ExportQVL{"__ExportQVL"};

namespace keys {
Var hlt{"hlt"}, head{"head"}, loop{"loop"}, tail{"tail"}, gain{"gain"}, duckOn{"duckOn"}, duckPrio{"duckPrio"};
Var emitter{"emitter"};
} // namespace keys

GlobalVar __PlatterGetPatternMacro{"__PlatterGetPatternMacro"};

Builtin array_push{"array_push"};
Builtin audio_is_playing{"audio_is_playing"};
Builtin audio_get_name{"audio_get_name"};
Builtin struct_exists{"struct_exists"};
Builtin buffer_write{"buffer_write"};
Builtin string{"string"};

constexpr double buffer_text = 13;

const Script& Play = anon_40_1_40_qvl_Script___PlatterClassPatternHLT;
const Script& IsSoundPlaying = anon_40_2_40_qvl_Script___PlatterClassPatternHLT;
const Script& UpdateSetup = anon_40_3_40_qvl_Script___PlatterClassPatternHLT;
const Script& ClearSetup = anon_40_4_40_qvl_Script___PlatterClassPatternHLT;
const Script& UsesSound = anon_40_5_40_qvl_Script___PlatterClassPatternHLT;
const Script& ExportJSON = anon_40_6_40_qvl_Script___PlatterClassPatternHLT;
const Script& ExportQVL = anon_40_7_40_qvl_Script___PlatterClassPatternHLT;

} // namespace

// __PlatterClassPatternHLT(name, head, loop, tail, gain, mix name, ducker
//                          name, duck priority, emitter alias, metadata)
Value Script___PlatterClassPatternHLT(Args args)
{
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
    __soundHead = __PlatterImportSound(args[1]);
    __soundLoop = __PlatterImportSound(args[2]);
    __soundTail = __PlatterImportSound(args[3]);
    __gain = args[4];
    __mixName = args[5];
    __duckerName = args[6];
    __duckPrio = args[7];
    __emitterAlias = args[8];
    __metadata = args[9];
    line(3);
    __changedHead = false;
    __changedLoop = false;
    __changedTail = false;
    return undefined;
}

// __Play(emitter, loop, gain, pitch, ducker name, duck priority): the new
// voice's reference; the voice loops its loop segment whatever loop says.
Value Script_anon_40_1_40_qvl_Script___PlatterClassPatternHLT(Args args)
{
    line(1);
    const Value voice = New(__PlatterClassVoiceHLT, args[0], self, args[2], args[3], args[4], args[5]);
    return voice[__voiceReference];
}

// __IsSoundPlaying()
Value Script_anon_40_2_40_qvl_Script___PlatterClassPatternHLT(Args)
{
    line(1);
    if (__soundHead != undefined && audio_is_playing(__soundHead)) return true;
    if (__soundLoop != undefined && audio_is_playing(__soundLoop)) return true;
    if (__soundTail != undefined && audio_is_playing(__soundTail)) return true;
    return false;
}

// __UpdateSetup(head, loop, tail, gain, mix name, ducker name, duck priority,
//               emitter alias, metadata)
Value Script_anon_40_3_40_qvl_Script___PlatterClassPatternHLT(Args args)
{
    line(1);
    const Value head = __PlatterImportSound(args[0]);
    const Value loop = __PlatterImportSound(args[1]);
    const Value tail = __PlatterImportSound(args[2]);
    line(2);
    __changedHead = __soundHead != head;
    __changedLoop = __soundLoop != loop;
    __changedTail = __soundTail != tail;
    line(3);
    array_push(_toUpdateArray, self);
    line(4);
    __soundHead = head;
    __soundLoop = loop;
    __soundTail = tail;
    __gain = args[3];
    __mixName = args[4];
    __duckerName = args[5];
    __duckPrio = args[6];
    __emitterAlias = args[7];
    __metadata = args[8];
    return undefined;
}

// __ClearSetup()
Value Script_anon_40_4_40_qvl_Script___PlatterClassPatternHLT(Args)
{
    line(1);
    self[__UpdateSetup](__soundHead, __soundLoop, __soundTail, 1, "sfx"_s, undefined, 0, undefined);
    return undefined;
}

// __UsesSound(sound): whether the sound is one of the three segments.
Value Script_anon_40_5_40_qvl_Script___PlatterClassPatternHLT(Args args)
{
    line(1);
    const Value sound = args[0];
    return __soundHead == sound || __soundLoop == sound || __soundTail == sound;
}

// __ExportJSON()
Value Script_anon_40_6_40_qvl_Script___PlatterClassPatternHLT(Args)
{
    line(1);
    const Value entry = Struct({{keys::hlt, __patternName}});
    if (__soundHead != undefined) entry[keys::head] = audio_get_name(__soundHead);
    if (__soundLoop != undefined) entry[keys::loop] = audio_get_name(__soundLoop);
    if (__soundTail != undefined) entry[keys::tail] = audio_get_name(__soundTail);
    if (__gain != 1) entry[keys::gain] = __gain;
    if (__duckerName != undefined) entry[keys::duckOn] = __duckerName;
    if (__duckPrio != 0) entry[keys::duckPrio] = __duckPrio;
    if (__emitterAlias != undefined) entry[keys::emitter] = __emitterAlias;
    return entry;
}

// __ExportQVL(buffer, indent, use macros)
Value Script_anon_40_7_40_qvl_Script___PlatterClassPatternHLT(Args args)
{
    const Value buffer = args[0], indent = args[1], macros = args[2];
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        buffer_write(buffer, buffer_text, indent);
        buffer_write(buffer, buffer_text, a);
        buffer_write(buffer, buffer_text, b);
        buffer_write(buffer, buffer_text, c);
    };
    line(1);
    lineOf("{\n"_s);
    if (macros == true) lineOf("    hlt: "_s, __PlatterGetPatternMacro(__patternName), ",\n"_s);
    else lineOf("    hlt: \""_s, __patternName, "\",\n"_s);
    line(2);
    if (__soundHead != undefined) lineOf("    head: "_s, audio_get_name(__soundHead), ",\n"_s);
    if (__soundLoop != undefined) lineOf("    loop: "_s, audio_get_name(__soundLoop), ",\n"_s);
    if (__soundTail != undefined) lineOf("    tail: "_s, audio_get_name(__soundTail), ",\n"_s);
    if (__gain != 1) lineOf("    gain: "_s, __gain, ",\n"_s);
    if (__duckerName != undefined) lineOf("    duckOn: \""_s, __duckerName, "\",\n"_s);
    if (__duckPrio != 0) lineOf("    duckPrio: "_s, string(__duckPrio), ",\n"_s);
    if (__emitterAlias != undefined) lineOf("    emitter: \""_s, __emitterAlias, "\",\n"_s);
    lineOf("},\n"_s);
    return undefined;
}

// __PlatterImportHLTJSON(entry): the pattern's name.
Value Script___PlatterImportHLTJSON(Args args)
{
    const Value entry = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(
        entry, {"hlt", "head", "loop", "tail", "gain", "duckOn", "duckPrio", "emitter", "metadata"});
    if (key != undefined) __PlatterError("Head-Loop-Tail pattern property ."_s, key, " not supported"_s);
    line(2);
    const Value name = PlatterField(entry, "hlt"_s);
    if (!struct_exists(entry, "loop"_s)) {
        __PlatterError("Head-Loop-Tail pattern \""_s, name, "\" property .loop must be defined"_s);
    }
    line(3);
    PlatterSetupHLT(name, PlatterField(entry, "head"_s), PlatterField(entry, "loop"_s), PlatterField(entry, "tail"_s),
                    PlatterField(entry, "gain"_s), undefined, PlatterField(entry, "duckOn"_s),
                    PlatterField(entry, "duckPrio"_s), PlatterField(entry, "emitter"_s),
                    PlatterField(entry, "metadata"_s));
    return name;
}

} // namespace game
