// The root of the game's updating objects, as far as the game manager's
// room start calls it: every instance has the room-start hook RoomIni, whose
// root version does nothing (actors replace it).

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::root_updateable {

namespace {

using namespace kit;

Var RoomIni{"RoomIni"};

} // namespace

} // namespace core::root_updateable

void Object_ROOT_UPDATEABLE_Create_0()
{
    using namespace core::root_updateable;
    line(1);
    RoomIni = method(anon_40_1_40_qvl_Object_ROOT_UPDATEABLE_Create_0);
}

kit::Value Script_anon_40_1_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
