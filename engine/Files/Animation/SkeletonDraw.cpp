// Drawing posed skeletons: every slot's region or mesh as textured triangles
// in the draw batch, with the skeleton blend modes, premultiplied pages,
// clipping attachments and the two-colour tint uniform; the bounds outline;
// the one-shot draws; and the point test over attachments.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Animation/Runtime/Animation.h"
#include "engine/Files/Animation/Runtime/AnimationState.h"
#include "engine/Files/Animation/Runtime/Atlas.h"
#include "engine/Files/Animation/Runtime/Attachments.h"
#include "engine/Files/Animation/Runtime/Skeleton.h"
#include "engine/Files/Animation/Runtime/SkeletonBounds.h"
#include "engine/Files/Animation/Runtime/SkeletonClipping.h"
#include "engine/Files/Animation/Runtime/SkeletonData.h"
#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"

namespace {

constexpr float kDrawPi = 3.14159265358979323846f;
// Blend factors as the render-state manager numbers them.
constexpr uint32_t kBlendOne = 2;
constexpr uint32_t kBlendInvSrcColour = 4;
constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;
constexpr uint32_t kBlendDestColour = 9;

// The field order is the layout the batch's textured format expects: 8 bytes of texture
// coordinates, 4 of colour and 12 of position make 24. Skeleton_Draw casts batch memory to this
// type, so a field added or moved here would misplace what follows it.
struct SkeletonVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(SkeletonVertex) == VertexFormat_Textured, "textured vertices are 24 bytes");

// What is known about the tint uniform, kept between draws. looked tells "no shader, already
// searched" from "never searched", since shader is null in both cases; force makes the next slot
// send its tint even when it equals last.
struct TintCache {
    const ShaderRecord* shader = nullptr;
    bool looked = false;
    int32_t uniform = -1;
    float last[4] = {0, 0, 0, 0};
    bool force = true;
};
TintCache g_tint;

// The shared world-vertex buffer; grows to the next power of two.
std::vector<float> g_worldVertices;

// Growing replaces the contents, so a pointer from an earlier call must not be used after a larger
// request. Asking for 100 floats on an empty buffer doubles 1 up to 128; a later request for 120
// then reuses the same memory.
float* WorldVertices(size_t count)
{
    if (g_worldVertices.size() < count) {
        size_t capacity = 1;
        while (capacity < count) capacity <<= 1;
        g_worldVertices.assign(capacity, 0.0f);
    }
    return g_worldVertices.data();
}

// Two triangles over corners 0 to 3, sharing the edge between 0 and 2. Skeleton_Draw also compares
// against this array's address to recognise a quad that was not clipped.
const unsigned short kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// A negative result turns the tint off in Skeleton_Draw, which tests for a handle of 0 or more;
// with no shader set, -1 is returned without a search.
int32_t FindTintUniform(const ShaderRecord* shader)
{
    return shader != nullptr ? GR_Shader_FindUniform(shader, "qv_SpineTintBlackColour") : -1;
}

void SetTint(int32_t handle, const float values[4]) { GR_Shader_SetUniformFArray(handle, 4, values); }

// Gives the page's native texture and, through rect, the part of it that the page covers as left,
// top, right, bottom in texture coordinates. On a null return rect is left as it was, so callers
// must test the result before using it.
NativeTexture* PageTexture(const spAtlasPage* page, float rect[4])
{
    if (page == nullptr || page->rendererObject == nullptr) return nullptr;
    const auto* holder = static_cast<const SkeletonPageTexture*>(page->rendererObject);
    // A page is either an entry placed inside a larger texture or a texture of its own; the entry
    // wins when both are set. A negative id means there is nothing to draw with.
    const int32_t id = holder->entry != nullptr ? holder->entry->textureId : holder->textureId;
    if (id < 0) return nullptr;
    TextureSlot* slot = GR_Texture_Acquire(id, false, false, false, true);
    if (slot == nullptr || slot->native == nullptr) return nullptr;
    if (holder->entry != nullptr) {
        const TexturePageEntry* e = holder->entry;
        // Pixels become fractions of the whole texture: an entry at x 64 with width 128 and an
        // invWidth of 1/256 covers 0.25 to 0.75.
        rect[0] = static_cast<float>(e->x) * slot->invWidth;
        rect[1] = static_cast<float>(e->y) * slot->invHeight;
        rect[2] = static_cast<float>(e->x + e->width) * slot->invWidth;
        rect[3] = static_cast<float>(e->y + e->height) * slot->invHeight;
    } else {
        rect[0] = rect[1] = 0;
        rect[2] = static_cast<float>(slot->width) * slot->invWidth;
        rect[3] = static_cast<float>(slot->height) * slot->invHeight;
    }
    return slot->native;
}

