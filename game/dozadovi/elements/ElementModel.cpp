// The text element's model lookup: its layout settings joined into the
// model cache name, and the shared model filed under that name found or
// built. Drawing-only settings are not in the name, so changing them never
// rebuilds a model.

#include <string>

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_model {

// The field's text as string() writes it, then its separator.
void Field(std::string& name, const Value& field, char separator)
{
    name += string(field).Text();
    name += separator;
}

// The 29 fields of the model cache name, each followed by its separator.
Value ModelCacheName()
{
    std::string name;
    name.reserve(160);
    Field(name, __text, ':');
    Field(name, __starting_font, ':');
    Field(name, __starting_colour, ':');
    Field(name, __starting_halign, ':');
    Field(name, __starting_valign, ':');
    Field(name, __pre_scale, ':');
    Field(name, __line_height_min, ':');
    Field(name, __line_height_max, ':');
    Field(name, __line_spacing, ':');
    Field(name, __wrap_apply, ':');
    Field(name, __wrap_max_width - __padding_l - __padding_r, ':');
    Field(name, __wrap_max_height - __padding_t - __padding_b, ':');
    Field(name, __wrap_per_char, ':');
    Field(name, __wrap_no_pages, ':');
    Field(name, __wrap_max_scale, ':');
    const Value bezier_array = __bezier_array;
    for (int32_t i = 0; i < 6; ++i) Field(name, bezier_array[Value(i)], i < 5 ? ',' : ':');
    Field(name, __bidi_hint, ':');
    Field(name, __ignore_command_tags, ':');
    Field(name, __randomize_animation, ':');
    Field(name, __allow_text_getter, ':');
    Field(name, __allow_glyph_data_getter, ':');
    Field(name, __allow_line_data_getter, ':');
    Field(name, __visual_bboxes, ':');
    const Value preprocessor_func = __preprocessorFunc;
    if (is_nullish(preprocessor_func)) {
        name += "null:";
    } else {
        Field(name, ptr(preprocessor_func), ':');
    }
    return Value::String(name);
}

// A model with fewer pages than the element's current page would have its
// missing page drawn, boxed and asked for events: the page moves to the
// model's last one.
void ClampPage(const Value& model)
{
    const Value last = model[__get_page_count]() - 1;
    if (__page > last) {
        __page = last < 0 ? Value(0) : last;
        __bbox_dirty = true;
    }
}

} // namespace element_model

// __get_model(allow_create)
Value Script_anon_40_89_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics([](const Value& s) { s[__mcache_dict] = __dozadovi_system()[__cache_state][__mcache_dict]; });
    const bool allow_create = args[0].Truth();
    line(2);
    if (__flushed == true || __text == ""_s) {
        __model = undefined;
        return undefined;
    }
    line(3);
    if (__model_cache_name_dirty == true) {
        __model_cache_name_dirty = false;
        __bbox_dirty = true;
        __scale_to_box_dirty = true;
        __model_cache_name = element_model::ModelCacheName();
    }
    line(4);
    const Value previous = __model;
    const Value name = __model_cache_name;
    const Value entry = struct_get(s[__mcache_dict], name);
    line(5);
    // The model while its weak reference lives and it was not flushed.
    const Value cached = weak_ref_target(entry);
    prefetch_members(cached);
    if (!is_undefined(cached) && !cached[__flushed]) {
        __model = cached;
    } else if (allow_create) {
        line(6);
        __model = New(__dozadovi_class_model, self, name);
    } else {
        __model = undefined;
    }
    line(7);
    const Value model = __model;
    if (is_struct(model) && model != previous) element_model::ClampPage(model);
    return model;
}

} // namespace game
