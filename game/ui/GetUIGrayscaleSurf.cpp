// The script asset GetUIGrayscaleSurf: the one off-screen surface for greyscale drawing,
// which a caller may ask for every frame and always finds existing.

#include "game/kit/Kit.h"
#include "game/ui/UiSurfaceNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_GetUIGrayscaleSurf()
kit::Value Script_GetUIGrayscaleSurf(kit::Args)
{
    using namespace kit;
    using namespace ui::ui_surfaces;
    line(1);
    const Value s = statics([](const Value& s) { s[surface] = CameraSizedSurface(); });
    return KeptSurface(s);
}

} // namespace game
