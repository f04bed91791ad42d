// Change resolution: carries setup changes to the voices that play. The
// first tier turns each changed setup struct on the update list into the
// voices it affects; the second has each of those voices re-read its setup.
// With clearing, the sound patterns and patterns a configuration import did
// not set up again go back to their defaults first.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_resolve_changes {

namespace {

using namespace kit;
using namespace platter;

Builtin array_unique_ext{"array_unique_ext"};
Builtin variable_struct_exists{"variable_struct_exists"};

void RemoveDuplicates(const Value& list)
{
    array_resize(list, array_unique_ext(list));
}

// Clears the entries of a dictionary that existed before an import and that
// the import did not set up again.
void ClearUntouched(const Value& names, const Value& dictionary, const Value& list)
{
    for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
        const Value entry = variable_struct_get(dictionary, names[i]);
        if (!array_contains(list, entry)) entry[__ClearSetup]();
    }
}

// Appends every voice of a list whose pattern is the entry.
void QueueVoicesOfPattern(const Value& voices, const Value& entry, const Value& list)
{
    for (int32_t i = 0, n = array_length(voices).Int(); i < n; ++i) {
        const Value voice = voices[i];
        if (variable_struct_exists(voice, "__pattern"_s) && voice[__pattern] == entry) array_push(list, voice);
    }
}

bool IsVoiceClass(const Value& name)
{
    return name == "__PlatterClassVoiceSound"_s || name == "__PlatterClassVoiceShuffle"_s ||
           name == "__PlatterClassVoiceHLT"_s || name == "__PlatterClassVoiceBlend"_s ||
           name == "__PlatterClassVoiceQueue"_s || name == "__PlatterClassVoiceAbstract"_s;
}

} // namespace

} // namespace platter_resolve_changes

// __PlatterResolveChanges(clear, old sound names, old pattern names)
kit::Value Script___PlatterResolveChanges(kit::Args args)
{
    using namespace platter_resolve_changes;
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_toUpdateArray] = system[__toUpdateArray];
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
        s[_soundDict] = system[__soundDict];
        s[_patternDict] = system[__patternDict];
        s[_nullVoice] = system[__nullVoice];
    });
    const Value list = s[_toUpdateArray];
    const Value updated = s[_voiceUpdateArray];
    line(2);
    const Value snapshot = ds_map_values_to_array(s[_voiceToStructMap]);
    line(3);
    RemoveDuplicates(list);
    line(4);
    if (args[0]) {
        ClearUntouched(args[1], s[_soundDict], list);
        ClearUntouched(args[2], s[_patternDict], list);
    }
    line(5);
    for (int32_t pass = 0, n = array_length(list).Int(); pass < n; ++pass) {
        const Value entry = list[0];
        const Value kind = instanceof(entry);
        if (kind == "__PlatterClassPatternSound"_s) {
            // The voices that use the sound append themselves; an abstract
            // voice plays none and has nothing to answer.
            const Value sound = entry[__sound];
            for (const Value* voices : {&snapshot, &updated}) {
                for (int32_t i = 0, m = array_length(*voices).Int(); i < m; ++i) {
                    const Value voice = (*voices)[i];
                    if (variable_struct_exists(voice, "__QueueUpdateForSound"_s)) voice[__QueueUpdateForSound](sound);
                }
            }
        } else if (kind == "__PlatterClassPatternShuffle"_s || kind == "__PlatterClassPatternBlend"_s) {
            QueueVoicesOfPattern(snapshot, entry, list);
        } else if (kind == "__PlatterClassPatternHLT"_s || kind == "__PlatterClassPatternAbstract"_s) {
            QueueVoicesOfPattern(updated, entry, list);
        } else if (kind == "__PlatterClassMix"_s) {
            const Value references = entry[__voiceArray];
            for (int32_t i = 0, m = array_length(references).Int(); i < m; ++i) {
                array_push(list, __PlatterEnsureSoundVoice(references[i]));
            }
        } else if (kind == "__PlatterClassDucker"_s) {
            const Value voices = entry[__voiceArray];
            for (int32_t i = 0, m = array_length(voices).Int(); i < m; ++i) array_push(list, voices[i]);
            array_resize(entry[__voiceArray], 0);
            array_resize(entry[__priorityArray], 0);
            entry[__maxPriority] = -infinity;
        } else if (kind == "__PlatterClassQueueTemplate"_s) {
            for (int32_t i = 0, m = array_length(updated).Int(); i < m; ++i) {
                const Value voice = updated[i];
                if (variable_struct_exists(voice, "__templateName"_s) &&
                    voice[__templateName] == entry[__templateName]) {
                    array_push(list, voice);
                }
            }
        } else {
            __PlatterError("Unhandled first-tier update struct, instanceof = \""_s, kind, "\""_s);
        }
        array_delete(list, 0, 1);
    }
    line(6);
    RemoveDuplicates(list);
    line(7);
    for (int32_t i = 0, m = array_length(list).Int(); i < m; ++i) {
        const Value entry = list[i];
        // A mix may still list a voice that has ended: that gives the null
        // voice, which has nothing to take over.
        if (entry == s[_nullVoice]) continue;
        const Value kind = instanceof(entry);
        if (!IsVoiceClass(kind)) {
            __PlatterError("Unhandled second-tier update struct, instanceof = \""_s, kind, "\""_s);
        }
        entry[__UpdateFromPattern]();
    }
    line(8);
    array_resize(list, 0);
    return undefined;
}

} // namespace game
