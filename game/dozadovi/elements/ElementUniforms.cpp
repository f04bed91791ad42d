// The text shader's element-wide uniforms, set once per draw. The shader
// keeps its values between draws, so the effects group, the curve and the
// library's animation settings are sent only when what the shader holds
// could differ; that record lives in the method's statics, whichever
// element drew last.

#include "game/dozadovi/elements/ElementNames.h"
#include "game/kit/Shaders.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_uniforms {

// One over 255: it brings a colour part from 0..255 into 0..1, so 255 becomes 1.
constexpr double kByte = 0.00392156862745098;

// Handles are looked up in the text shader only, so they must not be used to set uniforms of
// another shader.
Value Handle(const char* uniform)
{
    return shader_get_uniform(__dozadovi_text_shader, Value::String(uniform));
}

// The animation settings sent while shader animation is switched off: every
// effect still, the cycle at full brightness and the jitter at scale 1.
Value DisabledSettings()
{
    // Has to match the layout of the library's animation array, since either one may be sent to
    // u_aDataFields. Slots not set below stay 0.
    Value settings = array_create(21, 0);
    settings[Value(17)] = 1;
    settings[Value(18)] = 1;
    settings[Value(16)] = 255;
    return settings;
}

// The handles the statics hold, kept here too by the same init (which runs
// again for a new game's statics): a draw sends a dozen uniforms, and a
// handle never changes once looked up.
struct Handles {
    Value u_fTime;
    Value u_vColourBlend;
    Value u_fBlinkState;
    Value u_vGradient;
    Value u_vSkew;
    Value u_vFlash;
    Value u_vRegionActive;
    Value u_vRegionColour;
    Value u_aDataFields;
    Value u_aBezier;
    Value u_iTypewriterUseLines;
    Value u_iTypewriterMethod;
    Value u_iTypewriterCharMax;
    Value u_fTypewriterWindowArray;
    Value u_fTypewriterSmoothness;
    Value u_vTypewriterStartPos;
    Value u_vTypewriterStartScale;
    Value u_fTypewriterStartRotation;
    Value u_fTypewriterAlphaDuration;
    Value u_vShadowOffsetAndSoftness;
    Value u_vShadowColour;
    Value u_vOutlineColour;
    Value u_fOutlineThickness;
};
// Shared by all elements and empty until the init in __set_standard_uniforms has run, so nothing
// may send through it before then.
Handles handles;

// A colour's red, green and blue over 255, and a fourth value.
void SendColour(const Value& handle, const Value& colour, const Value& fourth)
{
    // Parts of 255, 128 and 0 are sent as 1, about 0.5 and 0. The fourth value is not scaled, so
    // callers pass an alpha or a blend amount already in the shader's range.
    const ColourParts parts = colour_parts(colour);
    kit::shader_set_uniform_f(handle, parts.red * kByte, parts.green * kByte, parts.blue * kByte, fourth);
}

} // namespace element_uniforms

