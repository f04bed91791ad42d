// The play entry points: a voice of a pattern, with no emitter, on a given
// emitter, at a position through a temporary emitter of its own, or fading
// in from silence; and an abstract voice, which plays nothing.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/interface/PlatterArguments.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_play {

namespace {

using namespace kit;
using namespace platter;

} // namespace

} // namespace platter_play

// PlatterPlay(pattern, loop, gain = 1, pitch = 1, ducker name, duck
// priority): the new voice's handle.
kit::Value Script_PlatterPlay(kit::Args args)
{
    using namespace platter_play;
    const Value gain = args.opt(2, 1), pitch = args.opt(3, 1);
    line(1);
    const Value s = statics([](const Value& s) { s[_patternDict] = __PlatterSystem()[__patternDict]; });
    line(2);
    const Value pattern = PlatterPatternOf(args[0], s[_patternDict]);
    line(3);
    return pattern[__Play](undefined, args[1], gain, pitch, args[4], args[5]);
}

// PlatterPlayOn(emitter, pattern, loop, gain = 1, pitch = 1, ducker name,
// duck priority)
kit::Value Script_PlatterPlayOn(kit::Args args)
{
    using namespace platter_play;
    const Value gain = args.opt(3, 1), pitch = args.opt(4, 1);
    line(1);
    const Value s = statics([](const Value& s) { s[_patternDict] = __PlatterSystem()[__patternDict]; });
    line(2);
    const Value pattern = PlatterPatternOf(args[1], s[_patternDict]);
    line(3);
    return pattern[__Play](args[0], args[2], gain, pitch, args[5], args[6]);
}

// PlatterPlayAt(pattern, x, y, z, falloff reference distance = 0, falloff
// maximum distance = 100, falloff factor = 1, loop, gain = 1, pitch = 1,
// ducker name, duck priority, bus). The temporary emitter is made before the
// pattern is resolved; the system update frees it once its voice has ended
// (or at once, when the play failed and it has none).
kit::Value Script_PlatterPlayAt(kit::Args args)
{
    using namespace platter_play;
    const Value falloffRefDist = args.opt(4, 0), falloffMaxDist = args.opt(5, 100), falloffFactor = args.opt(6, 1);
    const Value gain = args.opt(8, 1), pitch = args.opt(9, 1);
    line(1);
    const Value emitter = New(__PlatterClassVolatileEmitter, args[1], args[2], args[3], falloffRefDist,
                              falloffMaxDist, falloffFactor, args[12]);
    line(2);
    const Value voice = PlatterPlayOn(emitter[__emitter], args[0], args[7], gain, pitch, args[10], args[11]);
    line(3);
    emitter[__voice] = voice;
    return voice;
}

// PlatterPlayFadeIn(pattern, loop, gain = 1, rate of change = 1, pitch = 1,
// ducker name, duck priority): starts at local gain 0 and rises to gain.
kit::Value Script_PlatterPlayFadeIn(kit::Args args)
{
    using namespace platter_play;
    const Value gain = args.opt(2, 1), rateOfChange = args.opt(3, 1), pitch = args.opt(4, 1);
    line(1);
    const Value voice = PlatterPlay(args[0], args[1], 0, pitch, args[5], args[6]);
    line(2);
    PlatterSetGain(voice, gain, rateOfChange);
    return voice;
}

// PlatterAbstract(gain = 1, pitch = 1, ducker name, duck priority, mix): the
// new abstract voice's handle. Made here it has no pattern.
kit::Value Script_PlatterAbstract(kit::Args args)
{
    using namespace platter_play;
    const Value gain = args.opt(0, 1), pitch = args.opt(1, 1);
    line(1);
    const Value voice = New(__PlatterClassVoiceAbstract, undefined, gain, pitch, args[2], args[3], args[4]);
    line(2);
    return voice[__voiceReference];
}

} // namespace game
