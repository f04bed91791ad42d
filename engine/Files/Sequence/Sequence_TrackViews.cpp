// The script views of sequences, tracks and keyframe stores: their member
// tables, and the accessors that read and write the live objects.
//
// Array writes check every element before anything changes, so a refused
// array leaves the object as it was. Writes that replace keys renew the
// store's change stamp, so parameter tracks sample the new keys.

#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Views.h"

namespace {

// The member functions below start from this or TrackOf and return quietly on null, which leaves a
// getter's result untouched.
CSequence* SequenceOf(CInstance* self)
{
    return Sequence_From(SequenceView_Self(self));
}

CSequenceBaseTrack* TrackOf(CInstance* self)
{
    return Track_From(SequenceView_Self(self));
}

// A missing name reads as an empty string, so scripts get a string either way.
void ReadText(RValue& result, const char* text)
{
    RValue_AssignString(&result, text != nullptr ? text : "");
}

// ---- keyframe arrays ----------------------------------------------------------------------

void ListKeyframes(RValue& result, IKeyframeStore* store, int32_t index)
{
    // Scripts see -1, not an empty array, when there is no store at all.
    if (store == nullptr) {
        result.InitReal(-1.0);
        return;
    }
    // The cast reinterprets the pointer array without adjusting its elements, so the ZQObjectBase
    // part must sit at the very start of a keyframe. Changing the base class order would break
    // this.
    SequenceView_ReadObjects(result, reinterpret_cast<ZQObjectBase* const*>(store->keyframes), store->count, index);
}

// A keyframe of the store's own key type, or null.
CKeyframeBase* KeyframeFor(IKeyframeStore* store, const RValue* value)
{
    auto* keyframe = static_cast<CKeyframeBase*>(SequenceView_StructOfKind(value, SequenceKind_Keyframe));
    // Being a keyframe is not enough: the store also has to accept its key type, because code that
    // reads the keys casts them to the type the track implies.
    return keyframe != nullptr && store->HoldsKeyframe(keyframe) ? keyframe : nullptr;
}

// Writes a keyframe array member. property names the member in messages;
// a store's own bound member takes no index.
void WriteKeyframes(IKeyframeStore* store, const RValue* value, int32_t index, const char* property,
                    const char* corruptMessage, bool boundMember)
{
    if (store == nullptr) {
        ReportRuntimeErrorText(corruptMessage);
        return;
    }
    if (index != SequenceView_NoIndex) {
        // The bound member shares this function with the track and sequence members but supports
        // whole-array writes only.
        if (boundMember) {
            ReportRuntimeError("Can't currently set an individual element of the keyframes property");
            return;
        }
        CKeyframeBase* keyframe = KeyframeFor(store, value);
        if (keyframe == nullptr) {
            ReportRuntimeError("Parameter passed to %s property is not a keyframe", property);
            return;
        }
        // An index equal to the count appends. With three keyframes, 0 to 2 overwrite, 3 adds a
        // fourth, and 4 is refused, so the list never gets a hole.
        if (index < 0 || index > store->count) {
            ReportRuntimeError("Array index %d passed to %s property is invalid\nYou can only overwrite an existing "
                               "entry or add a new one just following the existing entries",
                               index, property);
            return;
        }
        // Space is reserved before the slot is written, since an appended index lies one past the
        // current entries. If the reservation fails, the list stays as it was.
        if (!SequenceArray_Reserve(store->keyframes, store->capacity, int64_t{index} + 1)) return;
        store->keyframes[index] = keyframe;
        if (index >= store->count) store->count = index + 1;
        // The store now refers to a keyframe the collector may not have seen through it, so the
        // new reference is reported.
        GC_WriteBarrier(store, keyframe);
        store->MarkChanged();
        return;
    }
    const RValue* elements = nullptr;
    int32_t count = 0;
    if (!SequenceView_ArrayElements(value, "Invalid array passed to keyframes property", &elements, &count)) return;
    // The checked pointers wait here until the whole array has passed, since writing straight into
    // the store would leave it half changed when a later element is refused.
    std::vector<CKeyframeBase*> keyframes(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        keyframes[static_cast<size_t>(i)] = KeyframeFor(store, &elements[i]);
        if (keyframes[static_cast<size_t>(i)] == nullptr) {
            ReportRuntimeError("Invalid value found in keyframe array passed to %s property", property);
            return;
        }
    }
    if (!SequenceArray_Reserve(store->keyframes, store->capacity, count)) return;
    for (int32_t i = 0; i < count; ++i) {
        store->keyframes[i] = keyframes[static_cast<size_t>(i)];
        GC_WriteBarrier(store, keyframes[static_cast<size_t>(i)]);
    }
    // The count alone marks where the list ends. Writing two keyframes over five fills slots 0 and
    // 1 and sets the count to 2, and the buffer keeps its capacity.
    store->count = count;
    store->MarkChanged();
}

// ---- track lists --------------------------------------------------------------------------

// The list of top-level tracks of a sequence or of child tracks of a track.
struct TrackList {
    // Doubles as the parent given to tracks placed in the list, and is where the search for loops
    // starts.
    CSequenceBaseClass* owner;
    // The ends are references to the owner's own fields, so assigning through even a const
    // TrackList changes the owner. The list must not outlive that owner.
    CSequenceBaseTrack*& first;
    CSequenceBaseTrack*& last;
};

// The two overloads let the same reading and writing code serve a sequence's top-level tracks and
// a track's children.
TrackList ListOf(CSequence* sequence)
{
    return {sequence, sequence->firstTrack, sequence->lastTrack};
}

TrackList ListOf(CSequenceBaseTrack* track)
{
    return {track, track->firstChild, track->lastChild};
}

std::vector<CSequenceBaseTrack*> Entries(const TrackList& list)
{
    // A snapshot of the pointers, which stays usable while the links between the tracks are being
    // rewritten.
    std::vector<CSequenceBaseTrack*> entries;
    for (CSequenceBaseTrack* t = list.first; t != nullptr; t = t->next) entries.push_back(t);
    return entries;
}

void ReadTracks(RValue& result, const TrackList& list, int32_t index)
{
    const std::vector<CSequenceBaseTrack*> entries = Entries(list);
    // As with keyframes, the cast relies on ZQObjectBase sitting at the start of a track. The
    // vector has to live until this call returns, because its buffer is what gets read.
    SequenceView_ReadObjects(result, reinterpret_cast<ZQObjectBase* const*>(entries.data()),
                             static_cast<int32_t>(entries.size()), index);
}

// Whether placing track under owner would make the track its own ancestor:
// marking and evaluation would then walk the tree without end.
bool WouldLoop(const CSequenceBaseClass* owner, const CSequenceBaseTrack* track)
{
    // Climbs from the owner through the parents. If A holds B and A is to be placed under B, the
    // climb goes B, then A, and finds the match. Placing a track under itself matches on the first
    // step.
    for (const CSequenceBaseClass* at = owner; at != nullptr;) {
        if (at == track) return true;
        // Only tracks are followed upwards, so the climb ends at a sequence or at a track without
        // a parent.
        const CSequenceBaseTrack* asTrack = at->m_Kind == SequenceKind_Track ? static_cast<const CSequenceBaseTrack*>(at)
                                                                             : nullptr;
        at = asTrack != nullptr ? asTrack->parent : nullptr;
    }
    return false;
}

void RefuseLoop(const CSequenceBaseClass* owner, const CSequenceBaseTrack* track)
{
    if (WouldLoop(owner, track)) ReportRuntimeError("Track passed to tracks property would contain itself");
}

// Takes a track out of its current parent's list.
void LeaveParent(CSequenceBaseTrack* track)
{
    CSequenceBaseClass* parent = track->parent;
    // A track that belongs to no list has nothing to unlink, so callers need not test for it.
    if (parent == nullptr) return;
    // Tracks and sequences keep their lists in different fields, so the parent's kind picks both
    // the cast and the unlinking function.
    if (parent->m_Kind == SequenceKind_Track) {
        CSequenceBaseTrack::UnlinkFromParent(static_cast<CSequenceBaseTrack*>(parent), track);
    } else if (parent->m_Kind == SequenceKind_Sequence) {
        CSequenceBaseTrack::UnlinkFromSequence(static_cast<CSequence*>(parent), track);
    } else {
        ReportRuntimeError("Sequence track has invalid parent");
    }
}

// Puts track in the place of old (an entry of the list), old left with no
// parent and no neighbours.
void ReplaceEntry(const TrackList& list, CSequenceBaseTrack* old, CSequenceBaseTrack* track)
{
    // Without this test the track would leave the list first and then copy its own links, which no
    // longer describe its place.
    if (old == track) return;
    // Must come before old's links are copied, because the track may be a neighbour of old in the
    // same list. Putting C in the place of A in A, B, C first leaves A, B and then gives C, B. The
    // list is one shorter and no link points back to C itself.
    LeaveParent(track);
    track->previous = old->previous;
    track->next = old->next;
    if (track->previous != nullptr) {
        track->previous->next = track;
        GC_WriteBarrier(track->previous, track);
        // Neighbours refer to each other, so both directions are reported to the collector.
        GC_WriteBarrier(track, track->previous);
    } else {
        // With no previous neighbour, the track becomes the head of the list, and the owner's
        // field changes through the reference.
        list.first = track;
    }
    if (track->next != nullptr) {
        track->next->previous = track;
        GC_WriteBarrier(track->next, track);
        GC_WriteBarrier(track, track->next);
    } else {
        list.last = track;
    }
    track->parent = list.owner;
    GC_WriteBarrier(track, list.owner);
    GC_WriteBarrier(list.owner, track);
    // Old is cut loose completely. A parent left behind would make a later LeaveParent unlink it
    // from a list it is no longer in.
    old->parent = nullptr;
    old->previous = nullptr;
    old->next = nullptr;
}

void WriteTracks(const TrackList& list, const RValue* value, int32_t index)
{
    if (index != SequenceView_NoIndex) {
        // The cast is valid because StructOfKind was asked for a track. Anything else is expected
        // as null and refused below.
        auto* track = static_cast<CSequenceBaseTrack*>(SequenceView_StructOfKind(value, SequenceKind_Track));
        if (track == nullptr) {
            ReportRuntimeError("Parameter passed to tracks property is not a track");
            return;
        }
        const std::vector<CSequenceBaseTrack*> entries = Entries(list);
        // The number of entries itself is allowed and means append: a list of two accepts 0, 1 and
        // 2.
        if (index < 0 || index > static_cast<int32_t>(entries.size())) {
            ReportRuntimeError("Array index %d passed to tracks property is invalid\nYou can only overwrite an "
                               "existing entry or add a new one just following the existing entries",
                               index);
            return;
        }
        RefuseLoop(list.owner, track);
        if (index == static_cast<int32_t>(entries.size())) {
            // Leaving comes first even when the track is already in this list, so writing A at
            // index 3 of A, B, C moves it to the end and gives B, C, A.
            LeaveParent(track);
            Track_Attach(list.owner, list.first, list.last, track, true);
        } else {
            ReplaceEntry(list, entries[static_cast<size_t>(index)], track);
        }
        return;
    }
    const RValue* elements = nullptr;
    int32_t count = 0;
    if (!SequenceView_ArrayElements(value, "Invalid array passed to tracks property", &elements, &count)) return;
    // The tracks are gathered before the old list is taken apart, so a wrong entry further on
    // returns with the links still whole.
    std::vector<CSequenceBaseTrack*> tracks(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        tracks[static_cast<size_t>(i)] =
            static_cast<CSequenceBaseTrack*>(SequenceView_StructOfKind(&elements[i], SequenceKind_Track));
        if (tracks[static_cast<size_t>(i)] == nullptr) {
            ReportRuntimeError("Entry %d in array passed to tracks property is not a track", i);
            return;
        }
        RefuseLoop(list.owner, tracks[static_cast<size_t>(i)]);
    }
    // Old entries lose their parent before the new ones are attached. A track in both lists then
    // has nothing to leave, and LeaveParent does not unlink it from the list being rebuilt.
    // Writing B, C over A, B frees A and B, attaches B, then takes C from its former parent and
    // attaches it. The loop clears next safely because it walks a snapshot.
    for (CSequenceBaseTrack* old : Entries(list)) {
        old->parent = nullptr;
        old->previous = nullptr;
        old->next = nullptr;
    }
    list.first = nullptr;
    list.last = nullptr;
    for (CSequenceBaseTrack* track : tracks) {
        // Tracks from elsewhere still have a parent here and must leave it, or two lists would run
        // through the same links.
        LeaveParent(track);
        Track_Attach(list.owner, list.first, list.last, track, true);
    }
}

// ---- sequence members -------------------------------------------------------------------

void SeqNameGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s == nullptr) return;
    // Plain members are not arrays, so an access that carries an index is handed to RejectIndex.
    // The same check opens the other single-value getters and setters.
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    ReadText(r, s->name);
}

void SeqNameSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    // Setters also need the value in args[0], so a call without arguments is ignored.
    if (s == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    s->SetName(Arg_GetString(args, 0));
}

// The field is a template argument, so one body serves the integer members and the table below
// picks the field. Scripts receive the integer as a real.
template <int32_t CSequence::*Field>
void SeqIntGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(s->*Field);
}

// Twin of SeqIntGet for float fields. It is separate because a pointer to a float member is a
// different template parameter type.
template <float CSequence::*Field>
void SeqFloatGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(s->*Field);
}

// Which sequence field a setter writes, with the rule the Part gives it.
enum class SeqField { LoopMode, SpeedType, Speed, Length, XOrigin, YOrigin, Volume };

// One setter for the numeric members. The branches are chosen at compile time, so an instance
// holds only the conversion and the rule of its own field.
template <SeqField F>
void SeqSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    if constexpr (F == SeqField::LoopMode || F == SeqField::SpeedType) {
        const int32_t v = RValue_ToInt32(&args[0]);
        // loopmode accepts 0 to 2 and playbackSpeedType 0 or 1. Other values are logged and
        // dropped, so the field keeps its old value and the script carries on.
        const int32_t highest = F == SeqField::LoopMode ? 2 : 1;
        if (v < 0 || v > highest) {
            // Prints the value after conversion to an integer, which can differ from the number
            // the script wrote.
            DebugConsole.Output("Trying to set %s property of sequence to out-of-bounds value %f\n",
                                F == SeqField::LoopMode ? "loopmode" : "playbackSpeedType", static_cast<double>(v));
            return;
        }
        (F == SeqField::LoopMode ? s->loopmode : s->playbackSpeedType) = v;
    } else {
        const double v = SequenceView_Real(&args[0]);
        if constexpr (F == SeqField::Speed) s->playbackSpeed = static_cast<float>(v);
        // A negative length becomes 0, so writing -5 stores 0.
        if constexpr (F == SeqField::Length) s->length = v < 0 ? 0.0f : static_cast<float>(v);
        if constexpr (F == SeqField::XOrigin) s->xorigin = static_cast<float>(v);
        if constexpr (F == SeqField::YOrigin) s->yorigin = static_cast<float>(v);
        // Negative volumes become 0 and there is no upper limit: -0.5 stores 0 and 2 stores 2.
        // Comparing with v > 0 sends a NaN to 0 as well.
        if constexpr (F == SeqField::Volume) s->volume = v > 0 ? static_cast<float>(v) : 0.0f;
    }
}

