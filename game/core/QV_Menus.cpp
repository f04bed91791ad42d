// The game manager's menu methods, as far as this build has menus: no page
// opens yet (the pause and settings pages come with their sequences), so the
// pause that the step starts ends on the next step, and closing finds
// nothing to close.

#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// MenuLayer(): "menu_layer" while the game is paused, else QV's own layer.
kit::Value Script_anon_40_24_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager;
    line(1);
    if (!is_system_paused) return layer;
    line(2);
    Value id = layer_get_id("menu_layer"_s);
    if (id == Value(-1)) id = layer_create(-12000, "menu_layer"_s);
    return id;
}

// CreateSettingsMenu(x offset, y offset, page): no page opens.
kit::Value Script_anon_40_25_40_qvl_Object_QV_Create_0(kit::Args)
{
    return kit::Value();
}

// DestroySettingsMenu(): no page is open.
kit::Value Script_anon_40_26_40_qvl_Object_QV_Create_0(kit::Args)
{
    return kit::Value();
}

// MenuBackdrop(on): no backdrop without a page.
kit::Value Script_anon_40_27_40_qvl_Object_QV_Create_0(kit::Args)
{
    return kit::Value();
}

// IsInMenu(): a frame is on the menu stack.
kit::Value Script_anon_40_28_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager;
    line(1);
    return is_array(__settings_menu_stack) && array_length(__settings_menu_stack) >= Value(1);
}

} // namespace game
