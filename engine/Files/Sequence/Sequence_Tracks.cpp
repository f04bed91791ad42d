// Tracks: construction and the track map, the child lists, tags, owned
// curves, marking, links and the parameter tracks' sample lists.

#include "engine/Files/Sequence/Sequence_Tracks.h"

#include <cstring>
#include <strings.h>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Views.h"

namespace {

using TrackMap = RobinHoodMap<int32_t, CSequenceBaseTrack*, IntegerKeyPolicy<true>>;

// The map sits inside a function so that it is built on first use, which means a track constructed
// during the static initialisation of another file still finds it ready. It maps a track id to the
// live track and is how link tags, which store an id, reach their target.
TrackMap& Tracks()
{
    static TrackMap map;
    return map;
}

int32_t NextTrackId = 0;

SequenceViewClass PlainView{"SequenceTrack", "SequenceTrackPrototype"};
SequenceViewClass RealView{"SequenceRealTrack", "SequenceRealTrackPrototype"};
SequenceViewClass ColourView{"SequenceColourTrack", "SequenceColourPrototype"};
SequenceViewClass AudioEffectView{"SequenceAudioEffectTrack", "SequenceAudioEffectTrackPrototype"};
SequenceViewClass ClipMaskView{"SequenceClipMaskTrack", "SequenceClipMaskTrackPrototype"};

// Tags are owned by their map, so each value is deleted before the map itself. The pointer comes
// in by reference and ends up null, and a track that never had a tag passes null and returns at
// once.
void FreeTags(TrackTagMap*& tags)
{
    if (tags == nullptr) return;
    // The walk covers the capacity, not the count: used cells lie scattered among empty ones, and
    // only a used cell holds a pointer that may be deleted.
    for (int32_t i = 0; i < tags->Capacity(); ++i) {
        const TrackTagMap::Cell* cell = tags->CellAt(i);
        if (TrackTagMap::IsUsed(*cell)) delete cell->value;
    }
    delete tags;
    tags = nullptr;
}

} // namespace

// ---- life ----------------------------------------------------------------------------------

CSequenceBaseTrack::CSequenceBaseTrack() : CSequenceBaseClass(SequenceKind_Track), trackId(NextTrackId++)
{
    // The id was taken from the counter in the initialiser list, so the track can be found through
    // Track_Find before a derived constructor body has run.
    Tracks().Insert(trackId, this);
    // Even for a derived track this attaches the plain view. The derived versions of
    // InitStructView have to run after construction to attach their own.
    CSequenceBaseTrack::InitStructView();
}

CSequenceBaseTrack::~CSequenceBaseTrack()
{
    // Only the array of pointers is released here, not the curves it points to.
    MemoryManager_Free(ownedCurves);
    FreeTags(tags);
    MemoryManager_Free(name);
}

// Runs from both Free and ClearWeakRefs, ahead of the base class work, so that neither the curve
// manager nor the track map goes on referring to a track that is being given up.
void CSequenceBaseTrack::Unregister()
{
    for (int32_t i = 0; i < ownedCurveCount; ++i) CAnimCurveManager::ForgetOwned(ownedCurves[i]);
    const TrackMap::Cell* cell = Tracks().Find(trackId);
    // The cell is removed only when it still holds this track. If the id now belongs to another
    // track, or this track was already taken out, the map stays as it is.
    if (cell != nullptr && cell->value == this) Tracks().Remove(trackId);
}

void CSequenceBaseTrack::Free(bool keepSmallMap)
{
    Unregister();
    CSequenceBaseClass::Free(keepSmallMap);
}

void CSequenceBaseTrack::ClearWeakRefs()
{
    Unregister();
    CSequenceBaseClass::ClearWeakRefs();
}

void CSequenceBaseTrack::InitStructView()
{
    SequenceView_Attach(this, PlainView);
}

