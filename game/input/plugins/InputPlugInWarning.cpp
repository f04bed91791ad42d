// InputPlugInWarning(...): one trace line, "Plug-In Warning: " before the
// arguments' texts.

#include "game/input/plugins/PlugInMessage.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInWarning(Args args)
{
    line(1);
    PlugInMessage(__InputTrace, "Plug-In Warning: "_s, args);
    return undefined;
}

} // namespace game
