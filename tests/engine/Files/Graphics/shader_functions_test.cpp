// The shader built-ins on a real device with a data shader: when they draw
// the batch (and when not), argument checks made before anything is drawn,
// uniform values as they land in the shader's constant buffers, buffer
// reads and their bounds, texel sizes and sampler stages.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Shader/Shader_Functions.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;
using RuntimeTest::Real;

// Runs the shader built-ins by name, as a script would, against a shader compiled from game data
// built in memory. Call finds a function in the registry, passes it the values and keeps the
// outcome in result_; Error does the same and returns the message raised. DrawsDuring counts the
// batches drawn while a call runs, and Floats reads a uniform's stored bytes. The shader sits in
// slot 1, leaving slot 0 empty and slot 2 out of range for the checks on bad handles.
const char* const Vertex = R"(#version 330 core
layout(std140) uniform Matrices { mat4 qv_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec4 v_Colour;
out vec2 v_Uv;
void main()
{
    gl_Position = qv_Matrices[4] * vec4(in_Position, 1.0);
    v_Colour = in_Colour;
    v_Uv = in_TextureCoord;
}
)";
// The std140 rules fix the offsets in the block: u_Tint at 0, u_List at 16 with 16 bytes an
// element, and u_Matrix at 112. Both samplers feed the output, so the compiler can't drop u_Second
// as unused.
const char* const Pixel = R"(#version 330 core
uniform sampler2D qv_BaseTexture;
uniform sampler2D u_Second;
layout(std140) uniform Values { vec4 u_Tint; float u_List[6]; mat4 u_Matrix; };
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
    out_Colour = texture(qv_BaseTexture, v_Uv) * v_Colour * u_Tint * u_List[1] * u_Matrix[0][0] +
                 texture(u_Second, v_Uv);
}
)";

class ShaderFunctions : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RuntimeTest::StartOnMainThread();
        Function_FreeAll();
        Function_Shader_Register();
        result_ = RuntimeTest::Undefined();
        ShaderChunkShader s;
        s.name = "sh_values";
        s.kind = 2;
        s.vertexSource = Vertex;
        s.pixelSource = Pixel;
        s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
        GameDataProject project;
        // Slot 0 holds no shader, so tests can tell an empty slot from a handle that is out of
        // range.
        project.shaders = std::vector<std::optional<ShaderChunkShader>>{std::nullopt, s};
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        Shader_RegisterReader();
        std::string error;
        ASSERT_TRUE(Form_Open(&error) && ChunkTable_ReadRemaining(&error)) << error;
        shader_ = Shader_Get(1);
        // A shader that failed to compile still has a record; its error text shows the failure.
        ASSERT_TRUE(shader_ != nullptr && shader_->errorText == nullptr);
    }
    void TearDown() override
    {
        result_.Free();
        // The applied shader is released before its record and device shader are freed.
        GR_Shader_Apply(nullptr);
        Shader_FreeAll();
        GR_Shader_FreeAll();
        ChunkTable_Clear();
        Buffer_FreeAll();
        Function_FreeAll();
        GraphicsTest::TearDown();
        // The game data points into image_, so the pointer is dropped before that vector goes
        // away.
        GameData_SetImage(nullptr, 0);
    }

    // Takes over the values and frees them after the call, so a caller must not free or reuse
    // them. The returned reference is to result_ and holds just until the next Call, including the
    // one made inside Uniform.
    RValue& Call(const char* name, std::vector<RValue> values = {})
    {
        std::vector<RValue*> pointers;
        // The vector is complete by now and no longer grows, so pointers to its elements stay
        // valid through the call.
        for (RValue& v : values) pointers.push_back(&v);
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        result_.Free();
        result_ = RuntimeTest::Undefined();
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(values.size()), id, pointers.data());
        for (RValue& v : values) v.Free();
        return result_;
    }
    // Returns the text of the error that the call raises, so checks can compare whole messages.
    std::string Error(const char* name, std::vector<RValue> values = {})
    {
        return RuntimeTest::ErrorOf([&] { Call(name, std::move(values)); });
    }
    // An empty list gives an array of length 0, which the array setters are expected to refuse.
    static RValue ArrayOf(const std::vector<double>& values)
    {
        RValue v = RuntimeTest::Undefined();
        CreateArrayOfReals(&v, static_cast<int32_t>(values.size()), values.data());
        return v;
    }
    // Looks the name up in the shader of slot 1; a name it doesn't have gives -1.
    int32_t Uniform(const char* name)
    {
        RValue text = RuntimeTest::Undefined();
        RValue_MakeString(&text, name);
        return static_cast<int32_t>(Call("shader_get_uniform", {Real(1), text}).val);
    }
    // n counts floats in storage, padding included. Three elements of a float array span 9 floats,
    // since they start at 0, 4 and 8.
    std::vector<float> Floats(int32_t handle, size_t n)
    {
        std::vector<float> out(n);
        std::memcpy(out.data(), GR_Shader_UniformData(shader_->deviceShader, handle), n * 4);
        return out;
    }
    // Batches drawn while f runs, with one quad waiting in the batch.
    uint64_t DrawsDuring(const std::function<void()>& f)
    {
        // The waiting quad makes a draw visible: if f draws the batch the count rises by 1,
        // otherwise it stays the same.
        Quad16(0, 0, 4, 4, Rgba(255, 0, 0));
        const uint64_t before = GR_Batch_Stats().batches;
        f();
        const uint64_t drawn = GR_Batch_Stats().batches - before;
        // Draws the quad if f did not, so it can't be counted in the next measurement; the
        // difference has already been taken.
        GR_Batch_Flush();
        return drawn;
    }

    ShaderRecord* shader_ = nullptr;
    std::vector<uint8_t> image_;
    RValue result_;
};

