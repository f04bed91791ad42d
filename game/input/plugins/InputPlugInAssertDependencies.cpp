// InputPlugInAssertDependencies(alias, version, ...): each named plug-in is
// defined and its version satisfies the required one; true, or the library
// error naming the first that is missing or too old.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInAssertDependencies(Args args)
{
    const Value st = statics([](const Value& s) { s[_plugInDict] = __InputSystem()[__plugInDict]; });
    const int pairs = args.count() / 2;
    for (int k = 0, i = 0; k < pairs; ++k, i += 2) {
        line(1);
        const Value alias = args[i];
        const Value required = args[i + 1];
        const Value plugIn = variable_struct_get(st[_plugInDict], alias);
        if (!is_struct(plugIn)) {
            __InputError("Plug-in \""_s, alias,
                         "\" required as a dependency but it cannot be found\nPlease import this missing plug-in"_s);
        }
        line(2);
        if (!__InputCompareVersions(required, plugIn[__version])) {
            __InputError("Required version ("_s, required, ") of plug-in \""_s, alias, "\" is newer than current version "_s,
                         plugIn[__version], "\nPlease check for updates"_s);
        }
    }
    return true;
}

} // namespace game
