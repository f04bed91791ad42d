// The script asset approach: a value moved toward a target by a fixed step,
// never past it. The comparison is the script's, so a value within the
// comparison epsilon below the target counts as there.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::approach_fn {

namespace {

using namespace kit;

Builtin min{"min"}, max{"max"};

} // namespace

} // namespace core::approach_fn

// qvl_Script_approach(value, target, step)
kit::Value Script_approach(kit::Args args)
{
    using namespace core::approach_fn;
    const Value value = args[0], target = args[1], step = args[2];
    line(1);
    if (value < target) return min(value + step, target);
    line(2);
    return max(value - step, target);
}

} // namespace game
