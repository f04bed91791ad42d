// The mix: a named group of voices with one gain and one pitch for all of
// them, and the defaults (loop, ducker, emitter alias) that its members'
// patterns leave open. Its voice list holds each voice reference once.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterRamp.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_mix {

namespace {

using namespace kit;
using namespace platter;

// The text in a Var is the name of the member it stands for. Used alone, it acts on the struct the
// script runs on; in brackets, as in s[__UpdateMemberGain], it is a key into another struct.
Var __cleanUpIndex{"__cleanUpIndex"};
Var __UpdateMemberGain{"__UpdateMemberGain"};
Var __UpdateMemberPitch{"__UpdateMemberPitch"};
// The member-name collector of the two exports.
Var _methodContext{"_methodContext"}, _method{"_method"}, __namesArray{"__namesArray"};

Builtin array_sort{"array_sort"};
Builtin struct_foreach{"struct_foreach"};

// The number in each symbol follows the order of the definitions below. All aliases share the type
// Script, so a swapped pair would still compile and bind a method name to the wrong body.
const Script& Update = anon_40_1_40_qvl_Script___PlatterClassMix;
const Script& UpdateSetup = anon_40_2_40_qvl_Script___PlatterClassMix;
const Script& UpdateMemberGain = anon_40_3_40_qvl_Script___PlatterClassMix;
const Script& UpdateMemberPitch = anon_40_4_40_qvl_Script___PlatterClassMix;
const Script& ClearSetup = anon_40_5_40_qvl_Script___PlatterClassMix;
const Script& Add = anon_40_6_40_qvl_Script___PlatterClassMix;
const Script& Remove = anon_40_7_40_qvl_Script___PlatterClassMix;
const Script& VoicesStop = anon_40_8_40_qvl_Script___PlatterClassMix;
const Script& VoicesFadeOut = anon_40_9_40_qvl_Script___PlatterClassMix;
const Script& VoicesSetPause = anon_40_10_40_qvl_Script___PlatterClassMix;
const Script& SetLocalGain = anon_40_11_40_qvl_Script___PlatterClassMix;
const Script& SetLocalPitch = anon_40_12_40_qvl_Script___PlatterClassMix;
const Script& ExportJSON = anon_40_13_40_qvl_Script___PlatterClassMix;
const Script& ExportQVL = anon_40_14_40_qvl_Script___PlatterClassMix;
// (name, value): collects the names of the dictionary members in the context's mix.
const Script& CollectMember = anon_40_15_40_qvl_Script___PlatterClassMix;

// The statics of an export: a context and the collector bound to it.
void MakeCollector(const Value& s)
{
    // Both fields are filled in before the collector runs: the export sets the mix name, MembersOf
    // the array.
    s[_methodContext] = Struct({{__mixName, undefined}, {__namesArray, undefined}});
    // Binding makes the context the collector's self, so a bare __mixName in CollectMember reads
    // the context and not the mix being exported.
    s[_method] = method(s[_methodContext], CollectMember);
}

// The names of the dictionary's members whose mix is this one, ascending.
Value MembersOf(const Value& s, const Value& dictionary)
{
    const Value context = s[_methodContext];
    // An export calls this for patterns and then for sounds on the same context. A new array per
    // call keeps the pattern names out of the second result.
    context[__namesArray] = Array();
    struct_foreach(dictionary, s[_method]);
    // Sorting makes the export order depend on the names and not on how the dictionary is walked.
    array_sort(context[__namesArray], true);
    return context[__namesArray];
}

} // namespace

} // namespace platter_mix

