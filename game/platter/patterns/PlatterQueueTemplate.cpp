// The queue template: a named recipe for queue voices (their sounds, given
// as a list or a wildcard name, their behaviour, their looping and their
// emitter). Queues made from it follow its later changes.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_queue_template {

namespace {

using namespace kit;
using namespace platter;

// Keeps the setup that queue voices are built from and turns it into voices, exports and updates.
// The sounds are held twice: as the resolved array that voices play, and as the wildcard text, if
// one was given, which the exports prefer. SetSounds keeps the two in step for both the
// constructor and the update. An update saves the old behaviour and looping, puts the template on
// a list shared through the system, then overwrites the setup. The import reads a struct of the
// shape that the JSON export writes and hands its values to PlatterSetupQueueTemplate.
Var __soundArrayRaw{"__soundArrayRaw"};
// The JSON export uses these as member names, while the import spells the same keys as text, so a
// renamed key must change in both places.
Var queueTemplate{"queueTemplate"}, behavior{"behavior"}, loopQueue{"loopQueue"};

Builtin string_pos{"string_pos"}, buffer_seek{"buffer_seek"};

constexpr double buffer_seek_relative = 1;

// The number in each script name pairs it with a body below; swapping two would still compile but
// put the wrong body behind a method.
const Script& CreateFrom = anon_40_1_40_qvl_Script___PlatterClassQueueTemplate;
const Script& UpdateSetup = anon_40_2_40_qvl_Script___PlatterClassQueueTemplate;
const Script& ClearSetup = anon_40_3_40_qvl_Script___PlatterClassQueueTemplate;
const Script& ExportJSON = anon_40_4_40_qvl_Script___PlatterClassQueueTemplate;
const Script& ExportQVL = anon_40_5_40_qvl_Script___PlatterClassQueueTemplate;

// The two sound members from a sounds value: a text with "*" selects the
// sounds whose names match it.
void SetSounds(const Value& sounds)
{
    // string_pos counts from 1 and gives 0 when nothing is found, so "snd_sax_*" gives 9 and is a
    // wildcard, while "snd_coin" gives 0 and is imported as a single sound.
    if (is_string(sounds) && string_pos("*"_s, sounds) > 0) {
        __soundArrayRaw = sounds;
        // Unlike the list import, this puts no fallback sound in an empty result, so a pattern
        // that matches nothing leaves an empty array.
        __soundArray = __PlatterFindMatchingAudioAssets(sounds);
    } else {
        // Both exports test this member first, so an old wildcard left here would be written in
        // place of the new list.
        __soundArrayRaw = undefined;
        // The undefined strict flag lets a list skip elements of unsupported types. A value that
        // is not an array is imported on its own with strict on, so an unknown name there raises
        // an error.
        __soundArray = __PlatterImportSoundArray(sounds, undefined);
    }
}

// The first of the entry's members that holds a value, else the fallback.
Value FirstGiven(const Value& entry, const ConstString& first, const ConstString& second, const Value& fallback)
{
    return nullish(PlatterField(entry, first), nullish(PlatterField(entry, second), fallback));
}

} // namespace

} // namespace platter_queue_template

// __PlatterClassQueueTemplate(name, sounds, behaviour, loop queue, emitter alias)
kit::Value Script___PlatterClassQueueTemplate(kit::Args args)
{
    using namespace platter_queue_template;
    line(1);
    statics([](const Value& s) {
        s[_emitterMap] = __PlatterSystem()[__emitterMap];
        s[_toUpdateArray] = __PlatterSystem()[__toUpdateArray];
        // A method made with undefined is bound to no struct, so self is the template it is called
        // on.
        s[__CreateFrom] = method(undefined, CreateFrom);
        s[__UpdateSetup] = method(undefined, UpdateSetup);
        s[__ClearSetup] = method(undefined, ClearSetup);
        s[__ExportJSON] = method(undefined, ExportJSON);
        s[__ExportQVL] = method(undefined, ExportQVL);
    });
    line(2);
    __templateName = args[0];
    SetSounds(args[1]);
    __behaviour = args[2];
    __loopQueue = args[3];
    __emitterAlias = args[4];
    __prevBehaviour = undefined;
    __prevLoopQueue = undefined;
    return undefined;
}

// __CreateFrom(gain, emitter, fade-in rate): the new queue's reference.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassQueueTemplate(kit::Args args)
{
    using namespace platter_queue_template;
    line(1);
    Value emitter = args[1];
    // An emitter from the caller wins over the template's alias. If the map lacks the alias, the
    // lookup gives undefined and the voice is made with that.
    if (emitter == undefined) emitter = ds_map_find_value(_emitterMap, __emitterAlias);
    line(2);
    const Value voice = New(__PlatterClassVoiceQueue, __templateName, __behaviour, __loopQueue, args[0], emitter, args[2]);
    const Value reference = voice[__voiceReference];
    line(3);
    // The constructor call does not carry the sounds, so they are set through the reference once
    // the voice exists.
    PlatterQueueSetArray(reference, __soundArray);
    return reference;
}

