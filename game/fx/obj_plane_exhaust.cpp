// obj_plane_exhaust: the puff the plane's engine leaves behind, as a least
// form: it drifts by the speed its maker gives it, plays its sprite once and
// goes.

#include "game/core/MovementNames.h"
#include "gen/CodeUnits.h"

namespace game {

// Animation End.
void Object_obj_plane_exhaust_Other_7()
{
    kit::line(1);
    core::movement::instance_destroy();
}

} // namespace game
