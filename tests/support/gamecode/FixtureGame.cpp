// The bodies of the code-binding tests' units (tests/data/gamecode/code),
// written with the kit as game code is. The global initialisation leaves a
// trace of its order in global.order.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace {

using namespace kit;

GlobalVar order{"order"};
GlobalVar made{"made"};
GlobalVar room_code_ran{"room_code_ran"};
Var px{"px"};
Var py{"py"};
Var hits{"hits"};
Var setup{"setup"};
Var label{"label"};

} // namespace

Value GlobalScript_scr_config(Args)
{
    line(1);
    order = "config"_s;
    return Value();
}

// add_bonus(score, bonus = 10)
Value Script_add_bonus(Args args)
{
    line(1);
    return args[0] + args.opt(1, 10);
}

Value Script_anon_40_7_40_qvl_Script_add_bonus(Args)
{
    return 7;
}

Value GlobalScript_scr_save(Args)
{
    line(1);
    order += ",save"_s;
    line(2);
    made = New(vec2, 1, 2);
    return Value();
}

Value Script_vec2(Args args)
{
    line(1);
    px = args[0];
    line(2);
    py = args[1];
    return Value();
}

Value Script_tool_name(Args)
{
    return "tools"_s;
}

void Object_obj_box_Create_0()
{
    hits = 0;
}

void Object_obj_box_Collision_obj_wall()
{
    hits += 1;
}

void Object_obj_wall_Other_4()
{
    label = "wall"_s;
}

void RoomCC_rm_test_0_PreCreate()
{
    line(1);
    setup = integer(3);
}

void RoomCC_rm_test_0_Create()
{
    line(1);
    label = "box"_s;
}

void Room_rm_test_Create()
{
    line(1);
    room_code_ran = true;
}

} // namespace game
