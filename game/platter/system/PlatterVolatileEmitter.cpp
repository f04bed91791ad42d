// The volatile emitter: a short-lived positional emitter for one voice
// played at a point. It registers itself with the system, whose update frees
// its engine emitter once that voice has stopped.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_volatile_emitter {

namespace {

using namespace kit;
using namespace platter;

Var __x{"__x"}, __y{"__y"}, __z{"__z"}, __falloffDist{"__falloffDist"}, __falloffMaxDist{"__falloffMaxDist"};
Var __falloffFactor{"__falloffFactor"};

Builtin audio_emitter_create{"audio_emitter_create"};
Builtin audio_emitter_position{"audio_emitter_position"};
Builtin audio_emitter_falloff{"audio_emitter_falloff"};
Builtin audio_emitter_bus{"audio_emitter_bus"};

} // namespace

} // namespace platter_volatile_emitter

// __PlatterClassVolatileEmitter(x, y, z, falloff reference distance,
//                               falloff maximum distance, falloff factor, bus)
kit::Value Script___PlatterClassVolatileEmitter(kit::Args args)
{
    using namespace platter_volatile_emitter;
    line(1);
    const Value s = statics(
        [](const Value& s) { s[_volatileEmitterArray] = __PlatterSystem()[__volatileEmitterArray]; });
    line(2);
    array_push(s[_volatileEmitterArray], self);
    line(3);
    __x = args[0];
    __y = args[1];
    __z = args[2];
    __falloffDist = args[3];
    __falloffMaxDist = args[4];
    __falloffFactor = args[5];
    line(4);
    __emitter = audio_emitter_create();
    audio_emitter_position(__emitter, args[0], args[1], args[2]);
    audio_emitter_falloff(__emitter, args[3], args[4], args[5]);
    line(5);
    if (args[6] != undefined) audio_emitter_bus(__emitter, args[6]);
    line(6);
    __voice = undefined;
    return undefined;
}

} // namespace game
