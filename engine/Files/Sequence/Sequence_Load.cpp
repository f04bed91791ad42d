// Reading sequences, tracks, keyframes and keys from the game data.

#include "engine/Files/Sequence/Sequence_Load.h"

#include <cinttypes>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Reader.h"

namespace {

// Turns the sequence chunk of the game data into live sequences with their tracks, keyframes and
// keys. Sequence_LoadChunk walks the offset table and has each sequence read its own record; that
// reads message keyframes, tracks, event bindings and moment keyframes in turn. Tracks recurse
// into their children, then pick a key reader by type and hand it to ReadKeyframes, which fills a
// store. The data is strictly sequential, so every reader must consume its entry exactly, even
// when the result is dropped. Failure travels upwards as null or false, and nothing is installed
// until every record has been read.
constexpr uint64_t KeyframeHeaderBytes = 20;
// The smallest entry is a channel number and one more word, as for an index key or for a moment
// key whose event count is 0: 4 + 4 = 8 bytes.
constexpr uint64_t ChannelEntryMinBytes = 8;
// Eight words of 4 bytes: type name, name, subtype, traits, creation flag, and the counts of tags,
// resources and children.
constexpr uint64_t TrackHeaderBytes = 32;
// An event id and a function name, one word each.
constexpr uint64_t BindingBytes = 8;
constexpr int32_t EventIdNone = -1;

// Reads one channel entry into a new key (the channel number read already).
using KeyReader = CTrackKeyBase* (*)(SequenceReader& r, int32_t channel);

// Returns the concrete key type, so that a reader can create a key, set its channel and go on to
// the class's own fields in one expression.
template <class Key>
Key* WithChannel(Key* key, int32_t channel)
{
    key->channel = channel;
    return key;
}

// Serves the key classes whose whole payload is one integer; the member pointer says which field
// receives it. The value is read before the key is created, so a failed read creates no key.
template <class Key, int32_t Key::*Field>
CTrackKeyBase* ReadIndexKey(SequenceReader& r, int32_t channel)
{
    int32_t value = 0;
    if (!r.I32(&value, "key")) return nullptr;
    Key* key = WithChannel(new Key(), channel);
    key->*Field = value;
    return key;
}

CTrackKeyBase* ReadBoolKey(SequenceReader& r, int32_t channel)
{
    int32_t value = 0;
    if (!r.I32(&value, "bool key")) return nullptr;
    auto* key = WithChannel(new CBoolTrackKey(), channel);
    // Only the low byte is kept: 1 stays 1, and 256 would become 0.
    key->value = static_cast<uint8_t>(value & 0xFF);
    return key;
}

CTrackKeyBase* ReadStringKey(SequenceReader& r, int32_t channel)
{
    const char* text = nullptr;
    if (!r.Text(&text, "string key text")) return nullptr;
    auto* key = WithChannel(new CStringTrackKey(), channel);
    key->SetText(text);
    return key;
}

CTrackKeyBase* ReadAudioKey(SequenceReader& r, int32_t channel)
{
    int32_t sound = 0, emitter = 0, mode = 0;
    if (!r.I32(&sound, "audio key") || !r.I32(&emitter, "audio key") || !r.I32(&mode, "audio key")) return nullptr;
    auto* key = WithChannel(new CAudioTrackKey(), channel);
    key->soundIndex = sound;
    key->emitterIndex = emitter;
    key->playbackMode = mode;
    return key;
}

// The record's order differs from the order of the class's fields: text, wrap, alignment, font,
// wrap mode, origin. The reads must stay in this order.
CTrackKeyBase* ReadTextKey(SequenceReader& r, int32_t channel)
{
    const char* text = nullptr;
    int32_t wrap = 0, alignment = 0, font = 0, wrapMode = 0, origin = 0;
    if (!r.Text(&text, "text key text") || !r.I32(&wrap, "text key") || !r.I32(&alignment, "text key") ||
        !r.I32(&font, "text key") || !r.I32(&wrapMode, "text key") || !r.I32(&origin, "text key"))
        return nullptr;
    auto* key = WithChannel(new CTextTrackKey(), channel);
    key->SetText(text);
    // Only exactly 1 turns wrapping on; any other value, such as 2, is stored as 0.
    key->wrap = wrap == 1 ? 1 : 0;
    key->alignment = alignment;
    key->fontIndex = font;
    key->wrapMode = wrapMode;
    key->origin = origin;
    return key;
}

// The value or colour word, then the curve reference and an embedded curve.
template <class Key>
CTrackKeyBase* ReadCurveKey(SequenceReader& r, int32_t channel)
{
    // The first word is read as raw bits because its meaning depends on the key class. For a
    // colour key 0xFF0000FF is opaque red, with red in the low byte and alpha in the high one; for
    // the others the bits are copied into a float, so 0x3F800000 becomes 1.0.
    uint32_t word = 0;
    int32_t embedded = 0, curveIndex = 0;
    if (!r.U32(&word, "key value") || !r.I32(&embedded, "key curve flag") || !r.I32(&curveIndex, "key curve index"))
        return nullptr;
    Key* key = WithChannel(new Key(), channel);
    if constexpr (std::is_same_v<Key, CColorTrackKey>) {
        key->colour = word;
    } else {
        std::memcpy(&key->value, &word, sizeof word);
    }
    key->curve.embedded = embedded;
    key->curve.curveIndex = curveIndex;
    // A curve body follows the reference only when the flag is non-zero, so the flag also decides
    // how many bytes this entry takes up. If the body cannot be read, the new key is abandoned and
    // the whole load fails.
    if (embedded != 0) {
        CAnimCurve* curve = AnimCurve_ReadEmbedded(r, false);
        if (curve == nullptr) return nullptr;
        key->curve.curve = curve;
        // The key now points at a collected object, so the collector is told of the new reference
        // right after it is stored.
        GC_WriteBarrier(key, curve);
    }
    return key;
}

CTrackKeyBase* ReadMessageKey(SequenceReader& r, int32_t channel)
{
    int32_t count = 0;
    if (!r.Count(&count, 4, "message")) return nullptr;
    // The texts are gathered first and the key is created afterwards, so a bad text in the middle
    // leaves no half-filled key. The vector holds only borrowed pointers; SetMessages makes the
    // copies the key owns.
    std::vector<const char*> texts(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        if (!r.Text(&texts[static_cast<size_t>(i)], "message text")) return nullptr;
    }
    auto* key = WithChannel(new CMessageEventKey(), channel);
    key->SetMessages(texts.data(), count);
    return key;
}

CTrackKeyBase* ReadMomentKey(SequenceReader& r, int32_t channel)
{
    // The position is taken before the count is read, so that the error points at the count itself
    // and not past it.
    const uint64_t at = r.Position();
    int32_t count = 0;
    if (!r.I32(&count, "moment event count")) return nullptr;
    if (count < 0 || count > 1) {
        r.Fail(at, "moment event count %" PRId32 " (0 or 1)", count);
        return nullptr;
    }
    // Stays null when the count is 0, and SetEvent is then given null.
    const char* event = nullptr;
    if (count == 1 && !r.Text(&event, "moment event")) return nullptr;
    auto* key = WithChannel(new CMomentEventKey(), channel);
    key->SetEvent(event);
    return key;
}

// The sequence's own message and moment keyframes lie exactly on the
// sequence's end when stored a hair before it, and never last.
void SnapEventHeader(uint8_t* header, float sequenceLength)
{
    const float frame = Chunk_LoadF32(header);
    // With a sequence length of 60, a frame of 59.9999 becomes exactly 60, while 59.9 is left
    // alone. A frame already at or past the end fails the first test, so snapping the same header
    // twice changes nothing more.
    if (sequenceLength > frame && frame > sequenceLength - 0.0002) {
        uint32_t bits = 0;
        std::memcpy(&bits, &sequenceLength, sizeof bits);
        Chunk_StoreU32(header, bits);
    }
    // The second word of the header is the keyframe's length; it is cleared whether or not the
    // frame was moved.
    Chunk_StoreU32(header + 4, 0);
}

// Reads a keyframe list into store (null: read and dropped). With a
// sequence length the headers are snapped as event keyframes are.
bool ReadKeyframes(SequenceReader& r, IKeyframeStore* store, KeyReader readKey, const float* eventLength,
                   bool barrierTableCurves)
{
    int32_t count = 0;
    if (!r.Count(&count, KeyframeHeaderBytes, "keyframe")) return false;
    for (int32_t k = 0; k < count; ++k) {
        // This one check covers the five header words (5 x 4 = 20 bytes), which is why the results
        // of the next four reads are not tested. It must also come before the snapping, which
        // writes into the header.
        if (!r.Has(KeyframeHeaderBytes)) return r.Fail(r.Position(), "keyframe runs past the chunk's end");
        // The header is changed in the chunk's own memory, so this has to happen before the fields
        // are read from it below.
        if (eventLength != nullptr) SnapEventHeader(r.Here(), *eventLength);
        float frame = 0, length = 0;
        int32_t stretch = 0, disabled = 0, channels = 0;
        r.F32(&frame, "keyframe");
        r.F32(&length, "keyframe");
        r.I32(&stretch, "keyframe");
        r.I32(&disabled, "keyframe");
        if (!r.Count(&channels, ChannelEntryMinBytes, "keyframe channel")) return false;
        // Each keyframe gets a fresh map, which belongs to this function until AddKeyframe accepts
        // it. Every way out before that point has to delete it.
        auto* map = new ChannelMap();
        for (int32_t c = 0; c < channels; ++c) {
            int32_t channel = 0;
            CTrackKeyBase* key = r.I32(&channel, "key channel") ? readKey(r, channel) : nullptr;
            if (key == nullptr) {
                delete map;
                return false;
            }
            map->Insert(channel, key);
        }
        // All channel entries have been consumed by now, so a dropped keyframe still leaves the
        // reader at the start of the next one. Of two keyframes at the same frame the first one
        // read is kept.
        if (store == nullptr || !store->AddKeyframe(frame, length, stretch != 0, disabled != 0, map)) {
            // Refused (a keyframe already stands at that frame): the map
            // stays ours; its keys are left to the collector.
            delete map;
            continue;
        }
        // The cast below is valid only for real keys. Track_LoadFromChunk sets the flag for
        // TrackType_Real alone, and both event lists pass false.
        if (barrierTableCurves) {
            // The map now belongs to the new keyframe.
            ChannelMap_ForEach(map, [&](int32_t, CTrackKeyBase* key) {
                // A key names its table curve by number only, so the barrier is raised from the
                // store; a lookup that gives null needs none.
                if (CAnimCurve* curve = CAnimCurveManager::Get(static_cast<CRealTrackKey*>(key)->curve.curveIndex))
                    GC_WriteBarrier(store, curve);
            });
        }
    }
    return true;
}

// What a track class reads after its children.
struct TrackForm {
    KeyReader readKey = nullptr; // null: no keyframe data
    bool parameter = false;
};

// The reader chosen here must create the key class that the track type's store expects. The three
// curve-bearing types also set parameter, which makes the loader read an interpolation word before
// the keyframes. A type not listed gets a null reader, and its record ends after its children.
TrackForm FormOf(const CSequenceBaseTrack* track)
{
    switch (track->type) {
    case TrackType_Real: return {ReadCurveKey<CRealTrackKey>, true};
    case TrackType_Colour: return {ReadCurveKey<CColorTrackKey>, true};
    case TrackType_AudioEffect: return {ReadCurveKey<CAudioEffectTrackKey>, true};
    case TrackType_Graphic: return {ReadIndexKey<CGraphicTrackKey, &CGraphicTrackKey::spriteIndex>};
    case TrackType_Instance: return {ReadIndexKey<CInstanceTrackKey, &CInstanceTrackKey::objectIndex>};
    case TrackType_Particle: return {ReadIndexKey<CParticleTrackKey, &CParticleTrackKey::particleSystemIndex>};
    case TrackType_SpriteFrames: return {ReadIndexKey<CSpriteFramesTrackKey, &CSpriteFramesTrackKey::imageIndex>};
    case TrackType_Sequence: return {ReadIndexKey<CSequenceTrackKey, &CSequenceTrackKey::sequence>};
    case TrackType_Audio: return {ReadAudioKey};
    case TrackType_Text: return {ReadTextKey};
    case TrackType_String: return {ReadStringKey};
    case TrackType_Bool: return {ReadBoolKey};
    default: return {};
    }
}

// Where a track's keyframes go: the store of the last track of its link
// chain when that track has the same type (a store of another key type
// would hold keys it does not know), else its own.
IKeyframeStore* TargetStore(CSequenceBaseTrack* track)
{
    CSequenceBaseTrack* last = Track_LastOfLinkChain(track);
    return last != nullptr && last->type == track->type && last->GetKeyframeStore() != nullptr
               ? last->GetKeyframeStore()
               : track->GetKeyframeStore();
}

} // namespace

