// The train smasher obj_train_smasher: an invisible kill zone that keeps
// its distance to the subway train from the first update a train exists,
// and kills the player it touches once per initialisation. The train
// switches the smashers on in its ini and off when it leaves.

#include "game/level/movers/WreckNames.h"

namespace game {

namespace level::train_smasher {

using namespace level::wreck;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_train_smasher_Create_0;

} // namespace level::train_smasher

void Object_obj_train_smasher_Create_0()
{
    using namespace level::train_smasher;
    line(1);
    event_inherited();
    line(2);
    x_off = undefined;
    parent_ini = ini;
    ini = method(IniFn);
    can_kill = true;
}

// ini(): the actor's reset; the smasher may kill again.
kit::Value Script_anon_40_1_40_qvl_Object_obj_train_smasher_Create_0(kit::Args)
{
    using namespace level::train_smasher;
    line(1);
    parent_ini();
    line(2);
    can_kill = true;
    return Value();
}

// Step: shown only with the hitboxes; riding with the train; the kill.
void Object_obj_train_smasher_Step_0()
{
    using namespace level::train_smasher;
    line(1);
    visible = hitbox_visible.get();
    line(2);
    if (!instance_exists(obj_train).Truth()) return;
    line(3);
    const Value train_x = Value(obj_train)[x];
    if (Value(x_off).IsUndefined()) x_off = Value(x) - train_x;
    line(4);
    x = train_x + x_off;
    line(5);
    if (instance_exists(obj_tumbo).Truth() && place_meeting(x, y, obj_tumbo).Truth() && Value(can_kill).Truth()) {
        const Value player = obj_tumbo;
        player[KillActor]();
        can_kill = false;
    }
}

} // namespace game
