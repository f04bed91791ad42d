// The script views of sequences, tracks and keyframe stores, read and
// written the way game code does: members by name, with and without an
// index.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Sequence/Sequence_Tracks.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "tests/engine/Files/Sequence/sequence_view_test_support.h"

namespace {

using TrackViewTest = SequenceViewTest;

// Keeps the order of the member table, so comparing with a list also checks each member's
// position.
std::vector<std::string> MemberNames(const char* className)
{
    int32_t count = 0;
    const NativeClassMember* members = SequenceView_Members(className, &count);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.emplace_back(members[i].name);
    return names;
}

// The ten members every track class in the table below starts with, in table order.
const std::vector<std::string> kTrackMembers = {"type",    "name",    "subType", "traits",      "tracks",
                                                "visible", "enabled", "linked",  "linkedTrack", "keyframes"};

// A class's own members follow the shared ones: with "interpolation" added the list has eleven
// names, and the new one is last.
std::vector<std::string> TrackMembersAnd(std::vector<std::string> more)
{
    std::vector<std::string> all = kTrackMembers;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Builds one object per row and checks its class name, its prototype's name and the member table
// registered under the class name.
TEST_F(TrackViewTest, EveryClassShowsItsNamesAndMembersInOrder)
{
    struct Case {
        ZQObjectBase* object;
        const char* className;
        const char* prototypeName;
        std::vector<std::string> members;
    };
    CSequence* sequence = CSequenceManager::CreateSequence();
    // Class and prototype names are both spelled out because one does not always follow from the
    // other: "SequenceColourTrack" goes with "SequenceColourPrototype". Group, graphic, mask and
    // text tracks share the plain "SequenceTrack" class, hence the same list.
    const std::vector<Case> cases = {
        {sequence, "Sequence", "SequencePrototype",
         {"name", "loopmode", "playbackSpeed", "playbackSpeedType", "length", "xorigin", "yorigin", "volume",
          "messageEventKeyframes", "momentKeyframes", "tracks"}},
        {new CSequenceGroupTrack(), "SequenceTrack", "SequenceTrackPrototype", kTrackMembers},
        {new CSequenceGraphicTrack(), "SequenceTrack", "SequenceTrackPrototype", kTrackMembers},
        {new CSequenceClipMask_MaskTrack(), "SequenceTrack", "SequenceTrackPrototype", kTrackMembers},
        {new CSequenceTextTrack(), "SequenceTrack", "SequenceTrackPrototype", kTrackMembers},
        {new CSequenceRealTrack(), "SequenceRealTrack", "SequenceRealTrackPrototype", TrackMembersAnd({"interpolation"})},
        {new CSequenceColorTrack(), "SequenceColourTrack", "SequenceColourPrototype", TrackMembersAnd({"interpolation"})},
        {new CSequenceAudioEffectTrack(), "SequenceAudioEffectTrack", "SequenceAudioEffectTrackPrototype",
         TrackMembersAnd({"interpolation"})},
        {new CSequenceClipMaskTrack(), "SequenceClipMaskTrack", "SequenceClipMaskTrackPrototype",
         TrackMembersAnd({"mask", "subject"})},
        {sequence->momentKeyframes, "SequenceKeyframeStore", "___struct___", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_STREQ(c.object->m_ClassName, c.className);
        // Stops the test here, since the next check reads through the prototype.
        ASSERT_NE(c.object->m_Prototype, nullptr);
        EXPECT_STREQ(c.object->m_Prototype->m_ClassName, c.prototypeName);
        EXPECT_EQ(MemberNames(c.className), c.members);
    }
    // A store's one member is its own, bound to it.
    RValue keyframes = Get(sequence->momentKeyframes, "keyframes");
    EXPECT_EQ(keyframes.Kind(), uint32_t{KIND_ARRAY});
    keyframes.FreeCounted();
}

// Two kinds of bad input are told apart: an out-of-range value is dropped or limited and the
// script goes on, while an index on a plain member raises an error.
TEST_F(TrackViewTest, SequenceMembersGuardTheirRanges)
{
    CSequence* s = CSequenceManager::CreateSequence();
    ConsoleCapture console;
    // 3 is outside the accepted loop modes, so the write is logged and the mode keeps its starting
    // 0.
    Set(s, "loopmode", Number(3));
    EXPECT_EQ(s->loopmode, 0);
    EXPECT_NE(console.Text().find("Trying to set loopmode property of sequence to out-of-bounds value 3.000000\n"),
              std::string::npos);
    struct Case {
        const char* member;
        double written;
        double read;
    };
    // The rows run in order on one sequence, so a refused write reads back what an earlier row
    // stored: playbackSpeedType 2 still reads the 1 written just before it. A loopmode of 2.9
    // loses its fraction and reads 2. Negative length and volume read 0, but a negative speed or
    // origin is kept.
    const Case cases[] = {
        {"loopmode", 2.9, 2},         {"playbackSpeedType", 1, 1}, {"playbackSpeedType", 2, 1},
        {"length", -5, 0},            {"length", 60, 60},          {"volume", -1, 0},
        {"volume", 0.5, 0.5},         {"playbackSpeed", -2, -2},   {"xorigin", 12.5, 12.5},
        {"yorigin", -3, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Set(s, c.member, Number(c.written));
        EXPECT_EQ(Real(s, c.member), c.read);
    }
    // Comparisons with NaN are false, so a check such as "less than 0" does not catch it. The last
    // row left the volume at 0.5, so the 0 seen here comes from this write.
    Set(s, "volume", Number(std::nan("")));
    EXPECT_EQ(s->volume, 0.0f);
    Set(s, "name", Text("seq_menu"));
    RValue name = Get(s, "name");
    EXPECT_STREQ(Arg_GetString(&name, 0), "seq_menu");
    name.FreeCounted();
    EXPECT_NE(GetError(s, "length", 0).find("trying to index a property which is not an array"), std::string::npos);
    EXPECT_NE(SetError(s, "volume", Number(1), 2).find("trying to index a property which is not an array"),
              std::string::npos);
}

// Covers the members a script cannot write directly, and subType, which still changes through the
// name.
TEST_F(TrackViewTest, ReadOnlyTrackMembersRefuseWrites)
{
    auto* track = new CSequenceRealTrack();
    for (const char* member : {"type", "subType", "linked", "linkedTrack"}) {
        SCOPED_TRACE(member);
        EXPECT_NE(SetError(track, member, Number(1)).find("Unable to set property"), std::string::npos);
    }
    // The refused writes of 1 left no trace: a fresh track is not linked, and its linkedTrack
    // reads -1 in place of a track.
    EXPECT_EQ(Real(track, "type"), TrackType_Real);
    EXPECT_EQ(Real(track, "linked"), 0);
    EXPECT_EQ(Real(track, "linkedTrack"), -1);
    Set(track, "traits", Number(6));
    RValue traits = Get(track, "traits");
    // The kind is checked by itself because Real() accepts both number kinds and would hide a
    // change from int32 to real.
    EXPECT_EQ(traits.Kind(), uint32_t{KIND_INT32});
    EXPECT_EQ(traits.v32, 6);
    Set(track, "name", Text("rotation"));
    // Setting the name looks up the parameter it stands for: "rotation" gives 8, and an unknown
    // name puts subType back to 0 rather than keeping the 8.
    EXPECT_EQ(Real(track, "subType"), 8);
    Set(track, "name", Text("no such parameter"));
    EXPECT_EQ(Real(track, "subType"), 0);
    ConsoleCapture console;
    Set(track, "interpolation", Number(1));
    // Out of range, so it is logged and the 1 from the line before stays. No error is raised,
    // which is why plain Set is enough.
    Set(track, "interpolation", Number(4));
    EXPECT_EQ(Real(track, "interpolation"), 1);
    EXPECT_NE(console.Text().find("Trying to set interpolation property of track to out-of-bounds value 4.000000"),
              std::string::npos);
}

// Both members are stored inverted, as tags: writing 0 adds the tag and writing 1 removes it. A
// track without a tag table therefore counts as visible and enabled.
TEST_F(TrackViewTest, VisibleAndEnabledToggleTheirTags)
{
    auto* track = new CSequenceGraphicTrack();
    EXPECT_EQ(track->tags, nullptr);
    Set(track, "visible", Number(1));
    EXPECT_EQ(track->tags, nullptr); // nothing to change, no table made
    Set(track, "visible", Number(0));
    ASSERT_NE(track->tags, nullptr);
    EXPECT_TRUE(track->HasTag(TrackTag_Invisible));
    EXPECT_EQ(track->tags->Count(), 1);
    Set(track, "visible", Number(0));
    // Hiding a track that is already hidden must not add the tag a second time.
    EXPECT_EQ(track->tags->Count(), 1);
    EXPECT_EQ(Real(track, "visible"), 0);
    Set(track, "enabled", Number(0));
    EXPECT_EQ(Real(track, "enabled"), 0);
    Set(track, "visible", Number(1));
    EXPECT_EQ(Real(track, "visible"), 1);
    EXPECT_FALSE(track->HasTag(TrackTag_Invisible));
    // Showing the track again takes away its own tag and leaves the one for "enabled" in place.
    EXPECT_TRUE(track->HasTag(TrackTag_Disable));
}

// The steps build on each other, so the expected lists follow from all earlier writes to the same
// sequence.
TEST_F(TrackViewTest, TrackListsReadAndWriteInOrder)
{
    CSequence* s = CSequenceManager::CreateSequence();
    CSequenceBaseTrack* a = new CSequenceGroupTrack();
    CSequenceBaseTrack* b = new CSequenceGraphicTrack();
    CSequenceBaseTrack* c = new CSequenceRealTrack();
    for (CSequenceBaseTrack* t : {a, b, c}) s->AddTrack(t, true);
    // The array just read, written back, leaves the order as it was.
    RValue tracks = Get(s, "tracks");
    EXPECT_EQ(Objects(tracks), (std::vector<ZQObjectBase*>{a, b, c}));
    // The array holds the very tracks that are linked in the sequence, so the setter has to cope
    // with relinking tracks it already owns.
    Set(s, "tracks", tracks);
    tracks.FreeCounted();
    RValue again = Get(s, "tracks");
    EXPECT_EQ(Objects(again), (std::vector<ZQObjectBase*>{a, b, c}));
    again.FreeCounted();

    // Element n appends; n + 1 is refused; writing the track already at a
    // position leaves the list as it was.
    CSequenceBaseTrack* d = new CSequenceGroupTrack();
    // The sequence holds three tracks, so index 3 is the first free place. Afterwards it holds
    // four, and 4 would be the next one accepted, not 5.
    Set(s, "tracks", Object(d), 3);
    EXPECT_EQ(s->lastTrack, d);
    EXPECT_NE(SetError(s, "tracks", Object(new CSequenceGroupTrack()), 5)
                  .find("Array index 5 passed to tracks property is invalid\nYou can only overwrite"),
              std::string::npos);
    // The track already stands at this position, so treating the write as a replacement would
    // unlink the track being stored.
    Set(s, "tracks", Object(b), 1);
    RValue same = Get(s, "tracks");
    EXPECT_EQ(Objects(same), (std::vector<ZQObjectBase*>{a, b, c, d}));
    same.FreeCounted();
    // Replacing: the new track takes the place, the old one is let go.
    CSequenceBaseTrack* e = new CSequenceGroupTrack();
    Set(s, "tracks", Object(e), 1);
    // A replaced track must lose both links, or it would still point into the list it has left.
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(e->parent, s);
    EXPECT_EQ(Struct(s, "tracks", 1), e);
    // Reading is stricter than writing: index 4 of four elements may be written to append, but
    // there is nothing there to read.
    EXPECT_NE(GetError(s, "tracks", 4).find("trying to access index 4 from an array with 4 elements"),
              std::string::npos);

    // A track's children: moving c under a takes it out of the sequence.
    Set(a, "tracks", Array({Object(c)}));
    // A track has one parent at a time, so taking c in also unlinks it from the sequence. The list
    // went from a, b, c, d to a, e, c, d when b was replaced, and now to a, e, d.
    EXPECT_EQ(c->parent, a);
    EXPECT_EQ(a->firstChild, c);
    RValue top = Get(s, "tracks");
    EXPECT_EQ(Objects(top), (std::vector<ZQObjectBase*>{a, e, d}));
    top.FreeCounted();
}

// A refused write must leave the whole tree as it was, even when part of the array is valid.
TEST_F(TrackViewTest, BadTrackArraysChangeNothing)
{
    CSequence* s = CSequenceManager::CreateSequence();
    CSequenceBaseTrack* a = new CSequenceGroupTrack();
    CSequenceBaseTrack* child = new CSequenceGroupTrack();
    s->AddTrack(a, true);
    // With child below a, putting a below child would close a loop that a walk over the tracks
    // could not leave.
    a->AddChildTrack(child, true);
    struct Case {
        const char* what;
        ZQObjectBase* owner;
        RValue value;
        int32_t index;
        const char* message;
    };
    // In the first row entry 0 is a proper track and entry 1 is not, so the array must be checked
    // to its end before anything is linked. The last two rows are loops of one and of two tracks.
    const std::vector<Case> cases = {
        {"a number among tracks", s, Array({Object(new CSequenceGroupTrack()), Number(3)}), ARRAY_INDEX_WHOLE_VALUE,
         "Entry 1 in array passed to tracks property is not a track"},
        {"a sequence as one track", s, Object(CSequenceManager::CreateSequence()), 0,
         "Parameter passed to tracks property is not a track"},
        {"a track as its own child", a, Array({Object(a)}), ARRAY_INDEX_WHOLE_VALUE,
         "Track passed to tracks property would contain itself"},
        {"an ancestor as a child", child, Object(a), 0, "Track passed to tracks property would contain itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(SetError(c.owner, "tracks", c.value, c.index).find(c.message), std::string::npos);
        // All rows share this one tree, so these checks also make sure the next row starts from
        // the same state.
        EXPECT_EQ(s->firstTrack, a);
        EXPECT_EQ(s->lastTrack, a);
        EXPECT_EQ(a->firstChild, child);
        EXPECT_EQ(a->lastChild, child);
        EXPECT_EQ(child->firstChild, nullptr);
    }
    // Values that are no arrays change nothing and report nothing.
    Set(s, "tracks", Number(5));
    EXPECT_EQ(s->firstTrack, a);
}

// Keyframes can be written through a track, through its store or through a sequence member. Each
// way has its own rules for indexes and its own messages.
TEST_F(TrackViewTest, KeyframeArraysCheckTheStoreAndTheKeyType)
{
    auto* group = new CSequenceGroupTrack();
    // A group track has no keyframe store: reading gives -1, and even an empty array is refused on
    // writing.
    EXPECT_EQ(Real(group, "keyframes"), -1);
    EXPECT_NE(SetError(group, "keyframes", Array({})).find("Track data is corrupted"), std::string::npos);

    auto* real = new CSequenceRealTrack();
    auto* store = real->Store();
    auto* k0 = new Keyframe<CRealTrackKey*>();
    auto* k1 = new Keyframe<CRealTrackKey*>();
    k1->frame = 10;
    Set(real, "keyframes", Array({Object(k0), Object(k1)}));
    // Checked with ASSERT because the lines below rely on both keyframes being there.
    ASSERT_EQ(store->count, 2);
    EXPECT_EQ(Struct(real, "keyframes", 1), k1);
    EXPECT_EQ(Struct(store, "keyframes", 0), k0);

    // A keyframe of another key type would have its keys read as real keys.
    auto* graphic = new Keyframe<CGraphicTrackKey*>();
    // k0 would be valid on its own, but one keyframe of the wrong type refuses the whole array.
    // The count and the second entry are checked below to show that nothing was replaced.
    EXPECT_NE(SetError(real, "keyframes", Array({Object(k0), Object(graphic)}))
                  .find("Invalid value found in keyframe array passed to keyframes property"),
              std::string::npos);
    EXPECT_NE(SetError(real, "keyframes", Object(graphic), 0).find("Parameter passed to keyframes property is not a keyframe"),
              std::string::npos);
    EXPECT_EQ(store->count, 2);
    EXPECT_EQ(store->keyframes[1], k1);

    // One element: a new one may follow the last, no further.
    const int64_t before = store->changeStamp;
    auto* k2 = new Keyframe<CRealTrackKey*>();
    // Index 2 directly follows the two stored keyframes, so it appends.
    Set(real, "keyframes", Object(k2), 2);
    EXPECT_EQ(store->count, 3);
    // Writing a single element must raise the stamp too, so that a change is visible to code
    // comparing stamps.
    EXPECT_GT(store->changeStamp, before);
    // With three keyframes stored, 3 would still be accepted and 4 would leave a gap.
    EXPECT_NE(SetError(real, "keyframes", Object(k2), 4).find("Array index 4 passed to keyframes property is invalid"),
              std::string::npos);
    // The store's own member refuses an index on writing, although the track's member of the same
    // name takes one.
    EXPECT_NE(SetError(store, "keyframes", Object(k2), 0)
                  .find("Can't currently set an individual element of the keyframes property"),
              std::string::npos);
    EXPECT_NE(GetError(real, "keyframes", 3).find("trying to access index 3 from an array with 3 elements"),
              std::string::npos);

    // The sequence's own stores name their members in the messages.
    CSequence* s = CSequenceManager::CreateSequence();
    EXPECT_NE(SetError(s, "momentKeyframes", Array({Number(1)}))
                  .find("Invalid value found in keyframe array passed to momentKeyframes property"),
              std::string::npos);
    // k0 is a keyframe, but one with real keys, so being a keyframe is not enough for this store.
    EXPECT_NE(SetError(s, "messageEventKeyframes", Object(k0), 0)
                  .find("Parameter passed to messageEventKeyframes property is not a keyframe"),
              std::string::npos);
    auto* moment = new Keyframe<CMomentEventKey*>();
    Set(s, "momentKeyframes", Array({Object(moment)}));
    EXPECT_EQ(s->momentKeyframes->count, 1);
    // An empty array counts as a proper value and clears the store.
    Set(s, "momentKeyframes", Array({}));
    EXPECT_EQ(s->momentKeyframes->count, 0);
}

// Mask and subject are ordinary children of the clip track that can also be reached by name. Both
// read -1 while they are not set.
TEST_F(TrackViewTest, LinkedTracksAndClipMaskChildren)
{
    auto* clip = new CSequenceClipMaskTrack();
    EXPECT_EQ(Real(clip, "mask"), -1);
    EXPECT_EQ(Real(clip, "subject"), -1);
    auto* other = new CSequenceGroupTrack();
    // An unrelated child is already present, so finding the mask first below shows that it goes in
    // front and is not appended.
    clip->AddChildTrack(other, true);
    auto* mask = new CSequenceClipMask_MaskTrack();
    Set(clip, "mask", Object(mask));
    EXPECT_EQ(clip->firstChild, mask);
    EXPECT_EQ(Struct(clip, "mask"), mask);
    auto* mask2 = new CSequenceClipMask_MaskTrack();
    Set(clip, "mask", Object(mask2));
    EXPECT_EQ(clip->firstChild, mask2);
    // The replaced mask is released from the clip track and not kept as a second child.
    EXPECT_EQ(mask->parent, nullptr);
    // A subject track is a track and still no mask, so the setter has to check the exact kind.
    EXPECT_NE(SetError(clip, "mask", Object(new CSequenceClipMask_SubjectTrack())).find("Attempting to set mask track to an invalid value"),
              std::string::npos);
    EXPECT_NE(SetError(clip, "subject", Number(3)).find("Attempting to set subject track to an invalid value"),
              std::string::npos);
    auto* subject = new CSequenceClipMask_SubjectTrack();
    Set(clip, "subject", Object(subject));
    EXPECT_EQ(Struct(clip, "subject"), subject);
    // The subject is put in front as well, so the member written last is the first child.
    EXPECT_EQ(clip->firstChild, subject);
}

} // namespace
