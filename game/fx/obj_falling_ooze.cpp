// obj_falling_ooze: an enemy-born hazard that sinks one pixel an update and
// has neither the enemy's hurt nor its death handling.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::falling_ooze {

using namespace kit;

Var RemoveComponent{"RemoveComponent"}, death_component{"death_component"}, dying_component{"dying_component"},
    ini_state{"ini_state"}, y{"y"};

Builtin event_inherited{"event_inherited"};

} // namespace fx::falling_ooze

void Object_obj_falling_ooze_Create_0()
{
    using namespace fx::falling_ooze;
    line(1);
    event_inherited();
    line(2);
    RemoveComponent(death_component);
    RemoveComponent(dying_component);
    line(3);
    ini_state = method(anon_40_133_40_qvl_Object_obj_falling_ooze_Create_0);
}

// The one state: down a pixel.
kit::Value Script_anon_40_133_40_qvl_Object_obj_falling_ooze_Create_0(kit::Args)
{
    using namespace fx::falling_ooze;
    line(1);
    y += 1;
    return Value();
}

} // namespace game
