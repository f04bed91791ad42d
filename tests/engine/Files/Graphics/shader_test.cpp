// Data shaders on a real device: the builder's std140 reflection against
// what Mesa's own linker reports, a pass-through data shader drawing the
// same pixels as the built-in textured pair, the packing of uniform values
// into their constant buffers, the error text of a shader that could not be
// built, uniform values surviving a device reset, and the variants a draw
// may choose of a shader's sources.

#include <GL/glcorearb.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/GlslReflect.h"

namespace {

using namespace gfx_test;

// Every kind of member std140 places differently.
const char* const PackedVertex = R"(#version 330 core
layout(std140) uniform Packed {
    float a;
    vec2 b;
    vec3 c;
    float d;
    float e[3];
    vec3 f[4];
    mat3 g;
    int h;
    mat4 i[2];
    bvec2 j;
    vec4 k;
};
layout(std140) uniform Second { vec3 s; float t; };
in vec3 in_Position;
void main() { gl_Position = vec4(in_Position * (a + b.x + c.x + d + e[1] + f[2].y + g[1].x + float(h) + i[1][0].x + (j.x ? 1.0 : 0.0) + k.x + s.y + t), 1.0); }
)";

// A data shader doing what the built-in textured pair does.
const char* const PassVertex = R"(#version 330 core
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
// main reads u_Tint alone, but std140 still gives the unread members their places: u_Tint at byte
// 0, the four u_Spare registers from byte 16 and u_Matrix from byte 80. The packing test writes
// those two and reads their stored bytes back, so they need not affect a pixel.
const char* const PassPixel = R"(#version 330 core
uniform sampler2D qv_BaseTexture;
layout(std140) uniform Tint { vec4 u_Tint; vec3 u_Spare[4]; mat4 u_Matrix; };
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main() { out_Colour = texture(qv_BaseTexture, v_Uv) * v_Colour * u_Tint; }
)";

// The pass-through pixel stage whose variants leave the tint out, or do
// not compile.
const char* const FormsPixel = R"(#version 330 core
uniform sampler2D qv_BaseTexture;
layout(std140) uniform Tint { vec4 u_Tint; };
in vec4 v_Colour;
in vec2 v_Uv;
out vec4 out_Colour;
void main()
{
#ifdef BROKEN
    this does not compile;
#endif
    out_Colour = texture(qv_BaseTexture, v_Uv) * v_Colour;
#if !defined(UNTINTED) || !defined(REALLY)
    out_Colour *= u_Tint;
#endif
}
)";

