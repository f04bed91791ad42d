// The library's master gain. The engine's master gain is set to twice it,
// because every voice hands the engine half its gain.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_master {

namespace {

using namespace kit;
using namespace platter;

Var __masterGain{"__masterGain"};

Builtin audio_master_gain{"audio_master_gain"};

} // namespace

} // namespace platter_master

// PlatterMasterSetGain(gain)
kit::Value Script_PlatterMasterSetGain(kit::Args args)
{
    using namespace platter_master;
    line(1);
    const Value s = statics([](const Value& s) { s[_system] = __PlatterSystem(); });
    line(2);
    const Value gain = max(args[0], 0);
    line(3);
    audio_master_gain(2 * gain);
    line(4);
    s[_system][__masterGain] = gain;
    return undefined;
}

// PlatterMasterGetGain()
kit::Value Script_PlatterMasterGetGain(kit::Args)
{
    using namespace platter_master;
    line(1);
    const Value s = statics([](const Value& s) { s[_system] = __PlatterSystem(); });
    return s[_system][__masterGain];
}

} // namespace game
