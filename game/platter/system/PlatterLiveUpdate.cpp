// The live update of the audio configuration: every 60 frames the
// configuration's source file is hashed, and when its content has changed
// it is read as configuration literal text and imported over the setup in
// use. A file that cannot be read or imported leaves the setup as it is.

#include "game/platter/PlatterLiveUpdate.h"

#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

// The watched folder is a setting of the build (CMake's
// LANTERNHOP_PLATTER_PROJECT_DIR); a build without it watches nothing.
#ifndef LANTERNHOP_PLATTER_PROJECT_DIR
#define LANTERNHOP_PLATTER_PROJECT_DIR ""
#endif

namespace game {

namespace platter_live_update {

namespace {

using namespace kit;
using namespace platter;

Var _bootSetupTimer{"_bootSetupTimer"}, _bootSetupPath{"_bootSetupPath"}, _bootSetupHash{"_bootSetupHash"};

Builtin md5_file{"md5_file"}, buffer_load{"buffer_load"}, buffer_get_size{"buffer_get_size"};
Builtin buffer_exists{"buffer_exists"}, buffer_delete{"buffer_delete"}, json_stringify{"json_stringify"};
Builtin is_struct{"is_struct"}, date_current_datetime{"date_current_datetime"};
Builtin date_datetime_string{"date_datetime_string"}, show_debug_message{"show_debug_message"};
GlobalVar pointer_null{"pointer_null"};

// The error's text, then the warning.
void Report(const Value& error, const ConstString& warning)
{
    show_debug_message(json_stringify(error, true));
    __PlatterTrace(warning);
}

} // namespace

} // namespace platter_live_update

std::string& PlatterProjectFolder()
{
    static std::string folder = LANTERNHOP_PLATTER_PROJECT_DIR;
    return folder;
}

void PlatterCheckConfigurationSource(const kit::Value& s)
{
    using namespace platter_live_update;
    // The first call sets the check's state up.
    if (variable_struct_get(s, "_bootSetupTimer"_s) == undefined) {
        s[_bootSetupTimer] = 0;
        const std::string& folder = PlatterProjectFolder();
        s[_bootSetupPath] = folder.empty() ? Value()
                                           : Value::String(folder + "/scripts/__PlatterConfigJSON/__PlatterConfigJSON.qvl");
        s[_bootSetupHash] = undefined;
    }
    // No project folder: nothing to watch.
    if (s[_bootSetupPath] == undefined) return;
    s[_bootSetupTimer] = s[_bootSetupTimer] - 1;
    if (s[_bootSetupTimer] > 0) return;
    s[_bootSetupTimer] = 60;
    const Value path = s[_bootSetupPath];
    const Value hash = md5_file(path);
    if (hash == s[_bootSetupHash]) return;
    if (s[_bootSetupHash] == undefined) {
        s[_bootSetupHash] = hash;
        return;
    }
    s[_bootSetupHash] = hash;
    const Value buffer = buffer_load(path);
    Value json;
    try_catch([&] { json = __PlatterBufferReadQVL(buffer, 0, buffer_get_size(buffer)); },
              [](const Value& error) { Report(error, "Warning! Failed to read QVL"_s); });
    if (buffer_exists(buffer)) buffer_delete(buffer);
    if (!is_struct(json)) return;
    try_catch(
        [&] {
            Value config = variable_struct_get(json, "global.PlatterConfigSON"_s);
            if (config == undefined || config == pointer_null) config = Array();
            PlatterSetupImportJSON(config, undefined);
            __PlatterTrace("Successfully loaded config JSON from disk ("_s,
                           date_datetime_string(date_current_datetime()), ")"_s);
        },
        [](const Value& error) { Report(error, "Warning! Failed to import JSON"_s); });
}

} // namespace game
