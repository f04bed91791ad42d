// Sequence elements drawn from their instance's node tree: every node's
// matrix placed on the world matrix, graphic tracks as sprites at their
// frame, text tracks as text blocks, nested sequences at their local time.

#include "engine/Files/Graphics/Graphics_DrawSequence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawText.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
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
    sprite->Draw(frame, static_cast<float>(sprite->originX) + layerX, static_cast<float>(sprite->originY) + layerY,
                 1.0f, 1.0f, 0.0f, colour, alpha);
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
            case TrackType_Text: DrawText(c, track, node, head, sequence); break;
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
    const DrawContext c{layer, element};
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
