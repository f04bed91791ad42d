#pragma once
// set_hitbox_position(x, y) and set_hurtbox_position(x, y) as C++, for the
// actor's update_bboxes, which places both its boxes each frame: a box slot
// holding an id that judges the place in place (an existing box moved, or
// none to move) is served here, as the script's first step serves it; any
// other case takes the script's call, which places the box as it does.

#include "game/kit/Value.h"

namespace game::core {

void place_hitbox(const kit::Value& at_x, const kit::Value& at_y);
void place_hurtbox(const kit::Value& at_x, const kit::Value& at_y);

} // namespace game::core
