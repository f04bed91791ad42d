// The work of each track type in the evaluation walk: graphic and text
// tracks add their origins and output what the draw pass shows; nested
// sequence tracks evaluate their sequence at its local time; audio,
// instance and particle tracks drive the sounds, instances and particle
// systems the sequence instance keeps by track path.

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Font/Text_Layout.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Particle/ParticleSystem_Sequence.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Events.h"
#include "engine/Files/Sequence/Sequence_StateMaps.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/AudioEffectStruct.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// Effect slots on one audio bus, numbered 0 to 7. TrackEval_AudioTrack fills them from 7 down and
// reports an error on the ninth effect.
constexpr int32_t AudioSlots = 8;

// The active keyframe of a track at the head (its store read through its
// links), or null.
CKeyframeBase* ActiveKeyframe(const TrackEvalContext& c, int32_t* index = nullptr)
{
    IKeyframeStore* store = Track_TypedKeyframeStore(c.track);
    const int32_t active = store != nullptr ? store->FindActiveKey(c.head, c.sequence->length) : -1;
    // Written on failure too, as -1, so a caller that asked for the index never reads a stale one.
    if (index != nullptr) *index = active;
    return active >= 0 ? store->At(active) : nullptr;
}

// Returns the first non-null key in the map's visiting order. The cast is unchecked, so Key must
// be the key type that belongs to the track. A null keyframe is accepted, which lets the result of
// ActiveKeyframe be passed straight in.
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

// A frame position fitted to a sprite sequence's loop mode.
float FitToLoop(const CSequence* sequence, float t)
{
    const float length = sequence->length;
    switch (sequence->loopmode) {
    // With length 10, this mode keeps 10 as 10 and turns 12 into 10, while the loop mode below
    // turns 10 into 0 and 12 into 2. The end frame is thus reachable only when playing once.
    case SequenceLoop_Once: return t < 0.0f ? 0.0f : t > length ? length : t;
    case SequenceLoop_Loop: return t < 0.0f || t >= length ? Sequence_PositiveRemainder(t, length) : t;
    case SequenceLoop_PingPong: {
        // Positions inside the range, and sequences without a positive length, are returned as
        // they are, which also avoids dividing by zero. With length 10, 13 has remainder 3 in an
        // odd pass and becomes 7; 23 lies in an even pass and becomes 3. Negative positions are
        // mirrored first, so -3 becomes 3.
        if (!(t < 0.0f || t >= length) || length <= 0.0f) return t;
        const float h = std::fabs(t);
        const float m = Sequence_PositiveRemainder(h, length);
        const bool odd = std::fmod(std::trunc(static_cast<double>(h) / length), 2.0) == 1.0;
        return odd ? length - m : m;
    }
    default: return t;
    }
}

// Sprite frames per evaluated-sequence frame for a sprite with its own
// sequence; 0 when the evaluated sequence does not move.
float SpriteFactor(const CSequence* spriteSequence, const CSequence* evaluated)
{
    // Guards both divisions below and holds the sprite at its first frame while the sequence
    // stands still.
    if (evaluated->playbackSpeed == 0.0f) return 0.0f;
    // Speed type 1 counts sprite frames per game frame, so the game speed brings it to frames per
    // second: 0.5 at 60 FPS against a sequence speed of 30 gives 0.5 * 60 / 30 = 1. Otherwise the
    // speeds are divided directly, 15 against 30 giving 0.5.
    if (spriteSequence->playbackSpeedType == 1)
        return static_cast<float>(spriteSequence->playbackSpeed * (GameSpeed_GetFPS() / evaluated->playbackSpeed));
    return spriteSequence->playbackSpeed / evaluated->playbackSpeed;
}

// image_index as a script sets it: the pending frame advance goes.
void SetImageIndex(CInstance* instance, float value)
{
    instance->i_imageindex = value;
    instance->i_frameAdvance = 0.0f;
}

void ApplyMatrixToSystem(int32_t system, const SequenceMatrix& world)
{
    ParticleSystem_SetMatrix(system, &world.m[0][0]);
}

} // namespace

// ---- graphic and text ------------------------------------------------------------------------

