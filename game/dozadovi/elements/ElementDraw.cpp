// Drawing a text element: its clock and blink phase advanced once per
// library frame, the text shader with the element's uniforms, the element's
// transform on top of the caller's world matrix, and the current page of
// its model; and the lazily rebuilt box scale and transform matrix.

#include <cmath>
#include <limits>

#include "game/dozadovi/elements/ElementNames.h"
#include "game/kit/Matrices.h"
#include "game/kit/Shaders.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_draw {

// The clock runs in sixtieths of a second and wraps before it loses
// precision in the shader.
constexpr double kMicrosecondsPerTick = 16666;
constexpr double kClockWrap = 16383;

// The ratio that fits a size into a limit. A size of zero or less (a
// padding that eats the text) leaves that axis unlimited rather than giving
// an infinite or mirroring scale.
double FitRatio(const Value& limit, const Value& size)
{
    const double extent = size.Real();
    if (!(extent > 0)) return std::numeric_limits<double>::infinity();
    return limit.Real() / extent;
}

} // namespace element_draw

// draw(x, y, typist)
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    const Value draw_x = args[0];
    const Value draw_y = args[1];
    const Value typist = args[2];
    line(2);
    const Value caller_scope = other;
    line(3);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) return undefined;

    line(4);
    const Value state = __dozadovi_state;
    if (__last_drawn < state[__frames]) {
        const Value advanced = __animation_time + __animation_speed * (delta_time / element_draw::kMicrosecondsPerTick);
        __animation_time = std::fmod(advanced.Real(), element_draw::kClockWrap);
    }
    line(5);
    __last_drawn = state[__frames];

    line(6);
    const Value cycle = state[__blink_on_duration] + state[__blink_off_duration];
    if (!Value(state[__shader_anim_disabled]) && cycle > 0) {
        const double phase = std::fmod((__animation_time + state[__blink_time_offset]).Real(), cycle.Real());
        __animation_blink_state = Value(phase) < state[__blink_on_duration];
    } else {
        __animation_blink_state = true;
    }

    // The element's matrix goes in before the text shader is set: the set
    // writes the renderer's matrices into the shader, which then already
    // hold the element's, where a matrix set after the shader would write
    // all of them into it a second time.
    // Whatever raises between here and the restores (a uniform, a page the
    // model lacks) must not leave the element's matrix and the text shader
    // in force for the rest of the frame.
    // The caller's world matrix is held as the renderer holds it, which is
    // what matrix_get's array would give back to matrix_set.
    WorldMatrix old;
    bool matrix_taken = false;
    bool setting_shader = false;
    try {
        line(9);
        old = world_matrix_get();
        matrix_taken = true;
        line(10);
        // An element drawn where it was last placed, with nothing its matrix
        // depends on changed since, takes the matrix it keeps: the method
        // would only return it after the same tests.
        const bool placed_before = HoldsFalse(__scale_to_box_dirty) && HoldsFalse(__matrix_dirty) &&
                                   HoldsNumber(__matrix_x, draw_x) && HoldsNumber(__matrix_y, draw_y);
        const Value placed = placed_before ? Value(__matrix) : self[__update_matrix](model, draw_x, draw_y);
        if (!world_matrix_set_product(placed, old)) {
            Value under = matrix_get(matrix_world);
            matrix_set(matrix_world, matrix_multiply(placed, under));
        }
        line(7);
        setting_shader = true;
        kit::shader_set(__dozadovi_text_shader);
        setting_shader = false;
        line(8);
        self[__set_standard_uniforms](typist, caller_scope);
        // Glyphs without effects, with no reveal and off any curve are left
        // as they are by those parts of the shader, and so are all glyphs
        // by a skew, gradient, flash and highlight held at zero: its forms
        // without them give the same pixels for a fraction of the work per
        // vertex.
        const bool plain = is_undefined(typist) && is_undefined(__tw_reveal) && !Value(__bezier_using).Truth() &&
                           !Value(model[__has_animation]).Truth();
        const bool untinted = __gradient_alpha == 0 && __skew_x == 0 && __skew_y == 0 && __flash_alpha == 0 &&
                              __region_blend == 0;
        static const char* const kForms[2][2] = {{"", "UNTINTED"}, {"PLAIN_GLYPHS", "PLAIN_GLYPHS UNTINTED"}};
        shader_use_form(kForms[plain][untinted]);
        line(11);
        const bool double_draw = __sdf_outline_thickness > 0 || __sdf_shadow_alpha > 0;
        model[__submit](__page, double_draw);
    } catch (...) {
        // A shader that raises as it is set (one that failed to compile)
        // stays applied, as the set left it.
        if (!setting_shader) kit::shader_reset();
        if (matrix_taken) world_matrix_set(old);
        throw;
    }
    // The shader goes first: the caller's matrix put back under the text
    // shader would be written into that shader's matrices only for its next
    // set to write them again, while with no shader applied it reaches the
    // renderer alone.
    line(13);
    kit::shader_reset();
    line(12);
    world_matrix_set(old);
    return self;
}

