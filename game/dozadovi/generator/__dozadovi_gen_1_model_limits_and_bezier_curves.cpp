// Step 1: the element's size limits, margins, line-height bounds and line
// spacing become the numbers layout works with, and a curve the text follows
// becomes its length table (its length then being the width of a line).

#include <cmath>

#include "game/dozadovi/generator/Generator.h"

namespace game::dz::gen::model_limits {

// Reads the limits from the element held in the generator state and writes the results back to
// that same state. Padding comes off first, a curve's length then replaces the width, and line
// height and spacing are worked out independently of both.
void Run()
{
    line(1);
    const Value state = GeneratorState();
    const Value e = state[__element];

    line(3);
    // A negative remainder means no limit: -1 without padding becomes infinity, and so does 100
    // with 120 of padding. Exactly 0 stays a limit of 0.
    Value w = e[__wrap_max_width] - (e[__padding_l] + e[__padding_r]);
    if (w < 0) w = infinity;
    line(4);
    Value h = e[__wrap_max_height] - (e[__padding_t] + e[__padding_b]);
    if (h < 0) h = infinity;

    line(5);
    const Value b = e[__bezier_array];
    if (b[Value(0)].get() != b[Value(4)].get() || b[Value(1)].get() != b[Value(5)].get()) {
        line(6);
        double p[6];
        for (int k = 0; k < 6; ++k) p[k] = b[Value(k)].get().Real();
        // Entry k is the summed chord length up to t = k/19, and entry 0 stays 0. Step 10 inverts
        // this table with the same 19 steps, so the two must change together: a glyph centred
        // midway between entries 3 and 4 gets t = 3.5/19.
        Value table = array_create(20, 0);
        double x = 0, y = 0, length = 0, t = 1.0 / 19.0;
        for (int k = 1; k <= 19; ++k) {
            const double u = 1 - t;
            const double px = x, py = y;
            // The curve starts at the origin, so the first Bezier term drops out and three points
            // suffice.
            x = t * t * t * p[4] + 3 * u * t * t * p[2] + 3 * u * u * t * p[0];
            y = t * t * t * p[5] + 3 * u * t * t * p[3] + 3 * u * u * t * p[1];
            length += std::sqrt((y - py) * (y - py) + (x - px) * (x - px));
            table[Value(k)] = length;
            t += 1.0 / 19.0;
        }
        if (w >= 0 && !std::isinf(w.Real())) {
            __dozadovi_trace("Warning! Maximum width ("_s + string(w) + ") has been replaced with Bezier curve length ("_s +
                             string(length) + "). Use -1 as the maximum width to turn off this warning"_s);
        }
        w = length;
        // Step 10 bends text only when it finds an array here.
        state[__bezier_lengths_array] = table;
    }

    line(7);
    Value lo = e[__line_height_min];
    Value hi = e[__line_height_max];
    if (lo < 0) lo = 1;
    if (hi < 0) hi = infinity;

    line(8);
    const Value spacing = e[__line_spacing];
    // One of the two stays 0: the number 40 gives add 40, while "150%" gives multiply 1.5.
    Value add = 0, multiply = 0;
    if (is_string(spacing)) {
        auto refuse = [&] {
            __dozadovi_error("Could not parse line spacing \""_s + spacing +
                             "\"\nLine spacing must be number or percentage strings e.g. \"200%\""_s);
        };
        const Value length = string_length(spacing);
        if (string_copy(spacing, length, 1) != "%"_s) {
            refuse();
        } else {
            bool parsed = false;
            try_catch(
                [&] {
                    multiply = real(string_copy(spacing, 1, length - 1)) / 100;
                    // Reached only if real() did not throw, so refuse() runs after the handler,
                    // outside the try.
                    parsed = true;
                },
                [&](const Value& error) { __dozadovi_trace(error); });
            if (!parsed) refuse();
        }
    } else {
        add = spacing;
    }

    line(9);
    state[__model_max_width] = w;
    state[__model_max_height] = h;
    state[__line_height_min] = lo;
    state[__line_height_max] = hi;
    state[__line_spacing_add] = add;
    state[__line_spacing_multiply] = multiply;
}

} // namespace game::dz::gen::model_limits

namespace game {

// __dozadovi_gen_1_model_limits_and_bezier_curves()
kit::Value Script___dozadovi_gen_1_model_limits_and_bezier_curves(kit::Args)
{
    dz::gen::model_limits::Run();
    return kit::undefined;
}

} // namespace game