void TrackEval_GraphicTrack(const TrackEvalContext& c)
{
    TrackEvalNode* node = c.node;
    // Cleared first, so a head between keys, or a key whose sprite no longer exists, leaves -1 in
    // the node.
    node->spriteIndex = -1;
    int32_t active = -1;
    CKeyframeBase* keyframe = ActiveKeyframe(c, &active);
    CGraphicTrackKey* key = FirstKey<CGraphicTrackKey>(keyframe);
    if (key == nullptr || !Sprite_Exists(key->spriteIndex)) return;
    node->spriteIndex = key->spriteIndex;
    CSprite* sprite = Sprite_Get(key->spriteIndex);
    // The sprite's origin is added on top of the node's value, so it is done only in a pass that
    // has evaluated that value anew. Repeating it on a kept value would add the origin again and
    // shift the picture. Override bits 1 and 2 leave the x and y origins as they were set.
    if (c.reevaluated) {
        if ((node->overrideFlags & 1) == 0) node->xorigin += static_cast<float>(sprite->originX);
        if ((node->overrideFlags & 2) == 0) node->yorigin += static_cast<float>(sprite->originY);
    }
    CSequence* own = sprite->sequence;
    // From here on only messages are handled, so sprites without a sequence or with a single frame
    // end here, as does a node with override bit 8.
    if (own == nullptr || (node->overrideFlags & 8) != 0 || sprite->frameCount < 2) return;
    // Sprite messages: the sprite-local frame this key shows, and the one it
    // showed at the previous head, so each message is met once.
    IKeyframeStore* store = Track_TypedKeyframeStore(c.track);
    const float start = keyframe->frame;
    const float end = start + store->KeyLength(active, c.sequence->length);
    // Turns a head of the evaluated sequence into a sprite-local frame. For a key from 10 to 30
    // and a factor of 0.5, head 16 gives (16 - 10) * 0.5 = 3. The head is clamped to the key
    // first, so a previous head of 8, before the key began, counts as local frame 0.
    auto local = [&](float head) {
        const float clamped = head < start ? start : head > end ? end : head;
        float t = (clamped - start) * SpriteFactor(own, c.sequence);
        if ((node->overrideFlags & 4) != 0 && node->imageIndexFromSpeed >= 0.0f)
            t = node->imageIndexFromSpeed * SpriteFactor(own, c.sequence);
        return FitToLoop(own, t);
    };
    const float now = local(c.head);
    const float before = local(c.prevHead);
    CSequenceBaseTrack* first = own->firstTrack;
    // A head that has not moved crosses nothing, so no range is searched. The sprite's frames are
    // expected on the first track of its sequence; with any other type there, no messages are
    // collected.
    if (first != nullptr && first->type == TrackType_SpriteFrames && c.head != c.prevHead) {
        Sprite_CollectBroadcastMessages(own, c.instance->id, GameSpeed_GetFPS(), own->playbackSpeed,
                                        c.direction, before, now);
    }
}

