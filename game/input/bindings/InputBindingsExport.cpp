// InputBindingsExport(forGamepad, [playerIndex]): the player's chosen binding
// set as a plain struct the save file keeps: one member per verb that has an
// export name, holding a deep copy of the verb's list as it stands (length
// and empty slots included). Nothing else goes in: which set it came from is
// the caller's to remember.

#include "game/input/bindings/BindingSet.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingsExport(Args args)
{
    // The player array first: making it fixes the verb count.
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbCount] = __InputSystem()[__verbCount];
    });
    line(1);
    const Value exported = Struct({});
    const Value set = ChosenBindingSet(st[_playerArray][args.opt(1, 0)], args[0]);
    const int verbs = Value(st[_verbCount]).Int();
    for (int v = 0; v < verbs; ++v) {
        line(2);
        const Value name = InputVerbGetExportName(v);
        if (!is_undefined(name)) variable_struct_set(exported, name, variable_clone(set[v]));
    }
    return exported;
}

} // namespace game
