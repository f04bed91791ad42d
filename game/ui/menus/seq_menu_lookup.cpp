// seq_menu_lookup(key): the text of a dotted localisation key in the
// language in use, or the key itself when the path leads nowhere, so a
// missing translation shows its key.

#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_seq_menu_lookup(key): a part before the last that is missing
// leaves the walk where it is, as the text callbacks do.
kit::Value Script_seq_menu_lookup(kit::Args args)
{
    using namespace menu_core;
    using namespace kit;
    const Value key = args[0];
    line(1);
    const Value parts = string_split(key, "."_s);
    const Value n = array_length(parts);
    line(2);
    Value node = Value(QV)[selected_lang];
    line(3);
    for (Value i = 0; i < n - 1; i += 1) {
        const Value v = variable_struct_get(node, parts[i]);
        if (!is_nullish(v)) node = v;
    }
    line(4);
    const Value v = variable_struct_get(node, parts[n - 1]);
    return is_nullish(v) ? key : v;
}

} // namespace game
