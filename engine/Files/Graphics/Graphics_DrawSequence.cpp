// Sequence elements drawn from their instance's node tree: every node's
// matrix placed on the world matrix, graphic tracks as sprites at their
// frame, text tracks as text blocks, nested sequences at their local time,
// clip masks through the stencil, the instances and particle systems the
// sequence owns at their tracks.

#include "engine/Files/Graphics/Graphics_DrawSequence.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawText.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_StateMaps.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Puts a matrix in front of the world matrix for its scope.
class WorldScope {
public:
    explicit WorldScope(const float* front)
    {
        GR_Matrix_Get(MATRIX_WORLD, saved_);
        float product[16];
        Matrix_Multiply(product, front, saved_);
        GR_Matrix_Set(MATRIX_WORLD, product);
    }
    ~WorldScope() { GR_Matrix_Set(MATRIX_WORLD, saved_); }
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    float saved_[16];
};

void Translation(float* m, float x, float y)
{
    Matrix_Identity(m);
    m[12] = x;
    m[13] = y;
}

struct DrawContext {
    CLayer* layer;
    CLayerSequenceElement* element;
    CSequenceInstance* instance;
};

template <class Key>
Key* FirstKey(const CKeyframeBase* keyframe)
{
    Key* first = nullptr;
    if (keyframe == nullptr) return nullptr;
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (first == nullptr && key != nullptr) first = static_cast<Key*>(key);
    });
    return first;
}

// The node's colour on the element's blend: each channel clamped to 0..255,
// alpha to 0..1.
void NodeColour(const TrackEvalNode* node, const CLayerSequenceElement* element, uint32_t* colour, float* alpha)
{
    const auto blend = static_cast<uint32_t>(element->m_Blend) & 0xFFFFFF;
    uint32_t packed = 0;
    for (int32_t c = 0; c < 3; ++c) {
        const float base = static_cast<float>((blend >> (8 * c)) & 0xFF);
        float v = (node->colourMultiply[c] + node->colourAdd[c]) * base;
        v = std::clamp(v, 0.0f, 255.0f);
        packed |= static_cast<uint32_t>(v) << (8 * c);
    }
    *colour = packed;
    *alpha = std::clamp((node->colourMultiply[3] + node->colourAdd[3]) * element->m_Alpha, 0.0f, 1.0f);
}

void DrawTracks(const DrawContext& c, CSequenceBaseTrack* first, TrackEvalNode* node, float head, float prevHead,
                const CSequence* sequence, int32_t depth);

// A nine-slice sprite keeps its corners at their pixel size however its
// node scales it: it is drawn at the node's scale, which is taken back out
// of the world matrix. Any other sprite is drawn at scale 1 and the node's
// matrix scales it whole. False for a nine-slice sprite the node shrinks to
// nothing, which shows nothing.
bool NineSliceScale(const CSprite* sprite, const TrackEvalNode* node, float* scaleX, float* scaleY)
{
    *scaleX = *scaleY = 1.0f;
    if (!sprite->NineSliceEnabled()) return true;
    const float (*m)[4] = node->matrix;
    const float x = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    const float y = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    auto unit = [](float v) { return v >= 0.999f && v <= 1.001f; };
    if (unit(x) && unit(y)) return true;
    if (!(x > 0.0f) || !(y > 0.0f) || !std::isfinite(x) || !std::isfinite(y)) return false;
    *scaleX = x;
    *scaleY = y;
    return true;
}

