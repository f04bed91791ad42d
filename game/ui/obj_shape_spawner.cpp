// obj_shape_spawner as far as the rooms need it before its shapes exist:
// the grid's counts with their defaults, and a Spawn method that lays out
// nothing yet, so a room or a transition may call it.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::shape_spawner {

inline const kit::Var Spawn{"Spawn"};

} // namespace ui::shape_spawner

void Object_obj_shape_spawner_PreCreate_0()
{
    using namespace kit;
    line(1); rooms::x_count = 10;
    line(2); rooms::y_count = 6;
}

void Object_obj_shape_spawner_Create_0()
{
    using namespace kit;
    line(1);
    ui::shape_spawner::Spawn = method(anon_40_1_40_qvl_Object_obj_shape_spawner_Create_0);
}

// Spawn(): the shapes come with their object.
kit::Value Script_anon_40_1_40_qvl_Object_obj_shape_spawner_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
