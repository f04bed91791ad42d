// The parallax block obj_parallax_block: a tiled block that slides with the
// camera at a parallax factor of its own, carrying what rested on it when it
// first moved, carrying or pushing the movable actors it meets, and giving
// up a frame's step when one it pushes would end up in a solid. It moves in
// the game manager's always phase (so also while gameplay is frozen); its
// Draw lays its tiles through the glint shader.

#include <cmath>

#include "game/core/ManagerNames.h"
#include "game/kit/ArrayEdits.h"
#include "game/kit/Kit.h"
#include "game/kit/Maths.h"
#include "game/kit/Shaders.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::parallax_block {

using namespace kit;
using core::manager::always_update_cbs;
using core::manager::cam_h;
using core::manager::cam_w;
using core::manager::cam_x;
using core::manager::cam_y;
using core::manager::hitbox_visible;

inline const Var cam_factor{"cam_factor"}, cam_v_factor{"cam_v_factor"}, draw_depth{"draw_depth"},
    glint_off{"glint_off"}, ignore_owp{"ignore_owp"}, bump_ox{"bump_ox"}, bump_oy{"bump_oy"}, nxt_col{"nxt_col"},
    scrw_h{"scrw_h"}, scrw_v{"scrw_v"}, scrw_lone{"scrw_lone"}, ride_objs{"ride_objs"}, attached{"attached"},
    attach{"attach"}, carry{"carry"}, move_func{"move_func"}, x_last{"x_last"}, y_last{"y_last"},
    pause_frames{"pause_frames"}, my_hurtbox{"my_hurtbox"}, my_solid{"my_solid"}, c_list{"c_list"};
inline const Var x{"x"}, y{"y"}, xstart{"xstart"}, ystart{"ystart"}, xprevious{"xprevious"},
    yprevious{"yprevious"}, depth{"depth"}, image_speed{"image_speed"}, image_index{"image_index"},
    bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"},
    object_index{"object_index"}, room_width{"room_width"}, id{"id"};
inline const Builtin event_inherited{"event_inherited"}, array_get_index{"array_get_index"},
    ds_list_create{"ds_list_create"}, ds_list_destroy{"ds_list_destroy"}, ds_list_clear{"ds_list_clear"},
    ds_list_find_value{"ds_list_find_value"}, instance_place_list{"instance_place_list"},
    instance_place{"instance_place"}, instance_exists{"instance_exists"}, asset_has_tags{"asset_has_tags"},
    variable_instance_exists{"variable_instance_exists"}, draw_tile{"draw_tile"},
    draw_set_alpha{"draw_set_alpha"}, draw_set_colour{"draw_set_colour"}, draw_rectangle{"draw_rectangle"},
    draw_line{"draw_line"};

const kit::Script& AttachFn = anon_40_840_40_qvl_Object_obj_parallax_block_Create_0;
const kit::Script& CarryFn = anon_40_1128_40_qvl_Object_obj_parallax_block_Create_0;
const kit::Script& MoveFn = anon_40_1958_40_qvl_Object_obj_parallax_block_Create_0;

// A step longer than this on either axis is a camera jump: the block goes
// straight to its target without meeting anything on the way.
constexpr double kJump = 24;
// The tile set's rows are this many tiles long; a tile is this many pixels.
constexpr double kTilesPerRow = 24;
constexpr double kTile = 16;
// The first tile of variant 0's 3 x 3 set; the sets lie 3 tiles apart.
constexpr double kBaseTile = 507;

// The one list every block's move uses, made on the first move of any block
// and only cleared afterwards.
Value SharedList()
{
    const Value s = statics([](const Value& s) { s[c_list] = ds_list_create(); });
    return s[c_list];
}

// Whether the current instance, moved to where it is, now overlaps a solid
// other than the block that moved it that is not a one-way platform.
bool MetSolid(const Value& block)
{
    const Value solid = instance_place(x, y, get_solid_types());
    if (solid == noone || solid == block) return false;
    return !asset_has_tags(solid[object_index], "one-way"_s).Truth();
}

// A tile row or column's class: 0 first, 2 last, 1 between (a lone one is
// first).
int Class(int i, int n)
{
    if (i == 0) return 0;
    return i == n - 1 ? 2 : 1;
}

} // namespace fx::parallax_block