void DrawGraphic(const DrawContext& c, CSequenceBaseTrack* track, TrackEvalNode* node, float head,
                 const CSequence* sequence)
{
    IKeyframeStore* store = Track_TypedKeyframeStore(track);
    const int32_t active = store != nullptr ? store->FindActiveKey(head, sequence->length) : -1;
    if (active < 0) return;
    CGraphicTrackKey* key = FirstKey<CGraphicTrackKey>(store->At(active));
    if (key == nullptr || !Sprite_Exists(key->spriteIndex)) return;
    CSprite* sprite = Sprite_Get(key->spriteIndex);
    float frame = 0.0f;
    if (sprite->frameCount >= 2) {
        const float start = store->At(active)->frame;
        const float length = store->KeyLength(active, sequence->length);
        const float t = std::min(std::max(head, start), start + length) - start;
        float factor;
        const CSequence* own = sprite->sequence;
        if (own != nullptr) {
            float speed = own->playbackSpeed;
            if (own->playbackSpeedType == 1) speed *= static_cast<float>(GameSpeed_GetFPS());
            factor = sequence->playbackSpeed != 0.0f ? speed / sequence->playbackSpeed : speed;
        } else if (sprite->playbackSpeedType == 1) {
            factor = sprite->playbackSpeed;
        } else {
            factor = sequence->playbackSpeed != 0.0f ? sprite->playbackSpeed / sequence->playbackSpeed
                                                     : sprite->playbackSpeed;
        }
        float p = factor * t;
        if ((node->overrideFlags & 4) != 0 && node->imageIndexFromSpeed >= 0.0f) p = node->imageIndexFromSpeed * factor;
        const auto frames = static_cast<float>(sprite->frameCount);
        if ((node->overrideFlags & 8) != 0) {
            frame = std::clamp(node->imageindex, 0.0f, frames - 1.0f);
        } else if (own != nullptr) {
            float wrapped = p, direction = 1.0f;
            bool finished = false, wrappedFlag = false;
            Sequence_WrapHead(own, &wrapped, &direction, &finished, &wrappedFlag);
            frame = 0.0f;
            CSequenceBaseTrack* firstTrack = own->firstTrack;
            if (firstTrack != nullptr && firstTrack->type == TrackType_SpriteFrames) {
                IKeyframeStore* frames = firstTrack->GetKeyframeStore();
                const int32_t at = frames != nullptr ? frames->FindActiveKey(wrapped, own->length) : -1;
                CSpriteFramesTrackKey* shown = at >= 0 ? FirstKey<CSpriteFramesTrackKey>(frames->At(at)) : nullptr;
                frame = shown != nullptr ? static_cast<float>(shown->imageIndex) : -1.0f;
            }
        } else {
            const float whole = std::trunc(p);
            frame = std::fmod(whole, frames);
            if (frame < 0.0f) frame += frames;
        }
    }
    uint32_t colour = 0;
    float alpha = 1.0f;
    NodeColour(node, c.element, &colour, &alpha);
    const float layerX = c.layer != nullptr ? c.layer->m_XOffset : 0.0f;
    const float layerY = c.layer != nullptr ? c.layer->m_YOffset : 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    if (!NineSliceScale(sprite, node, &scaleX, &scaleY)) return;
    std::optional<WorldScope> unscaled;
    if (scaleX != 1.0f || scaleY != 1.0f) {
        float front[16];
        Matrix_Identity(front);
        front[0] = 1.0f / scaleX;
        front[5] = 1.0f / scaleY;
        unscaled.emplace(front);
    }
    sprite->Draw(frame, static_cast<float>(sprite->originX) + layerX, static_cast<float>(sprite->originY) + layerY,
                 scaleX, scaleY, 0.0f, colour, alpha);
}

void DrawText(const DrawContext& c, CSequenceBaseTrack* track, TrackEvalNode* node, float head,
              const CSequence* sequence)
{
    IKeyframeStore* store = Track_TypedKeyframeStore(track);
    const int32_t active = store != nullptr ? store->FindActiveKey(head, sequence->length) : -1;
    CTextTrackKey* key = active >= 0 ? FirstKey<CTextTrackKey>(store->At(active)) : nullptr;
    if (key == nullptr || key->text == nullptr) return;
    uint32_t colour = 0;
    float alpha = 1.0f;
    NodeColour(node, c.element, &colour, &alpha);
    const bool framed = (node->paramMask >> 20 & 1) != 0;
    const float width = framed ? std::trunc(node->frameSizeX) : -1.0f;
    const float height = framed ? std::trunc(node->frameSizeY) : -1.0f;
    DrawPass_DrawTextBlock(key->text, key->fontIndex, colour, alpha, width, height, key->alignment, key->wrap != 0,
                           key->wrapMode, (node->paramMask >> 21 & 1) != 0 ? node->characterSpacing : 0.0f,
                           (node->paramMask >> 22 & 1) != 0 ? node->lineSpacing : 0.0f,
                           (node->paramMask >> 23 & 1) != 0 ? node->paragraphSpacing : 0.0f, nullptr, 0);
}

