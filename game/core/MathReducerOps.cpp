// The script asset MathReducerOps: the summing reducer of array_reduce.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_ReduxSum(a, b): the script's + (numbers add, texts join).
kit::Value Script_ReduxSum(kit::Args args)
{
    kit::line(1);
    return args[0] + args[1];
}

} // namespace game
