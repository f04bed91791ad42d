// __InputClassPlugIn(alias, author, version, targetInputVersion, initCallback):
// the record of one plug-in, with its one shared method __Initialize.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace class_plug_in {
constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputClassPlugIn;
} // namespace class_plug_in

Value Script___InputClassPlugIn(Args args)
{
    statics([](const Value& s) { s[__Initialize] = method(undefined, class_plug_in::Initialize); });
    line(1);
    __alias = args[0];
    __author = args[1];
    __version = args[2];
    __targetInputVersion = args[3];
    __initCallback = args[4];
    return undefined;
}

// __Initialize(), with the record as self: the plug-in's line of the trace,
// then its initialisation callback, where it registers its callbacks.
Value Script_anon_40_1_40_qvl_Script___InputClassPlugIn(Args)
{
    line(1);
    __InputTrace("Using plug-in version "_s, __version, " for Input version "_s, __targetInputVersion, ": "_s,
                 __author, "'s "_s, __alias);
    line(2);
    __initCallback();
    return undefined;
}

} // namespace game
