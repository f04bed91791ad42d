#pragma once
// What the text element's method sources share beyond the library's names:
// the statics the methods keep, the members of the records they hand out,
// and the built-ins only they call. Each source says
// `using namespace game::dz; using namespace game::dz::el;` inside namespace game.

#include "game/dozadovi/DozadoviModel.h"

namespace game::dz::el {

using kit::Builtin;
using kit::Var;

// ---- statics of the methods ---------------------------------------------------------------

inline const Var _null{"_null"};
inline const Var _empty_array{"_empty_array"};
inline const Var _emptyArray{"_emptyArray"};
inline const Var _anim_properties_array{"_anim_properties_array"};
inline const Var _shader_uniforms_dirty{"_shader_uniforms_dirty"};
inline const Var _shader_set_to_use_bezier{"_shader_set_to_use_bezier"};
inline const Var _shader_uniforms_disabled{"_shader_uniforms_disabled"};
inline const Var _null_array{"_null_array"};

// The text shader's element-wide uniform handles, in lookup order.
inline const Var _u_fTime{"_u_fTime"};
inline const Var _u_vColourBlend{"_u_vColourBlend"};
inline const Var _u_fBlinkState{"_u_fBlinkState"};
inline const Var _u_vGradient{"_u_vGradient"};
inline const Var _u_vSkew{"_u_vSkew"};
inline const Var _u_vFlash{"_u_vFlash"};
inline const Var _u_vRegionActive{"_u_vRegionActive"};
inline const Var _u_vRegionColour{"_u_vRegionColour"};
inline const Var _u_aDataFields{"_u_aDataFields"};
inline const Var _u_aBezier{"_u_aBezier"};
inline const Var _u_iTypewriterUseLines{"_u_iTypewriterUseLines"};
inline const Var _u_iTypewriterMethod{"_u_iTypewriterMethod"};
inline const Var _u_iTypewriterCharMax{"_u_iTypewriterCharMax"};
inline const Var _u_fTypewriterWindowArray{"_u_fTypewriterWindowArray"};
inline const Var _u_fTypewriterSmoothness{"_u_fTypewriterSmoothness"};
inline const Var _u_vTypewriterStartPos{"_u_vTypewriterStartPos"};
inline const Var _u_vTypewriterStartScale{"_u_vTypewriterStartScale"};
inline const Var _u_fTypewriterStartRotation{"_u_fTypewriterStartRotation"};
inline const Var _u_fTypewriterAlphaDuration{"_u_fTypewriterAlphaDuration"};
inline const Var _u_vShadowOffsetAndSoftness{"_u_vShadowOffsetAndSoftness"};
inline const Var _u_vShadowColour{"_u_vShadowColour"};
inline const Var _u_vOutlineColour{"_u_vOutlineColour"};
inline const Var _u_fOutlineThickness{"_u_fOutlineThickness"};

// ---- members of the typist and of the records handed out ----------------------------------

inline const Var __tick{"__tick"};
inline const Var __set_shader_uniforms{"__set_shader_uniforms"};
inline const Var __window_array{"__window_array"};
inline const Var __window_index{"__window_index"};
inline const Var __error{"__error"};
inline const Var width{"width"};
inline const Var x0{"x0"};
inline const Var y0{"y0"};
inline const Var x3{"x3"};
inline const Var y3{"y3"};

// The null element's method names that the text element lacks.
inline const Var sdf_feather{"sdf_feather"};
inline const Var typewriter_off{"typewriter_off"};
inline const Var typewriter_reset{"typewriter_reset"};
inline const Var typewriter_in{"typewriter_in"};
inline const Var typewriter_out{"typewriter_out"};
inline const Var typewriter_skip{"typewriter_skip"};
inline const Var typewriter_sound{"typewriter_sound"};
inline const Var typewriter_sound_per_char{"typewriter_sound_per_char"};
inline const Var typewriter_function{"typewriter_function"};
inline const Var typewriter_pause{"typewriter_pause"};
inline const Var typewriter_unpause{"typewriter_unpause"};
inline const Var typewriter_ease{"typewriter_ease"};
inline const Var get_typewriter_state{"get_typewriter_state"};
inline const Var get_typewriter_paused{"get_typewriter_paused"};
inline const Var get_typewriter_pos{"get_typewriter_pos"};

// Built-in variables.
inline const kit::GlobalVar delta_time{"delta_time"};

// ---- built-ins ----------------------------------------------------------------------------

inline const Builtin matrix_build{"matrix_build"};
inline const Builtin matrix_multiply{"matrix_multiply"};
inline const Builtin matrix_get{"matrix_get"};
inline const Builtin matrix_set{"matrix_set"};
inline const Builtin matrix_transform_vertex{"matrix_transform_vertex"};
inline const Builtin shader_set_uniform_f_array{"shader_set_uniform_f_array"};
inline const Builtin shader_set_uniform_i{"shader_set_uniform_i"};
inline const Builtin is_infinity{"is_infinity"};
inline const Builtin array_equals{"array_equals"};
inline const Builtin array_copy{"array_copy"};
inline const Builtin draw_get_colour{"draw_get_colour"};
inline const Builtin draw_set_colour{"draw_set_colour"};
inline const Builtin draw_get_alpha{"draw_get_alpha"};
inline const Builtin draw_get_halign{"draw_get_halign"};
inline const Builtin draw_get_valign{"draw_get_valign"};
inline const Builtin draw_rectangle{"draw_rectangle"};
inline const Builtin method_of{"method"};

// Matrix index of the world matrix.
inline constexpr int matrix_world = 2;

// ---- shared between the methods -------------------------------------------------------------

// Whether a member of self holds a plain false (or zero), or exactly the
// number given, read where it lives. Anything else (unset, another kind)
// answers no: these let a draw skip a method whose tests would pass, and a
// no leaves the work to the method, which reads the member as a script does.
inline bool HoldsFalse(const Var& member)
{
    const kit::Cell* cell = member.Peek();
    return cell != nullptr && (cell->Kind() == KIND_BOOL || cell->Kind() == KIND_NUMBER) && cell->val == 0;
}
inline bool HoldsNumber(const Var& member, const kit::Value& number)
{
    const kit::Cell* cell = member.Peek();
    return cell != nullptr && cell->Kind() == KIND_NUMBER && number.Kind() == KIND_NUMBER && cell->val == number.v.val;
}

} // namespace game::dz::el