// True picks the moment keyframes, false the message events. The getter and setter pass their own
// flag on, so both rows of the member table must use the same value in each column.
template <bool Moments>
IKeyframeStore* SequenceStore(CSequence* s)
{
    if constexpr (Moments) {
        return s->momentKeyframes;
    } else {
        return s->messageEventKeyframes;
    }
}

template <bool Moments>
void SeqKeyframesGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    // No RejectIndex here: the index is passed on, since a script may read a single keyframe.
    if (s != nullptr) ListKeyframes(r, SequenceStore<Moments>(s), SequenceView_GetIndex(argc, args));
}

template <bool Moments>
void SeqKeyframesSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s == nullptr || argc < 1) return;
    // The false at the end allows writes to single elements, unlike the member bound to a store
    // itself.
    WriteKeyframes(SequenceStore<Moments>(s), &args[0], SequenceView_SetIndex(argc, args),
                   Moments ? "momentKeyframes" : "messageEventKeyframes", "Sequence data is corrupted", false);
}

void SeqTracksGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s != nullptr) ReadTracks(r, ListOf(s), SequenceView_GetIndex(argc, args));
}

void SeqTracksSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequence* s = SequenceOf(self);
    if (s != nullptr && argc >= 1) WriteTracks(ListOf(s), &args[0], SequenceView_SetIndex(argc, args));
}

