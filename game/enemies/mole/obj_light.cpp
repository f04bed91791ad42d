// obj_light: the least form of the light decoration until the effects
// objects are built. A mole's hole pair leaves one in the underground world
// (created with no initial values); this form has no pulse, no flicker and
// no hurtbox, and draws nothing.

#include "game/enemies/mole/MoleNames.h"

namespace game {

// Draw: replaces the default drawing; the least form shows nothing.
void Object_obj_light_Draw_0() {}

} // namespace game
