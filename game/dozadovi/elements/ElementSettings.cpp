// The text element's format and layout setters. Each stores its values and
// raises the dirty flags of what they feed (the model name, the matrix, the
// box, the box scale) only on a real change, so that re-applying the same
// settings every frame keeps everything cached.

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_settings {

// The low 24 bits of a colour number, as a 64-bit integer.
Value Masked(const Value& colour)
{
    // Drops everything above bit 23, so 0xFF336699 is stored as 0x336699. The setters here mask a
    // colour before they store it, so a stored colour has no bits above its three bytes.
    return integer(colour.Int64() & 0xFFFFFF);
}

// A colour given by name is looked up in the library's colour table (kept
// by each setter in its own statics); a number passes.
Value ColourByName(const Value& s, const Value& colour)
{
    // Anything that is not a string goes back unchanged, undefined included, which lets blend()
    // tell that no colour was given. A string has to be a key of the colour table, and an unknown
    // one raises an error that quotes it.
    if (!is_string(colour)) return colour;
    const Value found = struct_get(s[_colours], colour);
    if (is_undefined(found)) __dozadovi_error("Colour name \""_s + colour + "\" not recognised"_s);
    return found;
}

void KeepColourTable(const Value& s)
{
    // Run through statics() by blend(), gradient() and flash(). It has to have run before
    // ColourByName reads s[_colours], which is why those setters fetch their statics first.
    s[_colours] = __dozadovi_config_colours();
}

// Wrapping applies to a width of at least 0 that is finite.
bool WrapApplies(const Value& width)
{
    // Undefined is ruled out first, so the comparison with 0 only sees a real value. A width of 0
    // still wraps, while -1 and infinity do not.
    return !is_undefined(width) && width >= 0 && !is_infinity(width).Truth();
}

// The flags for settings that change the layout itself: the model has to be found under another
// name, and the box and the box scale follow from it. The matrix flag is not among them, so a
// setter that also affects the matrix raises that one itself.
void RaiseModelBoxAndScale()
{
    __model_cache_name_dirty = true;
    __bbox_dirty = true;
    __scale_to_box_dirty = true;
}

} // namespace element_settings

// starting_format(font, colour)
Value Script_anon_40_2_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value font = args[0];
    const Value colour = args[1];
    line(1);
    if (is_string(font)) {
        // The font is part of what names the cached model, so a new one raises the name flag.
        // Undefined skips both branches and keeps the current font, and any other value that is
        // not a string is an error.
        if (font != __starting_font) {
            __model_cache_name_dirty = true;
            __starting_font = font;
        }
    } else if (!is_undefined(font)) {
        line(2);
        __dozadovi_error("Fonts should be specified using their name as a string\nUse <undefined> to not set a new font"_s);
    }
    line(3);
    if (!is_undefined(colour)) {
        const Value resolved = __dozadovi_process_colour(colour);
        // An undefined or negative result leaves the starting colour as it was. The check for
        // undefined has to come first, ahead of the numeric comparisons.
        if (!is_undefined(resolved) && resolved >= 0 && resolved != __starting_colour) {
            __model_cache_name_dirty = true;
            __starting_colour = element_settings::Masked(resolved);
        }
    }
    return self;
}

// align(halign, valign)
Value Script_anon_40_3_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // A missing alignment falls back to the current one, which then compares equal below, so
    // align(1) changes the horizontal alignment and leaves the vertical one and its flags alone.
    Value halign = args.opt(0, __starting_halign);
    const Value valign = args.opt(1, __starting_valign);
    line(2);
    // Names become their numbers before the comparison with the stored value. Calling
    // align("pin_left") again then compares 3 with 3 and raises nothing. The numbers are those of
    // HALIGN_PIN_LEFT to HALIGN_JUSTIFY in the generator's grids, so both lists have to stay in
    // step. Other values pass through as given.
    if (halign == "pin_left"_s) {
        halign = 3;
    } else if (halign == "pin_centre"_s || halign == "pin_center"_s) {
        halign = 4;
    } else if (halign == "pin_right"_s) {
        halign = 5;
    } else if (halign == "fa_justify"_s) {
        halign = 6;
    }
    line(3);
    // Each axis is compared on its own. Either one changes where the text sits in the model as
    // well as the box around it, so both flags go up.
    if (halign != __starting_halign) {
        __model_cache_name_dirty = true;
        __bbox_dirty = true;
        __starting_halign = halign;
    }
    if (valign != __starting_valign) {
        __model_cache_name_dirty = true;
        __bbox_dirty = true;
        __starting_valign = valign;
    }
    return self;
}