void CSequenceRealTrack::InitStructView()
{
    SequenceView_Attach(this, RealView);
}

void CSequenceColorTrack::InitStructView()
{
    SequenceView_Attach(this, ColourView);
}

void CSequenceAudioEffectTrack::InitStructView()
{
    SequenceView_Attach(this, AudioEffectView);
}

void CSequenceClipMaskTrack::InitStructView()
{
    SequenceView_Attach(this, ClipMaskView);
}

// Queues the objects this track refers to so that the collector keeps them. A false result from
// the base class ends the work here, and the overrides for audio and effect tracks pass that false
// on in the same way.
bool CSequenceBaseTrack::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    for (int32_t i = 0; i < ownedCurveCount; ++i) {
        if (ownedCurves[i] != nullptr) ownedCurves[i]->QueueMark(false);
    }
    if (parent != nullptr) parent->QueueMark(false);
    for (CSequenceBaseTrack* child = firstChild; child != nullptr; child = child->next) child->QueueMark(false);
    for (CSequenceBaseTrack* sibling = next; sibling != nullptr; sibling = sibling->next) sibling->QueueMark(false);
    // For a linked track this is the store at the end of the link chain, not the track's own, and
    // it is null when the chain runs in a circle.
    if (IKeyframeStore* store = Track_EffectiveKeyframeStore(this)) store->QueueMark(false);
    // Queueing the direct target is enough, since its own Mark queues the next track in the chain.
    if (CSequenceBaseTrack* linked = Track_GetLinkedTrack(this)) linked->QueueMark(false);
    return true;
}

bool CSequenceAudioTrack::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!CSequenceBaseTrack::Mark(markBits, bitCount)) return false;
    if (bus != nullptr) bus->QueueMark(false);
    return true;
}

bool CSequenceAudioEffectTrack::Mark(uint32_t* markBits, int32_t bitCount)
{
    if (!CSequenceBaseTrack::Mark(markBits, bitCount)) return false;
    if (effect != nullptr) effect->QueueMark(false);
    return true;
}

// ---- lists ---------------------------------------------------------------------------------

namespace {

// Takes the track out of its current owner's list; a parent of any other
// kind is a script error.
void Detach(CSequenceBaseTrack* track)
{
    if (track->parent == nullptr) return;
    if (track->parent->m_Kind == SequenceKind_Track) {
        CSequenceBaseTrack::UnlinkFromParent(static_cast<CSequenceBaseTrack*>(track->parent), track);
    } else if (track->parent->m_Kind == SequenceKind_Sequence) {
        CSequenceBaseTrack::UnlinkFromSequence(static_cast<CSequence*>(track->parent), track);
    } else {
        ReportRuntimeError("Sequence track has invalid parent");
    }
}

// Closes the gap around the track. With A, B, C and B removed, A and C point at each other and
// both ends stay; with a lone track both ends become null. The ends and neighbours must be updated
// before the track's own pointers are cleared, because they are read from those pointers.
void Unlink(CSequenceBaseTrack*& first, CSequenceBaseTrack*& last, CSequenceBaseTrack* track)
{
    if (first == track) first = track->next;
    if (last == track) last = track->previous;
    if (track->previous != nullptr) track->previous->next = track->next;
    if (track->next != nullptr) track->next->previous = track->previous;
    track->parent = nullptr;
    track->next = nullptr;
    track->previous = nullptr;
}

} // namespace

