// The script asset UIKey: the key that names a UI control by its place in
// the control tree. Its text form is the control's own name.

#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_UIKey(full_path, name, immediate_ancestor_name): each missing
// or undefined part is the empty string; the others are kept as given.
kit::Value Script_UIKey(kit::Args args)
{
    using namespace ui::widgets;
    line(1);
    full_path = args.opt(0, ""_s);
    line(2);
    name = args.opt(1, ""_s);
    line(3);
    immediate_ancestor_name = args.opt(2, ""_s);
    line(4);
    toString = method(anon_40_1_40_qvl_Script_UIKey);
    return Value();
}

// toString(): the key's name.
kit::Value Script_anon_40_1_40_qvl_Script_UIKey(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return name;
}

} // namespace game
