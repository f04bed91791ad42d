// Drawing of particle systems and the built-in shape textures.

#include "engine/Files/Particle/Particle_Draw.h"

#include <cmath>
#include <cstring>

#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Particle/Particle_Update.h"
#include "engine/Files/Sprite/BuiltinImages.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Half the side of a shape picture: quads reach this far from the particle.
constexpr float kHalfShape = 32.0f;
// Angles below this draw the quad unturned.
constexpr float kAngleThreshold = 0.0001f;
// The angle and size wiggles run over 16 steps.
constexpr int32_t kWigglePeriod = 16;
// The states BlendStates reads and puts back. saved_ is matched to this list by position, so a
// state added here needs both loops and the array size changed.
constexpr int32_t kBlendStates[4] = {RS_SrcBlend, RS_DestBlend, RS_SrcBlendAlpha, RS_DestBlendAlpha};
constexpr int32_t kAdditiveBlend = 1;

// The format constant is compared as a byte size. A vertex is two floats, a colour and three
// floats, 24 bytes, and Particle_DrawEmitter copies six of them with one memcpy, so padding or a
// new member must stop the build.
static_assert(sizeof(ParticleQuadVertex) == VertexFormat_Textured, "a shape quad is written into the batch as is");

// -1 marks a texture that is not made. If the shape count grows, the list must grow with it: an
// entry left out would start as 0, which Particle_CreateShapeTextures takes for a finished
// texture.
int32_t ShapeTextures[ParticleShape_Count] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Borrowed pointers, not freed here. A bound image wins over the texture of the same shape when
// drawing.
TexturePageEntry* BoundImages[ParticleShape_Count] = {};

// Takes a copy of the current blend states when constructed. There is no destructor to put them
// back, so the owner must call Restore, which may be done repeatedly from the same copy.
class BlendStates {
public:
    BlendStates()
    {
        for (int i = 0; i < 4; ++i) saved_[i] = RenderStateManager::GetState(kBlendStates[i]);
    }
    void Restore() const
    {
        for (int i = 0; i < 4; ++i) RenderStateManager::SetState(kBlendStates[i], saved_[i]);
    }

private:
    uint32_t saved_[4];
};

void Identity16(float* m)
{
    // The diagonal of a 4x4 matrix lies at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

} // namespace

