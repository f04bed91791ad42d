// The presentation's per-step services as the game manager calls them,
// until the presentation builds them: the sound buses, the screen shake
// and the once-only sound are silent and still.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_init_sound_buses()
kit::Value Script_init_sound_buses(kit::Args)
{
    return kit::Value();
}

// qvl_Script_update_sound_buses()
kit::Value Script_update_sound_buses(kit::Args)
{
    return kit::Value();
}

// qvl_Script_update_screenshake(): no shake, so the offsets stay as they are.
kit::Value Script_update_screenshake(kit::Args)
{
    return kit::Value();
}

// qvl_Script_PlayOnce(sound, interval, gain, pitch)
kit::Value Script_PlayOnce(kit::Args)
{
    return kit::Value();
}

} // namespace game