// Clamps first, because converting an out-of-range float to a byte is undefined. The fraction is
// dropped, so 0.5 gives 127 and only 1 or more gives 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

// Colour and alpha get the same factors, which is why Skeleton_Draw has to save and restore four
// states and not two.
void SetBlend(uint32_t src, uint32_t dest)
{
    RenderStateManager::SetState(RS_SrcBlend, src);
    RenderStateManager::SetState(RS_DestBlend, dest);
    RenderStateManager::SetState(RS_SrcBlendAlpha, src);
    RenderStateManager::SetState(RS_DestBlendAlpha, dest);
}

// A temporary skeleton for a one-shot draw, or the instance's own.
struct PosedSkeleton {
    // Owns the skeleton when one had to be made and is empty when the instance's own is used. The
    // struct must therefore outlive each use of the plain pointer beside it.
    std::unique_ptr<CSkeletonInstance> temporary;
    CSkeletonInstance* skeleton = nullptr;
};

// The instance's skeleton serves only if it was built from this very sprite; otherwise the names
// and bones might not match, and a fresh one is made. Returning the struct keeps the pointer
// valid, since the temporary lives on the heap.
PosedSkeleton Borrow(CSkeletonSprite* sprite, CInstance* instance)
{
    PosedSkeleton p;
    if (instance != nullptr) p.skeleton = instance->GetSkeleton();
    if (p.skeleton == nullptr || p.skeleton->GetData() != sprite) {
        p.temporary = std::make_unique<CSkeletonInstance>(sprite);
        p.skeleton = p.temporary.get();
    }
    return p;
}

// Sets the named animation (the first one for none) when track 0 plays
// another; true when it changed.
bool ChooseAnimation(CSkeletonInstance* s, const char* animation)
{
    // An instance can be without a skeleton, and then there is no animation list to choose from.
    const spSkeleton* skeleton = s->GetSkeleton();
    if (skeleton == nullptr) return false;
    std::string wanted;
    if (animation != nullptr) {
        wanted = animation;
    } else if (!skeleton->data->animations.empty()) {
        wanted = skeleton->data->animations.front()->name;
    }
    // An animation already on track 0 is left alone, so drawing the same one again does not
    // restart it. An empty name, as with a skeleton that has no animations, changes nothing
    // either.
    if (wanted.empty() || s->GetTrackAnimationName(0) == wanted) return false;
    s->SetAnimation(wanted.c_str(), true, nullptr);
    return true;
}

// A null name is passed on without a comparison; a real name is applied only when it differs from
// the current skin.
void ChooseSkin(CSkeletonInstance* s, const char* skin)
{
    if (skin == nullptr) {
        s->SetSkinByName(nullptr);
    } else if (s->GetSkinName() != skin) {
        s->SetSkinByName(skin);
    }
}

