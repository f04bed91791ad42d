#pragma once
// The names the drop-shadow markup and the UI surfaces share: the built-ins
// they call and the one way a surface is kept alive. Declared once here.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::ui::ui_surfaces {

inline const kit::Builtin string{"string"};
inline const kit::Builtin sprite_get_name{"sprite_get_name"};
inline const kit::Builtin sprite_get_width{"sprite_get_width"};
inline const kit::Builtin surface_create{"surface_create"};
inline const kit::Builtin surface_exists{"surface_exists"};

inline const kit::Var surface{"surface"};

// A new surface of the game manager's camera size of now.
inline kit::Value CameraSizedSurface()
{
    return surface_create(kit::Value(QV)[core::manager::cam_w], kit::Value(QV)[core::manager::cam_h]);
}

// The surface a function keeps in its statics: made on the first call and
// made again, at the camera's size of now, once the engine has lost it. A
// surface keeps the size it was made with.
inline kit::Value KeptSurface(const kit::Value& s)
{
    kit::line(2);
    if (!surface_exists(s[surface]).Truth()) s[surface] = CameraSizedSurface();
    kit::line(3);
    return s[surface];
}

} // namespace game::ui::ui_surfaces