void Object_obj_parallax_block_PreCreate_0()
{
    using namespace fx::parallax_block;
    line(1);
    event_inherited();
    line(2);
    cam_factor = 1.3;
    cam_v_factor = 1;
    draw_depth = 150;
}

void Object_obj_parallax_block_Create_0()
{
    using namespace fx::parallax_block;
    line(1);
    event_inherited();
    line(2);
    glint_off = kit::frac(Value(xstart) * 0.0137 + Value(ystart) * 0.0071);
    ignore_owp = false;
    depth = draw_depth;
    image_speed = 0;
    bump_ox = 0;
    bump_oy = 0;
    nxt_col = -1;
    line(3);
    scrw_h = Array(ConstArray(240, 241, 242), ConstArray(272, 273, 274), ConstArray(252, 253, 255),
                   ConstArray(258, 259, 260));
    scrw_v = Array(ConstArray(243, 244, 268), ConstArray(297, 298, 318), ConstArray(256, 276, 277),
                   ConstArray(261, 262, 282));
    scrw_lone = ConstArray(314, 345, 301, 306);
    line(4);
    ride_objs = Array(obj_onion_bonus, obj_onion_triggered, obj_onion, obj_object_205, obj_object_031,
                      obj_object_054);
    attached = undefined;
    line(5);
    attach = method(AttachFn);
    carry = method(CarryFn);
    move_func = method(MoveFn);
}

// Begin Step: this frame's move queued for the manager's always phase, and
// the position it starts from. The parent's Begin Step does not run.
void Object_obj_parallax_block_Step_1()
{
    using namespace fx::parallax_block;
    line(1);
    kit::array_push(Value(QV)[always_update_cbs], move_func);
    line(2);
    if (Value(pause_frames) <= 0) {
        x_last = x;
        y_last = y;
    }
}

void Object_obj_parallax_block_Draw_0()
{
    using namespace fx::parallax_block;
    line(1);
    // The block's measures and frame are read through the kit's real-number
    // functions: every block works them out each frame.
    const Value left = kit::round(bbox_left) + bump_ox, top = kit::round(bbox_top) + bump_oy;
    const int columns = kit::max(1, kit::round((Value(bbox_right) + 1 - bbox_left) / kTile)).Int();
    const int rows = kit::max(1, kit::round((Value(bbox_bottom) + 1 - bbox_top) / kTile)).Int();
    line(2);
    if (Value(cam_factor) > 1 || Value(cam_v_factor) > 1) {
        draw_set_alpha(0.4);
        draw_set_colour(0);
        draw_rectangle(left + 3, top + 3, left + columns * kTile + 2, top + rows * kTile + 2, false);
        draw_set_alpha(1);
        draw_set_colour(0xFFFFFF);
    }
    line(3);
    const int variant = static_cast<int>(std::fmod(kit::floor(image_index).Real(), 4.0) + 4) % 4;
    const double base = kBaseTile + variant * 3;
    line(4);
    glint_set(glint_off);
    line(5);
    glint_aura(left, top, variant + 1, Value(nxt_col) + 1);
    line(6);
    const Value lone = Value(scrw_lone)[variant], h = Value(scrw_h)[variant], v = Value(scrw_v)[variant];
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int row_class = Class(j, rows), column_class = Class(i, columns);
            Value tile = base + row_class * kTilesPerRow + column_class;
            if (columns == 1 && rows == 1) {
                tile = lone;
            } else if (rows == 1) {
                tile = h[column_class];
            } else if (columns == 1) {
                tile = v[row_class];
            }
            draw_tile(ts_reactive, tile, 0, left + i * kTile, top + j * kTile);
        }
    }
    line(7);
    kit::shader_reset();
    line(8);
    if (Value(hitbox_visible).Truth()) {
        const Value half = Value(QV)[cam_w] * 0.5;
        const Value factor = Value(1) - cam_factor;
        const Value x1 = Value(xstart) + factor * (half - xstart);
        const Value x2 = Value(xstart) + factor * (Value(room_width) - half - xstart);
        draw_set_colour(0xFFFF00);
        draw_set_alpha(0.6);
        draw_line(x1, ystart, x2, ystart);
        draw_rectangle(Value(xstart) + bbox_left - x, Value(ystart) + bbox_top - y, Value(xstart) + bbox_right - x,
                       Value(ystart) + bbox_bottom - y, true);
        draw_set_alpha(1);
        draw_set_colour(0xFFFFFF);
    }
}