// __set_standard_uniforms(typist, caller_scope)
Value Script_anon_40_90_40_qvl_Script___dozadovi_class_element(Args args)
{
    using element_uniforms::Handle;
    using element_uniforms::SendColour;
    using element_uniforms::handles;
    // Each line stores one handle both in the statics and in the shared struct. A new uniform
    // needs its field in Handles and its line here, and the statics call must stay ahead of the
    // first send.
    Value s = statics([](const Value& s) {
        s[_u_fTime] = handles.u_fTime = Handle("u_fTime");
        s[_u_vColourBlend] = handles.u_vColourBlend = Handle("u_vColourBlend");
        s[_u_fBlinkState] = handles.u_fBlinkState = Handle("u_fBlinkState");
        s[_u_vGradient] = handles.u_vGradient = Handle("u_vGradient");
        s[_u_vSkew] = handles.u_vSkew = Handle("u_vSkew");
        s[_u_vFlash] = handles.u_vFlash = Handle("u_vFlash");
        s[_u_vRegionActive] = handles.u_vRegionActive = Handle("u_vRegionActive");
        s[_u_vRegionColour] = handles.u_vRegionColour = Handle("u_vRegionColour");
        s[_u_aDataFields] = handles.u_aDataFields = Handle("u_aDataFields");
        s[_u_aBezier] = handles.u_aBezier = Handle("u_aBezier");
        s[_u_iTypewriterUseLines] = handles.u_iTypewriterUseLines = Handle("u_iTypewriterUseLines");
        s[_u_iTypewriterMethod] = handles.u_iTypewriterMethod = Handle("u_iTypewriterMethod");
        s[_u_iTypewriterCharMax] = handles.u_iTypewriterCharMax = Handle("u_iTypewriterCharMax");
        s[_u_fTypewriterWindowArray] = handles.u_fTypewriterWindowArray = Handle("u_fTypewriterWindowArray");
        s[_u_fTypewriterSmoothness] = handles.u_fTypewriterSmoothness = Handle("u_fTypewriterSmoothness");
        s[_u_vTypewriterStartPos] = handles.u_vTypewriterStartPos = Handle("u_vTypewriterStartPos");
        s[_u_vTypewriterStartScale] = handles.u_vTypewriterStartScale = Handle("u_vTypewriterStartScale");
        s[_u_fTypewriterStartRotation] = handles.u_fTypewriterStartRotation = Handle("u_fTypewriterStartRotation");
        s[_u_fTypewriterAlphaDuration] = handles.u_fTypewriterAlphaDuration = Handle("u_fTypewriterAlphaDuration");
        s[_u_vShadowOffsetAndSoftness] = handles.u_vShadowOffsetAndSoftness = Handle("u_vShadowOffsetAndSoftness");
        s[_u_vShadowColour] = handles.u_vShadowColour = Handle("u_vShadowColour");
        s[_u_vOutlineColour] = handles.u_vOutlineColour = Handle("u_vOutlineColour");
        s[_u_fOutlineThickness] = handles.u_fOutlineThickness = Handle("u_fOutlineThickness");
        s[_dozadovi_state] = __dozadovi_system()[__state];
        s[_anim_properties_array] = __dozadovi_system()[__anim_properties];
        // Starts true because what the shader holds is not yet known: the first draw without
        // effects then sends the zeros once.
        s[_shader_uniforms_dirty] = true;
        // Starts false, so the zero curve is sent only after a draw that used a real one.
        s[_shader_set_to_use_bezier] = false;
        s[_shader_uniforms_disabled] = element_uniforms::DisabledSettings();
        // As long as the array bezier() builds, so it overwrites a whole curve in u_aBezier.
        s[_null_array] = array_create(6, 0);
    });
    const Value typist = args[0];
    const Value caller_scope = args[1];

    line(2);
    // Time, blend and blink state are sent on every call, with no record kept of earlier values.
    kit::shader_set_uniform_f(handles.u_fTime, __animation_time);
    line(3);
    SendColour(handles.u_vColourBlend, __blend_colour, __blend_alpha);
    line(4);
    // The stored state may be any value with a truth, and the shader gets exactly 1 or 0.
    kit::shader_set_uniform_f(handles.u_fBlinkState, Value(__animation_blink_state).Truth() ? 1 : 0);

    line(5);
    // The group counts as off only when all five amounts are 0. The gradient, flash and region
    // colours are not checked, because their amount of 0 goes with them.
    if (__gradient_alpha == 0 && __skew_x == 0 && __skew_y == 0 && __flash_alpha == 0 && __region_blend == 0) {
        if (Value(s[_shader_uniforms_dirty]).Truth()) {
            // Once the zeros are sent, further draws without effects skip the group. For example,
            // a flashing element followed by three plain ones sends the flash, then the zeros,
            // then nothing twice.
            s[_shader_uniforms_dirty] = false;
            kit::shader_set_uniform_f(handles.u_vGradient, 0, 0, 0, 0);
            kit::shader_set_uniform_f(handles.u_vSkew, 0, 0);
            kit::shader_set_uniform_f(handles.u_vFlash, 0, 0, 0, 0);
            kit::shader_set_uniform_f(handles.u_vRegionActive, 0, 0);
            kit::shader_set_uniform_f(handles.u_vRegionColour, 0, 0, 0, 0);
        }
    } else {
        // Set on each draw with an effect, so the next draw without one clears the shader again,
        // even if it belongs to another element.
        s[_shader_uniforms_dirty] = true;
        // All five are sent even when just one effect is on, because the others may still hold
        // what an earlier element left there.
        SendColour(handles.u_vGradient, __gradient_colour, __gradient_alpha);
        kit::shader_set_uniform_f(handles.u_vSkew, __skew_x, __skew_y);
        SendColour(handles.u_vFlash, __flash_colour, __flash_alpha);
        // The region's glyph range and its colour belong together, with the blend amount as the
        // colour's fourth value.
        kit::shader_set_uniform_f(handles.u_vRegionActive, __region_glyph_start, __region_glyph_end);
        SendColour(handles.u_vRegionColour, __region_colour, __region_blend);
    }

    line(6);
    Value state = s[_dozadovi_state];
    // The animation settings belong to the library rather than to one element, so the first draw
    // after a change sends them and clears the flag for all later ones.
    if (Value(state[__shader_anim_desync]).Truth()) {
        state[__shader_anim_desync] = false;
        state[__shader_anim_default] = state[__shader_anim_desync_to_default];
        // With animation switched off, the still settings go out in place of the library's own
        // array, which is left unchanged.
        shader_set_uniform_f_array(handles.u_aDataFields, Value(state[__shader_anim_disabled]).Truth()
                                                          ? Value(s[_shader_uniforms_disabled])
                                                          : Value(s[_anim_properties_array]));
    }

    line(7);
    // A curve is sent again on each draw that uses one, since the shader may hold another
    // element's curve.
    if (Value(__bezier_using).Truth()) {
        s[_shader_set_to_use_bezier] = true;
        shader_set_uniform_f_array(handles.u_aBezier, __bezier_array);
    } else if (Value(s[_shader_set_to_use_bezier]).Truth()) {
        s[_shader_set_to_use_bezier] = false;
        shader_set_uniform_f_array(handles.u_aBezier, s[_null_array]);
    }

    line(8);
    // A typist takes precedence over the element's own reveal. It is ticked with this element
    // first and then sends the typewriter uniforms itself.
    if (!is_undefined(typist)) {
        typist[__tick](self, caller_scope);
        typist[__set_shader_uniforms]();
    } else if (!is_undefined(__tw_reveal)) {
        // The reveal uses method 1 with fixed settings: no smoothing, no start offset or rotation,
        // and a start scale of 1. They are all sent because a typist that drew earlier may have
        // left other values in the shader. Only the window array comes from the element.
        kit::shader_set_uniform_i(handles.u_iTypewriterUseLines, 0);
        kit::shader_set_uniform_i(handles.u_iTypewriterMethod, 1);
        kit::shader_set_uniform_i(handles.u_iTypewriterCharMax, 0);
        kit::shader_set_uniform_f(handles.u_fTypewriterSmoothness, 0);
        kit::shader_set_uniform_f(handles.u_vTypewriterStartPos, 0, 0);
        kit::shader_set_uniform_f(handles.u_vTypewriterStartScale, 1, 1);
        kit::shader_set_uniform_f(handles.u_fTypewriterStartRotation, 0);
        kit::shader_set_uniform_f(handles.u_fTypewriterAlphaDuration, 1);
        shader_set_uniform_f_array(handles.u_fTypewriterWindowArray, __tw_reveal_window_array);
    } else {
        // With neither a typist nor a reveal, only the method is reset to 0, and the other
        // typewriter uniforms keep their last values.
        kit::shader_set_uniform_i(handles.u_iTypewriterMethod, 0);
    }

    line(9);
    // Shadow and outline have no dirty record, so their values go out on every call, even when the
    // alpha or thickness is 0.
    kit::shader_set_uniform_f(handles.u_vShadowOffsetAndSoftness, __sdf_shadow_xoffset, __sdf_shadow_yoffset,
                              __sdf_shadow_softness);
    line(10);
    SendColour(handles.u_vShadowColour, __sdf_shadow_colour, __sdf_shadow_alpha);
    line(11);
    // This uniform takes three values, so the outline is split here rather than through
    // SendColour, which sends four.
    const ColourParts outline = colour_parts(__sdf_outline_colour);
    kit::shader_set_uniform_f(handles.u_vOutlineColour, outline.red * element_uniforms::kByte,
                              outline.green * element_uniforms::kByte, outline.blue * element_uniforms::kByte);
    line(12);
    // The thickness has its own uniform because the outline colour carries no fourth value.
    kit::shader_set_uniform_f(handles.u_fOutlineThickness, __sdf_outline_thickness);
    return undefined;
}

} // namespace game
