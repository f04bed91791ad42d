#pragma once
// The shader whose compilation failed. The renderer stores it just before it
// reports the compiler's text as a runtime error (with event_type -1), so
// that the error text can name the shader and its stage.

struct ShaderErrorContextState {
    const char* shaderName = nullptr; // null reads as ""
    bool fragment = false;            // fragment shader, else vertex shader
};

extern ShaderErrorContextState ShaderErrorContext;