// blend(colour, alpha)
Value Script_anon_40_4_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics(element_settings::KeepColourTable);
    line(1);
    const Value colour = element_settings::ColourByName(s, args[0]);
    const Value alpha = args[1];
    line(2);
    // Colour and alpha are each optional here, and undefined keeps the current one. No flag is
    // raised because __set_standard_uniforms sends the blend on every call, so the cached model
    // does not depend on it.
    if (!is_undefined(colour)) __blend_colour = element_settings::Masked(colour);
    if (!is_undefined(alpha)) __blend_alpha = alpha;
    return self;
}

// gradient(colour, alpha)
Value Script_anon_40_5_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics(element_settings::KeepColourTable);
    line(1);
    const Value colour = element_settings::ColourByName(s, args[0]);
    line(2);
    // Unlike blend(), this replaces colour and alpha together. An alpha of 0 turns the gradient
    // off as far as __set_standard_uniforms is concerned, which then may skip the whole effects
    // group.
    __gradient_colour = element_settings::Masked(colour);
    __gradient_alpha = args[1];
    return self;
}

// fog()
Value Script_anon_40_6_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __dozadovi_error(".fog() has been replaced by .flash()"_s);
}

// flash(colour, alpha)
Value Script_anon_40_7_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics(element_settings::KeepColourTable);
    line(1);
    const Value colour = element_settings::ColourByName(s, args[0]);
    line(2);
    // Stored for the next draw's uniforms, like the gradient, so no cached model, matrix or box is
    // affected.
    __flash_colour = element_settings::Masked(colour);
    __flash_alpha = args[1];
    return self;
}

// origin(x, y)
Value Script_anon_40_8_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value origin_x = args[0];
    const Value origin_y = args[1];
    line(1);
    // The origin moves the finished text, so the matrix and the box are redone while the model
    // keeps its name and stays cached.
    if (origin_x != __origin_x || origin_y != __origin_y) {
        __origin_x = origin_x;
        __origin_y = origin_y;
        __matrix_dirty = true;
        __bbox_dirty = true;
    }
    return self;
}

// transform(xscale, yscale, angle)
Value Script_anon_40_9_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value xscale = args[0];
    // A single argument scales both axes alike: transform(2) stores 2, 2 and an angle of 0.
    // Leaving out the angle therefore also resets an earlier rotation.
    const Value yscale = args.opt(1, xscale);
    const Value angle = args.opt(2, 0);
    line(1);
    // These values are applied after layout, through the matrix, so animating them each frame does
    // not ask for a new model.
    if (xscale != __post_xscale || yscale != __post_yscale || angle != __post_angle) {
        __post_xscale = xscale;
        __post_yscale = yscale;
        __post_angle = angle;
        __matrix_dirty = true;
        __bbox_dirty = true;
    }
    return self;
}

// scale(scale)
Value Script_anon_40_10_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value pre_scale = args[0];
    line(1);
    // In contrast to transform(), this scale is part of the model's name, so each new value leads
    // to a different model. The matrix flag is not raised here.
    if (pre_scale != __pre_scale) {
        __pre_scale = pre_scale;
        __model_cache_name_dirty = true;
        __bbox_dirty = true;
    }
    return self;
}

// skew(x, y)
Value Script_anon_40_11_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // Skew is passed to the shader as a uniform on the next draw, so it needs neither a comparison
    // nor a flag.
    __skew_x = args[0];
    __skew_y = args[1];
    return self;
}

