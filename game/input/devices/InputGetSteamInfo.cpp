// InputGetSteamInfo(field): whether Steam Input is in use (0), the game runs
// on a Steam Deck (1) or under WINE (2).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputGetSteamInfo(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value field = args[0];
    const Value system = st[_system];
    line(1);
    if (field == INPUT_STEAM_INFO::USING_STEAMWORKS) return system[__usingSteamworks];
    if (field == INPUT_STEAM_INFO::ON_STEAM_DECK) return system[__onSteamDeck];
    if (field == INPUT_STEAM_INFO::ON_WINE) return system[__onWINE];
    line(2);
    __InputError("Field "_s, field, " unhandled"_s);
    return undefined;
}

} // namespace game
