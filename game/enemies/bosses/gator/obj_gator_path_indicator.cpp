// obj_gator_path_indicator: one leg of the route the master gator is about
// to swim. The segment starts at the indicator, points at its target with
// image_angle and grows along its x axis until it reaches the target; then
// it starts the next leg of its chain. It is drawn in a maroon tint at half
// opacity, masked through the stencil so that overlapping legs show once.

#include "game/enemies/bosses/gator/GatorArenaNames.h"

namespace game {

namespace enemies::path_indicator {

using namespace gator_arena;

const kit::Script& StartFn = anon_40_1_40_qvl_Object_obj_gator_path_indicator_Create_0;

// One scale unit of the segment is this many pixels of its sprite.
constexpr double kUnit = 24;
constexpr double kGrowth = 0.5;
// 0x461687: red 135, green 22, blue 70, in blue-green-red order.
constexpr int64_t kMaroon = 4593287;
constexpr int64_t kWhite = 0xFFFFFF;
constexpr double kTintAlpha = 0.5;
// The mask's stencil settings, in Direct3D 11 numbering.
constexpr int64_t kStencilKeep = 1, kStencilReplace = 3, kCmpEqual = 3, kCmpGreater = 5;
constexpr int64_t kMarked = 1;

} // namespace enemies::path_indicator

void Object_obj_gator_path_indicator_PreCreate_0()
{
    using namespace enemies::path_indicator;
    line(1);
    event_inherited();
    line(2);
    next_in_chain = noone;
    target_scale = 1;
    target_x = x;
    target_y = y;
    approach_speed = kGrowth;
}

void Object_obj_gator_path_indicator_Create_0()
{
    using namespace enemies::path_indicator;
    line(1);
    image_xscale = 0;
    approach_speed = kGrowth;
    is_enabled = false;
    finished = false;
    line(2);
    Start = method(StartFn);
}

// Begin Step: the length follows the target; an enabled segment grows
// towards it and, once there, starts the next leg every frame.
void Object_obj_gator_path_indicator_Step_1()
{
    using namespace enemies::path_indicator;
    line(1);
    target_scale = point_distance(x, y, target_x, target_y) / kUnit;
    line(2);
    if (!Value(is_enabled).Truth()) return;
    line(3);
    image_xscale = approach(image_xscale, target_scale, approach_speed);
    line(4);
    if (Value(image_xscale) == Value(target_scale)) {
        const Value next = next_in_chain;
        if (next != Value(noone)) next[Start]();
        finished = true;
    }
}

// Draw: the mask marks the stencil where no leg of this frame has yet, and
// the tinted segment shows only there. A stencil test someone else left on
// draws nothing this frame.
void Object_obj_gator_path_indicator_Draw_0()
{
    using namespace enemies::path_indicator;
    line(1);
    if (!gpu_get_stencil_enable().Truth()) {
        line(2);
        gpu_set_stencil_enable(true);
        line(3);
        gpu_set_stencil_ref(integer(kMarked));
        line(4);
        gpu_set_stencil_pass(integer(kStencilReplace));
        gpu_set_stencil_fail(integer(kStencilKeep));
        line(5);
        gpu_set_stencil_func(integer(kCmpGreater));
        line(6);
        gpu_set_colourwriteenable(false, false, false, true);
        line(7);
        draw_sprite_ext(spr_gator_path_mask, image_index, x, y, image_xscale, image_yscale, image_angle,
                        integer(kWhite), 1);
        line(8);
        gpu_set_colourwriteenable(true, true, true, true);
        gpu_set_stencil_func(integer(kCmpEqual));
        line(9);
        mymaroon = integer(kMaroon);
        draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, mymaroon,
                        kTintAlpha);
    }
    line(10);
    gpu_set_stencil_enable(false);
}

// Start(): the segment begins to grow.
kit::Value Script_anon_40_1_40_qvl_Object_obj_gator_path_indicator_Create_0(kit::Args)
{
    using namespace enemies::path_indicator;
    line(1);
    is_enabled = true;
    return kit::Value();
}

} // namespace game
