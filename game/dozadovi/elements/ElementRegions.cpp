// The text element's regions: which named span of the current page lies
// under a pointer, the one span highlighted when drawing, and the page's
// region records themselves.

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_regions {

Value CurrentRegions(const Value& model)
{
    const Value page_record = Value(model[__pages_array])[Value(__page)];
    return page_record[__region_array];
}

} // namespace element_regions

// region_detect(element_x, element_y, pointer_x, pointer_y)
Value Script_anon_40_22_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) return undefined;
    line(2);
    const Value regions = element_regions::CurrentRegions(model);
    line(3);
    const Value draw_matrix = self[__update_matrix](model, args[0], args[1]);
    line(4);
    if (is_undefined(__matrix_inverse)) {
        const Value placed = matrix_multiply(draw_matrix, matrix_get(matrix_world));
        const Value inverse = __dozadovi_matrix_inverse(placed);
        // A placement that cannot be inverted (a scale of 0) maps no pointer
        // onto the text: it hits nothing, and is tried again next time.
        if (inverse == placed) return undefined;
        __matrix_inverse = inverse;
    }
    line(5);
    const Value local = matrix_transform_vertex(__matrix_inverse, args[2], args[3], 0);
    const Value local_x = local[Value(0)];
    const Value local_y = local[Value(1)];
    line(6);
    for (int32_t i = regions.ArrayLength() - 1; i >= 0; --i) {
        const Value region = regions[Value(i)];
        const Value boxes = region[bbox_array];
        const int32_t count = boxes.ArrayLength();
        for (int32_t j = 0; j < count; ++j) {
            const Value box = boxes[Value(j)];
            if (local_x >= box[x1] && local_y >= box[y1] && local_x <= box[x2] && local_y <= box[y2]) {
                return region[name];
            }
        }
    }
    line(7);
    return undefined;
}

// region_set_active(name, colour, blend)
Value Script_anon_40_23_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value wanted = args[0];
    line(1);
    if (!is_string(wanted)) {
        __region_active = undefined;
        __region_glyph_start = 0;
        __region_glyph_end = 0;
        __region_colour = 0;
        __region_blend = 0;
        return undefined;
    }
    line(2);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) return undefined;
    line(3);
    const Value regions = element_regions::CurrentRegions(model);
    const int32_t count = regions.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        const Value region = regions[Value(i)];
        if (Value(region[name]) == wanted) {
            __region_active = wanted;
            __region_glyph_start = region[start_glyph];
            __region_glyph_end = region[end_glyph];
            __region_colour = args[1];
            __region_blend = args[2];
            return undefined;
        }
    }
    line(4);
    return __dozadovi_error("Region \""_s, wanted, "\" not found"_s);
}

// region_get_active()
Value Script_anon_40_24_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __region_active;
}

// region_clear()
Value Script_anon_40_25_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    self[region_set_active](undefined, undefined, undefined);
    return self;
}

// region_get_bboxes()
Value Script_anon_40_26_40_qvl_Script___dozadovi_class_element(Args)
{
    Value s = statics([](const Value& s) { s[_emptyArray] = ConstArray(); });
    line(1);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) return s[_emptyArray];
    return element_regions::CurrentRegions(model);
}

} // namespace game
