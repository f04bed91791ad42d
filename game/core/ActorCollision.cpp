// A least form of collide until the movement kit stands: the actor moves by
// its speeds with nothing in its way.

#include "game/core/UpdateNames.h"

namespace game {

kit::Value Script_collide(kit::Args)
{
    using namespace core::update;
    line(1);
    x = x + Value(hspd);
    y = y + Value(vspd);
    return Value();
}

} // namespace game
