// The root update object's life-state queries, its freeze, deactivation and
// move.

#include "game/core/RootUpdateFunctions.h"
#include "game/core/UpdateNames.h"

namespace game {

// IsGoingToSleep(): dying.
kit::Value Script_anon_40_60_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    return death_state == DYING;
}

// IsAsleep(): dead or deactivated.
kit::Value Script_anon_40_61_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    return death_state == DEAD || death_state == DEACTIVATED;
}

// JustSlept(): true once after the death trigger was cleared.
kit::Value Script_anon_40_62_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    const bool ran = ran_first_death_trigger.get().Truth();
    ran_first_death_trigger = true;
    return !ran;
}

// Deactivate().
kit::Value Script_anon_40_63_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    instance_deactivate_object(id);
    return Value();
}

// Sleep(frames, add): the hit-pause restarted at frames, or frames added.
kit::Value Script_anon_40_64_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value add = args.opt(1, false);
    pause_frames = args[0] + Value(add.Truth() ? 1.0 : 0.0) * pause_frames;
    return Value();
}

// Reset(x, y).
kit::Value Script_anon_40_66_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    x = args[0];
    y = args[1];
    return Value();
}

} // namespace game