// scale_to_box(max_width, max_height, maximise)
Value Script_anon_40_12_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    Value max_width = args[0];
    Value max_height = args[1];
    const Value maximise = args.opt(2, false);
    // Undefined and negative limits both become 0 before the comparison. After scale_to_box(-1,
    // 200) has stored 0 and 200, scale_to_box(undefined, 200) compares equal and raises nothing.
    if (is_undefined(max_width) || max_width < 0) max_width = 0;
    if (is_undefined(max_height) || max_height < 0) max_height = 0;
    line(2);
    // Only the box scale depends on these three values, so the model and its name are left alone.
    if (max_width != __scale_to_box_width || max_height != __scale_to_box_height ||
        maximise != __scale_to_box_maximise) {
        __scale_to_box_width = max_width;
        __scale_to_box_height = max_height;
        __scale_to_box_maximise = maximise;
        __scale_to_box_dirty = true;
    }
    return self;
}

// wrap(max_width, max_height, character_wrap)
Value Script_anon_40_13_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value max_width = args[0];
    // With no height given, -1 is stored, the same value pin_guide_width() writes.
    const Value max_height = args.opt(1, -1);
    const Value per_char = args.opt(2, false);
    line(1);
    // wrap(), fit_to_box() and pin_guide_width() write the same six fields, so the early return
    // has to check all six, including those this setter fixes. After fit_to_box(300, 100), a call
    // to wrap(300, 100) differs only in __wrap_no_pages, and that alone must cause a new layout.
    if (__wrap_apply == true && max_width == __wrap_max_width && max_height == __wrap_max_height &&
        per_char == __wrap_per_char && __wrap_no_pages == false && __wrap_max_scale == 1) {
        return self;
    }
    line(2);
    element_settings::RaiseModelBoxAndScale();
    __wrap_apply = element_settings::WrapApplies(max_width);
    __wrap_max_width = max_width;
    __wrap_max_height = max_height;
    __wrap_per_char = per_char;
    __wrap_no_pages = false;
    __wrap_max_scale = 1;
    return self;
}

// fit_to_box(max_width, max_height, character_wrap, max_scale)
Value Script_anon_40_14_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value max_width = args[0];
    const Value max_height = args[1];
    const Value per_char = args.opt(2, false);
    const Value max_scale = args.opt(3, 1);
    line(1);
    // The same test as in wrap(), but with __wrap_no_pages true and the scale limit taken from the
    // caller. The no-pages field is what tells this mode from wrap() when the sizes match.
    if (__wrap_apply == true && max_width == __wrap_max_width && max_height == __wrap_max_height &&
        per_char == __wrap_per_char && __wrap_no_pages == true && max_scale == __wrap_max_scale) {
        return self;
    }
    line(2);
    element_settings::RaiseModelBoxAndScale();
    // Raised on top of the three shared flags, which wrap() and pin_guide_width() leave at that.
    __matrix_dirty = true;
    __wrap_apply = element_settings::WrapApplies(max_width);
    __wrap_max_width = max_width;
    __wrap_max_height = max_height;
    __wrap_per_char = per_char;
    __wrap_no_pages = true;
    __wrap_max_scale = max_scale;
    return self;
}

// pin_guide_width(width)
Value Script_anon_40_15_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value guide_width = args[0];
    line(1);
    // The width is kept in __wrap_max_width while __wrap_apply is false, so the guide is recorded
    // without wrapping the text to it. Switching between this and wrap() at the same width is
    // caught by the first comparison.
    if (__wrap_apply == false && guide_width == __wrap_max_width && __wrap_max_height == -1 &&
        __wrap_per_char == false && __wrap_no_pages == false && __wrap_max_scale == 1) {
        return self;
    }
    line(2);
    element_settings::RaiseModelBoxAndScale();
    __wrap_apply = false;
    __wrap_max_width = guide_width;
    __wrap_max_height = -1;
    __wrap_per_char = false;
    __wrap_no_pages = false;
    __wrap_max_scale = 1;
    return self;
}