TEST_F(ShaderFunctions, ChoosingTheShaderDrawsTheBatchOnlyOnAChange)
{
    BeginFrame();
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set", {Real(-1)}); }), 0u) << "no shader to leave";
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set", {Real(1)}); }), 1u);
    EXPECT_EQ(GR_Shader_GetApplied(), shader_);
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set", {Real(1)}); }), 0u) << "already applied";
    const RValue& current = Call("shader_current");
    // The current shader comes back as a reference, not a plain number; the low 32 bits of its
    // value are the slot.
    EXPECT_EQ(current.Kind(), KIND_REF);
    EXPECT_EQ(static_cast<int32_t>(current.v64), 1);
    Call("shader_set", {Real(0)}); // an empty slot changes nothing
    EXPECT_EQ(GR_Shader_GetApplied(), shader_);
    // Leaving a shader is a change too, so the waiting quad is drawn with the old one first.
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set", {Real(-1)}); }), 1u);
    EXPECT_EQ(GR_Shader_BaseTextureStage(), 0);
    Call("shader_set", {Real(1)});
    Call("shader_reset");
    // With no shader applied the result is the number -1 instead of a reference.
    EXPECT_EQ(Call("shader_current").val, -1.0);
    EXPECT_EQ(Error("shader_set", {Real(2)}), "Illegal shader handle");
    GR_D3D_EndFrame();

    EXPECT_EQ(Call("shader_is_compiled", {Real(1)}).val, 1.0);
    EXPECT_EQ(Call("shader_is_compiled", {Real(0)}).val, 0.0);
    EXPECT_EQ(Call("shaders_are_supported").val, 1.0);
    EXPECT_EQ(RValueString::Text(Call("shader_get_name", {Real(1)}).pStr), std::string("sh_values"));
    EXPECT_EQ(Call("shader_get_name", {Real(0)}).Kind(), KIND_UNDEFINED);
    RValue name = RuntimeTest::Undefined();
    RValue_MakeString(&name, "u_Second");
    // The base texture has stage 0, so the second sampler is at 1.
    EXPECT_EQ(Call("shader_get_sampler_index", {Real(1), name}).val, 1.0);
}

