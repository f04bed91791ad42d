// The surface mole's holes: each burst or hit leaves a dig hole in both
// worlds at the mole's x (the surface one dropped onto the ground below)
// and a light below, up to max_holes pairs; the world not shown gets its
// hole inactive at once. The mole's ini clears them at the manager's next
// step.

#include "game/enemies/mole/MoleNames.h"

namespace game {

namespace enemies::mole::holes_kit {

using namespace mole;

const kit::Script& DestroySelfFn = anon_40_1_40_qvl_Script_anon_40_3_40_qvl_Object_obj_nonty_mole_surface_Create_0;

// The holes start this far below the mole's start point.
constexpr double kHoleDrop = 4;

Value HoleValues()
{
    return Struct({{image_xscale, 2}, {image_yscale, 2.5}, {draw_special_hole, true}});
}

// As the surface hole: down a pixel at a time onto the first solid below.
// A room with no solid under the mole would never end the drop; the room's
// bottom ends it, with a line that says so.
void DropOntoGround(const Value& mole)
{
    while (!place_meeting(x, y + 1, obj_solid).Truth()) {
        if (y >= room_height) {
            show_debug_message(core::manager::string_of(
                "obj_nonty_mole_surface {0}: no solid below its hole; the hole stays at the room bottom"_s, mole));
            return;
        }
        y += 1;
    }
}

} // namespace enemies::mole::holes_kit

namespace enemies::mole {

void ClearMoleHoles()
{
    using namespace holes_kit;
    for (const Var* list : {&holes, &lights}) {
        const Value left = list->get();
        const int64_t n = array_length(left).Int();
        for (int64_t i = 0; i < n; ++i) {
            const Value inst = left[i];
            instance_activate_object(inst);
            array_push(Value(QV)[first_update_cbs], method(inst, DestroySelfFn));
        }
    }
    holes = Array();
    lights = Array();
}

} // namespace enemies::mole

// try_and_create_hole(): a hole pair and a light where the mole is now,
// while the pairs are below max_holes.
kit::Value Script_anon_40_2_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole;
    using namespace holes_kit;
    line(1);
    const bool underground_shown = layer_get_visible("TilesUnderground"_s).Truth();
    line(2);
    if (array_length(holes) >= Value(max_holes) * 2) return kit::Value();
    line(3);
    const Value hx = x, hy = Value(ystart) + kHoleDrop;
    const Value surface_hole = instance_create_layer(hx, hy, "Instances"_s, obj_hole, HoleValues());
    line(4);
    const Value mole = id;
    with(surface_hole, [&] { DropOntoGround(mole); });
    line(5);
    const Value underground_hole = instance_create_layer(hx, hy, "UndergroundInstances"_s, obj_hole, HoleValues());
    line(6);
    const Value light = instance_create_layer(hx, ystart, "UndergroundInstances"_s, obj_light);
    line(7);
    array_push(holes, surface_hole, underground_hole);
    array_push(lights, light);
    line(8);
    if (underground_shown) {
        instance_deactivate_object(surface_hole);
    } else {
        instance_deactivate_object(underground_hole);
        instance_deactivate_object(light);
    }
    return kit::Value();
}

// The clean-up's callback, bound to a hole or a light: it removes itself.
kit::Value Script_anon_40_1_40_qvl_Script_anon_40_3_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole;
    line(1);
    instance_destroy();
    return kit::Value();
}

} // namespace game