// line_height(min, max)
Value Script_anon_40_16_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value min_height = args[0];
    const Value max_height = args[1];
    line(1);
    // The two limits are compared separately, so changing one leaves the other's stored value
    // alone. Either change alters the layout and so the model's name.
    if (min_height != __line_height_min) {
        __model_cache_name_dirty = true;
        __line_height_min = min_height;
    }
    if (max_height != __line_height_max) {
        __model_cache_name_dirty = true;
        __line_height_max = max_height;
    }
    return self;
}

// line_spacing(spacing)
Value Script_anon_40_17_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value spacing = args[0];
    line(1);
    if (spacing != __line_spacing) {
        __model_cache_name_dirty = true;
        __line_spacing = spacing;
    }
    return self;
}

// padding(left, top, right, bottom)
Value Script_anon_40_18_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // One changed edge is enough to store all four and raise every flag, the matrix included.
    if (args[0] != __padding_l || args[1] != __padding_t || args[2] != __padding_r || args[3] != __padding_b) {
        __padding_l = args[0];
        __padding_t = args[1];
        __padding_r = args[2];
        __padding_b = args[3];
        element_settings::RaiseModelBoxAndScale();
        __matrix_dirty = true;
    }
    return self;
}

// visual_bboxes(state)
Value Script_anon_40_19_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value state = args[0];
    line(1);
    // This state affects the same cached results as the padding, so the same four flags go up.
    if (state != __visual_bboxes) {
        __visual_bboxes = state;
        element_settings::RaiseModelBoxAndScale();
        __matrix_dirty = true;
    }
    return self;
}

// bezier() or bezier(x1, y1, x2, y2, x3, y3, x4, y4)
Value Script_anon_40_20_40_qvl_Script___dozadovi_class_element(Args args)
{
    line(1);
    // Six zeros stand for no curve, and they are what bezier() without arguments compares with the
    // stored array.
    Value curve = array_create(6, 0);
    if (args.count() == 8) {
        line(2);
        // Starts at zero because a parameter that is not numeric skips the copy below. The call
        // then only logs a warning and goes on with a curve of six zeros.
        double p[8] = {};
        bool numeric = true;
        for (int i = 0; i < 8; ++i) numeric = numeric && is_numeric(args[i]).Truth();
        if (!numeric) {
            __dozadovi_trace("Warning! One or more Bezier parameters were not numeric ("_s, args[0], ", "_s, args[1],
                             ", "_s, args[2], ", "_s, args[3], ", "_s, args[4], ", "_s, args[5], ", "_s, args[6],
                             ", "_s, args[7], ")"_s);
        } else {
            for (int i = 0; i < 8; ++i) p[i] = args[i].Real();
        }
        // Makes the last three points relative to the first: p[i % 2] is x1 for even i and y1 for
        // odd i. For bezier(10, 20, 30, 40, 50, 60, 70, 80) the result is 20, 20, 40, 40, 60, 60.
        // A curve that is moved without changing shape gives the same six numbers and raises
        // nothing.
        for (int i = 0; i < 6; ++i) curve[Value(i)] = p[2 + i] - p[i % 2];
    } else if (args.count() != 0) {
        line(3);
        __dozadovi_error("Wrong number of arguments ("_s, args.count(), ") provided\nExpecting 0 or 8"_s);
    }
    line(4);
    // The curve is a new array on each call, so the contents have to be compared rather than the
    // arrays themselves.
    if (!array_equals(curve, __bezier_array).Truth()) {
        __model_cache_name_dirty = true;
        __bezier_array = curve;
        // Read by __set_standard_uniforms, which sends the curve to the shader while this is true.
        __bezier_using = true;
    }
    return self;
}

// right_to_left(state)
Value Script_anon_40_21_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value state = args[0];
    line(1);
    // True gives 6 and false gives 4, the values of BIDI_RTL and BIDI_LTR in the generator's
    // grids. Undefined stays undefined, which removes an earlier hint.
    const Value hint = is_undefined(state) ? Value() : integer(state.Truth() ? 6 : 4);
    if (hint != __bidi_hint) {
        __model_cache_name_dirty = true;
        __bidi_hint = hint;
    }
    return self;
}

} // namespace game