// Takes the side of each edge on which the point lies and rejects it only when the signs are
// mixed, so either winding works and a point on an edge counts as inside. For (0,0), (4,0), (0,4)
// the point (1,1) gives 4, 8, 4 and is inside; (5,5) gives 20, -24, 20 and is outside.
bool InTriangle(float px, float py, const float* a, const float* b, const float* c)
{
    auto side = [&](const float* p, const float* q) { return (q[0] - p[0]) * (py - p[1]) - (q[1] - p[1]) * (px - p[0]); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

void AppendText(CDS_List* list, const std::string& text)
{
    // The value starts as undefined, so it holds no string when the text is assigned, and it is
    // freed here once the list has been given it.
    RValue v{};
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    RValue_AssignString(&v, text.c_str());
    list->Add(v);
    v.Free();
}

} // namespace

// Skeleton_Draw reaches the batch, the tint uniform and the page textures through this table, so
// replacing an entry redirects those calls. The initialisers are matched to the members by
// position and must keep the struct's order.
SkeletonDrawHooks Skeleton_DrawHooks = {&GR_Batch_AllocVertices, &GR_Batch_Flush, &FindTintUniform, &SetTint,
                                        &PageTexture};

// Makes the next draw search for the uniform again and send its tint, even if the shader pointer
// and the values are the same as before.
void Skeleton_ResetTintCache() { g_tint = TintCache(); }

// Walks the slots in draw order, works out each one's vertices, colour, blend and tint, and writes
// its triangles to the batch turned by angle and moved to x, y. The skeleton must already be
// posed, as bones are used as they stand. Blend states changed on the way are put back at the end.
void Skeleton_Draw(CSkeletonSprite* sprite, spSkeleton* skeleton, float x, float y, uint32_t colour, float alpha,
                   float angle)
{
    if (sprite == nullptr || skeleton == nullptr) return;
    const uint32_t saved[4] = {RenderStateManager::GetState(RS_SrcBlend), RenderStateManager::GetState(RS_DestBlend),
                               RenderStateManager::GetState(RS_SrcBlendAlpha),
                               RenderStateManager::GetState(RS_DestBlendAlpha)};
    // The override applies only over plain alpha blending; a blend state the caller set
    // deliberately is left in force.
    const bool ordinary = saved[0] == kBlendSrcAlpha && saved[1] == kBlendInvSrcAlpha &&
                          saved[2] == kBlendSrcAlpha && saved[3] == kBlendInvSrcAlpha;
    // When this is false the current blend state stands and colours are not multiplied by alpha,
    // even for premultiplied pages.
    const bool blending = SkeletonBlendModes || (SkeletonBlendOverride && ordinary);
    bool blendChanged = false;
    // Starting at false is right for the override: it runs only when the state already equals the
    // factors for pages that are not premultiplied, so the first change needed is at the first
    // premultiplied page.
    bool lastPma = false;

    const ShaderRecord* shader = Shader_GetPending();
    // The handle belongs to one shader, so another shader means a new search and a forced send.
    // Staying on the same shader costs no search.
    if (!g_tint.looked || shader != g_tint.shader) {
        g_tint.shader = shader;
        g_tint.looked = true;
        g_tint.uniform = Skeleton_DrawHooks.findTintUniform(shader);
        g_tint.force = true;
    }

    // The angle is in degrees and is negated because y grows downwards. At 90 the cosine is 0 and
    // the sine -1, so a vertex at (10, 0) lands at (x, y - 10).
    const float theta = -angle * kDrawPi / 180.0f;
    const float c = std::cos(theta), s = std::sin(theta);
    // The colour holds red in its low byte, then green, then blue: 0x0000FF is pure red. Its top
    // byte is ignored, since alpha comes as a separate argument.
    const float drawR = static_cast<float>(colour & 0xFF) / 255.0f;
    const float drawG = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    const float drawB = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    const float depth = GR_GetDrawDepth();
    // Stays null until a clipping attachment turns up, so skeletons without one skip the clipping
    // work entirely.
    spSkeletonClipping* clipper = nullptr;
    const spAtlasPage* lastPage = nullptr;
    NativeTexture* lastTexture = nullptr;
    bool pageLooked = false;
    float rect[4] = {0, 0, 1, 1};
    // A region's four corners; quads are most slots, so they skip the shared buffer.
    float quadWorld[8];

    for (spSlot* slot : skeleton->drawOrder) {
        spAttachment* attachment = slot->attachment;
        if (attachment == nullptr) {
            // A clip runs until its end slot has passed, and that slot may have nothing to draw.
            // Each path that leaves a slot early must report it, or the clip would go on over
            // later slots.
            if (clipper != nullptr) spSkeletonClipping_clipEnd(clipper, slot);
            continue;
        }
        const float* vertices = nullptr;
        const float* uvs = nullptr;
        const unsigned short* triangles = nullptr;
        int verticesLength = 0, trianglesLength = 0;
        spColor attachmentColour;
        const spAtlasRegion* region = nullptr;
        if (attachment->type == SP_ATTACHMENT_REGION) {
            auto* r = static_cast<spRegionAttachment*>(attachment);
            spRegionAttachment_computeWorldVertices(r, slot->bone, quadWorld, 0, 2);
            vertices = quadWorld;
            // Lengths count floats, not points: 8 is four corners of x and y.
            verticesLength = 8;
            uvs = r->uvs;
            triangles = kQuadTriangles;
            trianglesLength = 6;
            attachmentColour = r->color;
            region = static_cast<const spAtlasRegion*>(r->rendererObject);
        } else if (attachment->type == SP_ATTACHMENT_MESH) {
            auto* m = static_cast<spMeshAttachment*>(attachment);
            // The buffer is shared by all meshes, so these vertices must be in the batch before
            // the next mesh is computed.
            float* world = WorldVertices(static_cast<size_t>(m->worldVerticesLength));
            spVertexAttachment_computeWorldVertices(m, slot, 0, m->worldVerticesLength, world, 0, 2);
            vertices = world;
            verticesLength = m->worldVerticesLength;
            uvs = m->uvs.data();
            triangles = m->triangles.data();
            trianglesLength = static_cast<int>(m->triangles.size());
            attachmentColour = m->color;
            region = static_cast<const spAtlasRegion*>(m->rendererObject);
        } else if (attachment->type == SP_ATTACHMENT_CLIPPING) {
            if (clipper == nullptr) clipper = sprite->GetClipper();
            // The slot that opens a clip is not reported to clipEnd; the clip takes effect from
            // the next slot on.
            spSkeletonClipping_clipStart(clipper, slot, static_cast<spClippingAttachment*>(attachment));
            continue;
        } else {
            if (clipper != nullptr) spSkeletonClipping_clipEnd(clipper, slot);
            continue;
        }
        const spAtlasPage* page = region != nullptr ? region->page : nullptr;
        const bool pma = page != nullptr && page->pma;
        float r = skeleton->color.r * slot->color.r * attachmentColour.r * drawR;
        float g = skeleton->color.g * slot->color.g * attachmentColour.g * drawG;
        float b = skeleton->color.b * slot->color.b * attachmentColour.b * drawB;
        const float a = skeleton->color.a * slot->color.a * attachmentColour.a * alpha;
        if (blending) {
            if (SkeletonBlendModes) {
                // A premultiplied page already has alpha in its colours, so its source factor is
                // one; using source alpha there would apply alpha twice and darken soft edges.
                uint32_t src = pma ? kBlendOne : kBlendSrcAlpha, dest = kBlendInvSrcAlpha;
                switch (slot->data->blendMode) {
                case SP_BLEND_MODE_ADDITIVE:
                    src = pma ? kBlendOne : kBlendSrcAlpha;
                    dest = kBlendOne;
                    break;
                case SP_BLEND_MODE_MULTIPLY:
                    // Multiply and screen use the same factors for both kinds of page; normal and
                    // additive differ in the source factor.
                    src = kBlendDestColour;
                    dest = kBlendInvSrcAlpha;
                    break;
                case SP_BLEND_MODE_SCREEN:
                    src = kBlendOne;
                    dest = kBlendInvSrcColour;
                    break;
                default:
                    break;
                }
                SetBlend(src, dest);
                blendChanged = true;
            } else if (pma != lastPma) {
                SetBlend(pma ? kBlendOne : kBlendSrcAlpha, kBlendInvSrcAlpha);
                blendChanged = true;
            }
            lastPma = pma;
            // The vertex colour must match the texture: with red 0.8 and alpha 0.5 a premultiplied
            // page gets 0.4. This comes before packing, and alpha itself is left unchanged.
            if (pma) {
                r *= a;
                g *= a;
                b *= a;
            }
        }
        // Packed with red lowest and alpha highest: white at alpha 0.5 on an ordinary page becomes
        // 0x7FFFFFFF.
        const uint32_t packed = uint32_t{Byte(r)} | uint32_t{Byte(g)} << 8 | uint32_t{Byte(b)} << 16 |
                                uint32_t{Byte(a)} << 24;
        if (g_tint.uniform >= 0) {
            // A slot without a dark colour sends zeros for it, so the tint of the slot before does
            // not carry over.
            const spColor dark = slot->darkColor != nullptr ? *slot->darkColor : spColor{0, 0, 0, 0};
            const float tint[4] = {dark.r * drawR, dark.g * drawG, dark.b * drawB, alpha};
            if (g_tint.force || std::memcmp(tint, g_tint.last, sizeof tint) != 0) {
                // Vertices already in the batch belong to the old tint and have to be drawn before
                // the uniform changes. Comparing with the last values avoids breaking the batch
                // for each slot.
                Skeleton_DrawHooks.flush();
                Skeleton_DrawHooks.setTint(g_tint.uniform, tint);
                std::memcpy(g_tint.last, tint, sizeof tint);
                g_tint.force = false;
            }
        }
        // Slots mostly share a page: its texture is looked up once per run.
        if (page != lastPage || !pageLooked) {
            // Fills rect together with the texture, so both stay valid for the whole run of slots
            // on this page. pageLooked makes the first slot ask even if its page is null, which
            // would otherwise look the same as lastPage.
            lastTexture = Skeleton_DrawHooks.pageTexture(page, rect);
            lastPage = page;
            pageLooked = true;
        }
        NativeTexture* texture = lastTexture;
        // Without a texture the slot is not drawn, but control still reaches the clipEnd call
        // below.
        if (texture != nullptr) {
            if (clipper != nullptr && spSkeletonClipping_isClipping(clipper)) {
                // The clipper's own arrays replace the slot's, and they hold until the next slot
                // is clipped. A slot cut away entirely leaves a triangle length of 0 and writes
                // nothing; a clipped quad no longer points at kQuadTriangles and takes the general
                // path.
                spSkeletonClipping_clipTriangles(clipper, vertices, verticesLength, triangles, trianglesLength, uvs, 2);
                vertices = clipper->clippedVertices.data();
                uvs = clipper->clippedUVs.data();
                triangles = clipper->clippedTriangles.data();
                trianglesLength = static_cast<int>(clipper->clippedTriangles.size());
            }
            if (triangles == kQuadTriangles) {
                // An unclipped quad: each corner is turned once and written
                // to the triangles' six vertices.
                auto* out = static_cast<SkeletonVertex*>(
                    Skeleton_DrawHooks.allocVertices(Primitive_TriangleList, texture, VertexFormat_Textured, 6));
                if (out != nullptr) {
                    const float du = rect[2] - rect[0], dv = rect[3] - rect[1];
                    SkeletonVertex corner[4];
                    for (int k = 0; k < 4; ++k) {
                        const float X = vertices[2 * k], Y = vertices[2 * k + 1];
                        // The attachment's coordinates run from 0 to 1 over its page and are
                        // squeezed into rect: with rect from 0.25 to 0.75, a u of 0.5 stays 0.5
                        // and a u of 1 becomes 0.75.
                        corner[k] = SkeletonVertex{rect[0] + uvs[2 * k] * du, rect[1] + uvs[2 * k + 1] * dv, packed,
                                                   c * X - s * Y + x, s * X + c * Y + y, depth};
                    }
                    for (int i = 0; i < 6; ++i) out[i] = corner[kQuadTriangles[i]];
                }
            } else if (trianglesLength > 0) {
                auto* out = static_cast<SkeletonVertex*>(Skeleton_DrawHooks.allocVertices(
                    Primitive_TriangleList, texture, VertexFormat_Textured, trianglesLength));
                if (out != nullptr) {
                    const float du = rect[2] - rect[0], dv = rect[3] - rect[1];
                    // The batch takes plain triangle lists, so a vertex shared by several
                    // triangles is turned and written once for each index.
                    for (int i = 0; i < trianglesLength; ++i) {
                        const int k = triangles[i];
                        const float X = vertices[2 * k], Y = vertices[2 * k + 1];
                        out[i] = SkeletonVertex{rect[0] + uvs[2 * k] * du, rect[1] + uvs[2 * k + 1] * dv, packed,
                                                c * X - s * Y + x, s * X + c * Y + y, depth};
                    }
                }
            }
        }
        if (clipper != nullptr) spSkeletonClipping_clipEnd(clipper, slot);
    }
    // Ends a clip whose end slot never came up, so the sprite's shared clipper does not carry it
    // into the next draw.
    if (clipper != nullptr) spSkeletonClipping_clipEnd2(clipper);
    if (blendChanged) {
        RenderStateManager::SetState(RS_SrcBlend, saved[0]);
        RenderStateManager::SetState(RS_DestBlend, saved[1]);
        RenderStateManager::SetState(RS_SrcBlendAlpha, saved[2]);
        RenderStateManager::SetState(RS_DestBlendAlpha, saved[3]);
    }
}

// Draws the surrounding box and then each polygon's outline. Only x and y are added here, with no
// scale or turn, so the bounds must come from a skeleton already posed with them.
void Skeleton_DrawBounds(const spSkeletonBounds* bounds, float x, float y)
{
    if (bounds == nullptr) return;
    Draw_Line(bounds->minX + x, bounds->minY + y, bounds->maxX + x, bounds->minY + y);
    Draw_Line(bounds->maxX + x, bounds->minY + y, bounds->maxX + x, bounds->maxY + y);
    Draw_Line(bounds->maxX + x, bounds->maxY + y, bounds->minX + x, bounds->maxY + y);
    Draw_Line(bounds->minX + x, bounds->maxY + y, bounds->minX + x, bounds->minY + y);
    for (int i = 0; i < bounds->count; ++i) {
        const spPolygon& p = bounds->polygons[static_cast<size_t>(i)];
        // count is the number of floats, so 8 means four points. The modulo below joins the last
        // point to the first: with n at 4, k of 3 gives j of 0.
        const int n = p.count / 2;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            Draw_Line(p.vertices[2 * k] + x, p.vertices[2 * k + 1] + y, p.vertices[2 * j] + x,
                      p.vertices[2 * j + 1] + y);
        }
    }
}

