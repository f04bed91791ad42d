// The layout container's easing and per-frame update: Tick slides its offset
// in and out along the easing curve when its triggers fire, the signal tests
// announce the phase on the container's bus, and the Step re-packs the
// elements, places the container after its parent or the camera and carries
// the elements along.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "game/ui/widgets/WidgetEasing.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// Tick(): one frame of the easing, with entering and ending true for the
// frame an ease starts.
kit::Value Script_anon_40_8812_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    TickEasing(true);
    return Value();
}

// The signal tests: "Entering", "Ending", "EaseIn", "EaseOut", "Await",
// "Completed".
kit::Value Script_anon_40_3164_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return entering.get().Truth();
}

kit::Value Script_anon_40_3242_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return ending.get().Truth();
}

kit::Value Script_anon_40_3318_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(0);
}

kit::Value Script_anon_40_3409_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(2);
}

kit::Value Script_anon_40_3501_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(1);
}

kit::Value Script_anon_40_3600_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(3);
}

// Step: ease, pack at the position the frame started with, place the
// container (a sequence places the ones it drives), then move every element
// by the container's movement this frame and let it tick.
void Object_obj_ui_control_Step_0()
{
    using namespace ui::widgets;
    using core::manager::cam_x;
    using core::manager::cam_y;
    line(1);
    Tick();
    line(2);
    pack_elements();
    line(3);
    if (!in_sequence.get().Truth()) {
        const Value above = parent;
        if (instance_exists(above).Truth()) {
            x = above[x] + xstart + xoff;
            y = above[y] + ystart + yoff;
        } else {
            const Value manager = Value(QV);
            x = manager[cam_x] + xoff;
            y = manager[cam_y] + yoff;
        }
    }
    line(4);
    const Value dx = x - xprevious, dy = y - yprevious;
    const Value elements = Value(slots)[__array_view];
    for (int32_t i = 0; i < elements.ArrayLength(); ++i) {
        const Value e = elements[i];
        e[x] = e[x] + dx;
        e[y] = e[y] + dy;
        e[Tick]();
    }
}

} // namespace game