// The entries are functions that ask the managers at each call, not copies of the present
// contents, so later changes in the managers show through the registered tables.
void Sequence_RegisterAssetTables()
{
    AssetTable sequences;
    sequences.count = CSequenceManager::SequenceCapacity;
    sequences.exists = [](int32_t index) { return CSequenceManager::GetSequence(index) != nullptr; };
    sequences.name = [](int32_t index) -> const char* {
        const CSequence* sequence = CSequenceManager::GetSequence(index);
        return sequence != nullptr ? sequence->name : nullptr;
    };
    Asset_RegisterTable(AssetKind_Sequence, sequences);
    AssetTable curves;
    curves.count = CAnimCurveManager::Capacity;
    curves.exists = CAnimCurveManager::Exists;
    curves.name = CAnimCurveManager::GetName;
    Asset_RegisterTable(AssetKind_AnimCurve, curves);
}

// Reads one track in file order: header, tags, resources, children, alignment, then the data its
// type calls for. Null means the failure has ended the whole load; the caller does not try to go
// on to the next track.
CSequenceBaseTrack* Track_LoadFromChunk(SequenceReader& r, int32_t depth)
{
    const uint64_t at = r.Position();
    // Limits the recursion below. Top-level tracks start at depth 0, so the deepest track accepted
    // is at Sequence_MaxTrackDepth - 1.
    if (depth >= Sequence_MaxTrackDepth) {
        r.Fail(at, "tracks nested deeper than %d", Sequence_MaxTrackDepth);
        return nullptr;
    }
    if (!r.Has(TrackHeaderBytes)) {
        r.Fail(at, "track record runs past the chunk's end");
        return nullptr;
    }
    const char* typeName = nullptr;
    const char* name = nullptr;
    if (!r.Text(&typeName, "track type name") || !r.Text(&name, "track name")) return nullptr;
    if (typeName == nullptr || std::strlen(typeName) < 2) {
        r.Fail(at, "track type name \"%s\" is shorter than its two leading characters", typeName ? typeName : "");
        return nullptr;
    }
    // The first two characters are a prefix and are not part of the name looked up. The length
    // test above keeps the pointer inside the string; a name of exactly two characters is looked
    // up as an empty one.
    CSequenceBaseTrack* track = Track_CreateByTypeName(typeName + 2);
    if (track == nullptr) {
        r.Fail(at, "unknown track type \"%s\"", typeName);
        return nullptr;
    }
    track->SetName(name);
    int32_t creationOnly = 0, tagCount = 0, resourceCount = 0, childCount = 0;
    // These three reads go untested because the header check above already covered their bytes.
    r.I32(&track->subType, "track");
    r.I32(&track->traits, "track");
    r.I32(&creationOnly, "track");
    track->creationOnly = creationOnly != 0 ? 1 : 0;
    if (!r.Count(&tagCount, 4, "track tag") || !r.Count(&resourceCount, 4, "track resource") ||
        !r.Count(&childCount, TrackHeaderBytes, "child track"))
        return nullptr;

    if (tagCount > 0) track->Tags();
    for (int32_t i = 0; i < tagCount; ++i) {
        int32_t kind = 0;
        if (!r.I32(&kind, "track tag")) return nullptr;
        // A link tag has a second word naming its target, while the invisible and disable tags
        // consist of their kind alone.
        if (kind == TrackTag_Link) {
            int32_t linked = 0;
            if (!r.I32(&linked, "track link")) return nullptr;
            track->AddTag(new TagLink(linked));
        } else if (kind == TrackTag_Invisible || kind == TrackTag_Disable) {
            track->AddTag(new TrackTag(kind));
        }
    }
    for (int32_t i = 0; i < resourceCount; ++i) {
        const char* type = nullptr;
        if (!r.Text(&type, "track resource type")) return nullptr;
        // For a resource of another type only the type name is consumed. A curve is read in full
        // and handed to the track.
        if (type == nullptr || std::strcmp(type, "QVAnimCurve") != 0) continue;
        CAnimCurve* curve = AnimCurve_ReadEmbedded(r, true);
        if (curve == nullptr) return nullptr;
        track->AddOwnedCurve(curve);
    }
    for (int32_t i = 0; i < childCount; ++i) {
        CSequenceBaseTrack* child = Track_LoadFromChunk(r, depth + 1);
        if (child == nullptr) return nullptr;
        track->AddChildTrack(child, false);
    }
    // The children may have left the reader off alignment; the type-specific data that follows is
    // read from the aligned position.
    if (!r.Align()) return nullptr;
    const TrackForm form = FormOf(track);
    if (form.readKey == nullptr) return track;
    if (form.parameter) {
        uint32_t interpolation = 0;
        if (!r.U32(&interpolation, "track interpolation")) return nullptr;
        // The cast relies on FormOf setting parameter only for types whose track class derives
        // from CSequenceParameterTrack. Keep the two in step when adding a type.
        static_cast<CSequenceParameterTrack*>(track)->interpolation = static_cast<int32_t>(interpolation);
    }
    // The keyframes may land in the store of another track of the link chain, so this track's own
    // store can remain empty after a successful load.
    if (!ReadKeyframes(r, TargetStore(track), form.readKey, nullptr, track->type == TrackType_Real)) return nullptr;
    return track;
}

