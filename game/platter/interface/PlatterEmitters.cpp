// Emitters registered under the aliases that mixes and patterns name.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_emitters {

namespace {

using namespace kit;
using namespace platter;

} // namespace

} // namespace platter_emitters

// PlatterRegisterEmitter(emitter, alias): registering an alias again
// replaces its emitter.
kit::Value Script_PlatterRegisterEmitter(kit::Args args)
{
    using namespace platter_emitters;
    line(1);
    const Value s = statics([](const Value& s) { s[_emitterMap] = __PlatterSystem()[__emitterMap]; });
    line(2);
    ds_map_set(s[_emitterMap], args[1], args[0]);
    return undefined;
}

} // namespace game
