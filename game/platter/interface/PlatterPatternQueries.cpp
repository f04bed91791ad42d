// Whether a pattern exists, and whether any of its sounds plays (whoever
// started it).

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/interface/PlatterArguments.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_pattern_queries {

namespace {

using namespace kit;
using namespace platter;

} // namespace

} // namespace platter_pattern_queries

// PlatterPatternExists(pattern, require set-up = false): a sound asset that
// exists (and, when asked, has a sound pattern), or the name of a named
// pattern. Every other value names none.
kit::Value Script_PlatterPatternExists(kit::Args args)
{
    using namespace platter_pattern_queries;
    const Value pattern = args[0];
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_soundDict] = system[__soundDict];
        s[_patternDict] = system[__patternDict];
    });
    line(2);
    if (is_handle(pattern)) {
        if (!audio_exists(pattern)) return false;
        if (!args.opt(1, false)) return true;
        return struct_get_from_hash(s[_soundDict], int64(pattern)) != undefined;
    }
    line(3);
    if (is_string(pattern)) return struct_exists(s[_patternDict], pattern);
    return false;
}

// PlatterPatternIsPlaying(pattern): an asset reference asks the engine
// whether any instance of the sound plays; a named pattern, its sounds.
kit::Value Script_PlatterPatternIsPlaying(kit::Args args)
{
    using namespace platter_pattern_queries;
    const Value pattern = args[0];
    line(1);
    const Value s = statics([](const Value& s) { s[_patternDict] = __PlatterSystem()[__patternDict]; });
    line(2);
    if (is_handle(pattern)) return audio_is_playing(pattern);
    line(3);
    return PlatterPatternOf(pattern, s[_patternDict])[__IsSoundPlaying]();
}

} // namespace game
