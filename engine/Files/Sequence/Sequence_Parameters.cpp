// Parameter tracks writing into the node of their object track: each child
// parameter track names, by its sub-type, which node value it sets. Audio
// effect tracks also make their effect and place it on the bus of the
// audio track above them.

#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/AudioEffectStruct.h"

namespace {

// These numbers are matched against a track's sub-type and also serve as bit positions in the
// node's 64-bit masks, so each must stay below 64. Kind_Gain, for example, owns bit 5.
constexpr int32_t Kind_Gain = 5, Kind_Pitch = 6, Kind_Falloff = 7, Kind_Rotation = 8, Kind_BlendAdd = 9,
                  Kind_BlendMultiply = 10, Kind_Position = 14, Kind_Scale = 15, Kind_Origin = 16,
                  Kind_ImageSpeed = 17, Kind_ImageIndex = 18, Kind_FrameSize = 20, Kind_CharacterSpacing = 21,
                  Kind_LineSpacing = 22, Kind_ParagraphSpacing = 23, Kind_Thickness = 24, Kind_CoreColour = 25,
                  Kind_GlowStart = 26, Kind_GlowEnd = 27, Kind_GlowColour = 28, Kind_OutlineDist = 29,
                  Kind_OutlineColour = 30, Kind_ShadowSoftness = 31, Kind_ShadowOffset = 32,
                  Kind_ShadowColour = 33, Kind_Bus = 34, Kind_FirstEffect = 35, Kind_LastEffect = 45;

// Effect kinds of the sub-types 35 to 45, in sub-type order.
constexpr int32_t EffectKinds[] = {0, 11, 1, 2, 8, 3, 9, 4, 7, 5, 6};
// Slots are numbered 0 to 7 and filled from the top down.
constexpr int32_t BusSlots = 8;

// The value of one channel: from the last track of the link chain when the
// track is linked (a chain ending in another kind of track gives none).
// The output stays as it was when there is no value.
bool ChannelValue(CSequenceBaseTrack* track, int32_t channel, float head, float length, float* out)
{
    CSequenceBaseTrack* source = track;
    if (Track_GetLinkedTrack(track) != nullptr) {
        source = Track_LastOfLinkChain(track);
        if (source == nullptr || source->type != track->type) return false;
    }
    // Only these three types may be cast to a parameter track. A string track passes the
    // evaluator's type filter but gets no value here.
    if (source->type != TrackType_Real && source->type != TrackType_Colour && source->type != TrackType_AudioEffect)
        return false;
    return static_cast<CSequenceParameterTrack*>(source)->Evaluate(channel, head, length, out);
}

// A channel read as a number, and as a 32-bit colour word.
bool NumberValue(CSequenceBaseTrack* track, int32_t channel, float head, float length, float* out)
{
    // A colour track delivers the bits of its word in a float, so they are copied into an integer
    // and then converted by value: the word 0x000000FF becomes 255.0. Words above 2^24 may be
    // rounded, as a float cannot hold them all exactly.
    if (track->type != TrackType_Colour) return ChannelValue(track, channel, head, length, out);
    uint32_t word = 0;
    float raw = 0;
    if (!ChannelValue(track, channel, head, length, &raw)) return false;
    std::memcpy(&word, &raw, sizeof word);
    *out = static_cast<float>(word);
    return true;
}

// Colour tracks have their bits copied; other tracks have their number converted to a word, so
// 255.0 becomes 0x000000FF. The caller's word is left alone on failure, which lets callers preload
// a default.
bool ColourValue(CSequenceBaseTrack* track, float head, float length, uint32_t* word)
{
    float raw = 0;
    if (track->type == TrackType_Colour) {
        std::memcpy(&raw, word, sizeof raw);
        if (!ChannelValue(track, 0, head, length, &raw)) return false;
        std::memcpy(word, &raw, sizeof raw);
        return true;
    }
    // Converting a float outside the 32-bit range to an unsigned integer is undefined in C++, so
    // such values, and NaN, become 0.
    if (!ChannelValue(track, 0, head, length, &raw)) return false;
    *word = raw >= 0.0f && raw < 4294967296.0f ? static_cast<uint32_t>(raw) : 0u;
    return true;
}

// Writes the lowest byte first, giving red, green, blue, alpha. 0xFF8000FF becomes 1, 0, 0.502, 1.
void SplitColour(uint32_t word, float out[4])
{
    for (int32_t i = 0; i < 4; ++i) out[i] = static_cast<float>(static_cast<double>((word >> (8 * i)) & 0xFF) / 255.0);
}

float ByteAlpha(uint32_t word)
{
    return static_cast<float>(static_cast<double>(word >> 24) / 255.0);
}

// The audio track an audio-effect track sits under, or null.
CSequenceAudioTrack* ParentAudioTrack(CSequenceBaseTrack* track)
{
    CSequenceBaseTrack* parent = Track_From(track->parent);
    return parent != nullptr && parent->type == TrackType_Audio ? static_cast<CSequenceAudioTrack*>(parent) : nullptr;
}

// Makes the bus the first time it is needed and stores it in the audio track, so later calls find
// the same one. Null means that creation failed.
AudioBusStruct* BusOf(CSequenceAudioTrack* audio)
{
    if (AudioBusStruct* bus = AudioBus_FromObject(audio->bus)) return bus;
    AudioBusStruct* bus = AudioBus_Create();
    if (bus == nullptr) return nullptr;
    audio->bus = bus;
    // The collector has to learn that the audio track now refers to the bus, so the barrier
    // directly follows the store.
    GC_WriteBarrier(audio, bus);
    return bus;
}

} // namespace

