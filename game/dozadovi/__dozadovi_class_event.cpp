// The in-text event record: a point in a text where the typewriter makes
// something happen (a pause, a delay, a speed change, a sound, a function
// the game registered under the event's name).

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_class_event(name, data)
Value Script___dozadovi_class_event(Args args)
{
    line(1);
    name = args[0];
    data = args[1];
    position = undefined;
    character_index = undefined;
    line_index = undefined;
    return undefined;
}

} // namespace game