// The GL header supplies the pointer types, so the entry points are looked up at run time, which
// needs a current GL context. The cast is unchecked: F has to be the pointer type that belongs to
// name.
template <typename F>
F Gl(const char* name)
{
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Offsets of the named uniforms and the sizes of the named blocks, as
// Mesa's linker lays them out.
void MesaLayout(const std::string& vertex, const std::vector<std::string>& uniforms,
                const std::vector<std::string>& blocks, std::vector<GLint>* offsets, std::vector<GLint>* sizes)
{
    const auto createShader = Gl<PFNGLCREATESHADERPROC>("glCreateShader");
    const auto shaderSource = Gl<PFNGLSHADERSOURCEPROC>("glShaderSource");
    const auto compile = Gl<PFNGLCOMPILESHADERPROC>("glCompileShader");
    const auto getShaderiv = Gl<PFNGLGETSHADERIVPROC>("glGetShaderiv");
    const auto createProgram = Gl<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    const auto attach = Gl<PFNGLATTACHSHADERPROC>("glAttachShader");
    const auto link = Gl<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    const auto getProgramiv = Gl<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    const auto indices = Gl<PFNGLGETUNIFORMINDICESPROC>("glGetUniformIndices");
    const auto activeUniforms = Gl<PFNGLGETACTIVEUNIFORMSIVPROC>("glGetActiveUniformsiv");
    const auto blockIndex = Gl<PFNGLGETUNIFORMBLOCKINDEXPROC>("glGetUniformBlockIndex");
    const auto blockiv = Gl<PFNGLGETACTIVEUNIFORMBLOCKIVPROC>("glGetActiveUniformBlockiv");
    const auto deleteProgram = Gl<PFNGLDELETEPROGRAMPROC>("glDeleteProgram");
    const auto deleteShader = Gl<PFNGLDELETESHADERPROC>("glDeleteShader");
    // A failed ASSERT returns from this helper and not from the test that called it. The three of
    // them come before offsets is filled, so an empty offsets tells the caller that the layout was
    // not obtained.
    ASSERT_NE(blockiv, nullptr);
    const GLuint shader = createShader(GL_VERTEX_SHADER);
    const char* text = vertex.c_str();
    shaderSource(shader, 1, &text, nullptr);
    compile(shader);
    GLint ok = 0;
    getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    ASSERT_EQ(ok, GL_TRUE);
    const GLuint program = createProgram();
    attach(program, shader);
    // A vertex stage alone is enough to link a program here, and uniform offsets can be queried
    // only once linking has succeeded.
    link(program);
    getProgramiv(program, GL_LINK_STATUS, &ok);
    ASSERT_EQ(ok, GL_TRUE);
    std::vector<const char*> names;
    for (const std::string& u : uniforms) names.push_back(u.c_str());
    std::vector<GLuint> found(names.size());
    indices(program, GLsizei(names.size()), names.data(), found.data());
    // GL writes nothing for a query it rejects, so the -1 stays and shows up as a mismatch. A zero
    // would pass for the first member of a block. The block sizes below start at -1 for the same
    // reason.
    offsets->assign(names.size(), -1);
    activeUniforms(program, GLsizei(names.size()), found.data(), GL_UNIFORM_OFFSET, offsets->data());
    for (const std::string& b : blocks) {
        GLint size = -1;
        blockiv(program, blockIndex(program, b.c_str()), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        sizes->push_back(size);
    }
    deleteProgram(program);
    deleteShader(shader);
}

// Tests build a data file in memory, read it through the chunk readers and draw with the shaders
// it holds. TearDown undoes this in reverse: the shader is taken off before its record is freed,
// and the image is let go last.
class ShaderTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        // With blending off the output of the pixel stage goes to the target as it is, and without
        // interpolation a 4 x 4 texture over 8 x 8 pixels shows each texel as a 2 x 2 block. Tests
        // rely on both when they predict the colour of a pixel.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        GR_SetTextureInterpolation(false);
    }
    void TearDown() override
    {
        // An applied shader must not outlive its record, so the built-in pair comes back before
        // anything is freed. This also covers a test that stopped at a failed ASSERT with its
        // shader still applied.
        GR_Shader_Apply(nullptr);
        Shader_FreeAll();
        GR_Shader_FreeAll();
        ChunkTable_Clear();
        GraphicsTest::TearDown();
        GameData_SetImage(nullptr, 0);
    }

    // A shader's index is its position in the vector, and a nullopt entry leaves an empty slot
    // that still takes an index. A test may load more than once; it then calls Shader_FreeAll
    // between the loads.
    void LoadShaders(const std::vector<std::optional<ShaderChunkShader>>& shaders)
    {
        GameDataProject project;
        project.shaders = shaders;
        // Assigning image_ can free the bytes of the previous load, so the new address is handed
        // over at once, before any reader runs.
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        // The table is emptied first so that a second load in the same test does not register its
        // readers on top of the earlier ones.
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        Shader_RegisterReader();
        std::string error;
        ASSERT_TRUE(Form_Open(&error) && ChunkTable_ReadRemaining(&error)) << error;
    }

    // A valid shader that tests alter one field at a time to get the case they need. kind does not
    // change the sources; it decides, among other things, whether matrices are stored transposed.
    static ShaderChunkShader Pass(int32_t kind = 2)
    {
        ShaderChunkShader s;
        s.name = "sh_pass";
        s.kind = kind;
        s.vertexSource = PassVertex;
        s.pixelSource = PassPixel;
        s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
        return s;
    }

    // A 4 x 4 texture whose sixteen texels all differ.
    NativeTexture* DistinctTexels()
    {
        std::vector<uint32_t> texels(16);
        // Red climbs by 15 per texel, which alone makes them distinct, and no component leaves 0
        // to 255. Texel 0 is (0, 255, 0), texel 1 is (15, 245, 37) and texel 15 is (225, 105, 43).
        // The 64 in the copy below is the byte count of sixteen four-byte texels.
        for (int32_t i = 0; i < 16; ++i) texels[i] = Rgba(i * 15, 255 - i * 10, (i * 37) % 256);
        NativeTexture* texture = NativeTexture_Create(4, 4, 0, 0, SurfaceFormat_RGBA8);
        EXPECT_TRUE(Graphics::CopySurface(texture, 4, 4, texels.data(), 64, SurfaceFormat_RGBA8));
        return texture;
    }

    // A 4 x 4 texture of distinct texels drawn over the 8 x 8 top-left
    // corner, with whatever shader is applied.
    std::vector<uint32_t> DrawTexture()
    {
        // The frame is read back before it is ended, and the texture is destroyed only after the
        // frame that drew with it is over. White vertex colours leave the texels unchanged.
        NativeTexture* texture = DistinctTexels();
        BeginFrame(Rgba(0, 0, 0));
        Quad24(0, 0, 8, 8, Rgba(255, 255, 255), texture);
        std::vector<uint32_t> frame = ReadFrame();
        GR_D3D_EndFrame();
        GR_Texture_DestroyNative(texture);
        return frame;
    }

    // Runs f, which has to throw, and looks for text anywhere inside the long message, so that
    // callers need not spell out what surrounds it.
    static void ExpectError(const std::function<void()>& f, const std::string& text)
    {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const ZQQVLException& e) {
            // The slot must exist and hold a string before pStr may be read as one, hence the
            // ASSERT ahead of the conversion.
            const RValue* full = ZQObjectBase_FindSlotByName(e.value.pObj, "longMessage");
            ASSERT_TRUE(full != nullptr && full->Kind() == KIND_STRING);
            const std::string longMessage = RValueString::Text(full->pStr);
            EXPECT_NE(longMessage.find(text), std::string::npos) << longMessage;
        }
    }

    // Owns the bytes given to GameData_SetImage, so it has to stay unchanged until another image,
    // or null, is set.
    std::vector<uint8_t> image_;
};

