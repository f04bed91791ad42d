// obj_rat: a crawler along the outline of solids. Its placement's angle and
// flips become a walking direction and a side to cling to; it makes its
// own boxes so that both follow that orientation; at the room's edge it
// steps back and turns around on the same surface.

#include "game/enemies/CritterNames.h"

namespace game {

namespace enemies::rat {

using namespace critters;

inline Var image_angle{"image_angle"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    direction{"direction"}, xprevious{"xprevious"}, yprevious{"yprevious"}, iangle{"iangle"}, yscale{"yscale"},
    my_hitbox{"my_hitbox"}, ini_team{"ini_team"}, hitbox_destroy_on_hit{"hitbox_destroy_on_hit"},
    has_ini_hitbox{"has_ini_hitbox"}, has_ini_hurtbox{"has_ini_hurtbox"}, ini_direction{"ini_direction"},
    ini_yscale{"ini_yscale"};

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_rat_Create_0;

constexpr double kHalfTurn = 180;

} // namespace enemies::rat

void Object_obj_rat_Create_0()
{
    using namespace enemies::rat;
    line(1);
    event_inherited();
    line(2);
    ini_state = enemy_move_and_hug_solid;
    line(3);
    // A mirror is a half turn and a vertical flip, so that afterwards the
    // angle alone holds the way the rat walks.
    if (image_xscale < 0) {
        image_angle = image_angle - kHalfTurn;
        image_yscale = image_yscale * -1;
        image_xscale = 1;
    }
    line(4);
    direction = image_angle;
    ini_direction = direction;
    ini_yscale = image_yscale;
    line(5);
    hurt_sprite = spr_rat_hurt;
    walk_sprite = spr_rat_walk;
    idle_sprite = spr_rat_idle;
    line(6);
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    wlkspd = 1.5;
    line(7);
    parent_ini = ini;
    ini = method(IniFn);
}

// ini(): the placement's orientation back, the actor's re-initialisation,
// then both boxes, which copy the restored scales and angle.
kit::Value Script_anon_40_1_40_qvl_Object_obj_rat_Create_0(kit::Args)
{
    using namespace enemies::rat;
    line(1);
    direction = ini_direction;
    image_yscale = ini_yscale;
    image_angle = direction;
    line(2);
    parent_ini();
    line(3);
    create_hurtbox(x, y, idle_sprite, ini_team);
    line(4);
    create_hitbox(x, y, walk_sprite, 0, 0, ini_team, hitbox_destroy_on_hit);
    return kit::Value();
}

// Crossing the room's edge: one step back from before this step's move,
// and a half turn with a flip, which keeps the rat on its surface; the
// hitbox turns with it.
void Object_obj_rat_Other_1()
{
    using namespace enemies::rat;
    line(1);
    y = yprevious - vspd;
    x = xprevious - hspd;
    line(2);
    image_yscale = image_yscale * -1;
    yscale = image_yscale;
    direction = direction - kHalfTurn;
    iangle = iangle - kHalfTurn;
    image_angle = image_angle - kHalfTurn;
    line(3);
    with(my_hitbox, [&] {
        image_yscale = image_yscale * -1;
        image_angle = image_angle - kHalfTurn;
        direction = direction - kHalfTurn;
        y = yprevious;
        x = xprevious;
    });
}

} // namespace game
