// The dig holes obj_hole and its directional child obj_hole_dir: markers
// that the digging code reads. A plain hole is invisible unless asked to
// draw the special hole; a directional one says from which side it may be
// entered and where, how fast and how long a dash the player leaves it.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_hole_PreCreate_0()
{
    using namespace player_dig;
    line(1);
    event_inherited();
    line(2);
    draw_special_hole = false;
}

// Draw: replaces the default drawing of the hole's sprite.
void Object_obj_hole_Draw_0()
{
    using namespace player_dig;
    line(1);
    if (!draw_special_hole.get().Truth()) return;
    line(2);
    draw_sprite(spr_special_hole, 0, x, y - 4);
}

void Object_obj_hole_dir_PreCreate_0()
{
    using namespace player_dig;
    line(1);
    event_inherited();
    line(2);
    exit_dir = "up"_s;
    launch = 4;
    lock = 12;
    enter_dir = "down"_s;
    pop_in = false;
}

// Create: the exit vector from the room's exit_dir, which the creation
// code set before this runs. Only the exact texts turn it; anything else
// leaves it pointing up.
void Object_obj_hole_dir_Create_0()
{
    using namespace player_dig;
    line(1);
    event_inherited();
    line(2);
    exit_x = 0;
    exit_y = -1;
    line(3);
    const Value d = exit_dir;
    if (d == "left"_s) {
        exit_x = -1;
        exit_y = 0;
    }
    line(4);
    if (d == "right"_s) {
        exit_x = 1;
        exit_y = 0;
    }
    line(5);
    if (d == "down"_s) exit_y = 1;
    line(6);
    exit_ang = point_direction(0, 0, exit_x, exit_y);
}

} // namespace game
