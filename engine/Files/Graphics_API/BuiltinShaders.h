#pragma once
// The built-in shader pairs of the draw batch, as GLSL 330 sources:
//   1: 36-byte vertices (or usage 30), lighting off
//   2: 36-byte vertices (or usage 30), lighting on
//   3: 16-byte vertices (or usage 6), untextured
//   4: 24-byte vertices (or usage 22)
// with the names the device binds: the vertex inputs, the constant buffers
// (matrices at vertex slot 0, material at vertex slot 1, lights at vertex
// slot 2, pixel material at pixel slot 0) and the texture at stage 0.

#include <cstdint>

#include "host/gfx/GfxDevice.h"

constexpr int32_t BuiltinShader_Pairs = 4;

struct BuiltinShaderSource {
    const char* vertex;
    const char* pixel;
};
// The forms of a pair: the general one, which reads the fog and alpha test
// switches, and two for fog off that read no switch: plain for the alpha
// test off, alpha-tested for it on.
enum BuiltinShaderForm : int32_t {
    BuiltinShader_General = 0,
    BuiltinShader_Plain = 1,
    BuiltinShader_AlphaTested = 2,
};
// Pair 1-4.
BuiltinShaderSource BuiltinShader_Source(int32_t pair, BuiltinShaderForm form);
// The program description of a pair (sources and bindings).
HostGfxProgramDesc BuiltinShader_ProgramDesc(int32_t pair, BuiltinShaderForm form);