TEST_F(ShaderFunctions, UniformSettersDrawFirstAndWriteTheirValues)
{
    BeginFrame();
    Call("shader_set", {Real(1)});
    const int32_t tint = Uniform("u_Tint"), list = Uniform("u_List"), matrix = Uniform("u_Matrix");
    ASSERT_GE(tint, 0);
    EXPECT_EQ(Uniform("u_Missing"), -1);
    // The waiting quad was queued under the old values and has to be drawn before the uniform
    // changes.
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set_uniform_f", {Real(tint), Real(1), Real(2)}); }), 1u);
    EXPECT_EQ(Floats(tint, 2), (std::vector<float>{1, 2}));
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set_uniform_f", {Real(tint)}); }), 1u) << "no values, still drawn";
    // With no handle at all the call ends before it draws, while a handle of -1 on the next line
    // still draws and has nowhere to write.
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set_uniform_f", {}); }), 0u);
    EXPECT_EQ(DrawsDuring([&] { Call("shader_set_uniform_f", {Real(-1), Real(5)}); }), 1u);

    // The kind is checked before anything is drawn.
    uint64_t drawn = 9;
    // The error is caught inside the measured function, so the count can still be taken
    // afterwards.
    drawn = DrawsDuring([&] { EXPECT_EQ(Error("shader_set_uniform_f_array", {Real(list), Real(3)}), "Illegal argument type"); });
    EXPECT_EQ(drawn, 0u);
    EXPECT_EQ(Error("shader_set_uniform_f_array", {Real(list), ArrayOf({})}), "Illegal array count");
    Call("shader_set_uniform_f_array", {Real(list), ArrayOf({1, 2, 3})});
    // Three elements end at float 8, so 9 floats are read; those in between are padding and are
    // not checked.
    const std::vector<float> registers = Floats(list, 9);
    EXPECT_EQ(registers[0], 1.0f);
    EXPECT_EQ(registers[4], 2.0f) << "array elements sit in 16-byte registers";
    EXPECT_EQ(registers[8], 3.0f);

    // Twenty values are more than one matrix needs, and the first 16 are used. A further 15 are
    // refused because they don't fill a matrix.
    std::vector<double> twenty(20);
    for (int i = 0; i < 20; ++i) twenty[i] = i + 1;
    Call("shader_set_uniform_matrix_array", {Real(matrix), ArrayOf(twenty)});
    const std::vector<float> m = Floats(matrix, 16);
    // The diagonal holds 1, 6, 11 and 16, 34 in total, whichever way rows and columns are stored.
    EXPECT_EQ(m[0] + m[5] + m[10] + m[15], 1.0f + 6 + 11 + 16);
    EXPECT_EQ(Error("shader_set_uniform_matrix_array", {Real(matrix), ArrayOf(std::vector<double>(15, 1))}),
              "Illegal array count");
    GR_D3D_EndFrame();
}

