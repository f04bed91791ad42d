// The text element's reveal count, animation clock and distance-field
// effects, and the methods of earlier versions that now only say what
// replaced them. None of these touch the model, the matrix or the box.

#include <string>

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_animation {

// The replacement is passed complete with its parentheses and any leading dot, because some
// replacements are element methods and others plain functions. The method name is passed bare and
// gets both here.
Value Replaced(const char* method, const char* replacement)
{
    // The error call's own result is returned, not self, so these old names do not carry a method
    // chain on as the setters do.
    return __dozadovi_error(Value::String(std::string(".") + method + "() has been replaced by " + replacement));
}

// Shared by the three msdf_ methods, which differ only in the name put at the front of the
// message.
Value MsdfRemoved(const char* method)
{
    return __dozadovi_error(Value::String(std::string(".") + method +
                                          "(), and MSDF fonts as a whole, have been removed from Dozadovi\n"
                                          "Instead, please use Corvane's native SDF fonts"));
}

} // namespace element_animation

// pre_update_typist(typist)
Value Script_anon_40_47_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // The scope that called this method is taken here and handed on, since __tick expects both the
    // element and its caller.
    const Value caller_scope = other;
    const Value typist = args[0];
    line(2);
    // Anything but a struct, undefined included, is skipped without an error and the chain goes
    // on.
    if (is_struct(typist)) typist[__tick](self, caller_scope);
    return self;
}

// reveal(count)
Value Script_anon_40_48_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value count = args[0];
    line(1);
    // An unchanged count writes nothing. When it changes, the field and entry 0 of the window
    // array must be set together so that both hold the same count.
    if (count != __tw_reveal) {
        // No box needs marking as stale here, because get_bbox_revealed reads this count afresh on
        // each call. An undefined count, with no typist, makes it return the whole page's box.
        __tw_reveal = count;
        Value window = __tw_reveal_window_array;
        window[Value(0)] = count;
    }
    return self;
}

// get_reveal()
Value Script_anon_40_49_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __tw_reveal;
}

// animation_tick_speed()
Value Script_anon_40_50_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_tick_speed", ".animation_speed()");
}

// set_animation_time(time)
Value Script_anon_40_51_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // Sets the clock to the given time outright; nothing is added to the time already there.
    __animation_time = args[0];
    return self;
}

// get_animation_time()
Value Script_anon_40_52_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __animation_time;
}

// animation_speed(speed)
Value Script_anon_40_53_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // The new speed replaces the old one, so calling with 2 twice leaves 2, not 4.
    __animation_speed = args[0];
    return self;
}

// get_animation_speed()
Value Script_anon_40_54_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __animation_speed;
}

// is_animated()
Value Script_anon_40_55_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    const Value model = self[__get_model](true);
    line(2);
    // With no model there is no flag to read, so the answer is a plain false.
    if (!is_struct(model)) return false;
    line(3);
    return model[__has_animation];
}

// animation_sync()
Value Script_anon_40_56_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    // Nothing takes this method's place, so the message is written out instead of going through
    // Replaced.
    return __dozadovi_error(
        ".animation_sync() has been removed\nPlease get in touch if this feature is essential for your project"_s);
}

// animation_wave()
Value Script_anon_40_57_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    // From here to animation_blink the replacements are plain functions, so their names carry no
    // leading dot.
    return element_animation::Replaced("animation_wave", "dozadovi_anim_wave()");
}

// animation_shake()
Value Script_anon_40_58_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_shake", "dozadovi_anim_shake()");
}

// animation_rainbow()
Value Script_anon_40_59_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_rainbow", "dozadovi_anim_rainbow()");
}

// animation_wobble()
Value Script_anon_40_60_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_wobble", "dozadovi_anim_wobble()");
}

// animation_pulse()
Value Script_anon_40_61_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_pulse", "dozadovi_anim_pulse()");
}

// animation_wheel()
Value Script_anon_40_62_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_wheel", "dozadovi_anim_wheel()");
}

// animation_cycle()
Value Script_anon_40_63_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_cycle", "dozadovi_anim_cycle()");
}

// animation_jitter()
Value Script_anon_40_64_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_jitter", "dozadovi_anim_jitter()");
}

// animation_blink()
Value Script_anon_40_65_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::Replaced("animation_blink", "dozadovi_anim_blink()");
}

// shadow(colour, alpha)
Value Script_anon_40_66_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // These are the same five fields sdf_shadow sets. Clearing the offsets and softness stops an
    // earlier sdf_shadow(colour, 1, 4, 4) from leaving its shift behind.
    __sdf_shadow_colour = args[0];
    __sdf_shadow_alpha = args[1];
    __sdf_shadow_xoffset = 0;
    __sdf_shadow_yoffset = 0;
    __sdf_shadow_softness = 0;
    return self;
}

// outline(colour)
Value Script_anon_40_67_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    __sdf_outline_colour = args[0];
    // The thickness is shared with sdf_border and sdf_outline, so this discards any width they
    // set.
    __sdf_outline_thickness = 0;
    return self;
}

// sdf_shadow(colour, alpha, xoffset, yoffset, softness)
Value Script_anon_40_68_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // Softness is the only optional argument; leaving it out gives 0.25.
    const Value softness = args.opt(4, 0.25);
    __sdf_shadow_colour = args[0];
    __sdf_shadow_alpha = args[1];
    __sdf_shadow_xoffset = args[2];
    __sdf_shadow_yoffset = args[3];
    line(2);
    // Negative softness is raised to 0, so -1 becomes 0 while 0.25 is kept. There is no upper
    // limit.
    __sdf_shadow_softness = softness > 0 ? softness : Value(0);
    return self;
}

// sdf_border(colour, thickness)
Value Script_anon_40_69_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // Border and outline are one effect under two names: both write this pair of fields, so the
    // later call wins and the two cannot be combined.
    __sdf_outline_colour = args[0];
    __sdf_outline_thickness = args[1];
    return self;
}

// sdf_outline(colour, thickness)
Value Script_anon_40_70_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    __sdf_outline_colour = args[0];
    __sdf_outline_thickness = args[1];
    return self;
}

// msdf_shadow()
Value Script_anon_40_71_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    // The msdf_ methods take no notice of their arguments and change nothing on the element; they
    // only report.
    return element_animation::MsdfRemoved("msdf_shadow");
}

// msdf_border()
Value Script_anon_40_72_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::MsdfRemoved("msdf_border");
}

// msdf_feather()
Value Script_anon_40_73_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return element_animation::MsdfRemoved("msdf_feather");
}

} // namespace game