// __PlatterClassMix(mix name, base gain, members loop, members duck-on,
//                   members emitter alias, metadata)
kit::Value Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_toUpdateArray] = system[__toUpdateArray];
        s[_soundDict] = system[__soundDict];
        s[_patternDict] = system[__patternDict];
        // With undefined as the bound self, each script works on the mix through which it is
        // called, so one set of methods serves all mixes.
        s[__Update] = method(undefined, Update);
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__UpdateMemberGain] = method(undefined, UpdateMemberGain);
        s[__UpdateMemberPitch] = method(undefined, UpdateMemberPitch);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__Add] = method(undefined, Add);
        s[__Remove] = method(undefined, Remove);
        s[__VoicesStop] = method(undefined, VoicesStop);
        s[__VoicesFadeOut] = method(undefined, VoicesFadeOut);
        s[__VoicesSetPause] = method(undefined, VoicesSetPause);
        s[__SetLocalGain] = method(undefined, SetLocalGain);
        s[__SetLocalPitch] = method(undefined, SetLocalPitch);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __mixName = args[0];
    __gainPattern = args[1];
    __membersLoop = args[2];
    __membersDuckOn = args[3];
    __membersEmitterAlias = args[4];
    __metadata = args[5];
    line(3);
    __gainLocal = 1;
    // The local gain starts at 1, so base times local is the base gain itself. Later changes go
    // through __UpdateMemberGain.
    __gainFinal = args[1];
    // Target and current value start equal, so __Update ramps nothing until __SetLocalGain or
    // __SetLocalPitch gives a new target.
    __gainLocalTarget = 1;
    __gainLocalSpeed = infinity;
    __pitchLocal = 1;
    __pitchLocalTarget = __pitchLocal;
    __pitchLocalSpeed = infinity;
    __cleanUpIndex = 0;
    __voiceArray = Array();
    return undefined;
}

// __Update(delta)
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    const Value delta = args[0];
    line(1);
    // Voices are told of the gain only while it is moving; once it equals the target, this step
    // sends nothing. Gain and pitch ramp independently, each at its own speed.
    if (__gainLocal != __gainLocalTarget) {
        __gainLocal = PlatterRamp(__gainLocal, __gainLocalTarget, delta, __gainLocalSpeed);
        self[__UpdateMemberGain]();
    }
    line(2);
    if (__pitchLocal != __pitchLocalTarget) {
        __pitchLocal = PlatterRamp(__pitchLocal, __pitchLocalTarget, delta, __pitchLocalSpeed);
        self[__UpdateMemberPitch]();
    }
    line(3);
    const Value voices = __voiceArray;
    const Value n = array_length(voices);
    if (n > 0) {
        // One voice is checked per update, in rotation: with three voices the index runs 0, 1, 2,
        // 0. The remainder by the current length keeps it in range after the list has shrunk: an
        // old index of 5 with two voices left gives (5 + 1) % 2 = 0.
        const Value index = (__cleanUpIndex + 1) % n;
        // A finished voice stays listed until its turn. With A, B, C and B deleted at 1, the next
        // index is (1 + 1) % 2 = 0, which is A, and then 1, which is C.
        if (!PlatterIsPlaying(voices[index])) array_delete(voices, index, 1);
        __cleanUpIndex = index;
    }
    return undefined;
}

// __UpdateSetup(base gain, members loop)
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    array_push(_toUpdateArray, self);
    line(2);
    __gainPattern = args[0];
    __membersLoop = args[1];
    line(3);
    // This has to follow the new base gain, which it multiplies in. The local gain is kept, so a
    // ramp in progress goes on: a base changed from 1 to 0.5 at local gain 0.8 takes the voices
    // from 0.8 to 0.4.
    self[__UpdateMemberGain]();
    return undefined;
}

// __UpdateMemberGain()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassMix(kit::Args)
{
    using namespace platter_mix;
    line(1);
    __gainFinal = __gainPattern * __gainLocal;
    line(2);
    const Value voices = __voiceArray;
    const int32_t count = array_length(voices).Int();
    // The list holds references, so each is resolved to its voice first. Finished voices that
    // __Update has not yet dropped are visited too.
    for (int32_t i = 0; i < count; ++i) __PlatterEnsureSoundVoice(voices[i])[__SetMixGain](__gainFinal);
    return undefined;
}

// __UpdateMemberPitch()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassMix(kit::Args)
{
    using namespace platter_mix;
    line(1);
    const Value voices = __voiceArray;
    const int32_t count = array_length(voices).Int();
    // A mix has no base pitch, so the local pitch goes out as it is, without a product as for the
    // gain.
    for (int32_t i = 0; i < count; ++i) __PlatterEnsureSoundVoice(voices[i])[__SetMixPitch](__pitchLocal);
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassMix(kit::Args)
{
    using namespace platter_mix;
    line(1);
    // Going through __UpdateSetup queues the mix and sends the reset gain to its voices at once.
    // The local gain and pitch and the voice list stay as they are.
    self[__UpdateSetup](1, false);
    return undefined;
}

// __Add(voice reference): a voice is listed once, however often it joins
// (a refresh re-adds every voice), so moving it out leaves no stale entry
// through which this mix would go on setting its mix gain.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    // Refusing duplicates is what lets __Remove delete a single entry. Neither gain nor pitch is
    // sent to the joining voice here.
    if (!array_contains(__voiceArray, args[0])) array_push(__voiceArray, args[0]);
    return undefined;
}