// ---- one-shot draws --------------------------------------------------------------------------

void CSkeletonSprite::Draw(const char* animation, const char* skin, float frame, float x, float y, float xscale,
                           float yscale, float angle, uint32_t colour, float alpha, CInstance* instance,
                           const CSprite* sprite)
{
    if (!IsValid()) return;
    // A global setting of the skeleton runtime that affects how bones are computed, so it is set
    // before the pose is worked out.
    spBone_setYDown(1);
    PosedSkeleton p = Borrow(this, instance);
    // A changed animation raises the force flag before Update runs; with the same animation the
    // flag is left as it was. When the instance's own skeleton is borrowed, these choices stay on
    // it after the draw.
    if (ChooseAnimation(p.skeleton, animation)) p.skeleton->m_force = true;
    ChooseSkin(p.skeleton, skin);
    p.skeleton->Update(frame, xscale, yscale, angle, nullptr, sprite);
    Skeleton_Draw(this, p.skeleton->GetSkeleton(), x, y, colour, alpha, angle);
}

// Turns a time in seconds into a frame number and draws that frame on a skeleton made for this one
// call, so no instance's animation is disturbed.
void CSkeletonSprite::DrawTime(const char* animation, const char* skin, float time, float x, float y, float xscale,
                               float yscale, float angle, uint32_t colour, float alpha)
{
    if (!IsValid()) return;
    spBone_setYDown(1);
    CSkeletonInstance s(this);
    ChooseAnimation(&s, animation);
    ChooseSkin(&s, skin);
    const spTrackEntry* entry = spAnimationState_getCurrent(s.GetState(), 0);
    float frame = 0;
    // The duration is a divisor, so an animation of zero length, or no animation at all, stays at
    // frame 0.
    if (entry != nullptr && entry->animation != nullptr && entry->animation->duration > 0) {
        const float L = static_cast<float>(s.GetAnimationFrames(entry->animation->name.c_str()));
        // Rounds to the nearest frame: 0.5 seconds of a 2 second animation with 60 frames gives
        // 15. The time is not wrapped or limited here.
        frame = std::floor(time / entry->animation->duration * L + 0.5f);
    }
    s.Update(frame, xscale, yscale, angle, nullptr, nullptr);
    Skeleton_Draw(this, s.GetSkeleton(), x, y, colour, alpha, angle);
}