// Worked by hand, c takes bytes 16 to 27 and d fits behind it at 28. The floats of e then take a
// register each from 32, f starts at 80, g at 144, h at 192, i at 208, j at 336 and k at 352,
// which ends the block at 368. In Second, t sits at 12 behind s and the block is 16 bytes.
TEST_F(ShaderTest, TheBuildersOffsetsAndBlockSizesAreMesas)
{
    const GlslReflection r = Glsl_Reflect(PackedVertex, true);
    std::vector<std::string> names;
    // Mesa is asked for the reflected names in their reflected order, so index i means the same
    // uniform in both lists.
    for (const GlslUniform& u : r.uniforms) names.push_back(u.name);
    std::vector<GLint> offsets, sizes;
    MesaLayout(PackedVertex, names, {"Packed", "Second"}, &offsets, &sizes);
    // This also stops the test when MesaLayout gave up early, before the loops index vectors that
    // were never filled.
    ASSERT_EQ(offsets.size(), r.uniforms.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(GLint(r.uniforms[i].offset), offsets[i]) << names[i];
    ASSERT_EQ(r.blocks.size(), 2u);
    EXPECT_EQ(GLint(r.blocks[0].size), sizes[0]);
    EXPECT_EQ(GLint(r.blocks[1].size), sizes[1]);
    // Index 5 is f, the sixth member declared, so this holds only while the reflection lists
    // members in declaration order.
    EXPECT_EQ(r.uniforms[5].size, 60u) << "vec3 f[4]: three 16-byte registers and a last vec3";
    EXPECT_EQ(r.uniforms[5].elements, 4u);
    ASSERT_EQ(r.inputs.size(), 1u);
    EXPECT_EQ(r.inputs[0].name, "in_Position");
}

// The three sources are a uniform outside any block, a block without the std140 qualifier and a
// struct as a block member. Each must throw, because a guessed offset would send values to the
// wrong bytes.
TEST_F(ShaderTest, TheBuilderRefusesWhatItCannotPlace)
{
    const char* const refused[] = {
        "uniform float loose;\nvoid main() {}\n",
        "uniform Block { float a; };\nvoid main() {}\n",
        "layout(std140) uniform Block { struct S { float x; } s; };\nvoid main() {}\n",
    };
    for (const char* source : refused) EXPECT_THROW(Glsl_Reflect(source, false), ChunkWriteError) << source;
    // Here both stages declare qv_Matrices, in a block called Matrices and in one called P. The
    // clash lies between two stages, so it is the build of the whole project that has to throw.
    ShaderChunkShader both = Pass();
    both.pixelSource = std::string("#version 330 core\nlayout(std140) uniform P { mat4 qv_Matrices[5]; };\n") +
                       "out vec4 o;\nvoid main() { o = qv_Matrices[0][0]; }\n";
    GameDataProject project;
    project.shaders = std::vector<std::optional<ShaderChunkShader>>{both};
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
}

// The reference picture is drawn before any data shader is loaded. Both kinds must then match it
// over the whole 8 x 8 quad.
TEST_F(ShaderTest, APassThroughDataShaderDrawsTheBuiltInPairsPixels)
{
    const std::vector<uint32_t> builtin = DrawTexture();
    for (int32_t kind : {1, 2}) {
        // The empty slot takes index 0, so sh_pass must be found at 1. That shows that a gap
        // neither shifts later shaders nor breaks lookups by index.
        LoadShaders({std::nullopt, Pass(kind)});
        EXPECT_EQ(Shader_Get(0), nullptr);
        EXPECT_STREQ(Shader_GetName(0), "<undefined>");
        ShaderRecord* shader = Shader_Get(Shader_FindByName("sh_pass"));
        ASSERT_NE(shader, nullptr);
        int32_t assetKind = -1;
        EXPECT_EQ(Asset_FindByName("sh_pass", &assetKind), 1);
        EXPECT_EQ(assetKind, 8);
        ASSERT_EQ(shader->errorText, nullptr);
        // A built-in that the sources declare gets an index of 0 or more. FogColour appears in
        // neither source and so stays at -1.
        EXPECT_EQ(shader->builtins[ShaderBuiltin_BaseTexture], 0);
        EXPECT_GE(shader->builtins[ShaderBuiltin_Matrices], 0);
        EXPECT_EQ(shader->builtins[ShaderBuiltin_FogColour], -1);
        GR_Shader_Apply(shader);
        // The pixel stage multiplies by u_Tint, so it has to be all ones for the result to equal
        // that of the built-in pair.
        const double tint[4] = {1, 1, 1, 1};
        ASSERT_TRUE(GR_Shader_SetUniformF(GR_Shader_FindUniform(shader, "u_Tint"), 4, tint));
        const std::vector<uint32_t> drawn = DrawTexture();
        GR_Shader_Apply(nullptr);
        for (int32_t y = 0; y < 8; ++y) {
            for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(At(drawn, x, y), At(builtin, x, y)) << kind << ": " << x << "," << y;
        }
        // One draw with one vertex format has to leave exactly one cached layout.
        EXPECT_EQ(GR_Shader_LayoutCacheSize(shader->deviceShader), 1);
        // The records of this kind go before the next pass loads a new image in place of the one
        // they were read from.
        Shader_FreeAll();
    }
}

// u_Spare is a vec3[4]: callers pass tightly packed threes, while storage keeps each three in a
// register of four floats. The steps build on each other, since later checks compare with values
// that earlier writes left behind.
TEST_F(ShaderTest, UniformValuesArePackedAsTheirTypesAsk)
{
    LoadShaders({Pass(1)});
    ShaderRecord* shader = Shader_Get(0);
    const int32_t device = shader->deviceShader;
    // A handle can be looked up on a shader that is not applied, but a write needs an applied one
    // and must return false here.
    EXPECT_FALSE(GR_Shader_SetUniformFArray(GR_Shader_FindUniform(shader, "u_Spare"), 3, nullptr))
        << "nothing is applied yet";
    GR_Shader_Apply(shader);
    const int32_t spare = GR_Shader_FindUniform(shader, "u_Spare");
    EXPECT_EQ(GR_Shader_FindUniform(shader, "Spare"), -1);
    ASSERT_GE(spare, 0);
    auto floats = [&](int32_t handle) {
        std::vector<float> out(16);
        // Three full registers and a last vec3 make 3 * 16 + 12 = 60 bytes, so the sixteenth float
        // of out stays 0 and is never read from the store.
        std::memcpy(out.data(), GR_Shader_UniformData(device, handle), 60);
        return out;
    };
    std::vector<float> values(15);
    for (int32_t i = 0; i < 15; ++i) values[i] = float(i + 1);
    // The fourth value, 4, belongs to element 1 and must land at got[4], not at got[3], which is
    // the padding of element 0. Values 13 to 15 serve the oversized write further down.
    ASSERT_TRUE(GR_Shader_SetUniformFArray(spare, 12, values.data()));
    std::vector<float> got = floats(spare);
    for (int32_t e = 0; e < 4; ++e) {
        for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(got[e * 4 + c], float(e * 3 + c + 1)) << e << "," << c;
    }
    const std::vector<float> before = floats(spare);
    // Five elements for four: the array check refuses it before packing.
    ExpectError([&] { GR_Shader_SetUniformFArray(spare, 15, values.data()); },
                "shader_set_uniform_f_array: Array too large for shader");
    EXPECT_EQ(floats(spare), before) << "refused data keeps the old values";
    CollectLog();
    // Two numbers cannot fill a vec3. Unlike the oversized array this raises no error: it logs a
    // line and leaves the stored values alone.
    const double two[4] = {9, 9, 0, 0};
    GR_Shader_SetUniformF(spare, 2, two);
    EXPECT_NE(Logged().find("Trying to set too little data for shader uniform u_Spare..."), std::string::npos);
    EXPECT_EQ(floats(spare), before);
    // Ten values are three whole elements and one number more. The last number goes to got[12],
    // and got[13] still holds 11 from the twelve values written first, because a partial element
    // overwrites just the components it supplies.
    std::vector<float> ten(10, 7.0f);
    ASSERT_TRUE(GR_Shader_SetUniformFArray(spare, 10, ten.data()));
    got = floats(spare);
    EXPECT_EQ(got[8], 7.0f);
    EXPECT_EQ(got[12], 7.0f) << "the tenth value starts the fourth register";
    EXPECT_EQ(got[13], 11.0f) << "the rest of the fourth register keeps its value";
    // One element's worth of numbers is the first register's three values,
    // its padding and every other register left as they were.
    const std::vector<float> held = floats(spare);
    const double three[4] = {5, 6, 7, 0};
    ASSERT_TRUE(GR_Shader_SetUniformF(spare, 3, three));
    got = floats(spare);
    EXPECT_EQ(std::vector<float>(got.begin(), got.begin() + 3), (std::vector<float>{5, 6, 7}));
    // The comparison starts at index 3, so it takes in the padding of the first register as well
    // as the three registers after it.
    EXPECT_EQ(std::vector<float>(got.begin() + 3, got.end()), std::vector<float>(held.begin() + 3, held.end()));

    // Kind 1 takes matrices transposed; other kinds as they come.
    float m[16];
    // Sixteen different numbers make a missing transpose visible: stored[1] must be m[4], which is
    // 4, where a plain copy would give 1.
    for (int32_t i = 0; i < 16; ++i) m[i] = float(i);
    const int32_t matrix = GR_Shader_FindUniform(shader, "u_Matrix");
    ASSERT_TRUE(GR_Shader_SetUniformMatrix(matrix, 1, m));
    float stored[16];
    std::memcpy(stored, GR_Shader_UniformData(device, matrix), 64);
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(stored[r * 4 + c], m[c * 4 + r]) << r << "," << c;
    }
}

