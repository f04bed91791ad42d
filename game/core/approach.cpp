// The script asset approach: a value moved toward a target by a fixed step,
// never past it. The comparison is the script's, so a value within the
// comparison epsilon below the target counts as there.

#include "game/kit/Kit.h"
#include "game/kit/Maths.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::approach_fn {

using namespace kit;

} // namespace core::approach_fn

// qvl_Script_approach(value, target, step)
kit::Value Script_approach(kit::Args args)
{
    using namespace core::approach_fn;
    const Value value = args[0], target = args[1], step = args[2];
    line(1);
    // Every camera and mover steps this way each frame: the kit's min and
    // max work reals out in place and pass any other value to the built-in.
    if (value < target) return kit::min(value + step, target);
    line(2);
    return kit::max(value - step, target);
}

} // namespace game
