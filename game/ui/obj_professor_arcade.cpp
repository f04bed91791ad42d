// obj_professor_arcade: the arcade professor of the level select. It shows
// itself once world 1 is complete, and beside it the kid once world 2 is and
// the rob once world 3 is, each animated at its sprite's own speed with a
// drop shadow at a fixed place of the room.

#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::professor_arcade {

using namespace kit;
using namespace ui::front;

bool WorldDone(int world)
{
    return static_get(SaveFile)[GetWorldCompletion](world).Truth();
}

// A companion's frame advances once per Draw and wraps at its frame count.
// A companion sprite without frames would wrap by zero: its counter stays.
void Companion(const Var& counter, const Value& sprite, double sx, double sy)
{
    const Value frames = sprite_get_number(sprite);
    if (frames > Value(0)) counter = (Value(counter) + sprite_get_speed(sprite)) % frames;
    draw_sprite_ext(sprite, counter, sx + 2, sy + 2, 1, 1, 0, 0, 0.5);
    draw_sprite_ext(sprite, counter, sx, sy, 1, 1, 0, 0xFFFFFF, 1);
}

} // namespace ui::professor_arcade

void Object_obj_professor_arcade_Create_0()
{
    using namespace ui::professor_arcade;
    line(1);
    if (WorldDone(1)) visible = true;
    line(2);
    kid_i = 0;
    rob_i = 0;
}

void Object_obj_professor_arcade_Draw_0()
{
    using namespace ui::professor_arcade;
    line(1);
    draw_sprite_ext(sprite_index, image_index, Value(x) + 2, Value(y) + 2, image_xscale, image_yscale, image_angle, 0,
                    0.5);
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, 0xFFFFFF, 1);
    line(2);
    if (WorldDone(2)) Companion(kid_i, spr_arcade_kid, 80, 144);
    line(3);
    if (WorldDone(3)) Companion(rob_i, spr_arcade_rob, 48, 80);
}

} // namespace game
