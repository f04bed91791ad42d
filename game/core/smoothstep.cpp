// The script asset smoothstep: the smooth Hermite curve between two edges,
// x first.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::smoothstep_fn {

namespace {

using namespace kit;

Builtin min{"min"}, max{"max"};

} // namespace

} // namespace core::smoothstep_fn

// qvl_Script_smoothstep(x, edge0, edge1)
kit::Value Script_smoothstep(kit::Args args)
{
    using namespace core::smoothstep_fn;
    const Value x = args[0], edge0 = args[1], edge1 = args[2];
    line(1);
    const Value t = min(max((x - edge0) / (edge1 - edge0), 0), 1);
    line(2);
    return t * t * (Value(3) - Value(2) * t);
}

} // namespace game
