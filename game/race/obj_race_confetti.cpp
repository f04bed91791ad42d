// obj_race_confetti, a region a level designer places to say where the win's
// confetti comes from: the finish line drops `burst` pieces along its top
// edge when the player wins, and rains `amount` a frame from it while the
// rain lasts, each piece falling to the region's bottom edge. Invisible in
// play.

#include "game/race/RaceNames.h"

namespace game {

void Object_obj_race_confetti_PreCreate_0()
{
    using namespace race;
    line(1);
    amount = 2;
    burst = 0;
}

void Object_obj_race_confetti_Create_0()
{
    using namespace race;
    line(1);
    acc = 0;
}

void Object_obj_race_confetti_Draw_0()
{
    using namespace race;
    line(1);
    if (hitbox_visible.get().Truth()) {
        draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, 0xFF00FF, 0.3);
    }
}

} // namespace game