void TrackEval_TextTrack(const TrackEvalContext& c)
{
    TrackEvalNode* node = c.node;
    CTextTrackKey* key = FirstKey<CTextTrackKey>(ActiveKeyframe(c));
    // Origin 0 is left out because both offsets below would be zero. As with graphics, the offsets
    // are added onto the node's values and therefore belong only to a reevaluated pass.
    if (key != nullptr && key->origin != 0 && c.reevaluated) {
        float width = node->frameSizeX, height = node->frameSizeY;
        // Wrapped text is aligned within its frame, so the frame size stands. Unwrapped text is
        // aligned by the size of its layout, which replaces the frame size in width and height.
        if (!key->wrap) {
            Text_GetLayoutService().measure(key->text != nullptr ? key->text : "", key->fontIndex,
                                            node->characterSpacing, node->lineSpacing, node->paragraphSpacing,
                                            &width, &height);
        }
        // The origin packs a column in origin % 3 and a row in origin / 3, each worth half the
        // size. For origin 5 and a text of 100 by 40, the column is 2 and the row 1, which adds
        // 100 to x and 20 to y.
        if ((node->overrideFlags & 1) == 0) node->xorigin += static_cast<float>(key->origin % 3) * width * 0.5f;
        if ((node->overrideFlags & 2) == 0) node->yorigin += static_cast<float>(key->origin / 3) * height * 0.5f;
    }
    TextEffectRecord* text = node->textEffect;
    if (text == nullptr) return;
    const uint64_t mask = node->paramMask;
    auto has = [mask](int32_t kind) { return (mask >> kind & 1u) != 0; };
    // Switched off before the early return, so text with none of the effect parameters draws
    // plain. The separate glow, outline and shadow flags then keep their earlier values.
    text->effectsEnabled = 0;
    bool any = false;
    for (int32_t kind = 24; kind <= 33; ++kind) any = any || has(kind);
    if (!any) return;
    bool enabled = false;
    // An effect counts only if its parameter is present in the mask and its value differs from the
    // neutral one: zero for sizes and offsets, white with alpha 1 for the core. Kinds 28, 30 and
    // 33 pass the gate above but switch nothing on by themselves.
    if (has(24) && text->thickness != 0.0f) enabled = true;
    if (has(25) && ((text->coreColour & 0xFFFFFF) != 0xFFFFFF || text->coreAlpha != 1.0f)) enabled = true;
    const bool glow = (has(26) && text->glowStart != 0.0f) || (has(27) && text->glowEnd != 0.0f);
    text->glowEnabled = glow ? 1 : 0;
    const bool outline = has(29) && text->outlineDist != 0.0f;
    text->outlineEnabled = outline ? 1 : 0;
    const bool shadow = (has(31) && text->shadowSoftness != 0.0f) ||
                        (has(32) && (text->shadowOffsetX != 0.0f || text->shadowOffsetY != 0.0f));
    text->dropShadowEnabled = shadow ? 1 : 0;
    text->effectsEnabled = enabled || glow || outline || shadow ? 1 : 0;
}

// ---- nested sequences ----------------------------------------------------------------------

