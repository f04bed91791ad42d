// obj_shmup_spawner: the spawner of a shoot-'em-up stretch, as far as it
// goes: it keeps its bounce distances and an empty list of what it spawned,
// updates to no effect, and queues the player's resurrection phase while the
// player is being brought back, as every update object does.

#include "game/core/PhaseQueue.h"
#include "game/ui/FrontEndNames.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_shmup_spawner_PreCreate_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    regular_distance = 7;
    power_bounce_distance = 8;
}

void Object_obj_shmup_spawner_Create_0()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    is_active = true;
    active_instances = ConstArray();
    Update = method(anon_40_1_40_qvl_Object_obj_shmup_spawner_Create_0);
    timr = 0;
}

// Update(): nothing to do.
kit::Value Script_anon_40_1_40_qvl_Object_obj_shmup_spawner_Create_0(kit::Args)
{
    return kit::Value();
}

void Object_obj_shmup_spawner_Step_1()
{
    using namespace kit;
    using namespace ui::front;
    line(1);
    event_inherited();
    line(2);
    Value rez_state;
    with(obj_tumbo, [&] { rez_state = Value(death_state); });
    if (rez_state == Value(3)) core::update::QueuePhase(tumbo_rez_updates);
}

} // namespace game
