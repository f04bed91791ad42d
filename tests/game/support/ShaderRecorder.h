#pragma once
// A recording stand-in for shader built-ins: while a ShaderRecorder lives,
// each built-in it was given notes its call (which built-in, the shader set
// at the time, a uniform setter's handle, the values, the event pass it ran
// in) and then calls the engine's own, which the destructor puts back.
// One recorder at a time; main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace game_test {

class ShaderRecorder {
public:
    struct Call {
        std::string builtin;
        // The shader set when the call ran (for shader_set, the one it
        // sets); -1 while none is.
        int64_t shader = -1;
        // A uniform setter's handle; -1 for any other built-in.
        int64_t handle = -1;
        // A uniform setter's values (an array setter's items); any other
        // built-in's arguments, NaN for one that is not a number or bool.
        std::vector<double> values;
        int32_t eventType = -1, eventNumber = -1;

        // A call of shader_set_uniform_f, _i or their array forms.
        bool IsUniform() const;
    };

    // shader_set, shader_reset and the three uniform setters.
    static const std::vector<std::string>& ShaderBuiltins();

    explicit ShaderRecorder(const std::vector<std::string>& builtins = ShaderBuiltins());
    ~ShaderRecorder();
    ShaderRecorder(const ShaderRecorder&) = delete;
    ShaderRecorder& operator=(const ShaderRecorder&) = delete;

    // The calls seen so far, in call order; a test may clear them.
    std::vector<Call>& Calls();
};

} // namespace game_test