// Each row gives the script name, the getter and the setter. SeqSet's argument must match the
// field its getter reads, as nothing checks that the two agree.
const NativeClassMember SequenceMembers[] = {
    {"name", SeqNameGet, SeqNameSet},
    {"loopmode", SeqIntGet<&CSequence::loopmode>, SeqSet<SeqField::LoopMode>},
    {"playbackSpeed", SeqFloatGet<&CSequence::playbackSpeed>, SeqSet<SeqField::Speed>},
    {"playbackSpeedType", SeqIntGet<&CSequence::playbackSpeedType>, SeqSet<SeqField::SpeedType>},
    {"length", SeqFloatGet<&CSequence::length>, SeqSet<SeqField::Length>},
    {"xorigin", SeqFloatGet<&CSequence::xorigin>, SeqSet<SeqField::XOrigin>},
    {"yorigin", SeqFloatGet<&CSequence::yorigin>, SeqSet<SeqField::YOrigin>},
    {"volume", SeqFloatGet<&CSequence::volume>, SeqSet<SeqField::Volume>},
    {"messageEventKeyframes", SeqKeyframesGet<false>, SeqKeyframesSet<false>},
    {"momentKeyframes", SeqKeyframesGet<true>, SeqKeyframesSet<true>},
    {"tracks", SeqTracksGet, SeqTracksSet},
};

