// The script assets InputVibrateConstant and InputVibrateStop, until the
// Input library's feedback is built: the game's shakes queue and stop pad
// vibration through them, and nothing vibrates yet.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_InputVibrateConstant(strength, pan, duration, player = 0, force = false)
kit::Value Script_InputVibrateConstant(kit::Args)
{
    return kit::Value();
}

// qvl_Script_InputVibrateStop(player = 0)
kit::Value Script_InputVibrateStop(kit::Args)
{
    return kit::Value();
}

} // namespace game
