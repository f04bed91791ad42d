// Sequences of sprites defined by run-time texture groups.

#include "engine/Files/Sprite/Sprite_DefinitionSequence.h"

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Keyframes.h"
#include "engine/Files/Sequence/Sequence_Keys.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_GCProxy.h"

namespace {

// One key in channel 0 at a frame; false when the store already has a
// keyframe there (the key is then the collector's).
bool AddKey(IKeyframeStore* store, float frame, float length, CTrackKeyBase* key)
{
    key->channel = 0;
    // On success the map stays with the store; when the frame is taken, it is still this
    // function's and is deleted below.
    auto* map = new ChannelMap();
    map->Insert(0, key);
    if (store->AddKeyframe(frame, length, false, false, map)) return true;
    delete map;
    return false;
}

} // namespace

// Speed, origin, size and frame count are copied as values, so the sprite must have them before
// this call, and later changes to the sprite do not reach the sequence.
void SpriteDefinition_BuildSequence(CSprite* sprite, const std::vector<DefinitionMessage>& messages,
                                    const std::vector<DefinitionFrameInfo>& frameInfo)
{
    auto* sequence = new CSequence();
    sequence->loopmode = SequenceLoop_Loop;
    sequence->playbackSpeed = sprite->playbackSpeed;
    sequence->playbackSpeedType = sprite->playbackSpeedType;
    sequence->length = static_cast<float>(sprite->frameCount);
    sequence->xorigin = static_cast<float>(sprite->originX);
    sequence->yorigin = static_cast<float>(sprite->originY);
    sequence->volume = 1.0f;
    sequence->width = static_cast<float>(sprite->width);
    sequence->height = static_cast<float>(sprite->height);

    // Consecutive messages at exactly the same frame share one key.
    for (size_t i = 0; i < messages.size();) {
        size_t end = i;
        std::vector<const char*> texts;
        while (end < messages.size() && messages[end].frame == messages[i].frame) {
            // The pointers lead into messages, which must stay unchanged while texts is in use. A
            // message without text still gets its frame a key, possibly with an empty list.
            if (messages[end].hasText) texts.push_back(messages[end].text.c_str());
            ++end;
        }
        auto* key = new CMessageEventKey();
        key->SetMessages(texts.data(), static_cast<int32_t>(texts.size()));
        // Messages are not sorted here. With frames 0, 5, 0 the last one forms its own group,
        // finds frame 0 taken and is dropped, as the result is ignored.
        AddKey(sequence->messageEventKeyframes, messages[i].frame, 1.0f, key);
        i = end;
    }

    auto* track = new CSequenceSpriteFramesTrack();
    IKeyframeStore* store = track->store;
    // Given timing replaces the default entirely. Without it, three frames give keys at 0, 1 and
    // 2, each one frame long.
    if (!frameInfo.empty()) {
        for (const DefinitionFrameInfo& info : frameInfo) {
            auto* key = new CSpriteFramesTrackKey();
            key->imageIndex = info.imageIndex;
            AddKey(store, info.frame, info.duration, key);
        }
    } else {
        for (int32_t k = 0; k < sprite->frameCount; ++k) {
            auto* key = new CSpriteFramesTrackKey();
            key->imageIndex = k;
            AddKey(store, static_cast<float>(k), 1.0f, key);
        }
    }
    sequence->AddTrack(track, true);

    sprite->sequence = sequence;
    // Tells the collector that the sprite's proxy now refers to the sequence; the sprite's plain
    // pointer alone would not keep it alive.
    GC_WriteBarrier(Sprite_GCProxy_Attach(sprite), sequence);
}
