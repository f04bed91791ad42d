// The text shader on the page's 44-byte vertices: raster materials take the
// texture times the vertex and blend colours, distance-field materials turn
// the field's alpha (with the thickness offset) into coverage at 0.5; and
// the kit's shader choice, uniform setters and vertex submit leave it as the
// built-ins do.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Shader/Shader_Functions.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "game/kit/Shaders.h"
#include "game/kit/VertexSubmit.h"
#include "tests/game/dozadovi/DozadoviGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

const Builtin vertex_format_add_position_3d{"vertex_format_add_position_3d"};
const Builtin vertex_format_add_normal{"vertex_format_add_normal"};
const Builtin vertex_format_add_colour{"vertex_format_add_colour"};
const Builtin vertex_format_add_custom{"vertex_format_add_custom"};
const Builtin vertex_position_3d{"vertex_position_3d"};
const Builtin vertex_normal{"vertex_normal"};
const Builtin vertex_argb{"vertex_argb"};
const Builtin vertex_float2{"vertex_float2"};
const Builtin vertex_freeze{"vertex_freeze"};

constexpr int kSide = 16;

class DozadoviTextShader : public StartedDozadoviGame {
protected:
    // How Draw submits its quad: through the built-in or the kit's form, from
    // the buffer as written or frozen.
    bool kit_submit_ = false;
    bool frozen_ = false;

    // Draws one quad over a kSide square surface with the text shader, the
    // texture a surface cleared to white with the given alpha; the pixel at
    // the centre, RGBA.
    std::array<int, 4> Draw(double texture_alpha, double render_type, double range, double thickness)
    {
        const std::string pixels = DrawPixels(texture_alpha, render_type, range, thickness);
        const size_t at = (static_cast<size_t>(kSide / 2) * kSide + kSide / 2) * 4;
        std::array<int, 4> rgba{};
        for (int k = 0; k < 4 && at + k < pixels.size(); ++k) rgba[k] = static_cast<uint8_t>(pixels[at + k]);
        return rgba;
    }

    // The same quad's surface, every pixel.
    std::string DrawPixels(double texture_alpha, double render_type, double range, double thickness)
    {
        std::string pixels;
        Run([&] {
            Value source = surface_create(kSide, kSide);
            surface_set_target(source);
            draw_clear_alpha(0xFFFFFF, texture_alpha);
            surface_reset_target();

            vertex_format_begin();
            vertex_format_add_position_3d();
            vertex_format_add_normal();
            vertex_format_add_colour();
            vertex_format_add_texcoord();
            vertex_format_add_custom(2, 2);
            Value format = vertex_format_end();
            Value buffer = vertex_create_buffer();
            vertex_begin(buffer, format);
            const double corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners) {
                vertex_position_3d(buffer, c[0] * kSide, c[1] * kSide, 0);
                vertex_normal(buffer, 0, 0, 0);
                vertex_argb(buffer, integer(0xFFFFFFFF));
                vertex_texcoord(buffer, c[0], c[1]);
                vertex_float2(buffer, 0, 0);
            }
            vertex_end(buffer);
            if (frozen_) vertex_freeze(buffer);

            Value target = surface_create(kSide, kSide);
            surface_set_target(target);
            draw_clear_alpha(0, 0);
            gpu_set_blendenable(false);
            game::dz::shader_set(game::__dozadovi_text_shader);
            auto uniform = [](const char* name) {
                return shader_get_uniform(game::__dozadovi_text_shader, Value::String(name));
            };
            game::dz::shader_set_uniform_f(uniform("u_vColourBlend"), 1, 0.5, 0.25, 1);
            game::dz::shader_set_uniform_f(uniform("u_fRenderType"), render_type);
            game::dz::shader_set_uniform_f(uniform("u_vTexel"), 1.0 / kSide, 1.0 / kSide);
            game::dz::shader_set_uniform_f(uniform("u_fSDFRange"), range);
            game::dz::shader_set_uniform_f(uniform("u_fSDFThicknessOffset"), thickness);
            if (kit_submit_) {
                kit::vertex_submit(buffer, pr_trianglelist, surface_get_texture(source));
            } else {
                game::dz::vertex_submit(buffer, pr_trianglelist, surface_get_texture(source));
            }
            game::dz::shader_reset();
            gpu_set_blendenable(true);
            surface_reset_target();

            Value bytes = buffer_create(kSide * kSide * 4, buffer_fixed, 1);
            buffer_get_surface(bytes, target, 0);
            pixels = BufferBytes(bytes);
            buffer_delete(bytes);
            vertex_delete_buffer(buffer);
            surface_free(source);
            surface_free(target);
        });
        return pixels;
    }
};

