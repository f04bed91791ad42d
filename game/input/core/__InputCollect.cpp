// __InputCollect(): one library frame. The first call initialises the
// plug-ins (only once, also when an error a script catches ends it); then the
// COLLECT callbacks run, then the UPDATE callbacks.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputCollect(Args)
{
    const Value st = statics([](const Value& s) { s[_initializePlugIns] = true; });
    if (st[_initializePlugIns]) {
        st[_initializePlugIns] = false;
        with(__InputSystem(), [&] {
            line(1);
            __InputTrace("Initializing "_s, array_length(__plugInArray), " plug-in(s)"_s);
            __plugInsInitializeState = 1;
            const int count = array_length(__plugInArray).Int();
            for (int i = 0; i < count; ++i) {
                line(2);
                const Value plugIn = __plugInArray[i];
                plugIn[__Initialize]();
            }
            line(3);
            __InputTrace("Plug-in initialization complete"_s);
            __plugInsInitializeState = 2;
        });
    }
    line(4);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::COLLECT);
    line(5);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::UPDATE);
    return undefined;
}

} // namespace game