// __Remove(voice reference)
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    const Value index = array_get_index(__voiceArray, args[0]);
    // The index is -1 for a voice that is not listed, so removing one that __Update has already
    // dropped does nothing. __cleanUpIndex needs no correction, as __Update wraps it.
    if (index >= 0) array_delete(__voiceArray, index, 1);
    return undefined;
}

// __VoicesStop()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassMix(kit::Args)
{
    using namespace platter_mix;
    line(1);
    const int32_t count = array_length(__voiceArray).Int();
    for (int32_t i = 0; i < count; ++i) PlatterStop(__voiceArray[i]);
    return undefined;
}

// __VoicesFadeOut(rate of change, pause)
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    const int32_t count = array_length(__voiceArray).Int();
    // The fade is given to each voice listed now. The mix's own gain and target do not change, so
    // a voice that joins afterwards is not faded.
    for (int32_t i = 0; i < count; ++i) PlatterFadeOut(__voiceArray[i], args[0], args[1]);
    return undefined;
}

// __VoicesSetPause(state)
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    const Value state = args[0];
    const int32_t count = array_length(__voiceArray).Int();
    for (int32_t i = 0; i < count; ++i) {
        // The branch passes on a plain true or false whatever the type of the state: 1 arrives as
        // true.
        if (state) PlatterSetPause(__voiceArray[i], true);
        else PlatterSetPause(__voiceArray[i], false);
    }
    return undefined;
}

// __SetLocalGain(gain, rate of change)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    line(2);
    // A rate above 100 counts as immediate; at exactly 100 the gain still ramps. Here the current
    // value is set to the target, so __Update will see no difference and the voices must be told
    // now.
    if (args[1] > 100) {
        __gainLocal = args[0];
        self[__UpdateMemberGain]();
    }
    return undefined;
}

// __SetLocalPitch(pitch, rate of change)
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    line(2);
    // The same threshold as for the gain. Without the call the voices would keep the old pitch,
    // since __Update sends it only while current and target differ.
    if (args[1] > 100) {
        __pitchLocal = args[0];
        self[__UpdateMemberPitch]();
    }
    return undefined;
}

// __ExportJSON(exported sounds, exported patterns, empty-sound flag): the
// mix's entry with its member patterns and sounds, found through the
// dictionaries.
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    const Value exportedSounds = args[0], exportedPatterns = args[1], emptyFlag = args[2];
    line(1);
    const Value s = statics([](const Value& s) { MakeCollector(s); });
    line(2);
    const Value members = Array();
    // The brackets name the context's member, the right side reads this mix's. Both MembersOf
    // calls below compare against it, so it must be set first.
    s[_methodContext][__mixName] = __mixName;
    line(3);
    const Value patternNames = MembersOf(s, _patternDict);
    for (int32_t i = 0, n = array_length(patternNames).Int(); i < n; ++i) {
        // The caller's struct serves as a set, with the name as key, and so learns which patterns
        // were written under a mix.
        variable_struct_set(exportedPatterns, patternNames[i], true);
        array_push(members, variable_struct_get(_patternDict, patternNames[i])[__ExportJSON]());
    }
    line(4);
    const Value soundNames = MembersOf(s, _soundDict);
    for (int32_t i = 0, n = array_length(soundNames).Int(); i < n; ++i) {
        // The name is noted before the export, so a sound whose export gives undefined is marked
        // as well, though it adds no member.
        variable_struct_set(exportedSounds, soundNames[i], true);
        const Value exported = variable_struct_get(_soundDict, soundNames[i])[__ExportJSON](emptyFlag);
        if (exported != undefined) array_push(members, exported);
    }
    line(5);
    const Value entry = Struct({{keys::mix, __mixName}, {keys::members, members}});
    // A base gain of 1 is left out, but the loop is tested against undefined, so an explicit false
    // is written.
    if (__gainPattern != 1) entry[keys::baseGain] = __gainPattern;
    if (__membersLoop != undefined) entry[keys::membersLoop] = __membersLoop;
    return entry;
}