// sh_broken brings its error text along in the data file, while the pixel source of sh_bad fails
// when the device compiles it. Neither stops the load; the error is kept and raised when the
// shader is applied.
TEST_F(ShaderTest, AShaderThatCouldNotBeBuiltRaisesItsTextWhenApplied)
{
    ShaderChunkShader broken = Pass();
    broken.name = "sh_broken";
    broken.vertexError = "line 3: syntax error";
    ShaderChunkShader bad = Pass();
    bad.name = "sh_bad";
    bad.pixelSource = "#version 330 core\nout vec4 o;\nvoid main() { o = undefined_thing; }\n";
    LoadShaders({broken, bad});
    ASSERT_NE(Shader_Get(0)->errorText, nullptr);
    EXPECT_STREQ(Shader_Get(0)->errorText, "line 3: syntax error");
    ExpectError([] { GR_Shader_Apply(Shader_Get(0)); },
                "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_broken\n\n\nline 3: syntax error");
    // The reason given for sh_bad is a fixed sentence, so the test does not depend on the wording
    // of the driver's compiler.
    ExpectError([] { GR_Shader_Apply(Shader_Get(1)); },
                "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_bad\n\n\nPixel shader not compatible");
}

// The tint is set before the reset and not again after it, so the picture can be right only if the
// values are kept outside the device objects that the reset replaces.
TEST_F(ShaderTest, UniformValuesSurviveADeviceReset)
{
    LoadShaders({Pass()});
    ShaderRecord* shader = Shader_Get(0);
    GR_Shader_Apply(shader);
    const double tint[4] = {0.0, 1.0, 0.0, 1.0};
    ASSERT_TRUE(GR_Shader_SetUniformF(GR_Shader_FindUniform(shader, "u_Tint"), 4, tint));
    GR_Shader_Apply(nullptr);
    GR_ResetDevice();
    GR_Shader_Apply(shader);
    const std::vector<uint32_t> drawn = DrawTexture();
    GR_Shader_Apply(nullptr);
    const uint32_t texel = Rgba(0, 255, 0);
    EXPECT_EQ(Red(At(drawn, 0, 0)), 0u) << "the tint set before the reset still takes the red away";
    // Pixel (0, 0) shows texel 0, whose green is 255. A tint that came back as zeros would give 0
    // here.
    EXPECT_EQ(Green(At(drawn, 0, 0)), Green(texel));
}