// Poses a temporary skeleton only to get its bounds. No skin is chosen and the colour argument is
// unused.
void CSkeletonSprite::DrawCollision(const char* animation, float frame, float x, float y, float xscale, float yscale,
                                    float angle, uint32_t, const CSprite* sprite)
{
    if (!IsValid()) return;
    spBone_setYDown(1);
    CSkeletonInstance s(this);
    ChooseAnimation(&s, animation);
    s.Update(frame, xscale, yscale, angle, nullptr, sprite);
    Skeleton_DrawBounds(s.GetBounds(), x, y);
}

// Draws a copy of source with another animation, skin or frame, while the slots source has emptied
// or given custom attachments keep that look. source itself is only read.
void CSkeletonSprite::DrawInstance(const CSkeletonInstance* source, const char* animation, const char* skin,
                                   float frame, float x, float y, float xscale, float yscale, float angle,
                                   uint32_t colour, float alpha)
{
    if (!IsValid() || source == nullptr || source->GetSkeleton() == nullptr) return;
    spBone_setYDown(1);
    CSkeletonInstance copy(nullptr);
    copy.CopyFrom(source);
    // The copy starts without a skeleton, so a copy that produced none has to stop here before its
    // data is read.
    if (copy.GetSkeleton() == nullptr) return;
    const spSkeletonData* data = copy.GetSkeleton()->data;
    const char* name = animation;
    if (name == nullptr && !data->animations.empty()) name = data->animations.front()->name.c_str();
    if (name != nullptr) copy.SetAnimation(name, true, nullptr);
    copy.DropHeldSkin();
    // The skin asked for comes first, then the skeleton's default skin; with neither the name is
    // empty and the copied skin stays.
    const std::string wantedSkin = skin != nullptr ? skin : (data->defaultSkin != nullptr ? data->defaultSkin->name : "");
    if (!wantedSkin.empty() && copy.GetSkinName() != wantedSkin) {
        spSkeleton_setSkinByName(copy.GetSkeleton(), wantedSkin.c_str());
        // Slots go back to their setup attachments, which are then looked up in the new skin. It
        // must come before Update, since afterwards it would wipe out the pose.
        spSkeleton_setSlotsToSetupPose(copy.GetSkeleton());
    }
    copy.Update(frame, xscale, yscale, angle, nullptr, nullptr);
    // Runs after Update, because the animation may set attachments of its own. Emptied slots are
    // emptied in the copy and custom attachments are put back by name; other slots keep what the
    // copy's skin and animation gave them.
    for (const spSlot* slot : source->GetSkeleton()->slots) {
        const char* slotName = slot->data->name.c_str();
        if (slot->attachment == nullptr) {
            copy.SetAttachment(slotName, nullptr, true);
        } else if (copy.FindCustomAttachment(slot->attachment->name.c_str()) != nullptr) {
            copy.SetAttachment(slotName, slot->attachment->name.c_str(), true);
        }
    }
    // The attachments have changed since Update, so the world state is refreshed before the
    // vertices are computed.
    copy.RefreshWorld();
    Skeleton_Draw(this, copy.GetSkeleton(), x, y, colour, alpha, angle);
}

