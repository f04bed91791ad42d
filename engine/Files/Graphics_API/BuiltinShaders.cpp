// The built-in shader pairs. Every pair computes, with p = (x, y, z, 1) as a
// row vector: position p x worldviewproj; the vertex colour (pair 2 with
// lighting on: the lit colour); the fog factor ((p x worldview).z -
// fogstart) x rcpfogrange when fog is on, else 0. The pixel is the texture
// sample times the colour (pair 3: the colour), discarded when alpha testing
// is on and the reference is at or above its alpha, then mixed towards the
// fog colour by the clamped fog factor; alpha is kept. Each pair has two more
// forms for fog off, which test no switch: the plain form, for the alpha test
// off, and the alpha-tested one, for it on.

#include "engine/Files/Graphics_API/BuiltinShaders.h"

namespace {

// The constant buffers. Blocks are row-major so that the engine's row-major
// matrices upload as they are and multiply from the left (p * M). The pixel
// material's colour is three loose floats, which std140 packs exactly as the
// engine writes them (fog on at 0, colour at 4, alpha test at 16, reference
// at 20).
#define LH_VERTEX_BLOCKS                                                                   \
    "layout(std140, row_major) uniform ModelViewProjectionConstantBuffer {\n"              \
    "    mat4 worldmat;\n"                                                                 \
    "    mat4 worldviewmat;\n"                                                             \
    "    mat4 worldviewprojmat;\n"                                                         \
    "} mvp;\n"                                                                             \
    "layout(std140) uniform VertexMaterialConstantBuffer {\n"                              \
    "    uint lightingenable;\n"                                                           \
    "    uint fogenable;\n"                                                                \
    "    float fogstart;\n"                                                                \
    "    float rcpfogrange;\n"                                                             \
    "} vm;\n"                                                                              \
    "float FogFactor(vec4 p)\n"                                                            \
    "{\n"                                                                                  \
    "    return vm.fogenable != 0u ? ((p * mvp.worldviewmat).z - vm.fogstart) * vm.rcpfogrange : 0.0;\n" \
    "}\n"

#define LH_PIXEL_BLOCKS                                                                    \
    "layout(std140) uniform PixelMaterialConstantBuffer {\n"                               \
    "    uint fogenable;\n"                                                                \
    "    float fogcolr;\n"                                                                 \
    "    float fogcolg;\n"                                                                 \
    "    float fogcolb;\n"                                                                 \
    "    uint alphatestenable;\n"                                                          \
    "    float alpharef;\n"                                                                \
    "    vec2 pad;\n"                                                                      \
    "} pm;\n"                                                                              \
    "layout(location = 0) out vec4 out_Colour;\n"                                          \
    "void Finish(vec4 c, float fog)\n"                                                     \
    "{\n"                                                                                  \
    "    if (pm.alphatestenable != 0u && pm.alpharef >= c.a) discard;\n"                   \
    "    if (pm.fogenable != 0u) {\n"                                                      \
    "        float f = clamp(fog, 0.0, 1.0);\n"                                            \
    "        c.rgb = c.rgb + f * (vec3(pm.fogcolr, pm.fogcolg, pm.fogcolb) - c.rgb);\n"     \
    "    }\n"                                                                              \
    "    out_Colour = c;\n"                                                                \
    "}\n"

const char* const ColourVertex = "#version 330 core\n" LH_VERTEX_BLOCKS
                                 "in vec3 in_Position;\n"
                                 "in vec4 in_Colour;\n"
                                 "out vec4 v_Colour;\n"
                                 "out float v_Fog;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    vec4 p = vec4(in_Position, 1.0);\n"
                                 "    gl_Position = p * mvp.worldviewprojmat;\n"
                                 "    v_Colour = in_Colour;\n"
                                 "    v_Fog = FogFactor(p);\n"
                                 "}\n";

const char* const ColourPixel = "#version 330 core\n" LH_PIXEL_BLOCKS
                                "in vec4 v_Colour;\n"
                                "in float v_Fog;\n"
                                "void main()\n"
                                "{\n"
                                "    Finish(v_Colour, v_Fog);\n"
                                "}\n";

const char* const TexturedVertex = "#version 330 core\n" LH_VERTEX_BLOCKS
                                   "in vec3 in_Position;\n"
                                   "in vec4 in_Colour;\n"
                                   "in vec2 in_TexCoord;\n"
                                   "out vec4 v_Colour;\n"
                                   "out vec2 v_TexCoord;\n"
                                   "out float v_Fog;\n"
                                   "void main()\n"
                                   "{\n"
                                   "    vec4 p = vec4(in_Position, 1.0);\n"
                                   "    gl_Position = p * mvp.worldviewprojmat;\n"
                                   "    v_Colour = in_Colour;\n"
                                   "    v_TexCoord = in_TexCoord;\n"
                                   "    v_Fog = FogFactor(p);\n"
                                   "}\n";

const char* const TexturedPixel = "#version 330 core\n" LH_PIXEL_BLOCKS
                                  "uniform sampler2D simpleTexture;\n"
                                  "in vec4 v_Colour;\n"
                                  "in vec2 v_TexCoord;\n"
                                  "in float v_Fog;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    Finish(texture(simpleTexture, v_TexCoord) * v_Colour, v_Fog);\n"
                                  "}\n";

// The pixel shaders for fog off, with the alpha test off (plain) or on. They
// give the colour that Finish gives then, without its tests of the two
// switches: a software rasterizer pays for those on every block of pixels,
// whichever way they go.
#define LH_PIXEL_WITHOUT_FOG(colour)                                                       \
    "void main()\n"                                                                        \
    "{\n"                                                                                  \
    "    out_Colour = " colour ";\n"                                                       \
    "}\n"
#define LH_PIXEL_ALPHA_TESTED(colour)                                                      \
    "void main()\n"                                                                        \
    "{\n"                                                                                  \
    "    vec4 c = " colour ";\n"                                                           \
    "    if (pm.alpharef >= c.a) discard;\n"                                               \
    "    out_Colour = c;\n"                                                                \
    "}\n"
#define LH_COLOUR_INPUTS "in vec4 v_Colour;\n"
#define LH_TEXTURED_INPUTS "uniform sampler2D simpleTexture;\nin vec4 v_Colour;\nin vec2 v_TexCoord;\n"
#define LH_TEXTURED_COLOUR "texture(simpleTexture, v_TexCoord) * v_Colour"

const char* const ColourPixelPlain = "#version 330 core\nlayout(location = 0) out vec4 out_Colour;\n" LH_COLOUR_INPUTS
    LH_PIXEL_WITHOUT_FOG("v_Colour");
const char* const TexturedPixelPlain = "#version 330 core\nlayout(location = 0) out vec4 out_Colour;\n" LH_TEXTURED_INPUTS
    LH_PIXEL_WITHOUT_FOG(LH_TEXTURED_COLOUR);
const char* const ColourPixelAlphaTested = "#version 330 core\n" LH_PIXEL_BLOCKS LH_COLOUR_INPUTS
    LH_PIXEL_ALPHA_TESTED("v_Colour");
const char* const TexturedPixelAlphaTested = "#version 330 core\n" LH_PIXEL_BLOCKS LH_TEXTURED_INPUTS
    LH_PIXEL_ALPHA_TESTED(LH_TEXTURED_COLOUR);

// Pair 2: directional lights add max(dot(-n, direction), 0) x colour, point
// lights within their range max(dot(-n, (w - position) / distance), 0) x
// colour; the sum scales the vertex colour, the ambient colour is added and
// the result capped at 1; alpha stays the vertex's.
const char* const LitVertex =
    "#version 330 core\n" LH_VERTEX_BLOCKS
    "layout(std140) uniform LightingConstantBuffer {\n"
    "    vec4 ambientcol;\n"
    "    vec4 m_dirlights[16];\n"
    "    vec4 m_pointlights[16];\n"
    "} lights;\n"
    "in vec3 in_Position;\n"
    "in vec3 in_Normal;\n"
    "in vec4 in_Colour;\n"
    "in vec2 in_TexCoord;\n"
    "out vec4 v_Colour;\n"
    "out vec2 v_TexCoord;\n"
    "out float v_Fog;\n"
    "void main()\n"
    "{\n"
    "    vec4 p = vec4(in_Position, 1.0);\n"
    "    gl_Position = p * mvp.worldviewprojmat;\n"
    "    v_Colour = in_Colour;\n"
    "    if (vm.lightingenable != 0u) {\n"
    "        vec3 n = normalize(in_Normal * mat3(mvp.worldmat));\n"
    "        vec3 w = (p * mvp.worldmat).xyz;\n"
    "        vec3 sum = vec3(0.0);\n"
    "        for (int i = 0; i < 8; ++i) {\n"
    "            sum += max(dot(-n, lights.m_dirlights[2 * i].xyz), 0.0) * lights.m_dirlights[2 * i + 1].rgb;\n"
    "        }\n"
    "        for (int i = 0; i < 8; ++i) {\n"
    "            vec4 light = lights.m_pointlights[2 * i];\n"
    "            vec3 offset = w - light.xyz;\n"
    "            float dist = length(offset);\n"
    "            if (dist < light.w) {\n"
    "                sum += max(dot(-n, offset / dist), 0.0) * lights.m_pointlights[2 * i + 1].rgb;\n"
    "            }\n"
    "        }\n"
    "        v_Colour = vec4(min(sum * in_Colour.rgb + lights.ambientcol.rgb, vec3(1.0)), in_Colour.a);\n"
    "    }\n"
    "    v_TexCoord = in_TexCoord;\n"
    "    v_Fog = FogFactor(p);\n"
    "}\n";

HostGfxNameBinding Attributes[4];
const HostGfxNameBinding Blocks[] = {
    {"ModelViewProjectionConstantBuffer", static_cast<int32_t>(HostGfx_UniformBinding(0, 0))},
    {"VertexMaterialConstantBuffer", static_cast<int32_t>(HostGfx_UniformBinding(0, 1))},
    {"LightingConstantBuffer", static_cast<int32_t>(HostGfx_UniformBinding(0, 2))},
    {"PixelMaterialConstantBuffer", static_cast<int32_t>(HostGfx_UniformBinding(1, 0))},
};
const HostGfxNameBinding Samplers[] = {{"simpleTexture", 0}};

} // namespace