ParticleQuad Particle_ShapeQuad(float px, float py, float sx, float sy, float angle, float z, const uint32_t colours[4])
{
    // Whole pixels: the centre is truncated before the corners are placed.
    const float cx = std::trunc(px), cy = std::trunc(py);
    // Scale 1 gives corners 32 pixels from the centre, a 64 pixel square; a negative scale mirrors
    // the picture.
    const float w = kHalfShape * sx, h = kHalfShape * sy;
    float corners[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    if (std::fabs(angle) >= kAngleThreshold) {
        const float a = angle * Matrix_DegreesToRadians;
        const float c = std::cos(a), s = std::sin(a);
        for (auto& o : corners) {
            // Both offsets are copied first, since o[0] is overwritten before o[1] is worked out
            // from the old pair.
            const float ox = o[0], oy = o[1];
            // With y running down the screen a positive angle turns counter-clockwise: at 90
            // degrees the offset (32, 0) becomes (0, -32), so what pointed right points up.
            o[0] = ox * c + oy * s;
            o[1] = -ox * s + oy * c;
        }
    }
    // Two triangles that share the diagonal between corners 0 and 2. Position, texture coordinate
    // and colour are all picked by the same corner number, so the shared corners match exactly.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    static constexpr float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ParticleQuad quad{};
    for (int i = 0; i < 6; ++i) {
        const int k = kOrder[i];
        quad.v[i] = {kUV[k][0], kUV[k][1], colours[k], cx + corners[k][0], cy + corners[k][1], z};
    }
    return quad;
}

// Picks the picture in a fixed order: the type's sprite, then the image bound to its shape, then
// the shape's own texture. If none is there, the particle is passed over.
void Particle_DrawEmitter(int32_t system, int32_t emitter, int32_t first, int32_t end, int32_t step, uint32_t colour,
                          float alpha)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size() || step == 0) return;
    const ParticleEmitter& e = s->emitters[static_cast<size_t>(emitter)];
    const BlendStates saved;
    bool additive = false;
    for (int32_t i = first; i != end; i += step) {
        // The loop ends on equality so that it can run either way. A step that jumps over end is
        // stopped here instead: 0 to 5 by 2 with 6 particles visits 0, 2 and 4, then breaks at 6.
        if (i < 0 || i >= e.count) break;
        const Particle& p = e.particles[static_cast<size_t>(i)];
        const ParticleType* t = ParticleType_Get(p.parttype);
        // Particles keep the id of their type, and the type may have been freed since they were
        // made.
        if (p.life <= 0 || t == nullptr) continue;
        CSprite* sprite = t->sprite >= 0 ? Sprite_Get(t->sprite) : nullptr;
        if (sprite != nullptr && sprite->frameCount < 1) continue;
        // Without a sprite the shape indexes BoundImages and ShapeTextures below, so it must be in
        // range. A type whose sprite no longer exists falls back to its shape.
        if (sprite == nullptr && (t->shape < 0 || t->shape >= ParticleShape_Count)) continue;

        // Widened to 64 bits so that the sums with the seed below cannot overflow.
        const int64_t age = p.age, seed = p.seed;
        // The seed counts twice here and once for the size, which keeps the two wiggles out of
        // step. With seed 8 the angle is shifted by 16, one full period, but the size by 8, half
        // of one.
        const float a = p.angle + (t->ang_relative ? p.direction : 0.0f) +
                        Particle_Wave(age + 2 * seed, kWigglePeriod) * t->ang_wiggle;
        const float w = Particle_Wave(age + seed, kWigglePeriod);
        const float sx = (p.xsize + w * t->size_xwiggle) * t->xscale;
        const float sy = (p.ysize + w * t->size_ywiggle) * t->yscale;
        // The blend mode changes just where additive and normal particles meet, so a run of one
        // sort costs no state changes.
        if (t->additive && !additive) {
            GR_SetBlendMode(kAdditiveBlend);
            additive = true;
        } else if (!t->additive && additive) {
            saved.Restore();
            additive = false;
        }
        const uint32_t tint = Colour_Multiply(static_cast<uint32_t>(s->color),
                                              Colour_Multiply(static_cast<uint32_t>(p.color), colour));
        const float shade = s->alpha * p.alpha * alpha;
        // ParticleEmitter_BurstRegion already works the draw offset into positions in global
        // space; adding it here would move those particles twice.
        const float px = s->global_space ? p.x : p.x + s->xdraw;
        const float py = s->global_space ? p.y : p.y + s->ydraw;
        if (sprite != nullptr) {
            sprite->Draw(p.frame, px, py, sx, sy, a, tint, shade);
        } else if (TexturePageEntry* bound = BoundImages[t->shape]) {
            // This call takes radians, while the sprite call above takes the angle in degrees.
            GR_TPE_DrawExt(bound, kHalfShape, kHalfShape, px, py, sx, sy, a * Matrix_DegreesToRadians, tint, shade);
        } else if (NativeTexture* texture = GR_Texture_GetNative(ShapeTextures[t->shape])) {
            uint32_t colours[4];
            std::memcpy(colours, Draw_CornerColours(tint, shade), sizeof colours);
            const ParticleQuad quad = Particle_ShapeQuad(px, py, sx, sy, a, GR_GetDrawDepth(), colours);
            void* out = GR_Batch_AllocVertices(Primitive_TriangleList, texture, VertexFormat_Textured, 6);
            // A failed allocation drops this one quad and the loop goes on.
            if (out != nullptr) std::memcpy(out, quad.v, sizeof quad.v);
        }
    }
    // The last particle drawn may have been additive; without this the mode would leak into
    // whatever is drawn next.
    if (additive) saved.Restore();
}

