// Emitters registered under the aliases that mixes and patterns name, and
// the emitter a voice plays on.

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

// PlatterGetEmitter(voice): the emitter its pattern played a sound or
// shuffle voice on, the one another voice was started on, or undefined.
kit::Value Script_PlatterGetEmitter(kit::Args args)
{
    using namespace platter_emitters;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_voiceToEmitterMap] = system[__voiceToEmitterMap];
        s[_voiceToStructMap] = system[__voiceToStructMap];
    });
    line(2);
    const Value emitter = ds_map_find_value(s[_voiceToEmitterMap], voice);
    if (emitter != undefined) return emitter;
    line(3);
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found == undefined) return undefined;
    // An abstract voice plays on no emitter, and has no way of saying so.
    if (is_instanceof(found, __PlatterClassVoiceAbstract)) return undefined;
    return found[__GetEmitter]();
}

} // namespace game
