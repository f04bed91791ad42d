// The script asset enter_swimdash: the start of a fast straight swim under
// water with an attack area along the swimming angle (enter_swimdash), and a
// small utility that shifts every instance placed on a room layer
// (layer_instances_move, through a shifter struct whose method moves one
// element's instance).

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::swimdash {

// The swim dash's speed.
constexpr double kDashSpeed = 10;

} // namespace player_swole::swimdash

// enter_swimdash(): prepares the dash; the swim state moves the player.
kit::Value Script_enter_swimdash(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::swimdash;
    line(1);
    stimr = 0;
    line(2);
    sprite_index = is_swole ? Value(spr_swumbo_swimdash) : Value(spr_swimdash);
    line(3);
    PlatterPlay("motor"_s);
    line(4);
    turn_spd = 0;
    swmspd = kDashSpeed;
    ispeed = 1;
    swmdash = true;
    line(5);
    xgum = 2;
    ygum = 2;
    line(6);
    // The attack area has the normal form's shape in both forms.
    create_hitbox(x, y, spr_swimdash, 0, iangle, 0, false);
    return Value();
}

// layer_instances_move(layer, dx, dy)
kit::Value Script_layer_instances_move(kit::Args args)
{
    using namespace player_swole;
    line(1);
    const Value shifter = New(LayerInstanceShifter, args[0], args[1], args[2]);
    line(2);
    array_foreach(layer_get_all_elements(args[0]), shifter[func]);
    return Value();
}

// LayerInstanceShifter(layer, xpos, ypos)
kit::Value Script_LayerInstanceShifter(kit::Args args)
{
    using namespace player_swole;
    line(1);
    layer = args[0];
    xpos = args[1];
    ypos = args[2];
    line(2);
    func = method(anon_40_1_40_qvl_Script_LayerInstanceShifter);
    return Value();
}

// func(element): the element's instance, if it is one, moves by the offset.
kit::Value Script_anon_40_1_40_qvl_Script_LayerInstanceShifter(kit::Args args)
{
    using namespace player_swole;
    line(1);
    const Value inst = layer_instance_get_instance(args[0]);
    const Value dx = xpos, dy = ypos;
    with(inst, [&] {
        x += dx;
        y += dy;
    });
    return Value();
}

} // namespace game
