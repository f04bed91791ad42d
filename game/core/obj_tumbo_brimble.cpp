// The player's plane methods as far as the player object needs them before
// the plane entry exists: no outro is under way, and the plane neither
// starts, enters nor rescues.

#include "game/core/PlayerNames.h"

namespace game {

// brimble_outro(): whether the Brimble outro is under way.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return false;
}

// brimble_plane_entry(): the plane entry's state.
kit::Value Script_anon_40_2_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

// brimble_plane_start(): starts the plane entry.
kit::Value Script_anon_40_3_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

// brimble_plane_rescue(): the plane's rescue of a fallen player.
kit::Value Script_anon_40_4_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
