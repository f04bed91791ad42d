// One step of the head that plays a sprite's own sequence.

#include "engine/Files/Sequence/Sequence_SpriteHead.h"

#include <cmath>

#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Events.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sprite/Sprite_Class.h"

namespace {

// The frame the sprite-frames key holding the position names; -1 when no
// key holds it.
float FrameAt(CSequence* sequence, IKeyframeStore* frames, float position)
{
    const int32_t at = frames->FindActiveKey(position, sequence->length);
    float image = -1.0f;
    if (at < 0) return image;
    ChannelMap_ForEach(frames->At(at)->channels, [&](int32_t, CTrackKeyBase* key) {
        if (key != nullptr && image < 0.0f) image = static_cast<float>(static_cast<CSpriteFramesTrackKey*>(key)->imageIndex);
    });
    return image;
}

} // namespace

bool SpriteSequence_Step(const CSprite* sprite, double fps, float imageSpeed, int32_t id,
                         const SpriteSequenceHead& head)
{
    CSequence* sequence = sprite->sequence;
    const double perStep = sprite->playbackSpeedType != 0 ? 1.0 : fps;
    const float before = *head.position;
    if (perStep != 0.0) {
        const auto advance = static_cast<float>(sprite->playbackSpeed / perStep) * *head.direction * imageSpeed;
        // A NaN or infinite speed leaves the head where it is rather than
        // losing it for good.
        if (std::isfinite(advance)) *head.position += advance;
    }
    bool finished = false, wrapped = false;
    Sequence_WrapHead(sequence, head.position, head.direction, &finished, &wrapped);
    CSequenceBaseTrack* first = sequence->firstTrack;
    if (first != nullptr && first->type == TrackType_SpriteFrames) {
        IKeyframeStore* frames = Track_TypedKeyframeStore(first);
        if (frames != nullptr && frames->GetKeyframeCount() > 0) *head.image = FrameAt(sequence, frames, *head.position);
    }
    // The step the head takes (the speed and the image speed) is what the
    // collector measures a bounce against.
    Sprite_CollectBroadcastMessages(sequence, id, perStep, imageSpeed, *head.direction, before, *head.position);
    return wrapped;
}