bool CSequence::LoadFromChunk(SequenceReader& r)
{
    const char* text = nullptr;
    int32_t x = 0, y = 0;
    if (!r.Text(&text, "sequence name") || !r.I32(&loopmode, "sequence") || !r.F32(&playbackSpeed, "sequence") ||
        !r.I32(&playbackSpeedType, "sequence") || !r.F32(&length, "sequence") || !r.I32(&x, "sequence") ||
        !r.I32(&y, "sequence") || !r.F32(&volume, "sequence") || !r.U32(&wordA, "sequence") ||
        !r.U32(&wordB, "sequence"))
        return false;
    SetName(text);
    xorigin = static_cast<float>(x);
    yorigin = static_cast<float>(y);
    // The length is already known here, and both event lists are snapped against it: the messages
    // now, the moments at the very end of the record.
    const float eventLength = length;
    if (!ReadKeyframes(r, messageEventKeyframes, ReadMessageKey, &eventLength, false)) return false;

    int32_t trackCount = 0;
    if (!r.Count(&trackCount, TrackHeaderBytes, "track")) return false;
    for (int32_t i = 0; i < trackCount; ++i) {
        CSequenceBaseTrack* track = Track_LoadFromChunk(r, 0);
        if (track == nullptr) return false;
        AddTrack(track, false);
    }

    // Bindings are stored between the tracks and the moments, so they must be read to the end
    // before the moment keyframes can be reached.
    int32_t bindings = 0;
    if (!r.Count(&bindings, BindingBytes, "event binding")) return false;
    for (int32_t i = 0; i < bindings; ++i) {
        int32_t event = 0;
        const char* function = nullptr;
        if (!r.I32(&event, "event binding") || !r.Text(&function, "event binding function")) return false;
        if (function == nullptr || function[0] == '\0') continue;
        // Counts each binding that names a function, including those that are then not bound
        // because of their event id or because the function is not found.
        ++bindingCount;
        if (event == EventIdNone) continue;
        if (event < 0 || event >= SequenceEvent_Count) {
            DebugConsole.Output("Sequence \"%s\": event binding %d of \"%s\" names no sequence event; it is not bound\n",
                                name != nullptr ? name : "", event, function);
            continue;
        }
        int32_t id = -1;
        // A function that cannot be found is passed over without failing the load.
        if (Function_Find(function, &id)) eventBindings->Insert(event, id);
    }
    return ReadKeyframes(r, momentKeyframes, ReadMomentKey, &eventLength, false);
}