// Fills the list with the names of the slots under the point, topmost first. False means there is
// no such list; an invalid sprite or a missing skeleton gives true with an empty list, because the
// list is cleared before those checks.
bool CSkeletonSprite::FindSlotsAt(CSkeletonInstance* skeleton, float frame, float xscale, float yscale, float angle,
                                  float px, float py, int32_t index, const CSprite* sprite)
{
    CDS_List* list = DsList_Get(index);
    if (list == nullptr) return false;
    list->Clear();
    if (!IsValid()) return true;
    spBone_setYDown(1);
    std::unique_ptr<CSkeletonInstance> temporary;
    if (skeleton == nullptr) {
        temporary = std::make_unique<CSkeletonInstance>(this);
        skeleton = temporary.get();
    }
    // A skeleton passed in is posed in place and keeps this frame, scale and angle afterwards;
    // without one, a temporary is used.
    skeleton->Update(frame, xscale, yscale, angle, nullptr, sprite);
    skeleton->RefreshWorld();
    const spSkeleton* posed = skeleton->GetSkeleton();
    if (posed == nullptr) return true;
    std::vector<float> world;
    // Draw order runs from back to front, so walking it backwards puts the slot seen on top first
    // in the list.
    for (auto it = posed->drawOrder.rbegin(); it != posed->drawOrder.rend(); ++it) {
        const spSlot* slot = *it;
        const spAttachment* a = slot->attachment;
        if (a == nullptr) continue;
        bool hit = false;
        if (a->type == SP_ATTACHMENT_REGION) {
            world.resize(8);
            spRegionAttachment_computeWorldVertices(static_cast<const spRegionAttachment*>(a), slot->bone,
                                                    world.data(), 0, 2);
            // The same split as the drawn quad, corners 0, 1, 2 and 2, 3, 0, with two floats to a
            // corner.
            hit = InTriangle(px, py, &world[0], &world[2], &world[4]) || InTriangle(px, py, &world[4], &world[6], &world[0]);
        } else if (a->type == SP_ATTACHMENT_BOUNDING_BOX || a->type == SP_ATTACHMENT_MESH) {
            const auto* v = static_cast<const spVertexAttachment*>(a);
            spPolygon polygon;
            polygon.vertices.resize(static_cast<size_t>(v->worldVerticesLength));
            polygon.count = v->worldVerticesLength;
            spVertexAttachment_computeWorldVertices(v, slot, 0, v->worldVerticesLength, polygon.vertices.data(), 0, 2);
            // A bounding box is tested as one outline. A mesh is tested triangle by triangle, as
            // its vertex order need not follow its edge, and the search stops at the first hit so
            // the slot is listed once.
            if (a->type == SP_ATTACHMENT_BOUNDING_BOX) {
                hit = spPolygon_containsPoint(&polygon, px, py);
            } else {
                const auto* m = static_cast<const spMeshAttachment*>(a);
                for (size_t t = 0; !hit && t + 2 < m->triangles.size(); t += 3) {
                    hit = InTriangle(px, py, &polygon.vertices[2 * size_t{m->triangles[t]}],
                                     &polygon.vertices[2 * size_t{m->triangles[t + 1]}],
                                     &polygon.vertices[2 * size_t{m->triangles[t + 2]}]);
                }
            }
        }
        if (hit) AppendText(list, slot->data->name);
    }
    return true;
}