// Puts the track at the front or the end of the list whose ends are passed by reference; these
// must be the owner's own ends, since later unlinking picks the list by the parent. Each new
// reference between owner, track and neighbours is reported to the collector through a write
// barrier.
void Track_Attach(CSequenceBaseClass* owner, CSequenceBaseTrack*& first, CSequenceBaseTrack*& last,
                  CSequenceBaseTrack* track, bool atEnd)
{
    if (track == nullptr) return;
    // Detaching comes first so that a track is never in two lists, and so that a move within one
    // list works: with A, B and A attached at the end, the list shrinks to B, the references see
    // that, and the result is B, A.
    Detach(track);
    track->parent = owner;
    GC_WriteBarrier(track, owner);
    if (!atEnd) {
        if (first == nullptr) {
            first = last = track;
            track->next = nullptr;
        } else {
            track->next = first;
            first->previous = track;
            first = track;
        }
        // Shared by both front cases: a track placed first has nothing before it, whether or not
        // the list was empty.
        track->previous = nullptr;
    } else if (first == nullptr) {
        first = last = track;
        track->next = track->previous = nullptr;
    } else {
        last->next = track;
        track->previous = last;
        track->next = nullptr;
        last = track;
        GC_WriteBarrier(track, track->previous);
        GC_WriteBarrier(track->previous, track);
    }
    if (track->next != nullptr) {
        GC_WriteBarrier(track, track->next);
        GC_WriteBarrier(track->next, track);
    }
    GC_WriteBarrier(owner, track);
}

void CSequenceBaseTrack::AddChildTrack(CSequenceBaseTrack* track, bool atEnd)
{
    Track_Attach(this, firstChild, lastChild, track, atEnd);
}

void CSequenceBaseTrack::UnlinkFromSequence(CSequence* sequence, CSequenceBaseTrack* track)
{
    // The parent test protects the list: a track that belongs elsewhere is left alone instead of
    // having its neighbours joined on behalf of the wrong owner.
    if (sequence == nullptr || track == nullptr || track->parent != sequence) return;
    Unlink(sequence->firstTrack, sequence->lastTrack, track);
}

void CSequenceBaseTrack::UnlinkFromParent(CSequenceBaseTrack* parent, CSequenceBaseTrack* track)
{
    if (parent == nullptr || track == nullptr || track->parent != parent) return;
    Unlink(parent->firstChild, parent->lastChild, track);
}

// ---- fields --------------------------------------------------------------------------------

void CSequenceBaseTrack::SetName(const char* text)
{
    // The copy is made before the old name is freed, so text may point into the current name.
    char* copy = String_Duplicate(text);
    MemoryManager_Free(name);
    name = copy;
}

TrackTagMap* CSequenceBaseTrack::Tags()
{
    // The map is created on first demand, so tracks without tags carry only a null pointer. HasTag
    // therefore tests for null and does not call this, which would allocate a map just to answer
    // no.
    if (tags == nullptr) tags = new TrackTagMap(8);
    return tags;
}

// The track takes ownership of the tag. There is at most one tag per kind, so a second one of the
// same kind deletes and replaces the first.
void CSequenceBaseTrack::AddTag(TrackTag* tag)
{
    if (tag == nullptr) return;
    TrackTagMap* map = Tags();
    if (TrackTagMap::Cell* old = map->Find(tag->kind)) {
        delete old->value;
        old->value = tag;
        return;
    }
    map->Insert(tag->kind, tag);
}

bool CSequenceBaseTrack::HasTag(int32_t kind) const
{
    return tags != nullptr && tags->Find(kind) != nullptr;
}

void CSequenceBaseTrack::AddOwnedCurve(CAnimCurve* curve)
{
    // The count is widened to 64 bits before adding one, so the sum cannot overflow. If the array
    // cannot grow, the curve is not recorded and the caller is not told.
    if (curve == nullptr || !SequenceArray_Reserve(ownedCurves, ownedCurveCapacity, int64_t{ownedCurveCount} + 1))
        return;
    ownedCurves[ownedCurveCount++] = curve;
    GC_WriteBarrier(this, curve);
}

// ---- parameter tracks ----------------------------------------------------------------------

CSequenceParameterTrack::~CSequenceParameterTrack()
{
    // Each channel owns its sample array, so those go before the channel array that holds their
    // pointers.
    for (int32_t i = 0; i < channelCount; ++i) MemoryManager_Free(channels[i].samples);
    MemoryManager_Free(channels);
}

