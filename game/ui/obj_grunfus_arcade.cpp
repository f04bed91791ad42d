// obj_grunfus_arcade: an arcade character of the level select, always the
// same: its animated sprite over a soft drop shadow.

#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_grunfus_arcade_Draw_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    draw_sprite_ext(sprite_index, image_index, Value(x) + 2, Value(y) + 2, image_xscale, image_yscale, image_angle, 0,
                    0.5);
    line(2);
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, 0xFFFFFF, 1);
}

} // namespace game