// attach(): what rests on the block (or overlaps it) of the ride kinds, as
// the instances the block takes along from now on.
kit::Value Script_anon_40_840_40_qvl_Object_obj_parallax_block_Create_0(kit::Args)
{
    using namespace fx::parallax_block;
    line(1);
    attached = Array();
    line(2);
    const Value list = ds_list_create();
    const int64_t n = instance_place_list(x, Value(y) - 4, ride_objs, list, false).Int();
    line(3);
    for (int64_t i = 0; i < n; ++i) kit::array_push(attached, ds_list_find_value(list, i));
    line(4);
    ds_list_destroy(list);
    return Value();
}

// carry(dx, dy): every attached instance still there, its start position and
// its hurtbox and solid companions moved by (dx, dy).
kit::Value Script_anon_40_1128_40_qvl_Object_obj_parallax_block_Create_0(kit::Args args)
{
    using namespace fx::parallax_block;
    const Value dx = args[0], dy = args[1];
    const Value riders = attached;
    for (int32_t i = 0; i < riders.ArrayLength(); ++i) {
        with(riders[i], [&] {
            line(1);
            x += dx;
            y += dy;
            line(2);
            xstart += dx;
            ystart += dy;
            line(3);
            if (variable_instance_exists(id, "my_hurtbox"_s).Truth() && instance_exists(my_hurtbox).Truth()) {
                const Value box = my_hurtbox;
                box[x] += dx;
                box[y] += dy;
            }
            line(4);
            if (variable_instance_exists(id, "my_solid"_s).Truth() && instance_exists(my_solid).Truth()) {
                const Value solid = my_solid;
                solid[x] += dx;
                solid[y] += dy;
            }
        });
    }
    return Value();
}

// move_func(): one frame of the block's slide towards where the camera puts
// it.
kit::Value Script_anon_40_1958_40_qvl_Object_obj_parallax_block_Create_0(kit::Args)
{
    using namespace fx::parallax_block;
    line(1);
    const Value list = SharedList();
    ds_list_clear(list);
    line(2);
    if (Value(attached).IsUndefined()) attach();
    line(3);
    const Value manager = QV;
    const Value cx = manager[cam_x] + manager[cam_w] * 0.5, cy = manager[cam_y] + manager[cam_h] * 0.5;
    line(4);
    const Value dx = Value(xstart) + (Value(1) - cam_factor) * (cx - xstart) - x;
    const Value dy = Value(ystart) + (Value(1) - cam_v_factor) * (cy - ystart) - y;
    line(5);
    if (dx == 0 && dy == 0) return Value();
    line(6);
    if (kit::abs(dx) > kJump || kit::abs(dy) > kJump) {
        x += dx;
        y += dy;
        carry(dx, dy);
        return Value();
    }
    line(7);
    const int64_t n = instance_place_list(x, Value(y) - 1, get_moved_by_platforms(), list, false).Int();
    line(8);
    const Value carried = Array();
    line(9);
    x += dx;
    y += dy;
    carry(dx, dy);
    line(10);
    const Value block = id;
    const Value block_top = bbox_top;
    for (int64_t i = 0; i < n; ++i) {
        const Value inst = ds_list_find_value(list, i);
        if (inst[bbox_bottom] > block_top + 4) continue;
        kit::array_push(carried, inst);
        with(inst, [&] {
            yprevious = y;
            xprevious = x;
            x += dx;
            y += dy;
            if (MetSolid(block)) {
                x = xprevious;
                y = yprevious;
            }
        });
    }
    line(11);
    ds_list_clear(list);
    const int64_t m = instance_place_list(x, y, get_moved_by_platforms(), list, false).Int();
    line(12);
    for (int64_t i = 0; i < m; ++i) {
        const Value inst = ds_list_find_value(list, i);
        if (array_get_index(carried, inst) != -1) continue;
        bool blocked = false;
        with(inst, [&] {
            xprevious = x;
            yprevious = y;
            x += dx;
            y += dy;
            if (MetSolid(block)) {
                x = xprevious;
                y = yprevious;
                blocked = true;
            }
        });
        if (blocked) {
            x -= dx;
            y -= dy;
            carry(-dx, -dy);
            break;
        }
    }
    return Value();
}

} // namespace game
