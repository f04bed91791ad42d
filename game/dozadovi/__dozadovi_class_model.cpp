// The text model: one formatted string laid out under one set of layout
// settings, built once by the generator's eleven steps into pages that hold
// its vertex buffers; registered under its cache name, drawn a page at a
// time, frozen, flushed and reset. Its queries are in
// __dozadovi_class_model_queries.cpp.

#include "game/dozadovi/DozadoviModel.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dozadovi_class_model {

// Takes a model that failed to build out of the cache and frees what its
// pages hold, so that no later lookup hands out a half-built model.
void Abandon(const Value& model)
{
    model[__flush]();
}

} // namespace dozadovi_class_model

// __dozadovi_class_model(element, cache_name)
Value Script___dozadovi_class_model(Args args)
{
    Value s = statics([](const Value& s) {
        s[__dozadovi_state] = __dozadovi_system()[__state];
        s[__mcache_dict] = __dozadovi_system()[__cache_state][__mcache_dict];
        s[__mcache_name_array] = __dozadovi_system()[__cache_state][__mcache_name_array];
        s[_generator_state] = __dozadovi_system()[__generator_state];
        s[__submit] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_model);
        s[__freeze] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_model);
        s[__flush] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_model);
        s[__reset] = method(undefined, anon_40_4_40_qvl_Script___dozadovi_class_model);
        s[__get_bbox] = method(undefined, anon_40_5_40_qvl_Script___dozadovi_class_model);
        s[__get_bbox_revealed] = method(undefined, anon_40_6_40_qvl_Script___dozadovi_class_model);
        s[__get_width] = method(undefined, anon_40_7_40_qvl_Script___dozadovi_class_model);
        s[__get_height] = method(undefined, anon_40_8_40_qvl_Script___dozadovi_class_model);
        s[__get_page_array] = method(undefined, anon_40_9_40_qvl_Script___dozadovi_class_model);
        s[__get_page_count] = method(undefined, anon_40_10_40_qvl_Script___dozadovi_class_model);
        s[__get_text] = method(undefined, anon_40_11_40_qvl_Script___dozadovi_class_model);
        s[__get_line_data] = method(undefined, anon_40_12_40_qvl_Script___dozadovi_class_model);
        s[__get_glyph_data] = method(undefined, anon_40_13_40_qvl_Script___dozadovi_class_model);
        s[__get_wrapped] = method(undefined, anon_40_14_40_qvl_Script___dozadovi_class_model);
        s[__get_line_count] = method(undefined, anon_40_15_40_qvl_Script___dozadovi_class_model);
        s[__get_glyph_count] = method(undefined, anon_40_16_40_qvl_Script___dozadovi_class_model);
        s[__get_glyph_data_grid] = method(undefined, anon_40_17_40_qvl_Script___dozadovi_class_model);
        s[__new_page] = method(undefined, anon_40_18_40_qvl_Script___dozadovi_class_model);
        s[__finalize_vertex_buffers] = method(undefined, anon_40_19_40_qvl_Script___dozadovi_class_model);
    });
    const Value element = args[0];
    line(1);
    __cache_name = args[1];

    line(2);
    const Value dict = s[__mcache_dict];
    const Value entry = variable_struct_get(dict, __cache_name);
    if (!is_undefined(entry) && weak_ref_alive(entry) && !Value(entry[ref])[__flushed]) {
        __dozadovi_trace("Warning! Rebuilding model \""_s, __cache_name, "\""_s);
        Value older = entry[ref];
        older[__flush]();
    }

    line(3);
    variable_struct_set(dict, __cache_name, weak_ref_create(self));
    array_push(s[__mcache_name_array], __cache_name);

    line(4);
    __last_drawn = Value(s[__dozadovi_state])[__frames];
    __frozen = undefined;
    __flushed = false;
    __allow_text_getter = element[__allow_text_getter];
    __allow_glyph_data_getter = element[__allow_glyph_data_getter];
    __allow_line_data_getter = element[__allow_line_data_getter];
    __pages = 0;
    __width = 0;
    __height = 0;
    __min_x = 0;
    __min_y = 0;
    __max_x = 0;
    __max_y = 0;
    __valign = undefined;
    __fit_scale = 1;
    __wrapped = false;
    __pad_bbox_l = false;
    __pad_bbox_t = false;
    __pad_bbox_r = false;
    __pad_bbox_b = false;
    __has_r2l = false;
    __has_arabic = false;
    __has_thai = false;
    __has_hebrew = false;
    __has_devanagari = false;
    __has_animation = false;
    __pages_array = ConstArray();

    line(5);
    const Value generator_state = s[_generator_state];
    generator_state[__Reset]();
    generator_state[__element] = element;
    generator_state[__overall_bidi] = element[__bidi_hint];

    line(6);
    // A step that raises leaves pages with open buffers behind; the model is
    // flushed (which also takes it out of the cache) before the error goes on.
    try {
        __dozadovi_gen_1_model_limits_and_bezier_curves();
        __dozadovi_gen_2_parser();
        __dozadovi_gen_3_devanagari();
        __dozadovi_gen_4_build_words();
        __dozadovi_gen_5_finalize_bidi();
        __dozadovi_gen_6_build_lines();
        __dozadovi_gen_7_build_pages();
        __dozadovi_gen_8_position_glyphs();
        __dozadovi_gen_9_build_vbuff_grids();
        __dozadovi_gen_10_write_vbuffs();
        __dozadovi_gen_11_set_padding_flags();
    } catch (...) {
        dozadovi_class_model::Abandon(self);
        throw;
    }
    return undefined;
}

