// obj_peng: a walker between two turn points at 1 pixel a frame, squashed
// less than other enemies by its dying bounce.

#include "game/enemies/WalkerSetup.h"

namespace game {

namespace enemies::peng {

using namespace critters;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_peng_Create_0;

} // namespace enemies::peng

void Object_obj_peng_PreCreate_0()
{
    using namespace enemies::peng;
    line(1);
    event_inherited();
    DeclareBounds();
}

void Object_obj_peng_Create_0()
{
    using namespace enemies::peng;
    line(1);
    event_inherited();
    line(2);
    SetUpWalker(spr_peng_hurt, spr_peng_walk, spr_peng_idle, 1);
    line(3);
    gummy_hurt_scale = 0.25;
    line(4);
    parent_ini = ini;
    ini = method(IniFn);
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_peng_Create_0(kit::Args)
{
    using namespace enemies::peng;
    line(1);
    WalkerIni();
    return kit::Value();
}

} // namespace game
