// The public ducker queries: a ducker's highest priority, the voice at it or
// at another priority, and where a priority would stand. They change
// nothing; a name that no ducker has is no error.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_ducker_queries {

namespace {

using namespace kit;
using namespace platter;

// The ducker of the name, or undefined.
Value DuckerOf(const Value& name)
{
    const Value s = statics([](const Value& s) { s[_duckerDict] = __PlatterSystem()[__duckerDict]; });
    return variable_struct_get(s[_duckerDict], name);
}

} // namespace

} // namespace platter_ducker_queries

// PlatterDuckerGetMaxPriority(ducker name)
kit::Value Script_PlatterDuckerGetMaxPriority(kit::Args args)
{
    using namespace platter_ducker_queries;
    line(1);
    const Value ducker = DuckerOf(args[0]);
    return ducker == undefined ? Value(-infinity) : ducker[__maxPriority].get();
}

// PlatterDuckerGetMaxVoice(ducker name)
kit::Value Script_PlatterDuckerGetMaxVoice(kit::Args args)
{
    using namespace platter_ducker_queries;
    line(1);
    const Value ducker = DuckerOf(args[0]);
    return ducker == undefined ? undefined : ducker[__Get](ducker[__maxPriority]);
}

// PlatterDuckerGetVoice(ducker name, priority)
kit::Value Script_PlatterDuckerGetVoice(kit::Args args)
{
    using namespace platter_ducker_queries;
    line(1);
    const Value ducker = DuckerOf(args[0]);
    return ducker == undefined ? undefined : ducker[__Get](args[1]);
}

// PlatterDuckerCheck(ducker name, priority): 2 above the top priority, 1 at
// it, 0 below it or not comparable.
kit::Value Script_PlatterDuckerCheck(kit::Args args)
{
    using namespace platter_ducker_queries;
    line(1);
    const Value ducker = DuckerOf(args[0]);
    if (ducker == undefined) return undefined;
    line(2);
    const Value priority = args[1], top = ducker[__maxPriority];
    if (priority > top) return 2;
    if (priority == top) return 1;
    return 0;
}

} // namespace game