// A shader's constant buffers take the bindings of the built-in pair's; a
// built-in draw after it in the same frame, with no built-in value changed,
// draws as the one before it did.
TEST_F(ShaderTest, TheBuiltInPairDrawsAsBeforeAfterAShaderInTheSameFrame)
{
    LoadShaders({Pass()});
    ShaderRecord* shader = Shader_Get(0);
    NativeTexture* texture = DistinctTexels();
    // A failed ASSERT in LoadShaders or a failed EXPECT in DistinctTexels does not end the test by
    // itself, so it is checked before a frame is opened.
    if (HasFailure()) return;
    BeginFrame(Rgba(0, 0, 0));
    Quad24(0, 0, 8, 8, Rgba(255, 255, 255), texture);
    // The switch to the shader and back happens inside one frame, with no reset of state between
    // the three quads.
    GR_Shader_Apply(shader);
    const double tint[4] = {1, 0, 0, 1};
    ASSERT_TRUE(GR_Shader_SetUniformF(GR_Shader_FindUniform(shader, "u_Tint"), 4, tint));
    Quad24(8, 0, 16, 8, Rgba(255, 255, 255), texture);
    GR_Shader_Apply(nullptr);
    Quad24(16, 0, 24, 8, Rgba(255, 255, 255), texture);
    const std::vector<uint32_t> frame = ReadFrame();
    GR_D3D_EndFrame();
    GR_Texture_DestroyNative(texture);
    // Both points lie at (2, 2) within their own quad and show texel 5, which is (75, 205, 185).
    // The red tint turns it into (75, 0, 0) in the middle quad.
    EXPECT_NE(At(frame, 10, 2), At(frame, 2, 2)) << "the tint took the shader's draw";
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(At(frame, 16 + x, y), At(frame, x, y)) << x << "," << y;
    }
}

