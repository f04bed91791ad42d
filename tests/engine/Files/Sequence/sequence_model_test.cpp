// The sequence object model: defaults, track lists, tags and links, the
// sequence table, object lists, collector life and room placement.

#include "tests/engine/Files/Sequence/sequence_test_support.h"

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"

namespace {

// Clears the sequence table on both sides of each test, because several tests expect fixed slot
// numbers counted from 0.
class SequenceModelTest : public SequenceTest {
protected:
    void SetUp() override
    {
        SequenceTest::SetUp();
        CSequenceManager::Clear();
    }
    void TearDown() override
    {
        // Runs before the base teardown, the reverse of the order in SetUp, so the sequences are
        // released while the base fixture is still in place.
        CSequenceManager::Clear();
        SequenceTest::TearDown();
    }

    // Follows the next pointers alone, so a broken previous pointer goes unnoticed here and needs
    // its own check.
    static std::vector<CSequenceBaseTrack*> Children(CSequenceBaseTrack* first)
    {
        std::vector<CSequenceBaseTrack*> list;
        for (CSequenceBaseTrack* t = first; t != nullptr; t = t->next) list.push_back(t);
        return list;
    }
    // Stores a keyframe of length 0 with one key on channel 0 and returns that key, so the caller
    // can fill in its value afterwards. Key must suit the track that owns the store, as nothing
    // here verifies it. A frame already in use would fail the expectation.
    template <class Key>
    static Key* AddKey(IKeyframeStore* store, float frame)
    {
        auto* map = new ChannelMap();
        auto* key = new Key();
        key->channel = 0;
        map->Insert(0, key);
        EXPECT_TRUE(store->AddKeyframe(frame, 0, false, false, map));
        return key;
    }
};

TEST_F(SequenceModelTest, NewObjectsHaveTheirDefaults)
{
    CSequence* sequence = CSequenceManager::CreateSequence();
    EXPECT_EQ(sequence->playbackSpeed, 30.0f);
    EXPECT_EQ(sequence->volume, 1.0f);
    EXPECT_EQ(sequence->messageEventKeyframes->GetKeyframeCount(), 0);
    EXPECT_EQ(sequence->momentKeyframes->GetKeyframeCount(), 0);
    EXPECT_STREQ(sequence->m_ClassName, "Sequence");
    // The event members must exist as slots on a new sequence, holding -1 while no function is
    // set, so a lookup by name finds a value and not null.
    for (const char* member : {"event_create", "event_destroy", "event_clean_up", "event_step", "event_step_begin",
                               "event_step_end", "event_async_system", "event_broadcast_message"}) {
        RValue* cell = ZQObjectBase_FindSlotByName(sequence, member);
        ASSERT_NE(cell, nullptr) << member;
        EXPECT_EQ(cell->val, -1.0) << member;
    }
    // These objects belong to the collector, which is why nothing deletes them.
    EXPECT_EQ((new CColorTrackKey())->colour, 0xFFFFFFFFu);
    EXPECT_FALSE((new CColorTrackKey())->curve.HasCurve());
    EXPECT_EQ((new CSpriteFramesTrackKey())->imageIndex, 0);
    EXPECT_EQ((new CInstanceTrackKey())->objectIndex, -1);
    EXPECT_EQ((new CTextTrackKey())->fontIndex, -1);
    EXPECT_EQ(ZQObjectBase_FindSlotByName(new CMomentEventKey(), "event")->val, -1.0);
    auto* node = new TrackEvalNode();
    EXPECT_EQ(node->textEffect->glowEnd, 32.0f);
    EXPECT_EQ(node->textEffect->outlineColour, 0xFF000000u);
    auto* colour = new CSequenceColorTrack();
    // The script-facing names use the spelling "Colour" although the C++ class is spelled Color;
    // the two must not be brought into line by a rename.
    EXPECT_STREQ(colour->m_ClassName, "SequenceColourTrack");
    EXPECT_STREQ(colour->m_Prototype->m_ClassName, "SequenceColourPrototype");
    EXPECT_EQ(colour->type, TrackType_Colour);
    ASSERT_NE(colour->GetKeyframeStore(), nullptr);
    EXPECT_EQ(colour->GetKeyframeStore()->m_Kind, SequenceKind_KeyframeStore);
    // A group has no store at all, not an empty one, so code that walks mixed tracks must test for
    // null.
    EXPECT_EQ((new CSequenceGroupTrack())->GetKeyframeStore(), nullptr);
}

TEST_F(SequenceModelTest, TracksGetConsecutiveIdsAndListsKeepTheirOrder)
{
    auto* a = new CSequenceGroupTrack();
    auto* b = new CSequenceGroupTrack();
    auto* c = new CSequenceGroupTrack();
    // Holds because no other track is created in between: the ids come from one shared counter.
    EXPECT_EQ(b->trackId, a->trackId + 1);
    EXPECT_EQ(c->trackId, b->trackId + 1);
    EXPECT_EQ(Track_Find(b->trackId), b);

    CSequence* front = CSequenceManager::CreateSequence();
    // With false the track goes to the front: a, then b a, then c b a, which leaves a as the last
    // one.
    for (auto* t : {a, b, c}) front->AddTrack(t, false);
    EXPECT_EQ(Children(front->firstTrack), (std::vector<CSequenceBaseTrack*>{c, b, a}));
    EXPECT_EQ(front->lastTrack, a);

    // Attaching elsewhere takes the track out of its old list first.
    auto* parent = new CSequenceGroupTrack();
    // True appends, so the order stays a, b, c. The tracks still belong to the sequence at this
    // point, and each call has to unhook one there, which is why both ends of the old list must
    // end up null.
    for (auto* t : {a, b, c}) parent->AddChildTrack(t, true);
    EXPECT_EQ(Children(parent->firstChild), (std::vector<CSequenceBaseTrack*>{a, b, c}));
    EXPECT_EQ(front->firstTrack, nullptr);
    EXPECT_EQ(front->lastTrack, nullptr);
    auto* other = new CSequenceGroupTrack();
    // Takes b out of the middle, so its neighbours have to be joined in both directions. The
    // children list proves the forward link, the check of c->previous the backward one.
    other->AddChildTrack(b, false);
    EXPECT_EQ(Children(parent->firstChild), (std::vector<CSequenceBaseTrack*>{a, c}));
    EXPECT_EQ(c->previous, a);
    EXPECT_EQ(b->parent, other);

    // A parent of any other kind is a script error.
    auto* stray = new CSequenceGroupTrack();
    // Moving a track starts with removing it from its current parent, and that needs a sequence or
    // a track. A curve point has no track list to remove it from.
    stray->parent = new CCurvePoint();
    EXPECT_NE(ErrorOf([&] { parent->AddChildTrack(stray, true); }).find("Sequence track has invalid parent"),
              std::string::npos);
}

TEST_F(SequenceModelTest, TagsAndLinksResolveThroughTheTrackMap)
{
    auto* target = new CSequenceRealTrack();
    auto* linked = new CSequenceRealTrack();
    // The tag holds the target's id, not a pointer, so the link is resolved by a lookup in the
    // track map. It runs one way: the target does not know of it.
    linked->AddTag(new TagLink(target->trackId));
    EXPECT_EQ(Track_GetLinkedTrack(linked), target);
    EXPECT_EQ(Track_GetLinkedKeyframeStore(linked), target->GetKeyframeStore());
    EXPECT_EQ(Track_EffectiveKeyframeStore(linked), target->GetKeyframeStore());
    EXPECT_EQ(Track_GetLinkedTrack(target), nullptr);

    // Visibility and enabling are separate tags, so setting one must leave the other as it was.
    linked->AddTag(new TrackTag(TrackTag_Invisible));
    EXPECT_FALSE(linked->IsVisible());
    EXPECT_TRUE(linked->IsEnabled());

    // A link to no live track resolves to nothing; a circle of links has no last track.
    auto* dangling = new CSequenceRealTrack();
    // An id far above those handed out in a test run, so no live track can have it.
    dangling->AddTag(new TagLink(1 << 30));
    EXPECT_EQ(Track_GetLinkedTrack(dangling), nullptr);
    // Following x to y leads back to x. The search for the store must notice this and give null,
    // not run forever.
    auto* x = new CSequenceRealTrack();
    auto* y = new CSequenceRealTrack();
    x->AddTag(new TagLink(y->trackId));
    y->AddTag(new TagLink(x->trackId));
    EXPECT_EQ(Track_GetLinkedKeyframeStore(x), nullptr);

    // Parameter names, case-insensitive.
    for (auto [name, subType] : std::initializer_list<std::pair<const char*, int32_t>>{
             {"IMAGE_ANGLE", 8}, {"alpha", 0}, {"audioEffect_tremolo", 45}, {"frame_size", 20}}) {
        // The same track is renamed in each round, so each call also has to replace the subtype
        // left by the previous name.
        target->SetName(name);
        Track_SubTypeFromName(target);
        EXPECT_EQ(target->subType, subType) << name;
    }
}

TEST_F(SequenceModelTest, TableReusesSlotsAndFindsNamesExactly)
{
    CSequence* first = CSequenceManager::CreateSequence();
    CSequence* second = CSequenceManager::CreateSequence();
    CSequence* third = CSequenceManager::CreateSequence();
    second->SetName("Intro");
    // Frees slot 1 between two used ones. The next sequence must take that gap and not slot 3.
    CSequenceManager::DestroySequence(second);
    CSequence* again = CSequenceManager::CreateSequence();
    EXPECT_EQ(again->index, 1);
    EXPECT_EQ(CSequenceManager::GetSequence(1), again);
    again->SetName("Intro");
    EXPECT_EQ(CSequenceManager::FindSequenceByName("Intro"), again);
    // Case matters for asset names, in contrast to the parameter names above.
    EXPECT_EQ(CSequenceManager::FindSequenceByName("intro"), nullptr);
    CSequenceManager::DestroySequence(first);
    std::vector<int32_t> ids;
    CSequenceManager::GetSequenceIds(&ids);
    // Slot 0 is now vacant, so the ids begin at 1: the list names occupied slots and is not simply
    // a range from 0 to the count.
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(CSequenceManager::ContainsSequence(third));

    CSequenceInstance* instance = CSequenceManager::CreateInstance();
    EXPECT_EQ(instance->id, 0);
    EXPECT_EQ(instance->headDirection, 1.0f);
    EXPECT_EQ(CSequenceManager::GetInstance(-1), nullptr);
    EXPECT_EQ(CSequenceManager::GetInstance(1), nullptr); // the capacity
    CSequenceManager::DestroyInstance(instance);
    EXPECT_EQ(CSequenceManager::InstanceCount(), 0);
}

TEST_F(SequenceModelTest, ObjectListsHaveNoDuplicatesAndSurviveSelfNesting)
{
    CSequence* outer = CSequenceManager::CreateSequence();
    CSequence* inner = CSequenceManager::CreateSequence();
    auto* objects = new CSequenceInstanceTrack();
    AddKey<CInstanceTrackKey>(objects->GetKeyframeStore(), 0)->objectIndex = 7;
    AddKey<CInstanceTrackKey>(objects->GetKeyframeStore(), 5)->objectIndex = 3;
    outer->AddTrack(objects, true);
    auto* nested = new CSequenceSequenceTrack();
    AddKey<CSequenceTrackKey>(nested->GetKeyframeStore(), 0)->sequence = inner->index;
    // Makes the nesting circular. Without a guard against sequences already visited, collecting
    // the objects would not end.
    AddKey<CSequenceTrackKey>(nested->GetKeyframeStore(), 1)->sequence = outer->index; // itself
    outer->AddTrack(nested, true);
    auto* innerObjects = new CSequenceInstanceTrack();
    AddKey<CInstanceTrackKey>(innerObjects->GetKeyframeStore(), 0)->objectIndex = 3;
    AddKey<CInstanceTrackKey>(innerObjects->GetKeyframeStore(), 2)->objectIndex = 9;
    auto* group = new CSequenceGroupTrack();
    group->AddChildTrack(innerObjects, true);
    inner->AddTrack(group, true);
    std::vector<int32_t> found;
    Sequence_GetObjects(outer, &found);
    // The order is that of first discovery: 7 and 3 from the outer track, then the nested sequence
    // offers 3 again, which is skipped, and 9. Its objects sit below a group, so child tracks must
    // be searched too.
    EXPECT_EQ(found, (std::vector<int32_t>{7, 3, 9}));
}

// A sequence whose tree reaches every kind of link: a child track, a track
// linked to another that holds the keys, an embedded key curve, an owned
// curve in the curve table.
struct Tree {
    CSequence* sequence;
    CSequenceRealTrack* real;
    CAnimCurve* owned;
    // The objects expected to live exactly as long as the sequence. The owned curve is not among
    // them; it is checked through its slot in the curve table.
    std::vector<ZQObjectBase*> reached;
};

TEST_F(SequenceModelTest, ObjectsReachedOnlyThroughMarkingSurviveCollections)
{
    auto build = [] {
        Tree tree;
        tree.sequence = CSequenceManager::CreateSequence();
        auto* group = new CSequenceGroupTrack();
        tree.real = new CSequenceRealTrack();
        // Put into no list, so the link tag on the real track is the sole path to it and, through
        // it, to the key and the embedded curve.
        auto* linkedTo = new CSequenceRealTrack();
        tree.real->AddTag(new TagLink(linkedTo->trackId));
        group->AddChildTrack(tree.real, true);
        tree.sequence->AddTrack(group, true);
        CRealTrackKey* key = AddKey<CRealTrackKey>(linkedTo->GetKeyframeStore(), 0);
        auto* embedded = new CAnimCurve();
        key->curve.curve = embedded;
        key->curve.embedded = 1;
        tree.owned = CAnimCurveManager::Create();
        tree.real->AddOwnedCurve(tree.owned);
        tree.reached = {tree.sequence, group, tree.real, linkedTo, key, embedded, linkedTo->GetKeyframeStore(),
                        linkedTo->GetKeyframeStore()->At(0), tree.sequence->messageEventKeyframes};
        return tree;
    };
    // Uses the numbers 200 to 208 for the nine objects, clear of the 250 and 251 used later in
    // this test.
    auto watchAll = [this](const Tree& tree) {
        std::vector<CWeakRef*> watches;
        for (size_t i = 0; i < tree.reached.size(); ++i)
            watches.push_back(Watch(tree.reached[i], 200 + static_cast<int32_t>(i)));
        return watches;
    };
    // Gets the track id and curve index as plain numbers, because the objects they came from are
    // expected to be freed by now and may not be read.
    auto expectFreed = [](const Tree& tree, const std::vector<CWeakRef*>& watches, int32_t realId,
                          int32_t ownedIndex) {
        for (size_t i = 0; i < watches.size(); ++i) EXPECT_EQ(watches[i]->m_Target, nullptr) << i;
        EXPECT_EQ(Track_Find(realId), nullptr);
        EXPECT_EQ(CAnimCurveManager::Get(ownedIndex), nullptr);
        (void)tree;
    };

    // Survives a full and then incremental collections; let go, a full
    // collection frees it on the main thread.
    {
        Tree tree = build();
        std::vector<CWeakRef*> watches = watchAll(tree);
        GC_Collect(4);
        CollectUntilIdle();
        // Collector work may still be under way on its own thread, so the targets are read after
        // it has finished.
        GC_WaitForThread();
        for (size_t i = 0; i < watches.size(); ++i) EXPECT_EQ(watches[i]->m_Target, tree.reached[i]) << i;
        // Copied before the sequence is let go, since tree's pointers can dangle after the
        // collection.
        const int32_t realId = tree.real->trackId, ownedIndex = tree.owned->index;
        CSequenceManager::DestroySequence(tree.sequence);
        GC_Collect(4);
        SCOPED_TRACE("main-thread free");
        expectFreed(tree, watches, realId, ownedIndex);
    }
    // A script-made sequence (in no table) that nothing reaches while it is
    // young: the automatic collection frees it on the collector thread,
    // after the main thread took its tracks out of the track map and its
    // owned curve out of the curve table.
    {
        Tree tree = build();
        CSequenceManager::DestroySequence(tree.sequence);
        // Created with new and not through the manager, so no table slot holds it and it is
        // garbage from the start. Local pointers do not count as references for the collector.
        auto* young = new CSequence();
        auto* track = new CSequenceGroupTrack();
        auto* child = new CSequenceRealTrack();
        track->AddChildTrack(child, true);
        young->AddTrack(track, true);
        CAnimCurve* owned = CAnimCurveManager::Create();
        child->AddOwnedCurve(owned);
        CWeakRef* youngWatch = Watch(young, 250);
        CWeakRef* childWatch = Watch(child, 251);
        const int32_t childId = child->trackId, ownedIndex = owned->index;
        CollectUntilIdle();
        GC_WaitForThread();
        EXPECT_EQ(youngWatch->m_Target, nullptr);
        EXPECT_EQ(childWatch->m_Target, nullptr);
        EXPECT_EQ(Track_Find(childId), nullptr);
        EXPECT_EQ(CAnimCurveManager::Get(ownedIndex), nullptr);
    }
}

TEST_F(SequenceModelTest, RoomSequenceListsPlaceOnlyLoadedSequences)
{
    for (int i = 0; i < 5; ++i) CSequenceManager::CreateSequence();
    CRoom room;
    const int32_t indices[] = {2, 99, -1};
    // With slots 0 to 4 filled, index 2 is placed, while 99 and -1 name no sequence and are
    // skipped without an error. One element is the result.
    CSequenceManager::AddRoomSequences(&room, indices, 3);
    CLayer* layer = room.m_pFirstLayer;
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->m_pName, "Sequence");
    EXPECT_EQ(layer->m_Depth, 0);
    ASSERT_EQ(layer->m_ElementCount, 1);
    EXPECT_EQ(static_cast<CLayerSequenceElement*>(layer->m_pFirst)->m_SequenceIndex, 2);
    // An empty list must not add another layer, so the first one still has no successor.
    CSequenceManager::AddRoomSequences(&room, indices, 0);
    EXPECT_EQ(layer->m_pNext, nullptr);
}

} // namespace