// __submit(page, second_draw)
Value Script_anon_40_1_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    if (__flushed) return undefined;
    line(2);
    __last_drawn = __dozadovi_state[__frames];
    line(3);
    const bool second = (__has_arabic || __has_thai) && args[1].Truth();
    // The page is called where the model keeps it, without counted copies
    // of the list and the page: its submit changes neither.
    __pages_array[args[0]][__submit](second);
    return undefined;
}

// __freeze()
Value Script_anon_40_2_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    if (__frozen == true) return undefined;
    const Value pages = __pages_array;
    const int32_t count = Value(__pages).Int();
    for (int32_t i = 0; i < count; ++i) {
        Value page = pages[Value(i)];
        page[__freeze]();
    }
    __frozen = true;
    return undefined;
}

// __flush()
Value Script_anon_40_3_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    if (__flushed) return undefined;
    self[__reset]();
    line(2);
    variable_struct_remove(__mcache_dict, __cache_name);
    __flushed = true;
    return undefined;
}

// __reset()
Value Script_anon_40_4_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    const Value pages = __pages_array;
    const int32_t count = Value(__pages).Int();
    for (int32_t i = 0; i < count; ++i) {
        Value page = pages[Value(i)];
        page[__flush]();
    }
    line(2);
    __pages = 0;
    __width = 0;
    __height = 0;
    __min_x = 0;
    __min_y = 0;
    __max_x = 0;
    __max_y = 0;
    __valign = undefined;
    __fit_scale = 1;
    __pages_array = ConstArray();
    return undefined;
}

// __new_page()
Value Script_anon_40_18_40_qvl_Script___dozadovi_class_model(Args)
{
    line(1);
    Value page = New(__dozadovi_class_page);
    array_push(__pages_array, page);
    __pages += 1;
    return page;
}

// __finalize_vertex_buffers(freeze)
Value Script_anon_40_19_40_qvl_Script___dozadovi_class_model(Args args)
{
    line(1);
    const Value pages = __pages_array;
    const int32_t count = pages.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        Value page = pages[Value(i)];
        page[__finalize_vertex_buffers](args[0]);
    }
    return undefined;
}

} // namespace game
