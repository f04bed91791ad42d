// Metadata: the value a pattern was set up with, and the global values set
// up under a key. Either gives the default when it holds nothing.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/interface/PlatterArguments.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_metadata {

namespace {

using namespace kit;
using namespace platter;

} // namespace

} // namespace platter_metadata

// PlatterGetMetadata(pattern, default): the pattern's metadata; the
// default when it has none.
kit::Value Script_PlatterGetMetadata(kit::Args args)
{
    using namespace platter_metadata;
    line(1);
    const Value s = statics([](const Value& s) { s[_patternDict] = __PlatterSystem()[__patternDict]; });
    line(2);
    const Value value = PlatterPatternOf(args[0], s[_patternDict])[__metadata];
    line(3);
    return is_nullish(value) ? args[1] : value;
}

// PlatterGetGlobalMetadata(key, default)
kit::Value Script_PlatterGetGlobalMetadata(kit::Args args)
{
    using namespace platter_metadata;
    line(1);
    const Value s = statics([](const Value& s) { s[_metadataDict] = __PlatterSystem()[__metadataDict]; });
    line(2);
    const Value value = variable_struct_get(s[_metadataDict], args[0]);
    return is_nullish(value) ? args[1] : value;
}

} // namespace game