// Walks the children in order, so of two ordinary tracks of one kind the later one wins. Values
// with no track keep what the node held on entry, apart from the origin. paramMask collects the
// kinds set in this pass; creationMask remembers, between passes, the creation-only kinds already
// applied.
void TrackEval_EvaluateParameters(CSequenceBaseTrack* track, float head, float length, TrackEvalNode* node,
                                  uint32_t inherited)
{
    constexpr uint64_t OriginBit = uint64_t{1} << Kind_Origin;
    // The origin starts from zero on every pass, so a creation-only origin track has to be applied
    // every time. That is why its bit is removed from creationMask here and again at the end.
    node->xorigin = node->yorigin = 0.0f;
    node->paramMask = 0;
    node->overrideFlags = 0;
    // A creation-only kind counts as applied only while its bit is also in inherited; once that
    // bit is gone, the value is written again.
    node->creationMask = node->creationMask & inherited & ~OriginBit;
    uint64_t latched = node->creationMask;
    TextEffectRecord* text = node->textEffect;
    for (CSequenceBaseTrack* child = track->firstChild; child != nullptr; child = child->next) {
        const int32_t type = child->type;
        // The range test depends on the enum values running from Real to String without a foreign
        // type between them; audio effect tracks lie outside it.
        if (!((type >= TrackType_Real && type <= TrackType_String) || type == TrackType_AudioEffect)) continue;
        if (!child->IsEnabled()) continue;
        const int32_t kind = child->subType;
        // Sub-types come from data and scripts: any value, negative ones
        // included, names a bit 0..63.
        const uint64_t bit = uint64_t{1} << (static_cast<uint32_t>(kind) & 63u);
        if (child->creationOnly) {
            // A creation-only track is skipped once its kind is latched, be it from an earlier
            // pass or an earlier sibling. It latches only if no sibling has set the kind yet in
            // this pass; an ordinary track clears the latch.
            if (latched & bit) continue;
            if (!(node->paramMask & bit)) latched |= bit;
        } else {
            latched &= ~bit;
        }
        // A creation-only track gives way to an ordinary sibling before it that has already
        // written the same value.
        const bool setThisPass = child->creationOnly && (node->paramMask & bit) != 0;
        auto num = [&](int32_t channel, float* out) { return NumberValue(child, channel, head, length, out); };
        const bool real = type == TrackType_Real;
        // The transform and blend kinds accept colour and audio effect tracks as well as real
        // ones; the helpers convert their values.
        const bool geometric = type == TrackType_Real || type == TrackType_Colour || type == TrackType_AudioEffect;
        const bool colourTrack = type == TrackType_Colour;
        auto mark = [&] { node->paramMask |= bit; };
        switch (kind) {
        case Kind_Gain:
        case Kind_Pitch:
            if (setThisPass || !real) break;
            // The result is not tested: without a value the field keeps its content, and the kind
            // is marked as set all the same.
            num(0, kind == Kind_Gain ? &node->gain : &node->pitch);
            mark();
            break;
        case Kind_Falloff:
            if (setThisPass || !real) break;
            num(0, &node->falloffRef);
            num(1, &node->falloffMax);
            num(2, &node->falloffFactor);
            mark();
            break;
        case Kind_Rotation:
            if (setThisPass || !geometric) break;
            num(0, &node->rotation);
            mark();
            break;
        case Kind_BlendAdd:
        case Kind_BlendMultiply: {
            if (setThisPass || !geometric) break;
            // The starting words are neutral, so a track without a value has no visible effect:
            // adding 0, or multiplying by 1.0 in every component.
            uint32_t word = kind == Kind_BlendAdd ? 0u : 0xFFFFFFFFu;
            ColourValue(child, head, length, &word);
            SplitColour(word, kind == Kind_BlendAdd ? node->colourAdd : node->colourMultiply);
            mark();
            break;
        }
        case Kind_Position:
        case Kind_Scale:
        case Kind_Origin: {
            if (setThisPass || !geometric) break;
            float* x = kind == Kind_Position ? &node->posx : kind == Kind_Scale ? &node->scalex : &node->xorigin;
            float* y = kind == Kind_Position ? &node->posy : kind == Kind_Scale ? &node->scaley : &node->yorigin;
            num(0, x);
            num(1, y);
            mark();
            break;
        }
        case Kind_ImageSpeed: {
            if (setThisPass || !real) break;
            num(0, &node->imagespeed);
            mark();
            node->overrideFlags |= 4;
            // -1 stands for no position derived from the speed. It is replaced only for graphic
            // and instance tracks that have a key active at the head.
            node->imageIndexFromSpeed = -1.0f;
            if (track->type == TrackType_Graphic || track->type == TrackType_Instance) {
                IKeyframeStore* store = Track_TypedKeyframeStore(track);
                const int32_t active = store != nullptr ? store->FindActiveKey(head, length) : -1;
                if (active >= 0) {
                    // The image reached at the head: the speed summed from the
                    // start of the key that shows the image.
                    auto* speeds = static_cast<CSequenceParameterTrack*>(child);
                    float reached = 0;
                    // This must come after num(0, ...) above, which brings the samples up to date;
                    // the integral only reads them. A constant speed of 0.5 with the key starting
                    // at 10 and the head at 30 gives 10.
                    if (speeds->IntegrateChannel(0, store->At(active)->frame, head, &reached))
                        node->imageIndexFromSpeed = reached;
                }
            }
            break;
        }
        case Kind_ImageIndex:
            if (setThisPass || !real) break;
            num(0, &node->imageindex);
            mark();
            // A separate bit from the 4 of the image speed, so a node with both tracks carries 12.
            node->overrideFlags |= 8;
            break;
        case Kind_FrameSize:
            if (setThisPass || !real) break;
            num(0, &node->frameSizeX);
            num(1, &node->frameSizeY);
            mark();
            break;
        case Kind_CharacterSpacing:
        case Kind_LineSpacing:
        case Kind_ParagraphSpacing:
            if (setThisPass || !real) break;
            num(0, kind == Kind_CharacterSpacing ? &node->characterSpacing
                   : kind == Kind_LineSpacing    ? &node->lineSpacing
                                                 : &node->paragraphSpacing);
            mark();
            break;
        case Kind_Thickness:
        case Kind_GlowStart:
        case Kind_GlowEnd:
        case Kind_OutlineDist:
        case Kind_ShadowSoftness:
            // Without a text effect record there is nowhere to write, and the kind stays unmarked.
            if (setThisPass || !real || text == nullptr) break;
            num(0, kind == Kind_Thickness    ? &text->thickness
                   : kind == Kind_GlowStart  ? &text->glowStart
                   : kind == Kind_GlowEnd    ? &text->glowEnd
                   : kind == Kind_OutlineDist ? &text->outlineDist
                                              : &text->shadowSoftness);
            mark();
            break;
        case Kind_ShadowOffset:
            if (setThisPass || !real || text == nullptr) break;
            num(0, &text->shadowOffsetX);
            num(1, &text->shadowOffsetY);
            mark();
            break;
        case Kind_CoreColour:
        case Kind_GlowColour:
        case Kind_OutlineColour:
        case Kind_ShadowColour: {
            if (setThisPass || !colourTrack || text == nullptr) break;
            uint32_t* colour = kind == Kind_CoreColour    ? &text->coreColour
                               : kind == Kind_GlowColour    ? &text->glowColour
                               : kind == Kind_OutlineColour ? &text->outlineColour
                                                            : &text->shadowColour;
            float* alpha = kind == Kind_CoreColour    ? &text->coreAlpha
                           : kind == Kind_GlowColour    ? &text->glowAlpha
                           : kind == Kind_OutlineColour ? &text->outlineAlpha
                                                        : &text->shadowAlpha;
            // The word is updated in place and the alpha taken from its top byte, so 0x80 gives
            // 0.502. Without a value both keep their previous content, which keeps them in step.
            if (ColourValue(child, head, length, colour)) *alpha = ByteAlpha(*colour);
            mark();
            break;
        }
        case Kind_Bus: {
            if (type != TrackType_AudioEffect) break;
            if (Track_From(child->parent) == nullptr) {
                ReportRuntimeError("Error: eT_AudioEffect_Bus sequence track has NULL parent");
                return;
            }
            // The bus lives in the audio track's record: under a track of
            // another kind a bus track has nothing to drive.
            CSequenceAudioTrack* audio = ParentAudioTrack(child);
            if (audio == nullptr) break;
            AudioBusStruct* bus = BusOf(audio);
            // BusOf runs before this test, so the bus exists even when its parameters are not
            // written in this pass.
            if (bus == nullptr || setThisPass) break;
            int32_t count = 0;
            AudioBus_GetParameterTable(&count);
            for (int32_t i = 0; i < count; ++i) {
                float value = 0;
                // Channel i of the track drives entry i of the parameter table. Channels without a
                // value are not sent, so the bus keeps its current setting for them. Unlike the
                // node values, bus and effect kinds are not marked in paramMask.
                if (ChannelValue(child, i, head, length, &value)) bus->SetParameter(i, value);
            }
            break;
        }
        default: {
            // Sub-types with no case of their own also land here. The range check keeps the index
            // into EffectKinds within its eleven entries: 35 reads entry 0 and 45 reads entry 10.
            if (kind < Kind_FirstEffect || kind > Kind_LastEffect || type != TrackType_AudioEffect) break;
            auto* effectTrack = static_cast<CSequenceAudioEffectTrack*>(child);
            AudioEffectStruct* effect = AudioEffectStruct_FromObject(effectTrack->effect);
            // The effect is made once and kept on the track; only then is it given a place on the
            // bus. Later passes go straight to the parameters.
            if (effect == nullptr) {
                effect = AudioEffectStruct_Create(EffectKinds[kind - Kind_FirstEffect], nullptr);
                if (effect == nullptr) break;
                effectTrack->effect = effect;
                GC_WriteBarrier(effectTrack, effect);
                CSequenceAudioTrack* audio = ParentAudioTrack(child);
                AudioBusStruct* bus = audio != nullptr ? BusOf(audio) : nullptr;
                if (bus != nullptr) {
                    // Searches downwards for a free slot, so on an empty bus the first effect
                    // takes 7 and the next 6. Reaching -1 means all eight are taken.
                    int32_t slot = BusSlots - 1;
                    while (slot >= 0 && bus->GetEffect(slot) != nullptr) --slot;
                    if (slot < 0) {
                        ReportRuntimeError("Failed to push effect to bus. Audio tracks cannot hold more than %d "
                                           "audio effect tracks\n",
                                           BusSlots);
                        return;
                    }
                    bus->SetEffect(slot, effect);
                }
            }
            // Tested only after the effect has been made and placed, so skipping the values never
            // leaves the track without its effect.
            if (setThisPass) break;
            int32_t count = 0;
            effect->GetParameterTable(&count);
            for (int32_t i = 0; i < count; ++i) {
                float value = 0;
                if (ChannelValue(child, i, head, length, &value)) effect->SetParameter(i, value);
            }
            break;
        }
        }
    }
    // Stores the latches for the next pass, limited to inherited bits so that a kind the caller
    // does not pass down is applied afresh.
    node->creationMask = latched & inherited & ~OriginBit;
}
