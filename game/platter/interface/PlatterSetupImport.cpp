// The configuration import: a tree of arrays and typed entry structs, walked
// depth first, each entry handed to the reader of its kind. The public import
// then carries the changes to the playing voices in one resolution, and by
// default clears the sounds and patterns the tree no longer sets up.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_setup_import {

namespace {

using namespace kit;
using namespace platter;

// The readers of the later kinds bind their globals when their scripts load.

Builtin is_struct{"is_struct"};

} // namespace

} // namespace platter_setup_import

// PlatterSetupImportJSON(json, clear unused = true): the walker's result.
kit::Value Script_PlatterSetupImportJSON(kit::Args args)
{
    using namespace platter_setup_import;
    line(1);
    const Value clearUnused = args.opt(1, true);
    line(2);
    const Value s = statics([](const Value& s) {
        s[_system] = __PlatterSystem();
        s[_soundDict] = s[_system][__soundDict];
        s[_patternDict] = s[_system][__patternDict];
    });
    const Value system = s[_system];
    line(3);
    system[__importingJSON] = true;
    line(4);
    const Value soundNames = struct_get_names(s[_soundDict]);
    const Value patternNames = struct_get_names(s[_patternDict]);
    line(5);
    Value result;
    try {
        result = __PlatterSetupImportJSONInner(args[0]);
    } catch (...) {
        // An entry the import refuses must not leave the flag set: every
        // later setup would then leave its change unresolved for good.
        system[__importingJSON] = false;
        throw;
    }
    line(6);
    system[__importingJSON] = false;
    line(7);
    __PlatterResolveChanges(clearUnused, soundNames, patternNames);
    line(8);
    return result;
}

// __PlatterSetupImportJSONInner(value)
kit::Value Script___PlatterSetupImportJSONInner(kit::Args args)
{
    using namespace platter_setup_import;
    const Value json = args[0];
    line(1);
    if (is_array(json)) {
        for (int32_t i = 0, n = array_length(json).Int(); i < n; ++i) __PlatterSetupImportJSONInner(json[i]);
        return undefined;
    }
    line(2);
    if (is_struct(json)) {
        if (struct_exists(json, "shuffle"_s)) return __PlatterImportShuffleJSON(json);
        if (struct_exists(json, "hlt"_s)) return __PlatterImportHLTJSON(json);
        if (struct_exists(json, "blend"_s)) return __PlatterImportBlendJSON(json);
        if (struct_exists(json, "sound"_s)) return __PlatterImportSoundJSON(json);
        if (struct_exists(json, "abstract"_s)) return __PlatterImportAbstractJSON(json);
        if (struct_exists(json, "mix"_s)) return __PlatterImportMixGroupJSON(json);
        if (struct_exists(json, "ducker"_s)) return __PlatterImportDuckerJSON(json);
        if (struct_exists(json, "queueTemplate"_s)) return __PlatterImportQueueTemplateJSON(json);
        if (struct_exists(json, "metadata"_s)) return __PlatterImportGlobalMetadataJSON(json);
        line(3);
        __PlatterError(
            "Struct could not be parsed, missing type information\nStruct should contain one of the following "
            "properties to indicate type:\n  .sound\n  .shuffle\n  .hlt\n  .blend\n  .mix\n  .ducker\n  .metadata\n"
            "Please see \"Platter JSON Format\" for more information."_s);
        return undefined;
    }
    line(4);
    return __PlatterImportSound(json);
}

// __PlatterImportGlobalMetadataJSON(entry): the metadata's name.
kit::Value Script___PlatterImportGlobalMetadataJSON(kit::Args args)
{
    using namespace platter_setup_import;
    const Value entry = args[0];
    line(1);
    const Value key = PlatterUnsupportedKey(entry, {"metadata", "data"});
    if (key != undefined) __PlatterError("Metadata property ."_s, key, " not supported"_s);
    line(2);
    const Value name = PlatterField(entry, "metadata"_s);
    if (!struct_exists(entry, "data"_s)) {
        __PlatterError("Metadata pattern \""_s, name, "\" property .data must be defined"_s);
    }
    line(3);
    PlatterSetupGlobalMetadata(name, PlatterField(entry, "data"_s));
    return name;
}

} // namespace game