BuiltinShaderSource BuiltinShader_Source(int32_t pair, BuiltinShaderForm form)
{
    const char* const textured = form == BuiltinShader_Plain        ? TexturedPixelPlain
                                 : form == BuiltinShader_AlphaTested ? TexturedPixelAlphaTested
                                                                     : TexturedPixel;
    const char* const colour = form == BuiltinShader_Plain        ? ColourPixelPlain
                               : form == BuiltinShader_AlphaTested ? ColourPixelAlphaTested
                                                                   : ColourPixel;
    switch (pair) {
    // Inputs sit at fixed locations, so the 36-byte layout feeds the
    // textured pair's shader as it is; the normal goes unread.
    case 1: return {TexturedVertex, textured};
    case 2: return {LitVertex, textured};
    case 3: return {ColourVertex, colour};
    default: return {TexturedVertex, textured};
    }
}

HostGfxProgramDesc BuiltinShader_ProgramDesc(int32_t pair, BuiltinShaderForm form)
{
    Attributes[0] = {"in_Position", HostGfx_AttributeLocation("POSITION", 0)};
    Attributes[1] = {"in_Colour", HostGfx_AttributeLocation("COLOR", 0)};
    Attributes[2] = {"in_Normal", HostGfx_AttributeLocation("NORMAL", 0)};
    Attributes[3] = {"in_TexCoord", HostGfx_AttributeLocation("TEXCOORD", 0)};
    const BuiltinShaderSource source = BuiltinShader_Source(pair, form);
    HostGfxProgramDesc desc;
    desc.vertexSource = source.vertex;
    desc.pixelSource = source.pixel;
    desc.attributes = Attributes;
    desc.attributeCount = 4;
    desc.blocks = Blocks;
    desc.blockCount = 4;
    desc.samplers = Samplers;
    desc.samplerCount = 1;
    return desc;
}