TEST_F(DozadoviTextShader, RasterMaterialsTakeTheTextureTimesTheColours)
{
    for (double type : {0.0, 1.0}) {
        const auto rgba = Draw(1, type, 0, 0);
        EXPECT_EQ(rgba[0], 255) << type;
        EXPECT_NEAR(rgba[1], 128, 1) << type;
        EXPECT_NEAR(rgba[2], 64, 1) << type;
        EXPECT_EQ(rgba[3], 255) << type;
        EXPECT_NEAR(Draw(0.5, type, 0, 0)[3], 128, 1) << type;
    }
}

TEST_F(DozadoviTextShader, DistanceFieldsAreCoveredInsideTheirEdge)
{
    EXPECT_EQ(Draw(0.75, 2, 8, 0)[3], 255) << "inside the edge";
    EXPECT_EQ(Draw(0.25, 2, 8, 0)[3], 0) << "outside the edge";
    EXPECT_EQ(Draw(0.25, 2, 8, 3)[3], 255) << "a thicker glyph reaches it";
    EXPECT_EQ(Draw(0.75, 2, 8, 0)[1], Draw(1, 0, 0, 0)[1]) << "the colour is the vertex's times the blend";
}

// The kit's forms set in place only reals with a real handle and hand
// everything else to the built-in; either way the shader's copy of the
// uniform must end as the built-in alone leaves it.
TEST_F(DozadoviTextShader, KitUniformSettersWriteWhatTheBuiltInsWrite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* uniform;
        bool integers;
        std::vector<Value> values;
    };
    Run([&] {
        const std::vector<Case> cases = {
            {"u_vColourBlend", false, {1, 0.5, 0.25, 1}},
            {"u_vColourBlend", false, {-0.0, 1e40, -1e40, nan}},
            {"u_vColourBlend", false, {0.1, 0.2, 0.3}},
            {"u_vColourBlend", false, {true, "0.5"_s, integer(3), 2}},
            {"u_vSkew", false, {0.5, 0.25}},
            {"u_vSkew", false, {7}},
            {"u_vShadowOffsetAndSoftness", false, {2, 3, 1}},
            {"u_fTime", false, {12}},
            {"u_fTime", false, {"7"_s}},
            {"u_fTime", false, {false}},
            {"u_iTypewriterMethod", true, {1.7}},
            {"u_iTypewriterMethod", true, {-2.5}},
            {"u_iTypewriterMethod", true, {3e9}},
            {"u_iTypewriterMethod", true, {nan}},
            {"u_iTypewriterMethod", true, {true}},
            {"u_iTypewriterMethod", true, {"3"_s}},
        };
        const Value shader = game::__dozadovi_text_shader;
        const int32_t device = Shader_Get(shader.v.v32)->deviceShader;
        game::dz::shader_set(shader);
        auto builtin = [](bool integers, const Value& h, const std::vector<Value>& v) {
            if (integers) {
                dozadovi_test::shader_set_uniform_i(h, v[0]);
                return;
            }
            switch (v.size()) {
            case 1: game::dz::shader_set_uniform_f(h, v[0]); break;
            case 2: game::dz::shader_set_uniform_f(h, v[0], v[1]); break;
            case 3: game::dz::shader_set_uniform_f(h, v[0], v[1], v[2]); break;
            default: game::dz::shader_set_uniform_f(h, v[0], v[1], v[2], v[3]); break;
            }
        };
        auto kit_form = [](bool integers, const Value& h, const std::vector<Value>& v) {
            if (integers) {
                kit::shader_set_uniform_i(h, v[0]);
                return;
            }
            switch (v.size()) {
            case 1: kit::shader_set_uniform_f(h, v[0]); break;
            case 2: kit::shader_set_uniform_f(h, v[0], v[1]); break;
            case 3: kit::shader_set_uniform_f(h, v[0], v[1], v[2]); break;
            default: kit::shader_set_uniform_f(h, v[0], v[1], v[2], v[3]); break;
            }
        };
        for (const Case& c : cases) {
            const Value handle = shader_get_uniform(shader, Value::String(c.uniform));
            ShaderUniformInfo info{};
            ASSERT_TRUE(GR_Shader_GetUniformInfo(device, handle.Int64(), &info)) << c.uniform;
            // Each handle as a real, the form the kit sets in place, and as
            // a 64-bit integer, which goes to the built-in.
            for (const Value& h : {handle, integer(handle.Int64())}) {
                std::string written[2];
                for (int form = 0; form < 2; ++form) {
                    builtin(c.integers, handle, std::vector<Value>(4, Value(99)));
                    (form == 0 ? builtin : kit_form)(c.integers, h, c.values);
                    const uint8_t* data = GR_Shader_UniformData(device, handle.Int64());
                    written[form].assign(reinterpret_cast<const char*>(data), info.size);
                }
                EXPECT_EQ(written[1], written[0]) << c.uniform << " " << c.values.size() << " values, case "
                                                  << (&c - cases.data());
            }
        }
        game::dz::shader_reset();
    });
}