// ---- track members ------------------------------------------------------------------------

void TrackTypeGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(t->type);
}

void TrackNameGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    ReadText(r, t->name);
}

void TrackNameSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    t->SetName(Arg_GetString(args, 0));
    // The subtype follows from the name and has no setter, so a rename has to work it out again or
    // the two would disagree.
    Track_SubTypeFromName(t);
}

void TrackSubTypeGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(t->subType);
}

void TrackTraitsGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // Returned as a 32-bit integer value, while type and subType go out as reals.
    r.InitInt32(t->traits);
}

void TrackTraitsSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    t->traits = RValue_ToInt32(&args[0]);
}

void TrackTracksGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t != nullptr) ReadTracks(r, ListOf(t), SequenceView_GetIndex(argc, args));
}

void TrackTracksSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t != nullptr && argc >= 1) WriteTracks(ListOf(t), &args[0], SequenceView_SetIndex(argc, args));
}

// The tags state the opposite of the members: visible is backed by TrackTag_Invisible and enabled
// by TrackTag_Disable. A track without tags therefore reads 1 for both.
template <int32_t TagKind>
void TrackTagGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(t->HasTag(TagKind) ? 0.0 : 1.0);
}

template <int32_t TagKind>
void TrackTagSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    const bool on = RValue_ToBool(&args[0]);
    // Nothing to do when the track is already in the wanted state. Writing false to visible on a
    // track with the invisible tag compares false with false and returns, so no second tag is
    // allocated.
    if (on == !t->HasTag(TagKind)) return;
    TrackTagMap* tags = t->Tags();
    if (on) {
        if (TrackTagMap::Cell* cell = tags->Find(TagKind)) {
            // The map holds plain pointers, so the tag is deleted here before its record goes.
            // Removing the record first would lose the pointer.
            delete cell->value;
            tags->Remove(TagKind);
        }
    } else {
        // Turning a member off means adding its tag, which is allocated here and handed to the
        // track.
        t->AddTag(new TrackTag(TagKind));
    }
}

void TrackLinkedGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(Track_GetLinkedTrack(t) != nullptr ? 1.0 : 0.0);
}

void TrackLinkedTrackGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // Scripts get -1 when the track is not linked, matching a linked value of 0.
    SequenceView_ObjectOrMinusOne(r, Track_GetLinkedTrack(t));
}

// The store a track's keys are read from: the linked track's when linked.
IKeyframeStore* EffectiveStore(CSequenceBaseTrack* t)
{
    return Track_EffectiveKeyframeStore(t);
}

void TrackKeyframesGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t != nullptr) ListKeyframes(r, EffectiveStore(t), SequenceView_GetIndex(argc, args));
}

void TrackKeyframesSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr || argc < 1) return;
    // For a linked track this writes the keyframes of the track it links to, so the change shows
    // there too. Reads go through the same store, so a script sees what it wrote.
    WriteKeyframes(EffectiveStore(t), &args[0], SequenceView_SetIndex(argc, args), "keyframes",
                   "Track data is corrupted", false);
}

// The type test is what makes the cast valid. The three types match the three class names given
// ParameterTrackMembers in Tables, so a new parameter track type has to be added in both places.
CSequenceParameterTrack* ParameterTrackOf(CInstance* self)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return nullptr;
    const bool parameter = t->type == TrackType_Real || t->type == TrackType_Colour || t->type == TrackType_AudioEffect;
    return parameter ? static_cast<CSequenceParameterTrack*>(t) : nullptr;
}

void TrackInterpolationGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceParameterTrack* t = ParameterTrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(t->interpolation);
}

void TrackInterpolationSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceParameterTrack* t = ParameterTrackOf(self);
    if (t == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    const int32_t v = RValue_ToInt32(&args[0]);
    // Two modes exist, 0 and 1. Other values are logged and leave the current mode in place.
    if (v != 0 && v != 1) {
        DebugConsole.Output("Trying to set interpolation property of track to out-of-bounds value %f\n",
                            static_cast<double>(v));
        return;
    }
    t->interpolation = v;
}

// Looks at direct children only and returns the first match, so a second mask or subject track
// would not be reached through these members.
CSequenceBaseTrack* FirstChildOfType(CSequenceBaseTrack* t, int32_t type)
{
    for (CSequenceBaseTrack* child = t->firstChild; child != nullptr; child = child->next) {
        if (child->type == type) return child;
    }
    return nullptr;
}

// The mask and subject members share this code, and the template argument is the child type to
// look for. A missing child reads as -1.
template <int32_t Type>
void ClipChildGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    SequenceView_ObjectOrMinusOne(r, FirstChildOfType(t, Type));
}

template <int32_t Type>
void ClipChildSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceBaseTrack* t = TrackOf(self);
    if (t == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    auto* child = static_cast<CSequenceBaseTrack*>(SequenceView_StructOfKind(&args[0], SequenceKind_Track));
    // A track of the wrong type is refused, since FirstChildOfType finds the child by type and
    // could not find it again under this member.
    if (child == nullptr || child->type != Type) {
        ReportRuntimeError(Type == TrackType_ClipMaskMask ? "Attempting to set mask track to an invalid value"
                                                          : "Attempting to set subject track to an invalid value");
        return;
    }
    RefuseLoop(t, child);
    const TrackList list = ListOf(t);
    // An existing child is replaced where it stands, keeping the order of its siblings. Without
    // one, the new child leaves its old parent and is attached to this track.
    if (CSequenceBaseTrack* old = FirstChildOfType(t, Type)) {
        ReplaceEntry(list, old, child);
    } else {
        LeaveParent(child);
        Track_Attach(t, list.first, list.last, child, false);
    }
    GC_WriteBarrier(t, child);
}