// Returns a zeroed sample at the end of the channel's list, creating the channel if needed, or
// null for a negative channel or a failed reservation. The pointer should be filled in before the
// next append to that channel, which may move the array.
CurveSample* CSequenceParameterTrack::AppendSample(int32_t channel)
{
    if (channel < 0) return nullptr;
    if (channel >= channelCount) {
        // The channel array has no stored capacity, so the count stands in for it and the updated
        // value is dropped.
        int32_t capacity = channelCount;
        if (!SequenceArray_Reserve(channels, capacity, int64_t{channel} + 1)) return nullptr;
        // Channels that were skipped over are emptied too. With one channel present, asking for
        // channel 3 resets entries 1 to 3 and makes the count 4, so the destructor meets no
        // undefined pointer.
        for (int32_t i = channelCount; i <= channel; ++i) channels[i] = SampleList{};
        channelCount = channel + 1;
    }
    SampleList& list = channels[channel];
    // A negative count is treated as an empty list, so it is never used as an index.
    if (list.count < 0) list.count = 0;
    if (!SequenceArray_Reserve(list.samples, list.capacity, int64_t{list.count} + 1)) return nullptr;
    CurveSample* sample = &list.samples[list.count++];
    *sample = CurveSample{0, 0};
    return sample;
}

bool CSequenceParameterTrack::KeyframesChangedSince(int64_t stamp)
{
    // The store the samples are built from: a linked track follows its
    // target's keys.
    IKeyframeStore* store = Track_TypedKeyframeStore(this);
    return store != nullptr && store->HasChangedSince(stamp);
}

// Uses the same store as KeyframesChangedSince, so a stamp read here can be handed to it later.
// Without a usable store the result is -1.
int64_t CSequenceParameterTrack::GetKeyframesChangeStamp()
{
    IKeyframeStore* store = Track_TypedKeyframeStore(this);
    return store != nullptr ? store->changeStamp : -1;
}

// Copies the channel's samples to the end of the given row, scaling both axes and shifting only x.
// With xOffset 20, xScale 10 and yScale 2, a sample at (0.5, 0.5) becomes (25, 1). Existing
// samples in the row stay, and if an append fails the ones already copied remain.
void CAnimCurve::AppendChannelSamples(CSequenceParameterTrack* track, int32_t channelIndex, int32_t row,
                                      float xOffset, float xScale, float yScale)
{
    CAnimCurveChannel* channel = ChannelOrLast(channelIndex);
    if (channel == nullptr || track == nullptr) return;
    // Must come before the loop, which reads the channel's sample count and array directly.
    channel->Refresh();
    for (int32_t i = 0; i < channel->sampleCount; ++i) {
        CurveSample* sample = track->AppendSample(row);
        if (sample == nullptr) return;
        sample->x = channel->samples[i].x * xScale + xOffset;
        sample->y = channel->samples[i].y * yScale;
    }
}

// ---- the track map and links ---------------------------------------------------------------

CSequenceBaseTrack* Track_Find(int32_t trackId)
{
    const TrackMap::Cell* cell = Tracks().Find(trackId);
    return cell != nullptr ? cell->value : nullptr;
}

int32_t Track_LiveCount()
{
    return Tracks().Count();
}

// The next track constructed gets exactly this id, and later ones count up from it.
void Track_SetNextTrackId(int32_t id)
{
    NextTrackId = id;
}