// __UpdateSetup(sounds, behaviour, loop queue, emitter alias)
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassQueueTemplate(kit::Args args)
{
    using namespace platter_queue_template;
    line(1);
    // These must be saved before the new values are stored below. They reach back one update only:
    // behaviours 0, 1, 2 in turn leave 1 here.
    __prevBehaviour = __behaviour;
    __prevLoopQueue = __loopQueue;
    line(2);
    // The list receives the template itself, not its values, so a later reader sees the setup
    // written below. Every call adds an entry, even when the template is already listed.
    array_push(_toUpdateArray, self);
    line(3);
    SetSounds(args[0]);
    line(4);
    __behaviour = args[1];
    __loopQueue = args[2];
    __emitterAlias = args[3];
    return undefined;
}

// __ClearSetup()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassQueueTemplate(kit::Args)
{
    using namespace platter_queue_template;
    line(1);
    // The sounds stay and the rest returns to the defaults. Passing the resolved array takes the
    // list branch of SetSounds, so a wildcard is dropped and later exports name the sounds one by
    // one; an empty array comes back holding the fallback sound.
    self[__UpdateSetup](__soundArray, 0, false, undefined);
    return undefined;
}

// __ExportJSON(): the key is "behavior", which the import reads first.
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassQueueTemplate(kit::Args)
{
    using namespace platter_queue_template;
    line(1);
    Value sounds = __soundArrayRaw;
    if (sounds == undefined) {
        sounds = Array();
        const Value assets = __soundArray;
        for (int32_t i = 0, n = array_length(assets).Int(); i < n; ++i) array_push(sounds, audio_get_name(assets[i]));
    }
    line(2);
    const Value entry = Struct({{queueTemplate, __templateName}, {keys::sounds, sounds}});
    // Members at their defaults are left out, and the import fills in the same ones: 0, false and
    // no emitter. A default changed on one side must change on the other.
    if (__behaviour != 0) entry[behavior] = __behaviour;
    if (__loopQueue != false) entry[loopQueue] = __loopQueue;
    if (__emitterAlias != undefined) entry[keys::emitter] = __emitterAlias;
    return entry;
}

// __ExportQVL(buffer, indent, use macros)
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassQueueTemplate(kit::Args args)
{
    using namespace platter_queue_template;
    const Value buffer = args[0], indent = args[1], macros = args[2];
    // buffer_text writes no terminating zero, so successive pieces join into one continuous text.
    const auto write = [&](const Value& text) { buffer_write(buffer, buffer_text, text); };
    const auto lineOf = [&](const Value& a, const Value& b = ""_s, const Value& c = ""_s) {
        write(indent);
        write(a);
        write(b);
        write(c);
    };
    line(1);
    lineOf("{\n"_s);
    if (macros == true) lineOf("    queueTemplate: "_s, __PlatterGetQueueTemplateMacro(__templateName), ",\n"_s);
    else lineOf("    queueTemplate: \""_s, __templateName, "\",\n"_s);
    line(2);
    if (__soundArrayRaw != undefined) {
        lineOf("    sounds: \""_s, __soundArrayRaw, "\",\n"_s);
    } else {
        write(indent);
        write("    sounds: "_s);
        write("["_s);
        const Value sounds = __soundArray;
        const int32_t count = array_length(sounds).Int();
        for (int32_t i = 0; i < count; ++i) {
            // Names go out bare, without quotes, because the literal reader looks up bare words as
            // assets and would keep quoted ones as plain text.
            write(audio_get_name(sounds[i]));
            write(", "_s);
        }
        // Steps back over the last ", " so that the closing text overwrites it: "[snd_jump,
        // snd_coin, " becomes "[snd_jump, snd_coin],". With no sounds there is no separator, and
        // the step would eat the opening bracket.
        if (count > 0) buffer_seek(buffer, buffer_seek_relative, -2);
        write("],\n"_s);
    }
    line(3);
    if (__behaviour != 0) lineOf("    behavior: "_s, string(__behaviour), ",\n"_s);
    if (__loopQueue != false) lineOf("    loopQueue: "_s, __loopQueue == true ? "true"_s : "false"_s, ",\n"_s);
    if (__emitterAlias != undefined) lineOf("    emitter: \""_s, __emitterAlias, "\",\n"_s);
    // The commas after the last member and after the brace are accepted by the literal reader, so
    // entries can be written one after another without knowing which is last.
    lineOf("},\n"_s);
    return undefined;
}

// __PlatterImportQueueTemplateJSON(entry): the template's name.
kit::Value Script___PlatterImportQueueTemplateJSON(kit::Args args)
{
    using namespace platter_queue_template;
    const Value entry = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(
        entry, {"queueTemplate", "sound", "sounds", "behaviour", "behavior", "loopQueue", "emitter"});
    if (key != undefined) __PlatterError("Queue template property ."_s, key, " not supported"_s);
    line(2);
    const Value name = PlatterField(entry, "queueTemplate"_s);
    // The name is read before this check so that the message can say which template lacks its
    // sounds.
    if (!struct_exists(entry, "sound"_s) && !struct_exists(entry, "sounds"_s)) {
        __PlatterError("Queue template \""_s, name, "\" property .sounds must be defined"_s);
    }
    line(3);
    // When both spellings are present, "sounds" wins over "sound".
    const Value sounds = FirstGiven(entry, "sounds"_s, "sound"_s, undefined);
    const Value behaviour = FirstGiven(entry, "behavior"_s, "behaviour"_s, 0);
    const Value loop = nullish(PlatterField(entry, "loopQueue"_s), false);
    line(4);
    PlatterSetupQueueTemplate(name, sounds, behaviour, loop, PlatterField(entry, "emitter"_s));
    return name;
}

} // namespace game
