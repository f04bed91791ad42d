// InputBindingsImport(forGamepad, data, [playerIndex]): installs a struct
// InputBindingsExport made as the player's chosen binding set: every verb
// with an export name takes a deep copy of its member, or an empty list when
// the struct has none. Verbs without an export name keep theirs.
//
// A member that is no list of binding values (possible only in a struct the
// export did not make, such as an edited save file) would leave a verb whose
// list the rest of the library cannot read: the verb keeps its list, and one
// debug line says so.

#include "game/input/bindings/BindingSet.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingsImport(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbCount] = __InputSystem()[__verbCount];
    });
    const Value data = args[1];
    line(1);
    if (!is_struct(data)) __InputError("`data` parameter must be a struct created by `InputBindingsExport()`."_s);
    line(2);
    const Value set = ChosenBindingSet(st[_playerArray][args.opt(2, 0)], args[0]);
    const int verbs = Value(st[_verbCount]).Int();
    for (int v = 0; v < verbs; ++v) {
        line(3);
        const Value name = InputVerbGetExportName(v);
        if (is_undefined(name)) continue;
        const Value list = variable_struct_get(data, name);
        if (is_undefined(list)) {
            set[v] = Array();
        } else if (IsBindingList(list)) {
            set[v] = variable_clone(list);
        } else {
            __InputTrace("InputBindingsImport: \""_s, name, "\" holds "_s, typeof_(list),
                         ", not a binding list; the verb keeps its bindings"_s);
        }
    }
    return undefined;
}

} // namespace game