// __ExportQVL(buffer, macro flag, exported sounds, exported patterns,
//             empty-sound flag)
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    const Value buffer = args[0], macroFlag = args[1], exportedSounds = args[2], exportedPatterns = args[3];
    const Value emptyFlag = args[4];
    // buffer_text writes no closing zero, so the pieces join into one continuous text.
    const auto write = [&](const Value& text) { buffer_write(buffer, buffer_text, text); };
    line(1);
    const Value s = statics([](const Value& s) { MakeCollector(s); });
    line(2);
    write("    {\n"_s);
    write("        mix: "_s);
    // A macro is written bare, as an identifier, while a name needs quotes: the name music gives
    // mix: "music".
    if (macroFlag) {
        write(__PlatterGetMixMacro(__mixName));
        write(",\n"_s);
    } else {
        write("\""_s);
        write(__mixName);
        write("\",\n"_s);
    }
    line(3);
    if (__gainPattern != 1) {
        write("        baseGain: "_s);
        write(__gainPattern);
        write(",\n"_s);
    }
    if (__membersLoop != undefined) {
        write("        membersLoop: "_s);
        write(__membersLoop ? "true"_s : "false"_s);
        write(",\n"_s);
    }
    write("        members: [\n"_s);
    line(4);
    s[_methodContext][__mixName] = __mixName;
    const Value patternNames = MembersOf(s, _patternDict);
    for (int32_t i = 0, n = array_length(patternNames).Int(); i < n; ++i) {
        variable_struct_set(exportedPatterns, patternNames[i], true);
        // The twelve spaces put the members one level inside their list, which opens at eight.
        variable_struct_get(_patternDict, patternNames[i])[__ExportQVL](buffer, "            "_s, macroFlag);
    }
    line(5);
    const Value soundNames = MembersOf(s, _soundDict);
    for (int32_t i = 0, n = array_length(soundNames).Int(); i < n; ++i) {
        variable_struct_set(exportedSounds, soundNames[i], true);
        variable_struct_get(_soundDict, soundNames[i])[__ExportQVL](buffer, "            "_s, emptyFlag);
    }
    line(6);
    write("        ],\n    },\n"_s);
    return undefined;
}

// (name, value), bound to an export's context: notes the name when the
// value belongs to the context's mix.
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassMix(kit::Args args)
{
    using namespace platter_mix;
    line(1);
    // The left side reads the pattern or sound, the right side the context, so every dictionary
    // value needs a __mixName member.
    if (args[1][__mixName] == __mixName) array_push(__namesArray, args[0]);
    return undefined;
}

// __PlatterImportMixGroupJSON(entry): the mix name.
kit::Value Script___PlatterImportMixGroupJSON(kit::Args args)
{
    using namespace platter_mix;
    const Value entry = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(
        entry, {"mix", "baseGain", "membersLoop", "membersDuckOn", "membersEmitter", "members", "metadata"});
    if (key != undefined) __PlatterError("Mix property ."_s, key, " not supported"_s);
    line(2);
    const Value mix = PlatterField(entry, "mix"_s);
    // The mix is set up before its members, which are then assigned to it by name.
    PlatterSetupMix(mix, PlatterField(entry, "baseGain"_s), PlatterField(entry, "membersLoop"_s),
                    PlatterField(entry, "membersDuckOn"_s), PlatterField(entry, "membersEmitter"_s),
                    PlatterField(entry, "metadata"_s));
    line(3);
    const Value members = PlatterField(entry, "members"_s);
    if (is_array(members)) {
        for (int32_t i = 0, n = array_length(members).Int(); i < n; ++i) {
            const Value result = __PlatterSetupImportJSONInner(members[i]);
            // A member is imported first and gets its mix here; one whose import gives undefined
            // is passed over.
            if (result != undefined) PlatterSetMixForAssets(mix, result);
        }
    }
    line(4);
    return mix;
}

} // namespace game