// Resolves the link by id on first use and keeps the pointer in the tag. A failed lookup is not
// remembered, so a link to a track that does not exist yet resolves once that track has been
// constructed.
CSequenceBaseTrack* Track_GetLinkedTrack(CSequenceBaseTrack* track)
{
    if (track == nullptr || track->tags == nullptr) return nullptr;
    TrackTagMap::Cell* cell = track->tags->Find(TrackTag_Link);
    if (cell == nullptr) return nullptr;
    // The cast relies on each tag stored under TrackTag_Link being a TagLink; AddTag files tags by
    // their own kind without checking the class.
    auto* link = static_cast<TagLink*>(cell->value);
    if (link->linked != nullptr) return link->linked;
    link->linked = Track_Find(link->trackId);
    // The tag now refers to another track, and the collector has to hear of it as a reference held
    // by the owning track.
    if (link->linked != nullptr) GC_WriteBarrier(track, link->linked);
    return link->linked;
}

// Returns the track itself when it has no link. For A linked to B and B to C the result is C,
// found on the third step.
CSequenceBaseTrack* Track_LastOfLinkChain(CSequenceBaseTrack* track)
{
    // A chain longer than there are tracks runs in a circle: data may link
    // tracks to each other, and such a chain has no last track.
    const int32_t limit = Track_LiveCount() + 1;
    for (int32_t step = 0; track != nullptr && step <= limit; ++step) {
        CSequenceBaseTrack* linked = Track_GetLinkedTrack(track);
        if (linked == nullptr) return track;
        track = linked;
    }
    return nullptr;
}

IKeyframeStore* Track_GetLinkedKeyframeStore(CSequenceBaseTrack* track)
{
    CSequenceBaseTrack* last = Track_LastOfLinkChain(track);
    return last != nullptr ? last->GetKeyframeStore() : nullptr;
}

// Unlike Track_TypedKeyframeStore, this does not compare track types, so marking also reaches a
// store of another type. A linked track never falls back to its own keys, even when its chain has
// no end.
IKeyframeStore* Track_EffectiveKeyframeStore(CSequenceBaseTrack* track)
{
    if (track == nullptr) return nullptr;
    return Track_GetLinkedTrack(track) != nullptr ? Track_GetLinkedKeyframeStore(track) : track->GetKeyframeStore();
}

IKeyframeStore* Track_TypedKeyframeStore(CSequenceBaseTrack* track)
{
    if (track == nullptr) return nullptr;
    if (Track_GetLinkedTrack(track) == nullptr) return track->GetKeyframeStore();
    CSequenceBaseTrack* last = Track_LastOfLinkChain(track);
    // Keys are used only if the end of the chain has the same type as the starting track; tracks
    // in between are not compared. On a mismatch the result is null, which Track_GetKeyframeCount
    // reports as 0 keys.
    return last != nullptr && last->type == track->type ? last->GetKeyframeStore() : nullptr;
}

int32_t Track_GetKeyframeCount(CSequenceBaseTrack* track)
{
    IKeyframeStore* store = Track_TypedKeyframeStore(track);
    return store != nullptr ? store->GetKeyframeCount() : 0;
}

CSequenceBaseTrack* Track_From(ZQObjectBase* object)
{
    return object != nullptr && object->m_Kind == SequenceKind_Track ? static_cast<CSequenceBaseTrack*>(object)
                                                                       : nullptr;
}

