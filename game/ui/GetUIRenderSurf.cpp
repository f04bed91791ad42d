// The script asset GetUIRenderSurf: the one off-screen surface for rendering the interface,
// which a caller may ask for every frame and always finds existing.

#include "game/kit/Kit.h"
#include "game/ui/UiSurfaceNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_GetUIRenderSurf()
kit::Value Script_GetUIRenderSurf(kit::Args)
{
    using namespace kit;
    using namespace ui::ui_surfaces;
    line(1);
    const Value s = statics([](const Value& s) { s[surface] = CameraSizedSurface(); });
    return KeptSurface(s);
}

} // namespace game
