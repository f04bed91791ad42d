// The text element: identity, every layout and drawing setting with its
// default, the four dirty flags, and its life in the element cache. Its
// methods are shared statics; flush is built here, the others in
// game/dozadovi/elements/, one source per family of methods.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_class_element(text, unique_id)
Value Script___dozadovi_class_element(Args args)
{
    // The table returned here is shared by the elements, so it may hold only what is common to
    // them; per-element values are set below on the element itself. The lambda captures nothing
    // and so cannot reach the constructor's arguments. The constructor reads the table through s,
    // while flush reads the same entries by bare name.
    Value s = statics([](const Value& s) {
        s[__dozadovi_state] = __dozadovi_system()[__state];
        // The cache containers are fetched from the system record once, into the table, so the
        // constructor and flush work on the same ones. Replacing a container in the system record
        // with a new one would leave this table pointing at the old one.
        s[__ecache_array] = __dozadovi_system()[__cache_state][__ecache_array];
        s[__ecache_dict] = __dozadovi_system()[__cache_state][__ecache_dict];
        s[__ecache_weak_array] = __dozadovi_system()[__cache_state][__ecache_weak_array];
        s[__ecache_name_array] = __dozadovi_system()[__cache_state][__ecache_name_array];
        // Binding to undefined leaves the method without a fixed owner: it runs on whichever
        // element it is called through. That lets one method value serve all elements, and it is
        // why older[flush]() below acts on the older element and not on the one being built.
        s[draw] = method(undefined, anon_40_1_40_qvl_Script___dozadovi_class_element);
        s[starting_format] = method(undefined, anon_40_2_40_qvl_Script___dozadovi_class_element);
        s[align] = method(undefined, anon_40_3_40_qvl_Script___dozadovi_class_element);
        s[blend] = method(undefined, anon_40_4_40_qvl_Script___dozadovi_class_element);
        s[gradient] = method(undefined, anon_40_5_40_qvl_Script___dozadovi_class_element);
        s[fog] = method(undefined, anon_40_6_40_qvl_Script___dozadovi_class_element);
        s[flash] = method(undefined, anon_40_7_40_qvl_Script___dozadovi_class_element);
        s[origin] = method(undefined, anon_40_8_40_qvl_Script___dozadovi_class_element);
        s[transform] = method(undefined, anon_40_9_40_qvl_Script___dozadovi_class_element);
        s[scale] = method(undefined, anon_40_10_40_qvl_Script___dozadovi_class_element);
        s[skew] = method(undefined, anon_40_11_40_qvl_Script___dozadovi_class_element);
        s[scale_to_box] = method(undefined, anon_40_12_40_qvl_Script___dozadovi_class_element);
        s[wrap] = method(undefined, anon_40_13_40_qvl_Script___dozadovi_class_element);
        s[fit_to_box] = method(undefined, anon_40_14_40_qvl_Script___dozadovi_class_element);
        s[pin_guide_width] = method(undefined, anon_40_15_40_qvl_Script___dozadovi_class_element);
        s[line_height] = method(undefined, anon_40_16_40_qvl_Script___dozadovi_class_element);
        s[line_spacing] = method(undefined, anon_40_17_40_qvl_Script___dozadovi_class_element);
        s[padding] = method(undefined, anon_40_18_40_qvl_Script___dozadovi_class_element);
        s[visual_bboxes] = method(undefined, anon_40_19_40_qvl_Script___dozadovi_class_element);
        s[bezier] = method(undefined, anon_40_20_40_qvl_Script___dozadovi_class_element);
        s[right_to_left] = method(undefined, anon_40_21_40_qvl_Script___dozadovi_class_element);
        s[region_detect] = method(undefined, anon_40_22_40_qvl_Script___dozadovi_class_element);
        s[region_set_active] = method(undefined, anon_40_23_40_qvl_Script___dozadovi_class_element);
        s[region_get_active] = method(undefined, anon_40_24_40_qvl_Script___dozadovi_class_element);
        s[region_clear] = method(undefined, anon_40_25_40_qvl_Script___dozadovi_class_element);
        s[region_get_bboxes] = method(undefined, anon_40_26_40_qvl_Script___dozadovi_class_element);
        // Helpers with leading underscores sit in the same table as the rest and are called
        // through an element in the same way.
        s[__update_bbox_matrix] = method(undefined, anon_40_27_40_qvl_Script___dozadovi_class_element);
        s[get_left] = method(undefined, anon_40_28_40_qvl_Script___dozadovi_class_element);
        s[get_top] = method(undefined, anon_40_29_40_qvl_Script___dozadovi_class_element);
        s[get_right] = method(undefined, anon_40_30_40_qvl_Script___dozadovi_class_element);
        s[get_bottom] = method(undefined, anon_40_31_40_qvl_Script___dozadovi_class_element);
        s[get_width] = method(undefined, anon_40_32_40_qvl_Script___dozadovi_class_element);
        s[get_height] = method(undefined, anon_40_33_40_qvl_Script___dozadovi_class_element);
        s[get_bbox] = method(undefined, anon_40_34_40_qvl_Script___dozadovi_class_element);
        s[get_bbox_revealed] = method(undefined, anon_40_35_40_qvl_Script___dozadovi_class_element);
        s[page] = method(undefined, anon_40_36_40_qvl_Script___dozadovi_class_element);
        s[get_page] = method(undefined, anon_40_37_40_qvl_Script___dozadovi_class_element);
        s[get_pages] = method(undefined, anon_40_38_40_qvl_Script___dozadovi_class_element);
        s[get_page_count] = method(undefined, anon_40_39_40_qvl_Script___dozadovi_class_element);
        s[on_last_page] = method(undefined, anon_40_40_40_qvl_Script___dozadovi_class_element);
        s[get_wrapped] = method(undefined, anon_40_41_40_qvl_Script___dozadovi_class_element);
        s[get_text] = method(undefined, anon_40_42_40_qvl_Script___dozadovi_class_element);
        s[get_line_data] = method(undefined, anon_40_43_40_qvl_Script___dozadovi_class_element);
        s[get_glyph_data] = method(undefined, anon_40_44_40_qvl_Script___dozadovi_class_element);
        s[get_glyph_count] = method(undefined, anon_40_45_40_qvl_Script___dozadovi_class_element);
        s[get_line_count] = method(undefined, anon_40_46_40_qvl_Script___dozadovi_class_element);
        s[pre_update_typist] = method(undefined, anon_40_47_40_qvl_Script___dozadovi_class_element);
        s[reveal] = method(undefined, anon_40_48_40_qvl_Script___dozadovi_class_element);
        s[get_reveal] = method(undefined, anon_40_49_40_qvl_Script___dozadovi_class_element);
        s[animation_tick_speed] = method(undefined, anon_40_50_40_qvl_Script___dozadovi_class_element);
        s[set_animation_time] = method(undefined, anon_40_51_40_qvl_Script___dozadovi_class_element);
        s[get_animation_time] = method(undefined, anon_40_52_40_qvl_Script___dozadovi_class_element);
        s[animation_speed] = method(undefined, anon_40_53_40_qvl_Script___dozadovi_class_element);
        s[get_animation_speed] = method(undefined, anon_40_54_40_qvl_Script___dozadovi_class_element);
        s[is_animated] = method(undefined, anon_40_55_40_qvl_Script___dozadovi_class_element);
        s[animation_sync] = method(undefined, anon_40_56_40_qvl_Script___dozadovi_class_element);
        s[animation_wave] = method(undefined, anon_40_57_40_qvl_Script___dozadovi_class_element);
        s[animation_shake] = method(undefined, anon_40_58_40_qvl_Script___dozadovi_class_element);
        s[animation_rainbow] = method(undefined, anon_40_59_40_qvl_Script___dozadovi_class_element);
        s[animation_wobble] = method(undefined, anon_40_60_40_qvl_Script___dozadovi_class_element);
        s[animation_pulse] = method(undefined, anon_40_61_40_qvl_Script___dozadovi_class_element);
        s[animation_wheel] = method(undefined, anon_40_62_40_qvl_Script___dozadovi_class_element);
        s[animation_cycle] = method(undefined, anon_40_63_40_qvl_Script___dozadovi_class_element);
        s[animation_jitter] = method(undefined, anon_40_64_40_qvl_Script___dozadovi_class_element);
        s[animation_blink] = method(undefined, anon_40_65_40_qvl_Script___dozadovi_class_element);
        s[shadow] = method(undefined, anon_40_66_40_qvl_Script___dozadovi_class_element);
        s[outline] = method(undefined, anon_40_67_40_qvl_Script___dozadovi_class_element);
        s[sdf_shadow] = method(undefined, anon_40_68_40_qvl_Script___dozadovi_class_element);
        s[sdf_border] = method(undefined, anon_40_69_40_qvl_Script___dozadovi_class_element);
        s[sdf_outline] = method(undefined, anon_40_70_40_qvl_Script___dozadovi_class_element);
        s[msdf_shadow] = method(undefined, anon_40_71_40_qvl_Script___dozadovi_class_element);
        s[msdf_border] = method(undefined, anon_40_72_40_qvl_Script___dozadovi_class_element);
        s[msdf_feather] = method(undefined, anon_40_73_40_qvl_Script___dozadovi_class_element);
        s[build] = method(undefined, anon_40_74_40_qvl_Script___dozadovi_class_element);
        s[refresh] = method(undefined, anon_40_75_40_qvl_Script___dozadovi_class_element);
        // The number in the function name ties an entry to its body: this is 76, and the body at
        // the end of this source carries 76 as well. A wrong number that belongs to another method
        // still compiles and quietly binds the wrong behaviour. The entry must exist before the
        // constructor goes on, because a name collision calls it.
        s[flush] = method(undefined, anon_40_76_40_qvl_Script___dozadovi_class_element);
        s[preprocessor] = method(undefined, anon_40_77_40_qvl_Script___dozadovi_class_element);
        s[get_events] = method(undefined, anon_40_78_40_qvl_Script___dozadovi_class_element);
        // The trailing underscore keeps the identifier clear of the C++ keyword.
        s[template_] = method(undefined, anon_40_79_40_qvl_Script___dozadovi_class_element);
        s[ignore_command_tags] = method(undefined, anon_40_80_40_qvl_Script___dozadovi_class_element);
        s[randomize_animation] = method(undefined, anon_40_81_40_qvl_Script___dozadovi_class_element);
        s[allow_text_getter] = method(undefined, anon_40_82_40_qvl_Script___dozadovi_class_element);
        s[allow_glyph_data_getter] = method(undefined, anon_40_83_40_qvl_Script___dozadovi_class_element);
        s[allow_line_data_getter] = method(undefined, anon_40_84_40_qvl_Script___dozadovi_class_element);
        s[z] = method(undefined, anon_40_85_40_qvl_Script___dozadovi_class_element);
        s[get_z] = method(undefined, anon_40_86_40_qvl_Script___dozadovi_class_element);
        s[overwrite] = method(undefined, anon_40_87_40_qvl_Script___dozadovi_class_element);
        s[debug_draw_bbox] = method(undefined, anon_40_88_40_qvl_Script___dozadovi_class_element);
        s[__get_model] = method(undefined, anon_40_89_40_qvl_Script___dozadovi_class_element);
        s[__set_standard_uniforms] = method(undefined, anon_40_90_40_qvl_Script___dozadovi_class_element);
        s[__update_scale_to_box_scale] = method(undefined, anon_40_91_40_qvl_Script___dozadovi_class_element);
        s[__update_matrix] = method(undefined, anon_40_92_40_qvl_Script___dozadovi_class_element);
    });
    line(3);
    // Text and id come first because the cache name is built from both.
    __text = args[0];
    __unique_id = args[1];
    line(4);
    // The id acts as a prefix, so equal texts can live side by side as separate elements. Text
    // "Hello" without an id becomes "default:Hello"; with id 7 it becomes "7:Hello". Only
    // undefined selects the default prefix: an id of 0 gives "0:Hello".
    __cache_name = (__unique_id == undefined ? Value("default:"_s) : string(__unique_id) + ":"_s) + __text;

    line(5);
    Value dict = s[__ecache_dict];
    // A name that was never registered comes back as undefined, which the first test below relies
    // on.
    Value entry = variable_struct_get(dict, __cache_name);
    // The order of the tests matters. The entry is a weak reference, so it must exist and its
    // target must still be alive before ref is followed to read __flushed. The last test is needed
    // because a flushed element can stay alive through a reference held elsewhere, and flushing it
    // again would only add a misleading warning.
    if (!is_undefined(entry) && weak_ref_alive(entry) && !Value(entry[ref])[__flushed]) {
        __dozadovi_trace("Warning! Flushing element \""_s + __cache_name + "\" due to cache name collision"_s);
        // This local keeps a strong reference to the older element while its flush removes it from
        // the cache's own strong array.
        Value older = entry[ref];
        // The older element leaves before the new one takes the name. Its __flushed is then true,
        // so a later flush call on it returns at once and does not touch the new entry.
        older[flush]();
    }

    line(6);
    // The dictionary holds only a weak reference, so an entry here does not keep the element
    // alive; lookups must test for life first, as above.
    variable_struct_set(dict, __cache_name, weak_ref_create(self));
    NoteElementCacheChange();
    // This is the strong reference that keeps a cached element alive even when the game holds
    // none. Without it the weak entries could die between two uses of the same text.
    array_push(s[__ecache_array], self);
    // The weak reference and the name are pushed as a pair and must stay in step. The loop in
    // flush deletes from the strong array only, so an index there does not match an index in these
    // two once an element has been flushed.
    array_push(s[__ecache_weak_array], weak_ref_create(self));
    array_push(s[__ecache_name_array], __cache_name);

    line(7);
    const Value state = s[__dozadovi_state];
    // The element is already findable in the cache at this point, though its fields are only now
    // being filled in. Code that walks the cache or reads element fields should not be placed
    // between the registration and the end of these assignments.
    __flushed = false;
    // Each of the dirty flags starts true because the result it guards is still undefined: the
    // model cache name here, and further down the matrix, the box scale and the bounding box
    // matrix. Starting one as false would present undefined as a finished result.
    __model_cache_name_dirty = true;
    __model_cache_name = undefined;
    __model = undefined;
    // Starting from the current frame gives a new element an age of zero. Starting from 0 would
    // make one created on frame 5000 look as if it had gone undrawn for 5000 frames.
    __last_drawn = state[__frames];
    __freeze = false;
    __preprocessorFunc = undefined;
    // The default font is read at construction, so this assignment does not run again for an
    // existing element when the default is changed later.
    __starting_font = state[__default_font];
    // The starting colour goes through __dozadovi_process_colour, while the blend and flash
    // colours below store the same number directly. Keep that difference in mind when copying a
    // value from one to the other.
    __starting_colour = __dozadovi_process_colour(16777215);
    __starting_halign = 0;
    __starting_valign = 0;
    __blend_colour = 16777215;
    __blend_alpha = 1;
    __skew_x = 0;
    __skew_y = 0;
    __gradient_colour = 0;
    __gradient_alpha = 0;
    __flash_colour = 16777215;
    __flash_alpha = 0;
    __randomize_animation = false;
    __allow_text_getter = false;
    __allow_glyph_data_getter = false;
    __allow_line_data_getter = false;
    __origin_x = 0;
    __origin_y = 0;
    // Scales start at 1 while offsets, skew and angle start at 0, so together they leave a point
    // where it was: 10 across and 4 down stays 10 and 4. A scale starting at 0 would collapse the
    // text to nothing.
    __pre_scale = 1;
    __post_xscale = 1;
    __post_yscale = 1;
    __post_angle = 0;
    __matrix_dirty = true;
    __matrix = undefined;
    __matrix_inverse = undefined;
    __matrix_x = undefined;
    __matrix_y = undefined;
    __wrap_apply = false;
    // A real limit cannot be negative, so -1 stays distinct from a width or height of 0. The line
    // height limits below start the same way.
    __wrap_max_width = -1;
    __wrap_max_height = -1;
    __wrap_per_char = false;
    __wrap_no_pages = false;
    __wrap_max_scale = 1;
    __scale_to_box_dirty = true;
    // The box size starts at 0, not at -1 like the wrap limits, so a test for the starting value
    // written for one pair does not fit the other.
    __scale_to_box_width = 0;
    __scale_to_box_height = 0;
    __scale_to_box_maximise = false;
    __scale_to_box_scale = undefined;
    __line_height_min = -1;
    __line_height_max = -1;
    // This is a string with a percent sign, not a number, so code that uses it has to tell the two
    // apart before doing arithmetic.
    __line_spacing = "100%"_s;
    __visual_bboxes = false;
    __page = 0;
    __ignore_command_tags = false;
    __template = undefined;
    // The array is created per element, with indices 0 to 5. Placed in the statics table it would
    // be shared, and one element's curve would bend the others. The reveal window array below is
    // separate for the same reason.
    __bezier_array = array_create(6, 0);
    __bezier_using = false;
    // Undefined is kept apart from 0, which could itself be a reveal position.
    __tw_reveal = undefined;
    __tw_reveal_window_array = array_create(6, 0);
    // The clock counts milliseconds, so elements created at different moments start at different
    // animation times: one made at 2000 and one made at 2500 are 500 apart.
    __animation_time = current_time;
    __animation_speed = 1;
    __animation_blink_state = true;
    __padding_l = 0;
    __padding_t = 0;
    __padding_r = 0;
    __padding_b = 0;
    __sdf_shadow_colour = 0;
    __sdf_shadow_alpha = 0;
    __sdf_shadow_xoffset = 0;
    __sdf_shadow_yoffset = 0;
    __sdf_shadow_softness = 0;
    __sdf_outline_colour = 0;
    __sdf_outline_thickness = 0;
    __bidi_hint = undefined;
    __z = 0;
    __region_active = undefined;
    __region_glyph_start = 0;
    __region_glyph_end = 0;
    __region_colour = 0;
    __region_blend = 0;
    __bbox_dirty = true;
    __bbox_matrix = undefined;
    // Until the box is measured, sizes are 1 while the edges are all 0, so width does not equal
    // right minus left. Being nonzero, the sizes can be divided by even before then.
    __bbox_raw_width = 1;
    __bbox_raw_height = 1;
    __bbox_aabb_left = 0;
    __bbox_aabb_top = 0;
    __bbox_aabb_right = 0;
    __bbox_aabb_bottom = 0;
    __bbox_aabb_width = 1;
    __bbox_aabb_height = 1;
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

// flush(): takes the element out of the element cache. The name's entry
// goes only while it is this element's: a name a newer element holds stays.
Value Script_anon_40_76_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    // A second call must stop here: by then a newer element may be registered under the same name,
    // and the removal work has already been done.
    if (__flushed == true) return undefined;
    line(2);
    // The constructor never sets __ecache_dict on the element, so the bare name resolves to the
    // shared statics table. The element itself is passed along because a name alone does not show
    // who holds it now.
    ForgetCacheName(__ecache_dict, self);
    line(3);
    // The local has to refer to the shared array, not to a copy, for the deletions to take effect
    // in the cache.
    Value array = __ecache_array;
    int32_t index = 0;
    // The step count is fixed before the loop because deletions shorten the array. Each original
    // item is visited once, and index trails step by the number of items deleted, so it stays
    // within the current length.
    const int32_t steps = array.ArrayLength();
    for (int32_t step = 0; step < steps; ++step) {
        if (array[Value(index)].get() == Value(self)) {
            // Deleting moves the next item into this slot, so index stays put. With A, B, C and B
            // being flushed, step 1 deletes B at index 1, and step 2 then finds C at index 1;
            // advancing here would skip C and read past the end. The loop does not stop at a
            // match, so repeated entries go too.
            array_delete(array, index, 1);
        } else {
            ++index;
        }
    }
    line(4);
    // The flag is what the constructor's collision test reads to ignore an element that is out of
    // the cache but still alive. The element's text, settings and model fields are left as they
    // are.
    __flushed = true;
    return undefined;
}

} // namespace game
