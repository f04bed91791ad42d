/*
 * Sets shaders and uniforms directly through the engine where the arguments allow it, and
 * otherwise hands the same arguments to the built-in. The uniform overloads share one helper,
 * whose false result means nothing has been set yet, so exactly one of the two routes runs for
 * each call.
 */
#include "game/kit/Shaders.h"

#include <initializer_list>

#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Shader/Shader_Functions.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "game/kit/AssetRef.h"
#include "game/kit/Calls.h"
#include "game/kit/Maths.h"

namespace kit {

namespace {

const Builtin shader_set_uniform_f_b{"shader_set_uniform_f"}, shader_set_uniform_i_b{"shader_set_uniform_i"},
    shader_set_b{"shader_set"}, shader_reset_b{"shader_reset"};

// Sets the uniform in place when the handle and values are reals and the
// built-in runs the engine's routine; false when the call is the built-in's.
bool SetInPlace(bool integers, const Value& handle, std::initializer_list<const Value*> values)
{
    // Looked up once, on the first call, and indexed by the integers flag: false picks entry 0,
    // the float routine, and true picks entry 1. The order of the two must match that.
    static const TRoutine engines[2] = {Shader_FindBuiltin("shader_set_uniform_f"),
                                        Shader_FindBuiltin("shader_set_uniform_i")};
    if (handle.Kind() != KIND_NUMBER) return false;
    // Four slots fit the largest overload. The loop below has no bounds check, so an overload with
    // more values needs a larger array.
    double reals[4] = {};
    int32_t n = 0;
    for (const Value* v : values) {
        // Every value is checked before the engine is called, so leaving here has no partial
        // effect; an integer-kind value also takes this way out.
        if (v->Kind() != KIND_NUMBER) return false;
        reals[n++] = v->v.val;
    }
    if (!detail::RunsEnginesRoutine(integers ? shader_set_uniform_i_b : shader_set_uniform_f_b, engines[integers]))
        return false;
    // The built-in's reading of a real handle.
    Shader_SetUniformReals(detail::Int32OfReal(handle.v.val), n, reals, integers);
    return true;
}

} // namespace

void shader_use_form(const char* definitions)
{
    GR_Shader_SelectVariant(definitions);
}

void shader_set(const Value& shader)
{
    static const TRoutine engines = Shader_FindBuiltin("shader_set");
    // A shader's reference naming one there is: the built-in's checks pass
    // and it sets that shader.
    const bool tagged = shader.Kind() == KIND_REF &&
                        static_cast<int32_t>(static_cast<uint64_t>(shader.v.v64) >> 32) == ShaderAsset::typeTag;
    // The reference's upper 32 bits hold its type and the lower 32 its index, which must lie from
    // 0 to Shader_Count() - 1. A plain number is not tagged, so it goes to the built-in even if it
    // is a valid index.
    if (tagged && shader.v.v32 >= 0 && shader.v.v32 < Shader_Count() &&
        detail::RunsEnginesRoutine(shader_set_b, engines)) {
        Shader_Set(shader.v.v32);
        return;
    }
    (void)shader_set_b(shader);
}

void shader_reset()
{
    static const TRoutine engines = Shader_FindBuiltin("shader_reset");
    // With no arguments to check, only the routine now in the built-in's record decides the route.
    if (detail::RunsEnginesRoutine(shader_reset_b, engines)) {
        Shader_Reset();
        return;
    }
    (void)shader_reset_b();
}

void shader_set_uniform_f(const Value& handle, const Value& a)
{
    if (!SetInPlace(false, handle, {&a})) (void)shader_set_uniform_f_b(handle, a);
}

void shader_set_uniform_f(const Value& handle, const Value& a, const Value& b)
{
    if (!SetInPlace(false, handle, {&a, &b})) (void)shader_set_uniform_f_b(handle, a, b);
}

void shader_set_uniform_f(const Value& handle, const Value& a, const Value& b, const Value& c)
{
    if (!SetInPlace(false, handle, {&a, &b, &c})) (void)shader_set_uniform_f_b(handle, a, b, c);
}

void shader_set_uniform_f(const Value& handle, const Value& a, const Value& b, const Value& c, const Value& d)
{
    if (!SetInPlace(false, handle, {&a, &b, &c, &d})) (void)shader_set_uniform_f_b(handle, a, b, c, d);
}

void shader_set_uniform_i(const Value& handle, const Value& a)
{
    // The value must still be a real here; it travels as a double, and the true flag tells the
    // engine to set an integer uniform.
    if (!SetInPlace(true, handle, {&a})) (void)shader_set_uniform_i_b(handle, a);
}

} // namespace kit
