// The text element's bounding boxes: the current page's box in the
// element's own space (origin shift, scale, rotation), cached behind its
// dirty flag, an axis-aligned box and four oriented corners; and the box of
// the glyphs revealed so far, asked of the model every time.

#include <algorithm>

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_boxes {

// Index 0 is left top, 1 right top, 2 left bottom and 3 right bottom. The numbered x0 to y3
// members follow this order, so it must not change in one place alone.
struct Corners {
    double x[4];
    double y[4];
};

// The element's scales for a model.
Value XScale(const Value& model)
{
    // Three factors multiply: 2 * 0.5 * 3 gives 3. The fit scale belongs to the model, so callers
    // must first make sure the model is a struct.
    return __scale_to_box_scale * model[__fit_scale] * __post_xscale;
}
Value YScale(const Value& model)
{
    return __scale_to_box_scale * model[__fit_scale] * __post_yscale;
}

bool ShiftOnly(const Value& xscale, const Value& yscale)
{
    // The combined scale is compared, so factors of 2 and 0.5 still count as no scaling. The angle
    // must be exactly 0; 360 takes the matrix route.
    return xscale == 1 && yscale == 1 && __post_angle == 0;
}

// A box's corners (left, top), (right, top), (left, bottom), (right,
// bottom) through the matrix.
Corners Transform(const Value& matrix, const Value& box)
{
    const Value l = box[left], t = box[top], r = box[right], b = box[bottom];
    const Value px[4] = {l, r, l, r};
    const Value py[4] = {t, t, b, b};
    Corners c{};
    for (int k = 0; k < 4; ++k) {
        const Value v = matrix_transform_vertex(matrix, px[k], py[k], 0);
        c.x[k] = v[Value(0)].get().Real();
        c.y[k] = v[Value(1)].get().Real();
    }
    return c;
}

Value OriginShift()
{
    // Moves the origin to (0, 0): with an origin of (10, 5), the point (10, 5) lands on zero.
    return matrix_build(Value(0) - __origin_x, Value(0) - __origin_y, 0, 0, 0, 0, 1, 1, 1);
}

// The 14 members of a revealed box.
Value RevealedBox(double l, double t, double r, double b, const Corners& c)
{
    // Edges are inclusive, so left 0 and right 9 give a width of 10, and a single point has a
    // width of 1.
    return Struct({{left, l},
                   {top, t},
                   {right, r},
                   {bottom, b},
                   {width, 1 + r - l},
                   {height, 1 + b - t},
                   {x0, c.x[0]},
                   {y0, c.y[0]},
                   {x1, c.x[1]},
                   {y1, c.y[1]},
                   {x2, c.x[2]},
                   {y2, c.y[2]},
                   {x3, c.x[3]},
                   {y3, c.y[3]}});
}

} // namespace element_boxes