// Names are matched exactly, including case, and an unknown or null name gives null. A track that
// is made is already in the track map when it is returned, with an id used up for it.
CSequenceBaseTrack* Track_CreateByTypeName(const char* typeName)
{
    struct Maker {
        const char* name;
        CSequenceBaseTrack* (*make)();
    };
    static const Maker Makers[] = {
        {"RealTrack", []() -> CSequenceBaseTrack* { return new CSequenceRealTrack(); }},
        {"GraphicTrack", []() -> CSequenceBaseTrack* { return new CSequenceGraphicTrack(); }},
        {"InstanceTrack", []() -> CSequenceBaseTrack* { return new CSequenceInstanceTrack(); }},
        {"ParticleTrack", []() -> CSequenceBaseTrack* { return new CSequenceParticleTrack(); }},
        {"ColourTrack", []() -> CSequenceBaseTrack* { return new CSequenceColorTrack(); }},
        {"SpriteFramesTrack", []() -> CSequenceBaseTrack* { return new CSequenceSpriteFramesTrack(); }},
        {"SequenceTrack", []() -> CSequenceBaseTrack* { return new CSequenceSequenceTrack(); }},
        {"AudioTrack", []() -> CSequenceBaseTrack* { return new CSequenceAudioTrack(); }},
        {"TextTrack", []() -> CSequenceBaseTrack* { return new CSequenceTextTrack(); }},
        {"GroupTrack", []() -> CSequenceBaseTrack* { return new CSequenceGroupTrack(); }},
        {"ClipMaskTrack", []() -> CSequenceBaseTrack* { return new CSequenceClipMaskTrack(); }},
        {"ClipMask_Mask", []() -> CSequenceBaseTrack* { return new CSequenceClipMask_MaskTrack(); }},
        {"ClipMask_Subject", []() -> CSequenceBaseTrack* { return new CSequenceClipMask_SubjectTrack(); }},
        {"StringTrack", []() -> CSequenceBaseTrack* { return new CSequenceStringTrack(); }},
        {"BoolTrack", []() -> CSequenceBaseTrack* { return new CSequenceBoolTrack(); }},
        {"AudioEffectTrack", []() -> CSequenceBaseTrack* { return new CSequenceAudioEffectTrack(); }},
    };
    if (typeName == nullptr) return nullptr;
    for (const Maker& maker : Makers) {
        if (std::strcmp(maker.name, typeName) == 0) return maker.make();
    }
    return nullptr;
}

// Derives the subtype from the current name, so it has to run after SetName and again after a
// rename. Case is ignored, but underscores count, which is why "frameSize" and "frame_size" each
// have a row, both giving 20.
void Track_SubTypeFromName(CSequenceBaseTrack* track)
{
    struct Row {
        const char* name;
        int32_t subType;
    };
    static const Row Rows[] = {
        {"position", 14}, {"scale", 15}, {"gain", 5}, {"pitch", 6}, {"falloff", 7}, {"rotation", 8},
        {"image_angle", 8}, {"blend_add", 9}, {"blend_multiply", 10}, {"image_blend", 10}, {"mask", 12},
        {"subject", 13}, {"origin", 16}, {"image_speed", 17}, {"image_index", 18}, {"frameSize", 20},
        {"frame_size", 20}, {"characterSpacing", 21}, {"character_spacing", 21}, {"lineSpacing", 22},
        {"line_spacing", 22}, {"paragraphSpacing", 23}, {"paragraph_spacing", 23}, {"texteffect_thickness", 24},
        {"texteffect_coreColour", 25}, {"texteffect_glowStart", 26}, {"texteffect_glowEnd", 27},
        {"texteffect_glowColour", 28}, {"texteffect_outlineDist", 29}, {"texteffect_outlineColour", 30},
        {"textEffect_shadowSoftness", 31}, {"textEffect_shadowOffset", 32}, {"textEffect_shadowColour", 33},
        {"audioEffect_bus", 34}, {"audioEffect_bitcrusher", 35}, {"audioEffect_compressor", 36},
        {"audioEffect_delay", 37}, {"audioEffect_gain", 38}, {"audioEffect_hishelf", 39}, {"audioEffect_hpf2", 40},
        {"audioEffect_loshelf", 41}, {"audioEffect_lpf2", 42}, {"audioEffect_peakeq", 43},
        {"audioEffect_reverb1", 44}, {"audioEffect_tremolo", 45},
    };
    if (track == nullptr) return;
    // The reset comes before the name test, so a track with no name or an unlisted one ends with 0
    // and does not keep an earlier subtype.
    track->subType = 0;
    if (track->name == nullptr) return;
    for (const Row& row : Rows) {
        if (strcasecmp(row.name, track->name) == 0) {
            track->subType = row.subType;
            return;
        }
    }
}