// The kit's shader_set takes a shader's reference in place and gives every
// other value to the built-in; either way the shader chosen is the one the
// built-in alone chooses, and the kit's reset leaves none.
TEST_F(DozadoviTextShader, KitShaderSetAndResetChooseWhatTheBuiltInsChoose)
{
    Run([&] {
        const Value shader = game::__dozadovi_text_shader;
        const int32_t index = shader.v.v32;
        for (const Value& chosen : {shader, Value(index), Value(-1), integer(index)}) {
            game::dz::shader_set(chosen);
            const int32_t by_builtin = Shader_Current();
            game::dz::shader_reset();
            kit::shader_set(chosen);
            EXPECT_EQ(Shader_Current(), by_builtin) << index;
            kit::shader_reset();
            EXPECT_EQ(Shader_Current(), -1);
        }
        kit::shader_set(shader);
        EXPECT_EQ(Shader_Current(), index);
        kit::shader_set(shader);
        EXPECT_EQ(Shader_Current(), index) << "set again";
        kit::shader_reset();
        EXPECT_EQ(Shader_Current(), -1);
    });
}

// The kit's vertex_submit draws a finished buffer's handle with a texture in
// place and gives every other call to the built-in: the pixels are the
// built-in's, frozen or not, and a buffer still being written, a texture
// that is no texture and a value that is no buffer raise the built-in's
// errors.
TEST_F(DozadoviTextShader, KitVertexSubmitDrawsWhatTheBuiltInDraws)
{
    for (bool frozen : {false, true}) {
        for (double type : {0.0, 2.0}) {
            frozen_ = frozen;
            kit_submit_ = false;
            const std::string by_builtin = DrawPixels(0.75, type, 8, 0);
            kit_submit_ = true;
            EXPECT_EQ(DrawPixels(0.75, type, 8, 0), by_builtin) << "frozen " << frozen << ", render type " << type;
        }
    }

    enum class Fault { Unended, BadTexture, NoBuffer };
    auto error = [&](Fault fault, bool through_kit) {
        return ErrorOf([&] {
            vertex_format_begin();
            vertex_format_add_position_3d();
            vertex_format_add_colour();
            Value format = vertex_format_end();
            Value buffer = vertex_create_buffer();
            vertex_begin(buffer, format);
            vertex_position_3d(buffer, 0, 0, 0);
            vertex_argb(buffer, integer(0xFFFFFFFF));
            if (fault != Fault::Unended) vertex_end(buffer);
            const Value target = fault == Fault::NoBuffer ? Value("no buffer"_s) : buffer;
            const Value texture = fault == Fault::BadTexture ? Value(123456) : Value(-1);
            if (through_kit) {
                kit::vertex_submit(target, pr_trianglelist, texture);
            } else {
                game::dz::vertex_submit(target, pr_trianglelist, texture);
            }
        });
    };
    for (Fault fault : {Fault::Unended, Fault::BadTexture, Fault::NoBuffer}) {
        const std::string by_builtin = error(fault, false);
        EXPECT_NE(by_builtin, "<no error>") << static_cast<int>(fault);
        EXPECT_EQ(error(fault, true), by_builtin) << static_cast<int>(fault);
    }
}

} // namespace
