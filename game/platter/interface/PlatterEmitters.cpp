// Emitters registered under the aliases that mixes and patterns name.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace {

using namespace kit;

Var _emitterMap{"_emitterMap"}, __emitterMap{"__emitterMap"};

Builtin ds_map_set{"ds_map_set"};

} // namespace

// PlatterRegisterEmitter(emitter, alias): registering an alias again
// replaces its emitter.
Value Script_PlatterRegisterEmitter(Args args)
{
    line(1);
    const Value s = statics([](const Value& s) { s[_emitterMap] = __PlatterSystem()[__emitterMap]; });
    line(2);
    ds_map_set(s[_emitterMap], args[1], args[0]);
    return undefined;
}

} // namespace game