void DrawNested(const DrawContext& c, CSequenceBaseTrack* track, TrackEvalNode* node, float head, float prevHead,
                const CSequence* sequence, int32_t depth)
{
    IKeyframeStore* store = Track_TypedKeyframeStore(track);
    const int32_t active = store != nullptr ? store->FindActiveKey(head, sequence->length) : -1;
    if (active < 0 || depth >= SequenceEval_MaxNesting) return;
    CKeyframeBase* keyframe = store->At(active);
    CSequenceTrackKey* key = FirstKey<CSequenceTrackKey>(keyframe);
    const CSequence* nested = key != nullptr ? CSequenceManager::GetSequence(key->sequence) : nullptr;
    if (nested == nullptr) return;
    SequenceTrackStackScope pushedKeyframe(keyframe);
    SequenceTrackStackScope pushedKey(key);
    SequenceTrackStackScope pushedSequence(const_cast<CSequence*>(nested));
    const float start = keyframe->frame;
    float length = keyframe->length;
    if (keyframe->stretch) {
        length = active + 1 < store->GetKeyframeCount() ? store->At(active + 1)->frame - start
                                                        : sequence->length - start;
    }
    if (!(start <= head && head < start + length)) return;
    float factor = 1.0f;
    if (sequence->playbackSpeed != 0.0f) {
        factor = nested->playbackSpeed;
        if (sequence->playbackSpeedType == 0) factor /= sequence->playbackSpeed;
    }
    if ((node->overrideFlags & 4) != 0) factor *= node->imagespeed;
    auto local = [&](float h) { return (std::min(std::max(h, start), start + length - 1.0f) - start) * factor; };
    float localHead = local(head);
    const float localPrev = local(prevHead);
    float direction = head < prevHead ? -1.0f : 1.0f;
    bool finished = false, wrapped = false;
    Sequence_WrapHead(nested, &localHead, &direction, &finished, &wrapped);
    DrawTracks(c, nested->firstTrack, node->firstChild, localHead, localPrev, nested, depth + 1);
}

// ---- clip masks ------------------------------------------------------------------------------

// Render-state values in the state manager's numbering.
constexpr uint32_t StencilEqual = 3, StencilGreater = 5;
constexpr uint32_t StencilKeep = 1, StencilIncrement = 7, StencilDecrement = 8;

// Clip masks open around the track being drawn: the stencil value the
// innermost one's subject is drawn at.
int32_t ClipNesting = 0;

// The states a clip mask changes, as they were when it began.
struct SequenceClipStates {
    static constexpr int32_t Index[9] = {RS_StencilRef,      RS_StencilEnable, RS_StencilFunc,
                                         RS_StencilPass,     RS_ColourWriteEnable, RS_ZWriteEnable,
                                         RS_AlphaTestEnable, RS_AlphaRef,      RS_AlphaFunc};
    uint32_t values[9];

    SequenceClipStates()
    {
        for (int32_t i = 0; i < 9; ++i) values[i] = RenderStateManager::GetState(Index[i]);
    }
    uint32_t Of(int32_t state) const
    {
        for (int32_t i = 0; i < 9; ++i) {
            if (Index[i] == state) return values[i];
        }
        return 0;
    }
    // Colour and depth writes and the alpha test as they were.
    void RestoreWrites() const
    {
        for (int32_t state : {RS_ColourWriteEnable, RS_ZWriteEnable, RS_AlphaTestEnable, RS_AlphaRef, RS_AlphaFunc})
            RenderStateManager::SetState(state, Of(state));
    }
    void RestoreAll() const
    {
        for (int32_t i = 0; i < 9; ++i) RenderStateManager::SetState(Index[i], values[i]);
    }
};