// __update_bbox_matrix()
Value Script_anon_40_27_40_qvl_Script___dozadovi_class_element(Args)
{
    using namespace element_boxes;
    line(1);
    // Runs on every call, ahead of the dirty test, so the scale is brought up to date even when
    // the cached box is kept.
    self[__update_scale_to_box_scale]();
    line(2);
    if (__bbox_dirty == false) return undefined;
    line(3);
    // Cleared before the model is asked for, so the zero box stored when there is no model also
    // stays until the flag is raised again.
    __bbox_dirty = false;
    line(4);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) {
        __bbox_matrix = OriginShift();
        __bbox_aabb_left = 0;
        __bbox_aabb_top = 0;
        __bbox_aabb_right = 0;
        __bbox_aabb_bottom = 0;
        __bbox_obb_x0 = 0;
        __bbox_obb_y0 = 0;
        __bbox_obb_x1 = 0;
        __bbox_obb_y1 = 0;
        __bbox_obb_x2 = 0;
        __bbox_obb_y2 = 0;
        __bbox_obb_x3 = 0;
        __bbox_obb_y3 = 0;
        return undefined;
    }
    line(5);
    const Value xscale = XScale(model);
    const Value yscale = YScale(model);
    line(6);
    // The box comes back in the model's own units with the padding taken into account, before any
    // origin shift, scale or rotation.
    const Value box = model[__get_bbox](__page, __padding_l, __padding_t, __padding_r, __padding_b);
    line(7);
    // Raw sizes ignore the element's scale and rotation: a box from 0 to 99 is 100 wide at any
    // scale. get_width and get_height return these.
    __bbox_raw_width = 1 + Value(box[right]) - box[left];
    __bbox_raw_height = 1 + Value(box[bottom]) - box[top];
    line(8);
    // Without scale or rotation the corners follow by subtraction: an origin of 10 moves a box of
    // 0 to 99 to -10 to 89. The oriented corners then coincide with the upright box.
    if (ShiftOnly(xscale, yscale)) {
        __bbox_matrix = OriginShift();
        __bbox_aabb_left = Value(0) - __origin_x + box[left];
        __bbox_aabb_top = Value(0) - __origin_y + box[top];
        __bbox_aabb_right = Value(0) - __origin_x + box[right];
        __bbox_aabb_bottom = Value(0) - __origin_y + box[bottom];
        __bbox_obb_x0 = __bbox_aabb_left;
        __bbox_obb_y0 = __bbox_aabb_top;
        __bbox_obb_x1 = __bbox_aabb_right;
        __bbox_obb_y1 = __bbox_aabb_top;
        __bbox_obb_x2 = __bbox_aabb_left;
        __bbox_obb_y2 = __bbox_aabb_bottom;
        __bbox_obb_x3 = __bbox_aabb_right;
        __bbox_obb_y3 = __bbox_aabb_bottom;
    } else {
        line(9);
        const Value shift = OriginShift();
        const Value scaling = matrix_build(0, 0, 0, 0, 0, 0, xscale, yscale, 1);
        const Value rotation = matrix_build(0, 0, 0, 0, 0, __post_angle, 1, 1, 1);
        // The left matrix applies first, so the shift precedes the scaling and rotation and both
        // turn about the origin. With origin 10 and scale 2, x = 30 gives (30 - 10) * 2 = 40;
        // scaling first would give 50.
        __bbox_matrix = matrix_multiply(shift, matrix_multiply(scaling, rotation));
        const Corners c = Transform(__bbox_matrix, box);
        __bbox_obb_x0 = c.x[0];
        __bbox_obb_y0 = c.y[0];
        __bbox_obb_x1 = c.x[1];
        __bbox_obb_y1 = c.y[1];
        __bbox_obb_x2 = c.x[2];
        __bbox_obb_y2 = c.y[2];
        __bbox_obb_x3 = c.x[3];
        __bbox_obb_y3 = c.y[3];
        // Rotation can make any corner the outermost one, so all four are compared. At 180
        // degrees, for instance, the left top corner ends up at the right bottom.
        __bbox_aabb_left = std::min({c.x[0], c.x[1], c.x[2], c.x[3]});
        __bbox_aabb_top = std::min({c.y[0], c.y[1], c.y[2], c.y[3]});
        __bbox_aabb_right = std::max({c.x[0], c.x[1], c.x[2], c.x[3]});
        __bbox_aabb_bottom = std::max({c.y[0], c.y[1], c.y[2], c.y[3]});
    }
    line(10);
    // The 1 is added after scaling. With origin 10 and scale 2, a box of 0 to 99 becomes -20 to
    // 178, so this width is 199 while the raw width stays 100.
    __bbox_aabb_width = 1 + __bbox_aabb_right - __bbox_aabb_left;
    __bbox_aabb_height = 1 + __bbox_aabb_bottom - __bbox_aabb_top;
    return undefined;
}

// get_left(x)
Value Script_anon_40_28_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // Each getter refreshes the cache before reading it; without this call it could return the box
    // from before the last change.
    self[__update_bbox_matrix]();
    return __bbox_aabb_left + args.opt(0, 0);
}

// get_top(y)
Value Script_anon_40_29_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    self[__update_bbox_matrix]();
    return __bbox_aabb_top + args.opt(0, 0);
}

// get_right(x)
Value Script_anon_40_30_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    self[__update_bbox_matrix]();
    return __bbox_aabb_right + args.opt(0, 0);
}

// get_bottom(y)
Value Script_anon_40_31_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    self[__update_bbox_matrix]();
    return __bbox_aabb_bottom + args.opt(0, 0);
}

