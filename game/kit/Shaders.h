#pragma once
// A form of the applied shader for the draws that follow: its sources
// compiled with the given names defined (separated by spaces), so that a
// draw which uses none of a costly feature can take a form compiled without
// it. The form lasts until another is chosen or a shader is set or reset;
// an empty list (or a form that does not compile) draws the sources as
// written. The game's shader then decides, with #ifdef, what each name
// leaves out, and it is the drawing code's part to choose a form only when
// the general one would give the same pixels.
//
//   shader_set(shd_text);
//   shader_use_form(plain ? "PLAIN_GLYPHS" : "");
//
// shader_set, shader_reset, shader_set_uniform_f and shader_set_uniform_i
// for drawing code that sets a shader and its uniforms around every draw: a
// shader's reference naming one there is, the reset, and a handle with one
// to four values that are all reals are done here as the built-in does them,
// without a call through the built-in table. Any other argument goes to the
// built-in, which converts, refuses or raises as it does; so does every call
// while the built-in's record runs a routine other than the engine's own (a
// test's recording stand-in), which then sees each call. Not part of Kit.h: code
// that declares built-ins of these names for itself would find two.
//
//   kit::shader_set(shd_text);
//   kit::shader_set_uniform_f(u_time, time);
//   kit::shader_set_uniform_f(u_colour, r, g, b, a);

#include "game/kit/Value.h"

namespace kit {

void shader_use_form(const char* definitions);

void shader_set(const Value& shader);
void shader_reset();
void shader_set_uniform_f(const Value& handle, const Value& a);
void shader_set_uniform_f(const Value& handle, const Value& a, const Value& b);
void shader_set_uniform_f(const Value& handle, const Value& a, const Value& b, const Value& c);
void shader_set_uniform_f(const Value& handle, const Value& a, const Value& b, const Value& c, const Value& d);
void shader_set_uniform_i(const Value& handle, const Value& a);

} // namespace kit
