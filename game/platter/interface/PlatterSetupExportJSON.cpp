// The setup as a configuration tree of the shape the import reads: the
// duckers, the mixes with their member patterns and sounds, the patterns
// and sounds of no mix, and the global metadata. Queue templates are not
// part of it.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_setup_export_json {

namespace {

using namespace kit;
using namespace platter;

Var _duckerArray{"_duckerArray"}, data{"data"};

Builtin array_sort{"array_sort"};

Value SortedNames(const Value& dictionary)
{
    // The order of struct_get_names is not to be relied on. Sorting the names, ascending, gives
    // the same setup the same order in each export. The array is a list of names only, so sorting
    // it leaves the dictionary alone.
    const Value names = struct_get_names(dictionary);
    array_sort(names, true);
    return names;
}

} // namespace

} // namespace platter_setup_export_json

// PlatterSetupExportJSON(omit default sounds = true)
kit::Value Script_PlatterSetupExportJSON(kit::Args args)
{
    using namespace platter_setup_export_json;
    const Value omitDefaultSounds = args.opt(0, true);
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_duckerArray] = system[__duckerArray];
        s[_mixDict] = system[__mixDict];
        s[_patternDict] = system[__patternDict];
        s[_soundDict] = system[__soundDict];
        s[_metadataDict] = system[__metadataDict];
    });
    line(2);
    // The two structs serve as sets keyed by name: the mixes receive them below, and the later
    // loops look names up in them.
    const Value output = Array(), exportedPatterns = Struct({}), exportedSounds = Struct({});
    line(3);
    const Value duckers = s[_duckerArray];
    // Duckers keep the order of their array and are not sorted. The import walks an array from its
    // start, so it reads them before the mixes.
    for (int32_t i = 0, n = array_length(duckers).Int(); i < n; ++i) array_push(output, duckers[i][__ExportJSON]());
    line(4);
    {
        const Value dict = s[_mixDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            // The mixes must be exported before the loose patterns and sounds, whose loops skip
            // the names found in the two sets. In another order a mix's member could be written
            // twice.
            array_push(output, variable_struct_get(dict, names[i])[__ExportJSON](exportedSounds, exportedPatterns,
                                                                                  omitDefaultSounds));
        }
    }
    line(5);
    {
        const Value dict = s[_patternDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            if (struct_exists(exportedPatterns, names[i])) continue;
            const Value entry = variable_struct_get(dict, names[i])[__ExportJSON]();
            // An export may give undefined, and then no entry is added.
            if (entry != undefined) array_push(output, entry);
        }
    }
    line(6);
    {
        const Value dict = s[_soundDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            if (struct_exists(exportedSounds, names[i])) continue;
            const Value pattern = variable_struct_get(dict, names[i]);
            // A name can be present with undefined as its value, and there is no pattern to export
            // then.
            if (pattern == undefined) continue;
            // Sounds take the omit flag, which the named patterns above do not; an undefined
            // result again leaves the sound out.
            const Value entry = pattern[__ExportJSON](omitDefaultSounds);
            if (entry != undefined) array_push(output, entry);
        }
    }
    line(7);
    {
        const Value dict = s[_metadataDict], names = SortedNames(dict);
        for (int32_t i = 0, n = array_length(names).Int(); i < n; ++i) {
            // The entry has just the two fields that the metadata reader accepts. A value 5 under
            // the key "k" becomes metadata "k" with data 5, which the import hands back to
            // PlatterSetupGlobalMetadata.
            array_push(output, Struct({{keys::metadata, names[i]}, {data, variable_struct_get(dict, names[i])}}));
        }
    }
    return output;
}

} // namespace game