// Uniform writes that leave a buffer as it was skip its upload; every real
// change, however small, must still reach the next draw.
TEST_F(ShaderTest, EveryChangedUniformReachesTheNextDrawAndRepeatsChangeNothing)
{
    LoadShaders({Pass()});
    ShaderRecord* shader = Shader_Get(0);
    GR_Shader_Apply(shader);
    // The handle is looked up once and stays usable over the frames that follow, while the shader
    // remains applied.
    const int32_t handle = GR_Shader_FindUniform(shader, "u_Tint");
    auto drawWith = [&](double r, double g, double b) {
        const double tint[4] = {r, g, b, 1.0};
        EXPECT_TRUE(GR_Shader_SetUniformF(handle, 4, tint));
        return DrawTexture();
    };
    const std::vector<uint32_t> white = drawWith(1, 1, 1);
    const std::vector<uint32_t> noBlue = drawWith(1, 1, 0);
    // Pixel (2, 0) shows texel 1, whose blue is 37. Texel 0 has no blue, so at (0, 0) a tint
    // without blue would change nothing.
    ASSERT_GT(Blue(At(white, 2, 0)), 0u);
    EXPECT_EQ(Blue(At(noBlue, 2, 0)), 0u) << "the last colour component alone changed";
    EXPECT_EQ(Green(At(noBlue, 2, 0)), Green(At(white, 2, 0)));
    // Going back to an earlier value is a change against the last upload. Skipping it would leave
    // the picture without blue.
    EXPECT_EQ(drawWith(1, 1, 1), white) << "set back to the first value";
    EXPECT_EQ(drawWith(1, 1, 1), white) << "the same value again";
    GR_Shader_Apply(nullptr);
}