namespace {

// How many nested evaluations are running at this moment. One plain counter serves the whole
// recursion, which relies on evaluation staying on a single thread.
int32_t NestingDepth = 0;

// Ties the depth to a scope, so it goes down again on every way out. Copying is forbidden because
// a copy would lower the count a second time for one increase.
class NestingScope {
public:
    NestingScope() { ++NestingDepth; }
    ~NestingScope() { --NestingDepth; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

} // namespace

// Runs in two modes. The first pass only adds the nested sequence's origin to the node; the second
// fills in the node's sequence and evaluates its tracks below the node, using world. Both walk the
// keys crossed since the previous head, in up to two ranges.
void TrackEval_SequenceTrack(const TrackEvalContext& c, bool secondPass, SequenceMatrix* world)
{
    TrackEvalNode* node = c.node;
    // Reset in both passes but set only in the second, so these stay empty when the head is on no
    // key, the sequence is gone or the nesting is too deep.
    node->sequenceID = -1;
    node->sequence = nullptr;
    IKeyframeStore* store = Track_TypedKeyframeStore(c.track);
    if (store == nullptr || store->GetKeyframeCount() == 0) return;
    const CSequence* evaluated = c.sequence;
    const float speed = std::fabs(evaluated->playbackSpeed);
    // A negative playback speed reverses the direction, and the search gets the speed as a
    // magnitude next to it.
    const float direction = evaluated->playbackSpeed < 0.0f ? -c.direction : c.direction;
    int32_t first[2], last[2];
    if (!store->FindCrossedKeys(evaluated->loopmode, speed, evaluated->length, c.prevHead, c.head, direction, first,
                                last, false, false))
        return;
    // After a wrap both ranges may hold one long key: it is evaluated once,
    // or its sequence's origin would be added twice in one pass.
    auto inFirstRange = [&](int32_t i) {
        if (first[0] < 0 || last[0] < 0) return false;
        // A range may run either way: first 4 and last 2 cover the same keys, 2 to 4, as first 2
        // and last 4.
        return first[0] <= last[0] ? i >= first[0] && i <= last[0] : i <= first[0] && i >= last[0];
    };
    for (int32_t r = 0; r < 2; ++r) {
        // A negative end marks the range as empty.
        if (first[r] < 0 || last[r] < 0) continue;
        const int32_t by = first[r] <= last[r] ? 1 : -1;
        for (int32_t i = first[r];; i += by) {
            if (r == 1 && inFirstRange(i)) {
                // This test is needed here as well, since continue skips the one at the bottom of
                // the loop, and the index would then run past the end of the range.
                if (i == last[r]) break;
                continue;
            }
            CKeyframeBase* keyframe = store->At(i);
            CSequenceTrackKey* key = FirstKey<CSequenceTrackKey>(keyframe);
            CSequence* nested = key != nullptr ? CSequenceManager::GetSequence(key->sequence) : nullptr;
            if (nested != nullptr) {
                // These scopes put the keyframe, the key and the nested sequence on the track
                // stack while its tracks are evaluated. State look-ups go by that stack, so
                // changing the order changes the path under which nested sounds, instances and
                // particles are found.
                SequenceTrackStackScope pushedKeyframe(keyframe);
                SequenceTrackStackScope pushedKey(key);
                SequenceTrackStackScope pushedSequence(nested);
                float span = keyframe->length;
                // A stretched key lasts until the next keyframe, or until the end of the sequence
                // if it is the last one. A key at 10 with the next at 25 has a span of 15,
                // whatever its own length says.
                if (keyframe->stretch)
                    span = i + 1 < store->GetKeyframeCount() ? store->At(i + 1)->frame - keyframe->frame
                                                             : evaluated->length - keyframe->frame;
                const float frame = keyframe->frame;
                // The head is cut to a whole frame and the end is exclusive: for a key at 10 with
                // span 15, head 24.9 is still inside and 25 is not. Keys that were crossed but no
                // longer hold the head do nothing.
                const float whole = std::trunc(c.head);
                if (frame <= whole && whole < frame + span) {
                    if (!secondPass) {
                        if (c.reevaluated) {
                            if ((node->overrideFlags & 1) == 0) node->xorigin += nested->xorigin;
                            if ((node->overrideFlags & 2) == 0) node->yorigin += nested->yorigin;
                        }
                    } else if (NestingDepth >= SequenceEval_MaxNesting) {
                        Sequence_NoteTooDeep();
                    } else {
                        node->sequenceID = nested->index;
                        node->sequence = nested;
                        // The collector has to be told of each new reference from one object to
                        // another, so the barrier directly follows the store.
                        GC_WriteBarrier(node, nested);
                        // Nested frames per frame of the evaluated sequence. With speed type 0, a
                        // nested speed of 60 inside a sequence running at 30 gives 2. The 1
                        // remains when the evaluated speed is zero, which also avoids the
                        // division.
                        float factor = 1.0f;
                        if (evaluated->playbackSpeed != 0.0f) {
                            factor = nested->playbackSpeed;
                            if (evaluated->playbackSpeedType == 0) factor /= evaluated->playbackSpeed;
                        }
                        // For a key at 10, span 15 and factor 2, head 14 becomes local frame 8. A
                        // previous head of 8 is clamped to the key's start and becomes 0, so time
                        // before the key is not counted.
                        auto clampLocal = [&](float h) {
                            return ((h < frame ? frame : h > frame + span ? frame + span : h) - frame) * factor;
                        };
                        float m = clampLocal(c.head);
                        const float n = clampLocal(c.prevHead);
                        float p = c.head < c.prevHead ? -1.0f : 1.0f;
                        const float length = nested->length;
                        if (nested->loopmode == SequenceLoop_Once) {
                            m = m < 0.0f ? 0.0f : m > length ? length : m;
                        } else if (nested->loopmode == SequenceLoop_Loop) {
                            if (m < 0.0f || m >= length) m = Sequence_PositiveRemainder(m, length);
                        } else if (nested->loopmode == SequenceLoop_PingPong && (m < 0.0f || m >= length)) {
                            // With length 10, local frame 13 is in an odd pass: the rest is 3, the
                            // head goes to 7 and the direction becomes -1. Frame 23 is in an even
                            // pass and gives 3 with direction 1. The direction passed down
                            // therefore follows the bounce, not just the outer head.
                            const float h = std::fabs(m);
                            const float rest = Sequence_PositiveRemainder(h, length);
                            const bool odd =
                                length > 0.0f && std::fmod(std::trunc(static_cast<double>(h) / length), 2.0) == 1.0;
                            m = odd ? length - rest : rest;
                            p = odd ? -1.0f : 1.0f;
                        }
                        // Has to stay alive across the call below, so that deeper levels see the
                        // raised count.
                        NestingScope deeper;
                        TrackEval_EvaluateTracks(c.element, nested, c.instance, &node->firstChild, node, world,
                                                 c.track, nested->firstTrack, m, n, p, c.reevaluated);
                    }
                }
            }
            // Tested after the work, so the last key is included, and by equality, so it serves
            // ranges running in either direction.
            if (i == last[r]) break;
        }
    }
}

// ---- audio ---------------------------------------------------------------------------------

void TrackEval_AudioTrack(const TrackEvalContext& c, const SequenceMatrix& world)
{
    TrackEvalNode* node = c.node;
    // Both stay -1 unless the active keyframe has a key with a stored state.
    node->emitterIndex = -1;
    node->soundIndex = -1;
    CSequenceInstance* instance = c.instance;
    auto* track = static_cast<CSequenceAudioTrack*>(c.track);
    // Three volumes multiply: a node gain of 0.5 in an instance at 0.5 with the sequence at 1
    // gives 0.25.
    const float gain = node->gain * instance->volume * c.sequence->volume;
    const float x = world.m[3][0], y = world.m[3][1];
    IKeyframeStore* store = Track_TypedKeyframeStore(c.track);
    if (store == nullptr) return;
    // While the instance is paused or finished, or the track is hidden, this stays -1. No keyframe
    // then matches in the loop below, which is how the sounds already playing get stopped.
    int32_t active = -1;
    if (!instance->paused && !instance->finished && c.track->IsVisible())
        active = store->FindActiveKey(c.head, c.sequence->length);
    AudioBusStruct* trackBus = AudioBus_FromObject(track->bus);
    const int32_t trackBusId = trackBus != nullptr ? trackBus->GetBusId() : -1;
    auto stop = [&](AudioState& state) {
        Audio_SoundStop(state.sound);
        // A negative id marks the state as silent. The start branch tests for it, so a sound
        // stopped here can begin anew in the same pass.
        state.sound = -1;
        if (trackBusId >= 0) Audio_BusClearEmitters(trackBusId);
    };
    for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
        CKeyframeBase* keyframe = store->At(k);
        SequenceTrackStackScope pushedKeyframe(keyframe);
        // The keys are gathered first so that the continue and return statements below act on this
        // function; inside the callback they could only leave the callback.
        std::vector<CAudioTrackKey*> keys;
        ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
            if (key != nullptr) keys.push_back(static_cast<CAudioTrackKey*>(key));
        });
        for (CAudioTrackKey* key : keys) {
            SequenceTrackStackScope pushedKey(key);
            // Found by the path of the stack, including the keyframe and key just pushed. Nothing
            // is created here: a key without a stored state is skipped and stays silent.
            AudioStateMap::Cell* cell = StateMap_FindCurrent(instance->audioStates);
            if (cell == nullptr) continue;
            AudioState& state = cell->value;
            if (k != active) {
                if (state.sound >= 0) stop(state);
                continue;
            }
            // Stops a sound that no longer runs the way it was started. One started forwards has
            // start direction 1; if the head wraps from 58 to 2, the product is (2 - 58) * 1,
            // which is negative. The next branch then restarts it from the new position.
            if (state.sound >= 0 &&
                (state.startDirection * c.direction < 0.0f || (c.head - c.prevHead) * state.startDirection < 0.0f))
                stop(state);
            if (state.sound < 0) {
                state.startDirection = std::trunc(c.direction);
                if (trackBusId >= 0) Audio_EmitterSetBus(state.emitter, trackBusId);
                Audio_EmitterSetPosition(state.emitter, x, y, 0.0);
                // Where to enter the sound. For a key at 10 of length 20 and head 25, forwards
                // gives 25 - 10 = 15 frames; backwards counts from the key's last frame, 10 + 20 -
                // 1 - 25 = 4, and never below zero. At a rate of 30 the 15 frames become an offset
                // of 0.5. A rate of zero or less leaves the offset undivided.
                float offset = state.startDirection > 0.0f
                                   ? c.head - keyframe->frame
                                   : std::fmax(0.0f, keyframe->frame + store->KeyLength(k, c.sequence->length) - 1.0f - c.head);
                const float rate = instance->speedScale * c.sequence->playbackSpeed;
                if (rate > 0.0f) offset /= rate;
                SoundPlayParams params;
                params.kind = 2;
                params.soundId = key->soundIndex;
                params.emitterIndex = state.emitter;
                // The sound itself plays at full gain. The computed gain is put on the emitter
                // below in each pass, so it can change without restarting the sound.
                params.gain = 1.0;
                params.loop = key->playbackMode == 1;
                params.offset = offset;
                state.sound = Audio_SoundPlay(params);
            }
            // Reached by sounds just started and by those already playing, which is how the
            // emitter follows the animated gain, pitch, falloff and position. A sound that failed
            // to start is left out.
            if (state.sound >= 0 && Audio_EmitterExists(state.emitter)) {
                Audio_EmitterSetGain(state.emitter, gain, 0);
                Audio_EmitterSetPitch(state.emitter, node->pitch);
                Audio_EmitterSetFalloff(state.emitter, node->falloffRef, node->falloffMax, node->falloffFactor);
                Audio_EmitterSetPosition(state.emitter, x, y, 0.0);
                // The effects of the audio-effect children, from slot 7 down.
                int32_t slot = AudioSlots - 1;
                AudioBusStruct* bus = AudioBus_FromObject(track->bus);
                for (CSequenceBaseTrack* child = c.track->firstChild; child != nullptr; child = child->next) {
                    if (child->type != TrackType_AudioEffect) continue;
                    auto* effect = AudioEffectStruct_FromObject(static_cast<CSequenceAudioEffectTrack*>(child)->effect);
                    if (effect == nullptr) continue;
                    // The bus is created only when the first effect needs it and is then kept on
                    // the track, so later passes find it again.
                    if (bus == nullptr) {
                        bus = AudioBus_Create();
                        if (bus == nullptr) break;
                        track->bus = bus;
                        GC_WriteBarrier(track, bus);
                    }
                    // Reached with the ninth effect, after slots 7 to 0 are taken. The return
                    // leaves the whole track, before the node receives this key's emitter and
                    // sound.
                    if (slot < 0) {
                        ReportRuntimeError("Failed to assign effect to bus. Audio tracks cannot hold more than %d "
                                           "audio effect tracks\n",
                                           AudioSlots);
                        return;
                    }
                    // Written only when the slot holds something else, so an unchanged effect is
                    // not set again in each pass.
                    if (bus->GetEffect(slot) != effect) bus->SetEffect(slot, effect);
                    --slot;
                }
                if (bus != nullptr) {
                    // Empties the slots left over, so effects from earlier passes do not linger:
                    // with two effect tracks, 7 and 6 are in use and 5 to 0 are cleared.
                    for (; slot >= 0; --slot) {
                        if (bus->GetEffect(slot) != nullptr) bus->SetEffect(slot, nullptr);
                    }
                    // Also catches a bus created a few lines above, after the emitter had already
                    // been prepared for playing.
                    if (Audio_EmitterGetBus(state.emitter) != bus->GetBusId())
                        Audio_EmitterSetBus(state.emitter, bus->GetBusId());
                }
            }
            node->emitterIndex = state.emitter;
            node->soundIndex = state.sound;
        }
    }
}

