// obj_crab: a walker between two turn points at 2 pixels a frame, with a
// quicker spring back from its squashes than other actors.

#include "game/enemies/WalkerSetup.h"

namespace game {

namespace enemies::crab {

using namespace critters;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_crab_Create_0;

constexpr double kGumRate = 0.25;

} // namespace enemies::crab

void Object_obj_crab_PreCreate_0()
{
    using namespace enemies::crab;
    line(1);
    event_inherited();
    DeclareBounds();
}

void Object_obj_crab_Create_0()
{
    using namespace enemies::crab;
    line(1);
    event_inherited();
    line(2);
    SetUpWalker(spr_crab_hurt, spr_crab_walk, spr_crab_idle, 2);
    line(3);
    const Value gum = gum_default;
    gum[x_orig] = kGumRate;
    gum[y_orig] = kGumRate;
    line(4);
    parent_ini = ini;
    ini = method(IniFn);
}

kit::Value Script_anon_40_1_40_qvl_Object_obj_crab_Create_0(kit::Args)
{
    using namespace enemies::crab;
    line(1);
    WalkerIni();
    return kit::Value();
}

} // namespace game
