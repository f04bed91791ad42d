// InputIconGet(verb, alternate = 0, player = 0): the icon a player sees for
// a verb's binding. Until the icon tables exist every verb shows no glyph:
// an empty text, which the menus draw as nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_InputIconGet(kit::Args)
{
    using namespace kit;
    return ""_s;
}

} // namespace game