TEST_F(ShaderFunctions, BufferValuesAreReadInsideTheBufferOnly)
{
    Call("shader_set", {Real(1)});
    const int32_t list = Uniform("u_List");
    // 16 bytes hold exactly the four floats below, so reading 4 from offset 0 is the largest read
    // that fits.
    const int32_t index = Buffer_Create(16, 0, 1);
    const float values[4] = {0.5f, 1.5f, 2.5f, 3.5f};
    std::memcpy(Buffer_GetByIndex(index)->m_pData, values, 16);
    Call("shader_set_uniform_f_buffer", {Real(list), Buffer_MakeHandle(index), Real(0), Real(4)});
    // The fourth element starts at float 3 * 4 = 12, so 13 floats have to be read to reach it.
    const std::vector<float> registers = Floats(list, 13);
    EXPECT_EQ(registers[0], 0.5f);
    EXPECT_EQ(registers[12], 3.5f);
    // The count still fits the buffer's size, but 4 + 4 * 4 = 20 bytes would end 4 bytes past its
    // end.
    EXPECT_EQ(Error("shader_set_uniform_f_buffer", {Real(list), Buffer_MakeHandle(index), Real(4), Real(4)}),
              "Illegal Buffer Count 4. Trying to read outside of the buffer.");
    // A count whose byte size wraps 32 bits is still outside.
    EXPECT_EQ(Error("shader_set_uniform_f_buffer", {Real(list), Buffer_MakeHandle(index), Real(0), Real(1073741824)}),
              "Illegal Buffer Count 1073741824. Trying to read outside of the buffer.");
    EXPECT_EQ(Error("shader_set_uniform_f_buffer", {Real(list), Buffer_MakeHandle(index), Real(-4), Real(1)}),
              "Illegal Buffer Offset -4");
    // The index after the one just created has no buffer, and the message names it.
    EXPECT_EQ(Error("shader_set_uniform_f_buffer", {Real(list), Buffer_MakeHandle(index + 1), Real(0), Real(1)}),
              "Illegal Buffer Index " + std::to_string(index + 1));
}

TEST_F(ShaderFunctions, TexelSizesAndStages)
{
    // The sides are 256 and 2, so the texel sizes are 1 / 256 = 0.00390625 and 1 / 2, both exact
    // in binary and fit for a plain comparison.
    std::vector<uint32_t> pixels(256 * 2, Rgba(1, 2, 3));
    const int32_t id = GR_Texture_CreateFromPixels(256, 2, pixels.data(), 256 * 2 * 4, SurfaceFormat_RGBA8, 0);
    EXPECT_EQ(Call("texture_get_texel_width", {Real(-1)}).val, 1.0);
    EXPECT_EQ(Call("texture_get_texel_width", {Real(id)}).val, 0.00390625);
    EXPECT_EQ(Call("texture_get_texel_height", {Real(id)}).val, 0.5);
    // An id with no texture behind it gives the same 1.0 as -1 instead of an error.
    EXPECT_EQ(Call("texture_get_texel_width", {Real(id + 50)}).val, 1.0);

    Call("texture_set_stage", {Real(1), Real(id)});
    EXPECT_EQ(RenderStateManager::GetBoundTexture(1), GR_Texture_GetNative(id));
    // A freed run-time slot: a texture id naming no texture.
    const int32_t unused = GR_Texture_CreateFromPixels(256, 2, pixels.data(), 256 * 2 * 4, SurfaceFormat_RGBA8, 0);
    GR_Texture_FreeNative(unused);
    ASSERT_EQ(GR_Texture_Get(unused), nullptr);
    // The freed id is still within the table, which sets it apart from the far larger number tried
    // below.
    ASSERT_LT(unused, GR_Texture_Capacity());
    Call("texture_set_stage", {Real(1), Real(unused)});
    EXPECT_EQ(RenderStateManager::GetBoundTexture(1), nullptr) << "a texture id naming no texture unbinds";
    // A texture is bound again first, so the next call can show that it leaves the stage alone
    // instead of clearing it.
    Call("texture_set_stage", {Real(1), Real(id)});
    Call("texture_set_stage", {Real(1), Real(1e12)}); // names nothing the engine handed out
    EXPECT_EQ(RenderStateManager::GetBoundTexture(1), GR_Texture_GetNative(id));
    Call("texture_set_stage", {Real(1), Real(-1)});
    EXPECT_EQ(RenderStateManager::GetBoundTexture(1), nullptr);
    // A reference to a buffer is refused by its type, before its number could be taken for a
    // texture id.
    EXPECT_EQ(Error("texture_set_stage", {Real(1), Buffer_MakeHandle(0)}),
              "texture_set_stage argument 2 incorrect type (ref) expecting a Number or Pointer");
    EXPECT_EQ(Error("texture_set_stage", {Real(-1), Real(id)}), "texture_set_stage: stage -1 is outside 0-7");
    GR_Texture_FreeNative(id);
}

} // namespace
