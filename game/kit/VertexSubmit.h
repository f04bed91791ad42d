#pragma once
// vertex_submit for drawing code that submits a buffer on every draw: a
// vertex buffer's handle naming a finished buffer, a primitive type it can
// be drawn as and a texture pointer are drawn here as the built-in draws
// them, without a call through the built-in table. Anything else, and every
// call while the built-in's record runs a routine other than the engine's
// own (a test's recording stand-in), goes to the built-in, which checks,
// refuses or raises as it does. Not part of Kit.h: code that declares a
// built-in of this name for itself would find two.
//
//   kit::vertex_submit(buffer, pr_trianglelist, texture);

#include <cstdint>

#include "game/kit/Value.h"

namespace kit {

void vertex_submit(const Value& buffer, int32_t primitive, const Value& texture);

} // namespace kit
