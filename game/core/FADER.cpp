// The screen fader FADER: a circular wipe over the whole GUI, closing to
// black around a point near the camera's target and opening again; at the
// end of each wipe, after a hold, it runs its callback (where callers change
// rooms). Persistent, so an opening wipe plays in the room just entered.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::fader {

namespace {

using namespace kit;

Var surf{"surf"}, fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, wait{"wait"}, drawx{"drawx"}, drawy{"drawy"},
    metadata_room{"metadata_room"}, callback{"callback"}, state{"state"};
Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_xtar{"cam_xtar"}, cam_ytar{"cam_ytar"}, cam_w{"cam_w"}, cam_h{"cam_h"},
    cam_w_orig{"cam_w_orig"}, room{"room"};

Builtin surface_create{"surface_create"}, surface_exists{"surface_exists"}, surface_free{"surface_free"},
    surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"};
Builtin draw_set_colour{"draw_set_colour"}, draw_rectangle{"draw_rectangle"}, draw_circle{"draw_circle"},
    draw_surface_stretched{"draw_surface_stretched"}, gpu_set_blendmode{"gpu_set_blendmode"},
    gpu_set_ztestenable{"gpu_set_ztestenable"};
Builtin display_get_gui_width{"display_get_gui_width"}, display_get_gui_height{"display_get_gui_height"};

constexpr double c_black = 0, c_white = 16777215;

} // namespace

} // namespace core::fader

// Create: the surface, at rest towards an open screen, no callback pending.
void Object_FADER_Create_0()
{
    using namespace core::fader;
    line(1);
    surf = surface_create(256, 144);
    line(2);
    fade_pct = 0;
    fade_pct_t = 1;
    wait = -1;
    drawx = 0;
    drawy = 0;
    line(3);
    metadata_room = room;
    callback = method(undefined, anon_40_1_40_qvl_Object_FADER_Create_0);
    state = integer(0);
}

kit::Value Script_anon_40_1_40_qvl_Object_FADER_Create_0(kit::Args)
{
    return kit::Value();
}

// Step: the wipe moves 0.025 a step; at its target the hold counts down and
// its end runs the callback. The centre follows the camera's target.
void Object_FADER_Step_0()
{
    using namespace core::fader;
    line(1);
    fade_pct = approach(fade_pct, fade_pct_t, 0.025);
    line(2);
    if (Value(fade_pct) == Value(fade_pct_t) && Value(wait) > Value(0)) {
        wait -= 1;
        if (Value(wait) <= Value(0)) {
            state = integer(0);
            wait = -1;
            line(3);
            callback();
        }
    }
    line(4);
    const Value qv = QV;
    drawx = qv[cam_xtar] - qv[cam_x] + qv[cam_w] / Value(2);
    drawy = qv[cam_ytar] - qv[cam_y] + qv[cam_h] / Value(2);
}

// Draw GUI: while the picture is not whole, black with a hole cut at the
// focus point, drawn over the whole GUI.
void Object_FADER_Draw_64()
{
    using namespace core::fader;
    line(1);
    if (!(Value(fade_pct) < Value(1))) return;
    gpu_set_ztestenable(false);
    line(2);
    const Value qv = QV;
    const Value w = qv[cam_w], h = qv[cam_h];
    if (surface_exists(surf) && (surface_get_width(surf) != w || surface_get_height(surf) != h)) surface_free(surf);
    if (!surface_exists(surf)) surf = surface_create(w, h);
    line(3);
    surface_set_target(surf);
    draw_set_colour(c_black);
    draw_rectangle(0, 0, w, h, false);
    draw_set_colour(c_white);
    gpu_set_blendmode(3);
    draw_circle(drawx, drawy, Value(fade_pct) * Value(280) * w / qv[cam_w_orig], false);
    gpu_set_blendmode(0);
    surface_reset_target();
    line(4);
    draw_surface_stretched(surf, 0, 0, display_get_gui_width(), display_get_gui_height());
    line(5);
    gpu_set_ztestenable(true);
}

// Clean Up: the surface goes with the fader.
void Object_FADER_CleanUp_0()
{
    using namespace core::fader;
    line(1);
    if (surface_exists(surf)) surface_free(surf);
}

} // namespace game