// One clip mask: the outermost pushes the render state and pops it at the
// end, an inner one puts back the states it found; the depth counter
// follows the clip whichever way the drawing is left.
class ClipScope {
public:
    ClipScope() : outermost_(ClipNesting == 0), entryDepth_(ClipNesting)
    {
        if (outermost_) RenderStateManager::PushState();
    }
    ~ClipScope()
    {
        ClipNesting = entryDepth_;
        GR_Batch_Flush();
        if (outermost_) {
            RenderStateManager::PopState(false);
        } else {
            before_.RestoreAll();
        }
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    const SequenceClipStates& Before() const { return before_; }
    int32_t Depth() const { return entryDepth_; }

private:
    bool outermost_;
    int32_t entryDepth_;
    SequenceClipStates before_;
};

// The mask shapes go into the stencil only: pixels of the mask's tracks
// with any alpha move the stencil by op where it equals the reference.
void MaskStates(uint32_t op)
{
    RenderStateManager::SetState(RS_AlphaTestEnable, 1);
    RenderStateManager::SetState(RS_AlphaRef, 0);
    RenderStateManager::SetState(RS_AlphaFunc, StencilGreater);
    RenderStateManager::SetState(RS_StencilEnable, 1);
    RenderStateManager::SetState(RS_StencilFunc, StencilEqual);
    RenderStateManager::SetState(RS_ColourWriteEnable, 0);
    RenderStateManager::SetState(RS_ZWriteEnable, 0);
    RenderStateManager::SetState(RS_StencilPass, op);
}

// The child of a clip-mask track of a type, with its node.
bool ClipChild(CSequenceBaseTrack* parent, TrackEvalNode* parentNode, int32_t type, CSequenceBaseTrack** track,
               TrackEvalNode** node)
{
    TrackEvalNode* n = parentNode->firstChild;
    for (CSequenceBaseTrack* t = parent->firstChild; t != nullptr && n != nullptr; t = t->next) {
        if ((t->type >= TrackType_Real && t->type <= TrackType_String) || t->type == TrackType_AudioEffect ||
            !t->IsEnabled())
            continue;
        if (t->type == type) {
            *track = t;
            *node = n;
            return true;
        }
        n = n->next;
    }
    return false;
}

// The subject's tracks drawn only where the mask's tracks drew: the mask
// raises the stencil under it by one, the subject draws where it was
// raised, and the mask is drawn again to lower it back. A clip inside the
// subject raises it once more, so nested clips meet at rising values.
void DrawClipMask(const DrawContext& c, CSequenceBaseTrack* track, TrackEvalNode* node, float head, float prevHead,
                  const CSequence* sequence, int32_t depth)
{
    CSequenceBaseTrack *mask = nullptr, *subject = nullptr;
    TrackEvalNode *maskNode = nullptr, *subjectNode = nullptr;
    if (!ClipChild(track, node, TrackType_ClipMaskMask, &mask, &maskNode) ||
        !ClipChild(track, node, TrackType_ClipMaskSubject, &subject, &subjectNode))
        return;
    // The mask or subject track stays on the track stack under its tracks,
    // as it was when they were evaluated: the instances and systems they
    // made are found by that path.
    auto drawUnder = [&](CSequenceBaseTrack* part, TrackEvalNode* partNode) {
        SequenceTrackStackScope pushed(part);
        DrawTracks(c, part->firstChild, partNode->firstChild, head, prevHead, sequence, depth);
    };
    ClipScope clip;
    const auto reference = static_cast<uint32_t>(clip.Depth());

    RenderStateManager::SetState(RS_StencilRef, reference);
    MaskStates(StencilIncrement);
    ClipNesting = clip.Depth() + 1;
    drawUnder(mask, maskNode);
    GR_Batch_Flush();
    clip.Before().RestoreWrites();

    RenderStateManager::SetState(RS_StencilRef, reference + 1);
    RenderStateManager::SetState(RS_StencilPass, StencilKeep);
    drawUnder(subject, subjectNode);
    GR_Batch_Flush();

    RenderStateManager::SetState(RS_StencilRef, reference + 1);
    MaskStates(StencilDecrement);
    drawUnder(mask, maskNode);
}

// ---- instances and particle systems ------------------------------------------------------

// The world matrix set to the identity for its scope.
class RoomSpace {
public:
    RoomSpace()
    {
        GR_Matrix_Get(MATRIX_WORLD, saved_);
        float identity[16];
        Matrix_Identity(identity);
        GR_Matrix_Set(MATRIX_WORLD, identity);
    }
    ~RoomSpace() { GR_Matrix_Set(MATRIX_WORLD, saved_); }
    RoomSpace(const RoomSpace&) = delete;
    RoomSpace& operator=(const RoomSpace&) = delete;

private:
    float saved_[16];
};

bool DrawnHere(const CInstance* instance)
{
    const uint32_t f = instance->m_Instflags;
    return (f & INSTANCE_FLAG_DRAWN_BY_SEQUENCE) != 0 && (f & INSTANCE_FLAG_VISIBLE) != 0 &&
           (f & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROYED)) == 0 &&
           instance->m_pObject != nullptr;
}

// The instances the active key's channels made, each found by the same
// track path that made it, drawn where they stand in the room.
void DrawInstanceTrack(const DrawContext& c, CSequenceBaseTrack* track, float head, const CSequence* sequence)
{
    IKeyframeStore* store = Track_TypedKeyframeStore(track);
    const int32_t active = store != nullptr ? store->FindActiveKey(head, sequence->length) : -1;
    if (active < 0 || c.instance == nullptr) return;
    CKeyframeBase* keyframe = store->At(active);
    SequenceTrackStackScope pushedKeyframe(keyframe);
    // A Draw event runs scripts: the keys are taken before any runs.
    std::vector<CTrackKeyBase*> keys;
    ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
        if (key != nullptr) keys.push_back(key);
    });
    const RoomSpace room;
    for (CTrackKeyBase* key : keys) {
        SequenceTrackStackScope pushedKey(key);
        const InstanceStateMap::Cell* cell = StateMap_FindCurrent(c.instance->instanceStates);
        CInstance* instance = cell != nullptr && cell->value.instanceId >= 0 ? FindInstanceById(cell->value.instanceId)
                                                                             : nullptr;
        if (instance != nullptr && DrawnHere(instance)) DrawPass_DrawInstance(instance);
    }
}

