// The Input library's InputBindingsExport, as far as the save data uses it:
// the bindings document of a player, keyed by verb export name. No verb has
// bindings to export yet, so the document is empty; the library's binding
// export fills it in.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_InputBindingsExport(gamepad, player = 0)
kit::Value Script_InputBindingsExport(kit::Args)
{
    kit::line(1);
    return kit::Struct({});
}

} // namespace game