bool Sequence_LoadChunk(const FormChunk& chunk, std::string* error)
{
    // This reader handles only the two leading words. Every table slot below gets a reader of its
    // own, so jumping to a record never disturbs the walk through the table.
    SequenceReader r(chunk, error, chunk.offset);
    uint32_t unused = 0;
    int32_t count = 0;
    if (!r.U32(&unused, "sequence table") || !r.Count(&count, 4, "sequence")) return false;
    // Collections run only between frames, so what is read stays alive until
    // it is installed; a failed load leaves it to the collector.
    std::vector<CSequence*> loaded(static_cast<size_t>(count), nullptr);
    for (int32_t i = 0; i < count; ++i) {
        // The table starts after the two leading words, with one 4-byte offset per sequence: slot
        // 3 lies at 8 + 3 * 4 = 20 bytes from the chunk's start.
        SequenceReader slot(chunk, error, chunk.offset + 8 + uint64_t(i) * 4);
        uint32_t offset = 0;
        slot.U32(&offset, "sequence record");
        // An offset of 0 marks an unused slot. Its entry in loaded stays null, so the sequences
        // after it keep their numbers.
        if (offset == 0) continue;
        if (!slot.Jump(offset, "sequence record")) return false;
        auto* sequence = new CSequence();
        if (!sequence->LoadFromChunk(slot)) return false;
        sequence->index = i;
        sequence->isAsset = 1;
        loaded[static_cast<size_t>(i)] = sequence;
    }
    // Reached only when every record was read, so a failure above leaves the manager untouched.
    // The sequences go in before the asset tables are registered and the rooms place their lists.
    CSequenceManager::InstallLoaded(loaded);
    Sequence_RegisterAssetTables();
    // The rooms were read before the table existed: their lists go on now.
    Room_PlaceSequenceLists();
    return true;
}
