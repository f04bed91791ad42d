// __InputClassClusterDefinition(clusterIndex, verbUp, verbRight, verbDown, verbLeft,
//                               axisBiasFactor, axisBiasDiagonals, metadata):
// four verbs that make one direction, and how it is pulled towards the axes.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputClassClusterDefinition(Args args)
{
    __clusterIndex = args[0];
    __verbUp = args[1];
    __verbRight = args[2];
    __verbDown = args[3];
    __verbLeft = args[4];
    __axisBiasFactor = args[5];
    __axisBiasDiagonals = args[6];
    line(1);
    __metadata = variable_clone(args[7]);
    return undefined;
}

} // namespace game
