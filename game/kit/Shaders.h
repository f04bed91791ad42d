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

namespace kit {

void shader_use_form(const char* definitions);

} // namespace kit