// A variant is the shader's sources with names defined: it draws until the
// shader is applied again; one that does not compile, or variants turned
// off, leave the sources as written drawing.
TEST_F(ShaderTest, AChosenVariantDrawsUntilTheShaderIsAppliedAgain)
{
    // Drawn by the built-in pair before any shader is loaded; the variant without the tint has to
    // give these same pixels.
    const std::vector<uint32_t> untinted = DrawTexture();
    ShaderChunkShader forms = Pass();
    forms.pixelSource = FormsPixel;
    LoadShaders({forms});
    ShaderRecord* shader = Shader_Get(0);
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->errorText, nullptr);
    GR_Shader_Apply(shader);
    const double red[4] = {1, 0, 0, 1};
    // The tint is set this once. Draws that keep the tint under other variants, and those after
    // the device reset, rely on it being held for the shader as a whole.
    ASSERT_TRUE(GR_Shader_SetUniformF(GR_Shader_FindUniform(shader, "u_Tint"), 4, red));
    const std::vector<uint32_t> tinted = DrawTexture();
    ASSERT_NE(tinted, untinted);
    EXPECT_EQ(Green(At(tinted, 2, 0)), 0u);

    // FormsPixel drops the tint only when both names are defined, so UNTINTED alone still tints.
    // Order and extra spaces must not matter. The BROKEN case also names the other two, so it
    // would lose the tint if it compiled; a tinted result shows the fallback.
    const struct {
        const char* definitions;
        bool tinted;
    } cases[] = {
        {"UNTINTED REALLY", false}, {"  REALLY   UNTINTED ", false}, {"UNTINTED", true},
        {"BROKEN UNTINTED REALLY", true}, {"", true}, {nullptr, true},
    };
    for (const auto& c : cases) {
        // A working variant is chosen first, so that each case has to replace it. Otherwise a
        // refused or null choice that left the old variant in place would go unnoticed.
        GR_Shader_SelectVariant("UNTINTED REALLY");
        GR_Shader_SelectVariant(c.definitions);
        EXPECT_EQ(DrawTexture(), c.tinted ? tinted : untinted) << (c.definitions ? c.definitions : "null");
    }

    GR_Shader_SelectVariant("UNTINTED REALLY");
    // The choice belongs to the current application of the shader, so taking it off and applying
    // it again has to drop the variant.
    GR_Shader_Apply(nullptr);
    GR_Shader_Apply(shader);
    EXPECT_EQ(DrawTexture(), tinted) << "applied again, the shader draws as written";

    GR_Shader_AllowVariants(false);
    GR_Shader_SelectVariant("UNTINTED REALLY");
    EXPECT_EQ(DrawTexture(), tinted) << "variants off";
    // Allowing variants again does not bring one back by itself; the next line chooses it anew.
    // The switch names no shader, so it must not be left off.
    GR_Shader_AllowVariants(true);
    GR_Shader_SelectVariant("UNTINTED REALLY");
    EXPECT_EQ(DrawTexture(), untinted);

    GR_Shader_Apply(nullptr);
    GR_ResetDevice();
    GR_Shader_Apply(shader);
    // Applying the shader again cleared the choice, so it is made once more. The result must come
    // from a variant built on the device as it is after the reset.
    GR_Shader_SelectVariant("UNTINTED REALLY");
    EXPECT_EQ(DrawTexture(), untinted) << "made again after a device reset";
    GR_Shader_Apply(nullptr);
}

} // namespace
