// Pattern arguments and voice handles of the public functions.

#include "game/platter/interface/PlatterArguments.h"

#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game::platter {

namespace arguments {

namespace {

using namespace kit;

Builtin is_numeric{"is_numeric"};

} // namespace

} // namespace arguments

kit::Value PlatterPatternOf(const kit::Value& pattern, const kit::Value& patternDict)
{
    using namespace arguments;
    if (is_handle(pattern)) return __PlatterEnsurePatternSound(pattern);
    // A name is never taken for an audio asset's: a sound plays by name only
    // through a named pattern of that name.
    if (is_string(pattern)) {
        const Value found = variable_struct_get(patternDict, pattern);
        if (found == undefined) __PlatterError("Pattern \""_s, pattern, "\" not found"_s);
        return found;
    }
    __PlatterError("Datatype not supported ("_s, typeof_(pattern), ")"_s);
    return undefined;
}

bool PlatterReachesEngine(const kit::Value& voice)
{
    using namespace arguments;
    if (voice == undefined) return false;
    if (!is_numeric(voice)) return true;
    if (voice > LastEngineInstance) return false;
    return voice < FirstEngineInstance || audio_exists(voice);
}

} // namespace game::platter
