// The layer animation step, run once a step early in the Update.

#include "engine/Files/Room/Layer_Animation.h"

#include <cmath>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Events.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// One correction a step, not a modulo: a frame far outside stays outside.
float WrapOnce(float index, int32_t frames)
{
    if (index >= static_cast<float>(frames)) return index - static_cast<float>(frames);
    if (index < 0.0f) return index + static_cast<float>(frames);
    return index;
}

void AnimateBackground(LayerBackgroundSettings* s, double fps)
{
    if (s->speedType == 1) {
        s->imageIndex += s->imageSpeed;
    } else if (fps != 0.0) {
        s->imageIndex += static_cast<float>(s->imageSpeed / fps);
    }
    s->imageIndex = WrapOnce(s->imageIndex, Sprite_GetFrameCount(s->spriteIndex));
}

// A sprite whose frames come from its own sequence: the element's head
// moves through the sequence, which picks the frame and sends the messages
// the head crossed.
void AnimateSpriteSequence(CLayerSpriteElement* e, const CSprite* sprite, double fps)
{
    CSequence* sequence = sprite->sequence;
    const double perStep = sprite->playbackSpeedType != 0 ? 1.0 : fps;
    const float before = e->m_SequenceHeadPos;
    if (perStep != 0.0)
        e->m_SequenceHeadPos += static_cast<float>(sprite->playbackSpeed / perStep) * e->m_SequenceHeadDir * e->m_ImageSpeed;
    bool finished = false, wrapped = false;
    Sequence_WrapHead(sequence, &e->m_SequenceHeadPos, &e->m_SequenceHeadDir, &finished, &wrapped);
    CSequenceBaseTrack* first = sequence->firstTrack;
    if (first != nullptr && first->type == TrackType_SpriteFrames) {
        IKeyframeStore* frames = Track_TypedKeyframeStore(first);
        if (frames != nullptr && frames->GetKeyframeCount() > 0) {
            const int32_t at = frames->FindActiveKey(e->m_SequenceHeadPos, sequence->length);
            float image = -1.0f;
            if (at >= 0) {
                ChannelMap_ForEach(frames->At(at)->channels, [&](int32_t, CTrackKeyBase* key) {
                    if (key != nullptr && image < 0.0f) image = static_cast<float>(static_cast<CSpriteFramesTrackKey*>(key)->imageIndex);
                });
            }
            e->m_ImageIndex = image;
        }
    }
    // The step the head takes (d and the element's image speed) is what
    // the collector measures a bounce against.
    Sprite_CollectBroadcastMessages(sequence, e->m_ID, perStep, e->m_ImageSpeed, e->m_SequenceHeadDir, before,
                                    e->m_SequenceHeadPos);
}

void AnimateSprite(CLayerSpriteElement* e, double fps)
{
    const CSprite* sprite = Sprite_Get(e->m_SpriteIndex);
    if (sprite != nullptr && sprite->sequence != nullptr) {
        AnimateSpriteSequence(e, sprite, fps);
        return;
    }
    if (fps != 0.0 && sprite != nullptr) {
        const double perStep = sprite->playbackSpeedType != 0 ? 1.0 : fps;
        e->m_ImageIndex += static_cast<float>(sprite->playbackSpeed / perStep * e->m_ImageSpeed);
    }
    e->m_ImageIndex = WrapOnce(e->m_ImageIndex, Sprite_GetFrameCount(e->m_SpriteIndex));
}

void AnimateTilemap(CLayerTilemapElement* e, double fps)
{
    const CBackground* tileSet = Background_Get(e->m_TileSet);
    if (tileSet == nullptr || tileSet->frame_count <= 0) return;
    // A frame length of 0 or a rate of 0 would make the step infinite and the
    // frame NaN for good; such a tile set stands still instead.
    if (tileSet->m_FrameLength <= 0 || !(fps > 0.0)) return;
    const double step = (1000000.0 / static_cast<double>(tileSet->m_FrameLength)) / fps;
    e->m_AnimationFrame += static_cast<float>(step);
    e->m_AnimationFrame = std::fmod(e->m_AnimationFrame, static_cast<float>(tileSet->frame_count));
}

} // namespace

int32_t Sprite_GetFrameCount(int32_t spriteIndex)
{
    const CSprite* sprite = Sprite_Get(spriteIndex);
    if (sprite == nullptr) return 0;
    if (sprite->GetKind() != SPRITE_KIND_SKELETON) return sprite->frameCount;
    return 1;
}

void Room_UpdateLayerAnimation(CRoom* room, double fps)
{
    if (room == nullptr) return;
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        layer->m_XOffset += layer->m_HSpeed;
        layer->m_YOffset += layer->m_VSpeed;
        for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            switch (e->m_Kind) {
            case LayerElement_Background: {
                auto* settings = static_cast<CLayerBackgroundElement*>(e)->m_pSettings;
                if (settings != nullptr) AnimateBackground(settings, fps);
                break;
            }
            case LayerElement_Sprite: AnimateSprite(static_cast<CLayerSpriteElement*>(e), fps); break;
            case LayerElement_Tilemap: AnimateTilemap(static_cast<CLayerTilemapElement*>(e), fps); break;
            case LayerElement_Instance: {
                // Deactivated instances stand at the end of a room layer's
                // list, so nothing that animates follows the first of them.
                const CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance;
                if (layer->m_Kind == LayerKind_Room && instance != nullptr &&
                    (instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0) {
                    e = layer->m_pLast;
                }
                break;
            }
            default: break;
            }
        }
    }
}

void Layer_AnimateAll()
{
    Room_UpdateLayerAnimation(CurrentRoom, GameSpeed::GetFPS());
}