// ---- instances -----------------------------------------------------------------------------

void TrackEval_InstanceTrack(const TrackEvalContext& c, const SequenceMatrix& world)
{
    TrackEvalNode* node = c.node;
    node->instanceID = -4;
    const float (*m)[4] = world.m;
    // The first matrix row is the turned and scaled x axis: its direction gives the angle in
    // degrees and its length the x scale. A row of (0, -1) gives an angle of 90 and a scale of 1.
    // The second row gives the y scale in the same way.
    float angle = -std::atan2(m[0][1], m[0][0]) * 57.295776f;
    float xscale = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    float yscale = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    const float x = m[3][0], y = m[3][1];
    // A negative determinant means the picture is mirrored, which the lengths above cannot show.
    // If the angle agrees with the node's rotation, the flip is on y. Otherwise it is on x, which
    // turned the measured angle by half a circle: x scale -2 at rotation 0 measures as -180,
    // becomes -360, the same as 0, and the scale becomes -2.
    if (m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0.0f) {
        if (std::fabs(angle - node->rotation) > 0.0001f) {
            angle -= 180.0f;
            xscale = -xscale;
        } else {
            yscale = -yscale;
        }
    }
    IKeyframeStore* store = Track_TypedKeyframeStore(c.track);
    if (store == nullptr) return;
    const int32_t active = store->FindActiveKey(c.head, c.sequence->length);
    CLayerSequenceElement* element = c.element;
    // An offset layer moves the instance even if the track has no position parameter, so the
    // position must be written in that case too.
    const bool layerOffset = element != nullptr && element->m_pLayer != nullptr &&
                             (element->m_pLayer->m_XOffset != 0.0f || element->m_pLayer->m_YOffset != 0.0f);
    const uint64_t override = element != nullptr ? element->m_Changed : 0;
    const uint32_t elementColour = element != nullptr ? static_cast<uint32_t>(element->m_Blend) & 0xFFFFFF : 0xFFFFFF;
    const float elementAlpha = element != nullptr ? element->m_Alpha : 1.0f;
    const uint64_t params = node->paramMask;
    auto has = [params](int32_t kind) { return (params >> kind & 1u) != 0; };
    // All keyframes are visited, not just the active one, because the instances of the others have
    // to be hidden.
    for (int32_t k = 0; k < store->GetKeyframeCount(); ++k) {
        CKeyframeBase* keyframe = store->At(k);
        SequenceTrackStackScope pushedKeyframe(keyframe);
        std::vector<CTrackKeyBase*> keys;
        ChannelMap_ForEach(keyframe->channels, [&](int32_t, CTrackKeyBase* key) {
            if (key != nullptr) keys.push_back(key);
        });
        for (CTrackKeyBase* key : keys) {
            SequenceTrackStackScope pushedKey(key);
            const InstanceStateMap::Cell* cell = StateMap_FindCurrent(c.instance->instanceStates);
            // A key may have no instance, or one that has since been destroyed; either is skipped.
            if (cell == nullptr || cell->value.instanceId < 0) continue;
            CInstance* instance = FindInstanceById(cell->value.instanceId);
            if (instance == nullptr) continue;
            instance->m_Instflags |= INSTANCE_FLAG_IN_SEQUENCE | (1u << 23);
            // Stored only on a change, so the barrier is not repeated in every pass for an
            // instance already linked.
            if (instance->m_pSequenceInstance != c.instance) {
                instance->m_pSequenceInstance = c.instance;
                GC_WriteBarrier(instance, c.instance);
            }
            if (k != active) {
                instance->m_Instflags &= ~INSTANCE_FLAG_VISIBLE;
                continue;
            }
            node->instanceID = instance->m_ID;
            instance->m_Instflags |= INSTANCE_FLAG_VISIBLE;
            // From here on each property is written only if the track has the parameter or the
            // element overrides it. Otherwise the instance keeps what its own code has set.
            if ((instance->m_Instflags & (1u << 25)) != 0 || has(14) || (override & SequenceChanged_Position) != 0 ||
                layerOffset)
                instance->SetPosition(x, y);
            if (has(8) || (override & SequenceChanged_Angle) != 0) instance->SetImageAngle(angle);
            if (has(15) || (override & SequenceChanged_Scale) != 0) {
                instance->SetImageXScale(xscale);
                instance->SetImageYScale(yscale);
            }
            if (has(10) || elementColour != 0xFFFFFF || elementAlpha != 1.0f) {
                uint32_t blend = 0;
                // Component 0 goes into the lowest byte. A multiplier of 0.5 on a white element
                // gives 127.5, cut to 127, and one of 1.5 is held at 255.
                for (int32_t ch = 0; ch < 3; ++ch) {
                    double value = node->colourMultiply[ch];
                    if (elementColour != 0xFFFFFF) value *= static_cast<double>((elementColour >> (8 * ch)) & 0xFF) / 255.0;
                    // Each component stays inside its byte: a value outside
                    // 0..1 would otherwise spill into its neighbour.
                    double scaled = std::trunc(value * 255.0);
                    scaled = scaled < 0.0 ? 0.0 : scaled > 255.0 ? 255.0 : scaled;
                    blend |= static_cast<uint32_t>(scaled) << (8 * ch);
                }
                instance->i_imageblend = blend;
                // Blend and alpha are written straight to their fields, so the flag that depends
                // on them is refreshed after each.
                instance->UpdateUntransformedFlag();
                instance->i_imagealpha = elementAlpha * node->colourMultiply[3];
                instance->UpdateUntransformedFlag();
            }
            if (has(17)) {
                instance->i_imagespeed = node->imagespeed;
                CSprite* sprite = Sprite_Get(instance->i_spriteindex);
                CSequence* own = sprite != nullptr ? sprite->sequence : nullptr;
                // The image index is worked out from the speed only when the track does not supply
                // one itself through kind 18.
                if (!has(18) && own != nullptr && node->imageIndexFromSpeed >= 0.0f) {
                    // Converts to the sprite's own frames, fits the loop mode and reads the image
                    // from the key found there: 12 at a factor of 0.5 looks at frame 6. If no key
                    // covers that frame, the index is set to -1.
                    const float frame = FitToLoop(own, node->imageIndexFromSpeed * SpriteFactor(own, c.sequence));
                    CSequenceBaseTrack* first = own->firstTrack;
                    if (first != nullptr && first->type == TrackType_SpriteFrames) {
                        IKeyframeStore* frames = first->GetKeyframeStore();
                        const int32_t at = frames != nullptr ? frames->FindActiveKey(frame, own->length) : -1;
                        CSpriteFramesTrackKey* shown = at >= 0 ? FirstKey<CSpriteFramesTrackKey>(frames->At(at)) : nullptr;
                        SetImageIndex(instance, shown != nullptr ? static_cast<float>(shown->imageIndex) : -1.0f);
                    }
                }
            }
            if (has(18)) SetImageIndex(instance, node->imageindex);
        }
    }
}

