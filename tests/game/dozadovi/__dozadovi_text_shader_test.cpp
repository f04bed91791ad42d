// The text shader on the page's 44-byte vertices: raster materials take the
// texture times the vertex and blend colours, distance-field materials turn
// the field's alpha (with the thickness offset) into coverage at 0.5.

#include <gtest/gtest.h>

#include <array>
#include <string>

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

constexpr int kSide = 16;

class DozadoviTextShader : public DozadoviGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartLibrary()); }

    // Draws one quad over a kSide square surface with the text shader, the
    // texture a surface cleared to white with the given alpha; the pixel at
    // the centre, RGBA.
    std::array<int, 4> Draw(double texture_alpha, double render_type, double range, double thickness)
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

            Value target = surface_create(kSide, kSide);
            surface_set_target(target);
            draw_clear_alpha(0, 0);
            gpu_set_blendenable(false);
            shader_set(game::__dozadovi_text_shader);
            auto uniform = [](const char* name) {
                return shader_get_uniform(game::__dozadovi_text_shader, Value::String(name));
            };
            shader_set_uniform_f(uniform("u_vColourBlend"), 1, 0.5, 0.25, 1);
            shader_set_uniform_f(uniform("u_fRenderType"), render_type);
            shader_set_uniform_f(uniform("u_vTexel"), 1.0 / kSide, 1.0 / kSide);
            shader_set_uniform_f(uniform("u_fSDFRange"), range);
            shader_set_uniform_f(uniform("u_fSDFThicknessOffset"), thickness);
            vertex_submit(buffer, pr_trianglelist, surface_get_texture(source));
            shader_reset();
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
        const size_t at = (static_cast<size_t>(kSide / 2) * kSide + kSide / 2) * 4;
        std::array<int, 4> rgba{};
        for (int k = 0; k < 4 && at + k < pixels.size(); ++k) rgba[k] = static_cast<uint8_t>(pixels[at + k]);
        return rgba;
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

} // namespace