// get_width()
Value Script_anon_40_32_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    self[__update_bbox_matrix]();
    // This is the unscaled width, so it can differ from the width member get_bbox returns.
    return __bbox_raw_width;
}

// get_height()
Value Script_anon_40_33_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    self[__update_bbox_matrix]();
    return __bbox_raw_height;
}

// get_bbox(x, y)
Value Script_anon_40_34_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    self[__update_bbox_matrix]();
    // The position is added to the cached box only on the way out, so drawing the same element
    // elsewhere needs no new box.
    const Value bx = args.opt(0, 0);
    const Value by = args.opt(1, 0);
    line(2);
    return Struct({{x, bx},
                   {y, by},
                   {left, bx + __bbox_aabb_left},
                   {top, by + __bbox_aabb_top},
                   {right, bx + __bbox_aabb_right},
                   {bottom, by + __bbox_aabb_bottom},
                   {width, __bbox_aabb_width},
                   {height, __bbox_aabb_height},
                   {x0, bx + __bbox_obb_x0},
                   {y0, by + __bbox_obb_y0},
                   {x1, bx + __bbox_obb_x1},
                   {y1, by + __bbox_obb_y1},
                   {x2, bx + __bbox_obb_x2},
                   {y2, by + __bbox_obb_y2},
                   {x3, bx + __bbox_obb_x3},
                   {y3, by + __bbox_obb_y3}});
}

// get_bbox_revealed(x, y, typist)
Value Script_anon_40_35_40_qvl_Script___dozadovi_class_element(Args args)
{
    using namespace element_boxes;
    const Value bx = args[0];
    const Value by = args[1];
    const Value typist = args[2];
    line(1);
    // With neither a typist nor a reveal count everything is showing, so the cached page box
    // serves. That result also has x and y members, which RevealedBox does not supply.
    if (is_undefined(typist) && is_undefined(__tw_reveal)) return self[get_bbox](bx, by);
    line(2);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) {
        // With no model the box shrinks to the given position: all corners meet there, and the
        // width and height come out as 1.
        const double px = bx.Real(), py = by.Real();
        const Corners c{{px, px, px, px}, {py, py, py, py}};
        return RevealedBox(px, py, px, py, c);
    }
    line(3);
    // A typist takes precedence over the element's own count. Its count is the entry of its window
    // array at its current window index.
    const Value count = is_undefined(typist) ? Value(__tw_reveal)
                                             : Value(Value(typist[__window_array])[typist[__window_index]]);
    const Value box =
        model[__get_bbox_revealed](__page, 0, count, __padding_l, __padding_t, __padding_r, __padding_b);
    line(4);
    // Must come before the scales are read and the matrix is used, since it refreshes both when
    // they are out of date.
    self[__update_bbox_matrix]();
    const Value xscale = XScale(model);
    const Value yscale = YScale(model);
    const double px = bx.Real(), py = by.Real();
    if (ShiftOnly(xscale, yscale)) {
        line(5);
        const double l = px - Value(__origin_x).Real() + Value(box[left]).Real();
        const double t = py - Value(__origin_y).Real() + Value(box[top]).Real();
        const double r = px - Value(__origin_x).Real() + Value(box[right]).Real();
        const double b = py - Value(__origin_y).Real() + Value(box[bottom]).Real();
        const Corners c{{l, r, l, r}, {t, t, b, b}};
        return RevealedBox(l, t, r, b, c);
    }
    line(6);
    // The matrix is the one built for the whole page, so the revealed part stays in line with the
    // full box.
    Corners c = Transform(__bbox_matrix, box);
    for (int k = 0; k < 4; ++k) {
        // The position is added after the matrix, so it is neither scaled nor rotated.
        c.x[k] += px;
        c.y[k] += py;
    }
    line(7);
    return RevealedBox(std::min({c.x[0], c.x[1], c.x[2], c.x[3]}), std::min({c.y[0], c.y[1], c.y[2], c.y[3]}),
                       std::max({c.x[0], c.x[1], c.x[2], c.x[3]}), std::max({c.y[0], c.y[1], c.y[2], c.y[3]}), c);
}

} // namespace game
