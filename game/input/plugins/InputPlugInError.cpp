// InputPlugInError(...): the library error, "Plug-In Error" and a line break
// before the arguments' texts.

#include "game/input/plugins/PlugInMessage.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInError(Args args)
{
    line(1);
    PlugInMessage(__InputError, "Plug-In Error\n"_s, args);
    return undefined;
}

} // namespace game