// ---- particles -----------------------------------------------------------------------------

void TrackEval_ParticleTrack(const TrackEvalContext& c, const SequenceMatrix& world)
{
    TrackEvalNode* node = c.node;
    node->particleSystemID = -1;
    CParticleTrackKey* key = FirstKey<CParticleTrackKey>(ActiveKeyframe(c));
    // Only the track is pushed, not the keyframe or key, so a track path holds one particle
    // system, which is replaced when the key changes.
    SequenceTrackStackScope pushed(c.track);
    ParticleStateMap* map = c.instance->particleStates;
    ParticleStateMap::Cell* cell = StateMap_FindCurrent(map);
    // Also true when the head has left every key, since a null key differs from the remembered
    // one. The id is then reset so that the next key creates a new system.
    if (cell != nullptr && cell->value.systemId >= 0 && cell->value.lastKey != key) {
        ParticleSystem_Destroy(cell->value.systemId);
        cell->value.systemId = -1;
    }
    // Must come after the destruction above, or a system would live on once its key had ended.
    if (key == nullptr || key->particleSystemIndex == -1) return;
    // The state is added on first use, under the same path that the look-up just searched.
    if (cell == nullptr) cell = StateMap_InsertCurrent(map, ParticleState{nullptr, -1});
    if (cell == nullptr) return;
    if (cell->value.systemId == -1) {
        cell->value.systemId = ParticleSystem_CreateForSequence(key->particleSystemIndex);
    }
    cell->value.lastKey = key;
    const int32_t system = cell->value.systemId;
    // The stored id may name a system that no longer exists; the node then keeps -1 and nothing is
    // stepped.
    if (ParticleSystem_Get(system) == nullptr) return;
    node->particleSystemID = system;
    // The system is placed first and, if the sequence wrapped, its bursts are restarted, so that
    // the step at the end already works with both.
    ApplyMatrixToSystem(system, world);
    if (c.instance->wrapped) ParticleSystem_RestartBursts(system);
    ParticleSystem_Step(system);
}