// __update_scale_to_box_scale()
Value Script_anon_40_91_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    if (__scale_to_box_dirty == false) return undefined;
    line(2);
    __scale_to_box_dirty = false;
    line(3);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) return undefined;
    line(4);
    double xs = 1;
    double ys = 1;
    line(5);
    if (__scale_to_box_width > 0) {
        xs = element_draw::FitRatio(__scale_to_box_width, model[__get_width]() + __padding_l + __padding_r);
    }
    line(6);
    if (__scale_to_box_height > 0) {
        ys = element_draw::FitRatio(__scale_to_box_height, model[__get_height]() + __padding_t + __padding_b);
    }
    line(7);
    const Value old = __scale_to_box_scale;
    double scale = std::min(xs, ys);
    line(8);
    if (!Value(__scale_to_box_maximise)) scale = std::min(1.0, scale);
    // Both axes unlimited leave the text at its own size.
    if (!std::isfinite(scale)) scale = 1;
    __scale_to_box_scale = scale;
    line(9);
    if (Value(scale) != old) {
        __matrix_dirty = true;
        __bbox_dirty = true;
    }
    return undefined;
}

// __update_matrix(model, x, y)
Value Script_anon_40_92_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value model = args[0];
    const Value draw_x = args[1];
    const Value draw_y = args[2];
    line(1);
    // The scale's method returns at once while its inputs are unchanged: it
    // is called only when they may have changed.
    if (__scale_to_box_dirty != false) self[__update_scale_to_box_scale]();
    line(2);
    if (__matrix_dirty == false && __matrix_x == draw_x && __matrix_y == draw_y) return __matrix;
    line(3);
    __matrix_dirty = false;
    __matrix_inverse = undefined;
    __matrix_x = draw_x;
    __matrix_y = draw_y;
    line(4);
    Value xo = Value(0) - __origin_x;
    Value yo = Value(0) - __origin_y;
    line(5);
    const Value fit_scale = model[__fit_scale];
    const Value xscale = __scale_to_box_scale * fit_scale * __post_xscale;
    const Value yscale = __scale_to_box_scale * fit_scale * __post_yscale;
    const Value angle = __post_angle;
    line(6);
    if (!Value(model[__pad_bbox_l])) xo += __padding_l;
    if (!Value(model[__pad_bbox_t])) yo += __padding_t;
    if (!Value(model[__pad_bbox_r])) xo -= __padding_r;
    if (!Value(model[__pad_bbox_b])) yo -= __padding_b;
    line(7);
    if (xscale == 1 && yscale == 1 && angle == 0) {
        __matrix = matrix_build(xo + draw_x, yo + draw_y, __z, 0, 0, 0, 1, 1, 1);
    } else {
        line(8);
        const Value rotation = matrix_build(0, 0, 0, 0, 0, angle, 1, 1, 1);
        const Value placement = matrix_build(draw_x, draw_y, __z, 0, 0, 0, 1, 1, 1);
        const Value scaling = matrix_build(0, 0, 0, 0, 0, 0, xscale, yscale, 1);
        const Value rotated = matrix_multiply(rotation, placement);
        const Value offset = matrix_build(xo, yo, 0, 0, 0, 0, 1, 1, 1);
        __matrix = matrix_multiply(offset, matrix_multiply(scaling, rotated));
    }
    return __matrix;
}

} // namespace game