// The particle system the track made for this path, in the node's colour.
void DrawParticleTrack(const DrawContext& c, CSequenceBaseTrack* track, TrackEvalNode* node)
{
    if (c.instance == nullptr) return;
    SequenceTrackStackScope pushed(track);
    const ParticleStateMap::Cell* cell = StateMap_FindCurrent(c.instance->particleStates);
    if (cell == nullptr || cell->value.systemId == -1) return;
    uint32_t colour = 0;
    float alpha = 1.0f;
    NodeColour(node, c.element, &colour, &alpha);
    ParticleSystem_Draw(cell->value.systemId, colour, alpha);
}

void DrawTracks(const DrawContext& c, CSequenceBaseTrack* first, TrackEvalNode* node, float head, float prevHead,
                const CSequence* sequence, int32_t depth)
{
    for (CSequenceBaseTrack* track = first; track != nullptr && node != nullptr; track = track->next) {
        const int32_t type = track->type;
        if ((type >= TrackType_Real && type <= TrackType_String) || type == TrackType_AudioEffect || !track->IsEnabled())
            continue;
        SequenceTrackStackScope pushed(track);
        if (type != TrackType_ClipMaskMask && type != TrackType_ClipMaskSubject && track->IsVisible()) {
            float matrix[16];
            std::memcpy(matrix, node->matrix, sizeof matrix);
            const WorldScope placed(matrix);
            switch (type) {
            case TrackType_Graphic: DrawGraphic(c, track, node, head, sequence); break;
            case TrackType_Sequence: DrawNested(c, track, node, head, prevHead, sequence, depth); break;
            case TrackType_ClipMask: DrawClipMask(c, track, node, head, prevHead, sequence, depth); break;
            case TrackType_Instance: DrawInstanceTrack(c, track, head, sequence); break;
            case TrackType_Text: DrawText(c, track, node, head, sequence); break;
            case TrackType_Particle: DrawParticleTrack(c, track, node); break;
            default: break;
            }
            if (type != TrackType_Sequence) DrawTracks(c, track->firstChild, node->firstChild, head, prevHead, sequence, depth);
        }
        node = node->next;
    }
}

} // namespace

void DrawPass_DrawSequenceElement(const DrawRect&, CLayer* layer, CLayerSequenceElement* element)
{
    // An element a script changed since the step is brought up to date
    // before it is drawn.
    CSequenceManager::UpdateElement(element, true);
    CSequenceInstance* instance = CSequenceManager::GetInstance(element->m_InstanceID);
    if (instance == nullptr || instance->activeTracks == nullptr) return;
    const CSequence* sequence = CSequenceManager::GetSequence(instance->sequence);
    if (sequence == nullptr) return;
    const DrawContext c{layer, element, instance};
    float front[16];
    Matrix_Identity(front);
    if (element->m_X != 0.0f || element->m_Y != 0.0f || element->m_Angle != 0.0f || element->m_XScale != 1.0f ||
        element->m_YScale != 1.0f) {
        // C x A x R x B: scale with the position, the origin out, the
        // rotation, the origin back.
        float m[16], step[16], product[16];
        Matrix_Identity(m);
        m[0] = element->m_XScale;
        m[5] = element->m_YScale;
        m[12] = element->m_X;
        m[13] = element->m_Y;
        Translation(step, -sequence->xorigin * element->m_XScale, -sequence->yorigin * element->m_YScale);
        Matrix_Multiply(product, m, step);
        Matrix_BuildRotationZ(step, element->m_Angle);
        Matrix_Multiply(m, product, step);
        Translation(step, sequence->xorigin * element->m_XScale, sequence->yorigin * element->m_YScale);
        Matrix_Multiply(front, m, step);
    }
    const WorldScope placed(front);
    SequenceTrackStackScope pushed(const_cast<CSequence*>(sequence));
    float origin[16];
    Translation(origin, -sequence->xorigin, -sequence->yorigin);
    const WorldScope shifted(origin);
    DrawTracks(c, sequence->firstTrack, instance->activeTracks, instance->headPosition, instance->prevHead, sequence, 0);
}