// The rows shared by the three track tables below, as a macro because arrays cannot inherit rows.
// It ends without a comma, so a table adding rows must supply one. Rows with nullptr have no
// setter function.
#define LH_TRACK_MEMBERS                                                                                  \
    {"type", TrackTypeGet, nullptr}, {"name", TrackNameGet, TrackNameSet}, {"subType", TrackSubTypeGet, nullptr}, \
        {"traits", TrackTraitsGet, TrackTraitsSet}, {"tracks", TrackTracksGet, TrackTracksSet},                 \
        {"visible", TrackTagGet<TrackTag_Invisible>, TrackTagSet<TrackTag_Invisible>},                        \
        {"enabled", TrackTagGet<TrackTag_Disable>, TrackTagSet<TrackTag_Disable>},                            \
        {"linked", TrackLinkedGet, nullptr}, {"linkedTrack", TrackLinkedTrackGet, nullptr},                     \
        {"keyframes", TrackKeyframesGet, TrackKeyframesSet}

const NativeClassMember TrackMembers[] = {LH_TRACK_MEMBERS};
// Adds interpolation, whose accessors check the track type again through ParameterTrackOf instead
// of relying on the table.
const NativeClassMember ParameterTrackMembers[] = {
    LH_TRACK_MEMBERS,
    {"interpolation", TrackInterpolationGet, TrackInterpolationSet},
};
// Adds the two children that a clip mask track finds by type. The same tracks also appear in its
// tracks member.
const NativeClassMember ClipMaskTrackMembers[] = {
    LH_TRACK_MEMBERS,
    {"mask", ClipChildGet<TrackType_ClipMaskMask>, ClipChildSet<TrackType_ClipMaskMask>},
    {"subject", ClipChildGet<TrackType_ClipMaskSubject>, ClipChildSet<TrackType_ClipMaskSubject>},
};
#undef LH_TRACK_MEMBERS

// ---- a store's own member ---------------------------------------------------------------

IKeyframeStore* StoreOf(CInstance* self)
{
    // The object's kind is tested before the cast, so an accessor called on another kind of object
    // gets null and does nothing.
    ZQObjectBase* object = SequenceView_Self(self);
    return object != nullptr && object->m_Kind == SequenceKind_KeyframeStore ? static_cast<IKeyframeStore*>(object)
                                                                            : nullptr;
}

void StoreKeyframesGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    IKeyframeStore* store = StoreOf(self);
    if (store != nullptr) ListKeyframes(r, store, SequenceView_GetIndex(argc, args));
}

void StoreKeyframesSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    IKeyframeStore* store = StoreOf(self);
    if (store == nullptr || argc < 1) return;
    // The true marks the store's own member, which makes WriteKeyframes refuse an indexed write.
    WriteKeyframes(store, &args[0], SequenceView_SetIndex(argc, args), "keyframes", "Track data is corrupted", true);
}

// Maps class names to member tables. Real, colour and audio effect tracks share one table, and a
// track class without extra members uses the plain SequenceTrack row.
const SequenceViewTable Tables[] = {
    SequenceView_Table("Sequence", SequenceMembers),
    SequenceView_Table("SequenceTrack", TrackMembers),
    SequenceView_Table("SequenceRealTrack", ParameterTrackMembers),
    SequenceView_Table("SequenceColourTrack", ParameterTrackMembers),
    SequenceView_Table("SequenceAudioEffectTrack", ParameterTrackMembers),
    SequenceView_Table("SequenceClipMaskTrack", ClipMaskTrackMembers),
};

} // namespace

// Gives a single store its own keyframes member, apart from the class tables. The property is
// created with the store as its object, so StoreOf can find it again when a script reads or writes
// the member.
void KeyframeStore_AddKeyframesMember(IKeyframeStore* store)
{
    ZQObjectBase* property = Property_Create(store, StoreKeyframesGet, StoreKeyframesSet);
    store->AddObject("keyframes", property, 0);
}

// Looks the class up by name in Tables and reports the number of rows through count, since the
// returned pointer carries no length.
const NativeClassMember* SequenceTrackViews_Members(const char* className, int32_t* count)
{
    return SequenceView_FindTable(Tables, className, count);
}
