// The object obj_death_particle_controller: the effect that closes the
// player's death. Three copies of its sprite fly apart into a ring that turns
// ever more slowly; once the animation has played out it hides, waits, and
// then destroys itself and hands the death to the game manager.

#include "game/core/UpdateNames.h"

namespace game {

namespace core::obj_death_particle_controller {

using namespace core::update;

Var dist{"dist"}, max_dist{"max_dist"}, dir{"dir"}, hold{"hold"};

Builtin event_inherited{"event_inherited"}, draw_sprite{"draw_sprite"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"};

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_death_particle_controller_Create_0;

} // namespace core::obj_death_particle_controller

void Object_obj_death_particle_controller_Create_0()
{
    using namespace core::obj_death_particle_controller;
    line(1);
    event_inherited();
    line(2);
    iindex = 0;
    ispeed = 0.3;
    dist = 0;
    max_dist = 48;
    dir = 0;
    hold = 12;
    line(3);
    Update = method(UpdateFn);
}

// Update(): the ring opens and turns; the animation runs to its last frame,
// then the controller hides and counts hold down before it reports.
kit::Value Script_anon_40_1_40_qvl_Object_obj_death_particle_controller_Create_0(kit::Args)
{
    using namespace core::obj_death_particle_controller;
    line(1);
    dist += (Value(max_dist) - Value(dist)) * Value(0.1);
    line(2);
    dir += Value(3) - (Value(dist) / Value(max_dist)) * Value(2);
    line(3);
    if (Value(iindex) + Value(ispeed) < Value(image_number) - Value(1)) {
        animate_actor();
        return Value();
    }
    line(4);
    visible = false;
    line(5);
    const Value remembered = hold;
    hold -= 1;
    if (remembered <= Value(0)) {
        // The engine only marks a destroyed instance for removal, so self
        // stays readable for the rest of this update.
        instance_destroy();
        line(6);
        QV_on_player_die();
    }
    return Value();
}

// Draw: only the three copies, a third of a turn apart.
void Object_obj_death_particle_controller_Draw_0()
{
    using namespace core::obj_death_particle_controller;
    line(1);
    for (int i = 0; i < 3; ++i) {
        const Value a = Value(dir) + Value(120 * i);
        draw_sprite(sprite_index, iindex, Value(x) + lengthdir_x(dist, a), Value(y) + lengthdir_y(dist, a));
    }
}

} // namespace game
