// seq_menu_lookup(key): the text of a dotted localisation key in the
// language in use, or the key itself when the path leads nowhere, so a
// missing translation shows its key.

#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value menu_core::LocalisedText(const kit::Value& key)
{
    using namespace menu_core;
    using namespace kit;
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
    return variable_struct_get(node, parts[n - 1]);
}

kit::Value Script_seq_menu_lookup(kit::Args args)
{
    const kit::Value key = args[0];
    const kit::Value v = menu_core::LocalisedText(key);
    return kit::is_nullish(v) ? key : v;
}

} // namespace game