void ParticleSystem_Draw(int32_t system, uint32_t colour, float alpha)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return;
    float saved[16];
    if (s->global_space) {
        // Particles were made where they are shown.
        float identity[16];
        Identity16(identity);
        GR_Matrix_Get(MATRIX_WORLD, saved);
        GR_Matrix_Set(MATRIX_WORLD, identity);
    }
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        const ParticleEmitter& e = s->emitters[i];
        // Tests enabled and not exists, so a destroyed emitter goes on showing the particles it
        // has left.
        if (!e.enabled) continue;
        const auto id = static_cast<int32_t>(i);
        // Particle_Create appends at the end of the list, so running forward draws later particles
        // over earlier ones and running backward does the opposite.
        if (s->oldtonew) {
            Particle_DrawEmitter(system, id, 0, e.count, 1, colour, alpha);
        } else {
            // For an empty emitter first and end are both -1, so nothing is visited.
            Particle_DrawEmitter(system, id, e.count - 1, -1, -1, colour, alpha);
        }
    }
    // Must repeat the condition above, as saved is filled only in that case.
    if (s->global_space) GR_Matrix_Set(MATRIX_WORLD, saved);
}

void ParticleSystem_DrawElement(int32_t system, uint32_t colour, float alpha)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr || !s->automatic_draw) return;
    float saved[16];
    GR_Matrix_Get(MATRIX_WORLD, saved);
    // Set outright instead of multiplied, so the caller's world matrix has no part in the picture.
    // For a global-space system ParticleSystem_Draw replaces it once more with the identity.
    GR_Matrix_Set(MATRIX_WORLD, &s->matrix[0][0]);
    ParticleSystem_Draw(system, colour, alpha);
    GR_Matrix_Set(MATRIX_WORLD, saved);
}

void ParticleSystem_DrawIt(int32_t system)
{
    ParticleSystem* s = ParticleSystem_Get(system);
    if (s == nullptr) return;
    float saved[16];
    float world[16];
    GR_Matrix_Get(MATRIX_WORLD, saved);
    // The product goes into its own array because saved is still needed for the restore at the
    // end.
    Matrix_Mul(world, &s->matrix[0][0], saved);
    GR_Matrix_Set(MATRIX_WORLD, world);
    ParticleSystem_Draw(system, 0xFFFFFF, 1.0f);
    GR_Matrix_Set(MATRIX_WORLD, saved);
}

// ---- shape pictures ------------------------------------------------------------------------

void Particle_CreateShapeTextures()
{
    for (int32_t shape = 0; shape < ParticleShape_Count; ++shape) {
        // Entries that are already made are kept, so a second call fills just the gaps.
        if (ShapeTextures[shape] < 0) {
            ShapeTextures[shape] = EmbeddedTextures_CreateTexture(BuiltinImages_FirstParticleShape + shape);
        }
    }
}

void Particle_FreeShapeTextures()
{
    for (int32_t& id : ShapeTextures) {
        if (id >= 0) GR_Texture_FreeNative(id);
        // Back to -1 so that a later Particle_CreateShapeTextures makes the texture again instead
        // of keeping a freed id.
        id = -1;
    }
    // The bound images belong to the game data, which goes too.
    for (TexturePageEntry*& image : BoundImages) image = nullptr;
}

int32_t Particle_ShapeTexture(int32_t shape)
{
    return shape >= 0 && shape < ParticleShape_Count ? ShapeTextures[shape] : -1;
}

void Particle_BindShapeImages()
{
    for (int32_t shape = 0; shape < ParticleShape_Count; ++shape) {
        // Each entry is overwritten, whatever it held, so binding again after a new set is loaded
        // leaves no pointer from the earlier one.
        BoundImages[shape] = EmbeddedImages_Find(ParticleShape_Name(shape), true);
    }
}

bool Particle_ReadEmbeddedImages(const FormChunk& chunk, std::string* error)
{
    // If the load fails the binding is not run, and BoundImages stays as it was.
    if (!EmbeddedImages_LoadChunk(chunk, error)) return false;
    Particle_BindShapeImages();
    return true;
}
