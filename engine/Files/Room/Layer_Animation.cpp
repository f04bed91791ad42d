// The layer animation step, run once a step early in the Update.

#include "engine/Files/Room/Layer_Animation.h"

#include <cmath>
#include <cstdint>

#include "engine/Files/Animation/SkeletonInstance.h"
#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/Sequence_SpriteHead.h"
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

void AnimateSprite(CLayerSpriteElement* e, double fps)
{
    const CSprite* sprite = Sprite_Get(e->m_SpriteIndex);
    if (sprite != nullptr && sprite->sequence != nullptr) {
        // The element's head walks the sprite's sequence, which picks the
        // frame and sends the messages the head crossed.
        SpriteSequence_Step(sprite, fps, e->m_ImageSpeed, e->m_ID,
                            {&e->m_SequenceHeadPos, &e->m_SequenceHeadDir, &e->m_ImageIndex});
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
    CSkeletonSprite* data = sprite->GetSkeletonData();
    if (data == nullptr || data->GetData() == nullptr) return 1;
    // A pose of its own starts on the default animation, on track 0.
    const CSkeletonInstance pose(data);
    const float frames = pose.GetFrameCount(0, sprite);
    if (!(frames >= 1.0f)) return 0;
    return frames < 2147483520.0f ? static_cast<int32_t>(frames) : INT32_MAX;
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
