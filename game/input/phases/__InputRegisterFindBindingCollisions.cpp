// __InputRegisterFindBindingCollisions(): the library's FIND_BINDING_COLLISIONS
// callback: the player's own slots that hold the binding.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_find_binding_collisions {
constexpr const Script& FindCollisions = anon_40_1_40_qvl_Script___InputRegisterFindBindingCollisions;
} // namespace register_find_binding_collisions

Value Script___InputRegisterFindBindingCollisions(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::FIND_BINDING_COLLISIONS, 0,
                                          method(self, register_find_binding_collisions::FindCollisions));
    return undefined;
}

// (results, forGamepad, binding, verb, alternate, player index); the verb and
// the alternate are for plug-ins' filters.
Value Script_anon_40_1_40_qvl_Script___InputRegisterFindBindingCollisions(Args args)
{
    line(1);
    __InputBindingFindInternal(args[0], args[1], args[2], args[5]);
    return undefined;
}

} // namespace game
