// The Input library's InputBindingsImport, as far as the save data uses it:
// it takes a bindings document InputBindingsExport made, refusing anything
// that is no struct as the library does. Nothing is bound from it yet; the
// library's binding import does that.

#include "game/input/InputBuiltins.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_InputBindingsImport(gamepad, data, player = 0)
kit::Value Script_InputBindingsImport(kit::Args args)
{
    using namespace input;
    kit::line(1);
    if (!is_struct(args[1])) {
        show_error(kit::Value::String("`data` parameter must be a struct created by `InputBindingsExport()`."), true);
    }
    return kit::Value();
}

} // namespace game
