// The text element's building and housekeeping: building or rebuilding its
// model, giving it a new text, the options that change how models are
// generated, templates of setter calls, the in-text events of a page, its
// depth, and a debugging outline of its wrap box.

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_build {

// Raises the model name's flag and stores an option, when it changes.
Value SwitchOption(const Var& option, const Value& state)
{
    if (state != option) {
        __model_cache_name_dirty = true;
        option = state;
    }
    return self;
}

Value AllowGetter(const Var& option)
{
    if (option == false) {
        __model_cache_name_dirty = true;
        option = true;
    }
    return self;
}

} // namespace element_build

// build(freeze)
Value Script_anon_40_74_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics([](const Value& s) { s[_null] = New(__dozadovi_class_null_element); });
    line(2);
    __freeze = args[0];
    line(3);
    self[__get_model](true);
    line(4);
    return s[_null];
}

// refresh()
Value Script_anon_40_75_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    Value model = self[__get_model](false);
    line(2);
    if (is_undefined(model)) return self;
    line(3);
    model[__flush]();
    line(4);
    __model_cache_name_dirty = true;
    __matrix_dirty = true;
    __bbox_dirty = true;
    __scale_to_box_dirty = true;
    self[__get_model](true);
    return self;
}

// preprocessor(function)
Value Script_anon_40_77_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value function = args[0];
    line(1);
    if (function == __preprocessorFunc) return self;
    line(2);
    if (!is_undefined(function) && !script_exists(function).Truth()) {
        __dozadovi_error("Preprocessor functions must be stored in scripts in global scope"_s);
    }
    __model_cache_name_dirty = true;
    __preprocessorFunc = function;
    return self;
}

// get_events(position, page, line_mode)
Value Script_anon_40_78_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics([](const Value& s) { s[_empty_array] = ConstArray(); });
    const Value position_key = args[0];
    const Value on_page = args.opt(1, __page);
    const bool line_mode = args.opt(2, false).Truth();
    line(3);
    const Value model = self[__get_model](true);
    if (!is_struct(model)) return s[_empty_array];
    line(4);
    const Value page_record = Value(model[__pages_array])[Value(on_page.Int())];
    line(5);
    const Value table = line_mode ? Value(page_record[__line_events]) : Value(page_record[__char_events]);
    line(6);
    const Value events = variable_struct_get(table, string(position_key));
    line(7);
    return is_array(events) ? events : Value(s[_empty_array]);
}

// template(functions, only_on_change)
Value Script_anon_40_79_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value functions = args[0];
    const bool only_on_change = args.opt(1, true).Truth();
    line(2);
    if (is_array(functions)) {
        if (only_on_change && is_array(__template) && array_equals(__template, functions).Truth()) return self;
        const int32_t length = functions.ArrayLength();
        if (only_on_change) {
            __template = array_create(length);
            array_copy(__template, 0, functions, 0, length);
        } else {
            __template = functions;
        }
        line(3);
        for (int32_t i = 0; i < length; ++i) method_of(self, functions[Value(i)])();
    } else {
        line(4);
        if (only_on_change && !is_array(__template) && __template == functions) return self;
        __template = functions;
        method_of(self, functions)();
    }
    return self;
}

// ignore_command_tags(state)
Value Script_anon_40_80_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    return element_build::SwitchOption(__ignore_command_tags, args[0]);
}

// randomize_animation(state)
Value Script_anon_40_81_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    return element_build::SwitchOption(__randomize_animation, args[0]);
}

// allow_text_getter()
Value Script_anon_40_82_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_build::AllowGetter(__allow_text_getter);
}

// allow_glyph_data_getter()
Value Script_anon_40_83_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_build::AllowGetter(__allow_glyph_data_getter);
}

// allow_line_data_getter()
Value Script_anon_40_84_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_build::AllowGetter(__allow_line_data_getter);
}

// z(depth)
Value Script_anon_40_85_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    __z = args[0];
    return self;
}

// get_z()
Value Script_anon_40_86_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __z;
}

// overwrite(text, unique_id)
Value Script_anon_40_87_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    const Value unique_id = args.opt(1, __unique_id);
    line(2);
    __text = args[0];
    __unique_id = unique_id;
    line(3);
    const Value cache_name =
        (is_undefined(unique_id) ? Value("default:"_s) : string(unique_id) + ":"_s) + __text;
    line(4);
    if (cache_name == __cache_name) return self;
    line(5);
    self[flush]();
    __flushed = false;
    __model_cache_name_dirty = true;
    __cache_name = cache_name;
    const Value dict = __ecache_dict;
    const Value entry = variable_struct_get(dict, cache_name);
    if (!is_undefined(entry) && weak_ref_alive(entry) && !Value(entry[ref])[__flushed]) {
        __dozadovi_trace("Warning! Flushing element \""_s, cache_name,
                         "\" due to cache name collision (try choosing a different unique ID)"_s);
        Value older = entry[ref];
        older[flush]();
    }
    variable_struct_set(dict, cache_name, weak_ref_create(self));
    NoteElementCacheChange();
    array_push(__ecache_array, self);
    array_push(__ecache_name_array, cache_name);
    return self;
}

// debug_draw_bbox(x, y)
Value Script_anon_40_88_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value bx = args[0];
    const Value by = args[1];
    line(1);
    const Value old_colour = draw_get_colour();
    line(2);
    draw_set_colour(255);
    line(3);
    const Value box_width = __wrap_max_width;
    const Value box_height = __wrap_max_height;
    Value box_left = bx;
    if (__starting_halign == 1) box_left = bx - box_width / 2;
    if (__starting_halign == 2) box_left = bx - box_width;
    Value box_top = by;
    if (__starting_valign == 1) box_top = by - box_height / 2;
    if (__starting_valign == 2) box_top = by - box_height;
    line(4);
    draw_rectangle(box_left, box_top, box_left + box_width, box_top + box_height, true);
    line(5);
    draw_rectangle(box_left + 1, box_top + 1, box_left - 1 + box_width, box_top - 1 + box_height, true);
    line(6);
    draw_set_colour(old_colour);
    return self;
}

} // namespace game