// ---- the sprite drawing code's entry -----------------------------------------------------

void Sprite_DrawSkeleton(CSprite* sprite, float frame, float x, float y, float xscale, float yscale, float angle,
                         uint32_t colour, float alpha)
{
    if (sprite == nullptr) return;
    CSkeletonSprite* data = sprite->GetSkeletonData();
    if (data == nullptr || !data->IsValid()) return;
    // Drawing can happen with no current instance, and the instance may have no skeleton.
    CSkeletonInstance* own = CurrentInstance != nullptr ? CurrentInstance->GetSkeleton() : nullptr;
    // The instance's skeleton is used only when it was built from this sprite, which keeps the
    // animation and skin set on it. Collision outlines are drawn on this path alone.
    if (own != nullptr && own->GetData() == data) {
        spBone_setYDown(1);
        own->Update(frame, xscale, yscale, angle, CurrentInstance, sprite);
        Skeleton_Draw(data, own->GetSkeleton(), x, y, colour, alpha, angle);
        if (own->m_drawCollision) Skeleton_DrawBounds(own->GetBounds(), x, y);
        return;
    }
    // With no instance passed on, Borrow makes a temporary skeleton for this call, which plays the
    // first animation with the skin reset by a null name.
    data->Draw(nullptr, nullptr, frame, x, y, xscale, yscale, angle, colour, alpha, nullptr, sprite);
}
