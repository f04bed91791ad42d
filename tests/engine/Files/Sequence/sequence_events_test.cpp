// Sequences in a running world: broadcast messages with their maps, moments,
// the sequence event methods, instances made for instance-track keys and
// their overrides, and the transforms instance tracks hand to instances.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Room/Layer_Animation.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Eval.h"
#include "engine/Files/Sequence/Sequence_Events.h"
#include "engine/Files/Sequence/Sequence_Frame.h"
#include "engine/Files/Sequence/Sequence_StateMaps.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Frame.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "tests/engine/Files/Sequence/sequence_view_slots.h"
#include "tests/support/WorldFixture.h"

namespace {

using world_test::Handlers;

constexpr int32_t Broadcast = 76;

// The moments' function: records its self.
std::vector<ZQObjectBase*> MomentCalls;
std::function<void(ZQObjectBase*)> MomentAction;
void MomentFunction(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
    MomentCalls.push_back(self);
    if (MomentAction) MomentAction(self);
}

template <class Key>
Key* SequenceEventsTest_AddKey(IKeyframeStore* store, float frame, float length, int32_t channel = 0)
{
    auto* map = new ChannelMap();
    auto* key = new Key();
    key->channel = channel;
    map->Insert(channel, key);
    EXPECT_TRUE(store->AddKeyframe(frame, length, false, false, map));
    return key;
}

class SequenceEventsTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        SequenceViewSlots_Name();
        CSequenceManager::Clear();
        Sequence_ClearPending();
        Sprite_ClearPendingMessages();
        MomentCalls.clear();
        MomentAction = nullptr;
        layer_ = Layer_Create(room_, 0, "Sequences", 0);
    }
    void TearDown() override
    {
        MomentAction = nullptr;
        Sequence_ClearPending();
        CSequenceManager::Clear();
        ObjectLists_Free();
        WorldTest::TearDown();
    }

    template <class Key>
    static Key* AddKey(IKeyframeStore* store, float frame, float length, int32_t channel = 0)
    {
        return SequenceEventsTest_AddKey<Key>(store, frame, length, channel);
    }
    CSequence* NewSequence(float length = 10.0f, float speed = 1.0f)
    {
        CSequence* sequence = CSequenceManager::CreateSequence();
        sequence->length = length;
        sequence->playbackSpeed = speed;
        sequence->playbackSpeedType = 1;
        return sequence;
    }
    // A sequence element of the room playing the sequence.
    CLayerSequenceElement* Place(CSequence* sequence)
    {
        CLayerSequenceElement* element = Layer_NewSequenceElement();
        element->m_SequenceIndex = sequence->index;
        Layer_AddElement(room_, layer_, element, false);
        if (CSequenceManager::GetInstance(element->m_InstanceID) == nullptr) {
            CSequenceInstance* instance = CSequenceManager::CreateInstance();
            instance->sequence = sequence->index;
            element->m_InstanceID = instance->id;
            room_->AddSequenceElementId(element->m_ID);
        }
        return element;
    }
    static CSequenceInstance* InstanceOf(const CLayerSequenceElement* element)
    {
        return CSequenceManager::GetInstance(element->m_InstanceID);
    }
    static std::string MapText(int32_t map, const char* key)
    {
        CDS_Map* m = DsMap_Get(map);
        if (m == nullptr) return "<no map>";
        RValue k{};
        RValue_MakeString(&k, key);
        DsMapEntry* entry = m->Find(k);
        k.Free();
        if (entry == nullptr) return "<no key>";
        if (entry->value.kind == KIND_STRING) return RValueString::Text(entry->value.pStr);
        return std::to_string(static_cast<int64_t>(entry->value.val));
    }

    CLayer* layer_ = nullptr;
};

TEST_F(SequenceEventsTest, MessagesBecomeBroadcastsWithAMapEach)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, Broadcast, 0);
    FinishObjects();
    ObjectLists_Create();
    CInstance* listener = Spawn(0);
    CSequence* sequence = NewSequence();
    const char* texts[3] = {"one", "two", "three"};
    AddKey<CMessageEventKey>(sequence->messageEventKeyframes, 0.5f, 0.0f)->SetMessages(texts, 3);
    CLayerSequenceElement* element = Place(sequence);

    std::vector<std::string> seen;
    std::vector<int32_t> maps;
    std::vector<CInstance*> receivers;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        const int32_t map = EventContext.event_data;
        maps.push_back(map);
        receivers.push_back(self);
        seen.push_back(MapText(map, "event_type") + "/" + MapText(map, "element_id") + "/" + MapText(map, "message"));
        // An instance made here must not receive the same broadcast.
        if (seen.size() == 1) Spawn(0);
    };
    CSequenceManager::UpdateRoom(room_);
    const std::string id = std::to_string(element->m_ID);
    ASSERT_EQ(seen.size(), 5u); // three messages; the new instance receives the second and third
    EXPECT_EQ(seen[0], "sequence event/" + id + "/one");
    EXPECT_EQ(receivers[0], listener);
    EXPECT_EQ(seen[1], "sequence event/" + id + "/two");
    EXPECT_EQ(seen[3], "sequence event/" + id + "/three");
    EXPECT_NE(maps[0], -1);
    for (int32_t map : maps) EXPECT_EQ(DsMap_Get(map), nullptr);
    EXPECT_EQ(EventContext.event_data, -1);
}

TEST_F(SequenceEventsTest, AMapAScriptMadeInTheBroadcastsSlotSurvives)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, Broadcast, 0);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);
    CSequence* sequence = NewSequence();
    const char* texts[1] = {"m"};
    AddKey<CMessageEventKey>(sequence->messageEventKeyframes, 0.5f, 0.0f)->SetMessages(texts, 1);
    Place(sequence);
    int32_t made = -1;
    Handlers[0] = [&](CInstance*, CInstance*) {
        const int32_t map = EventContext.event_data;
        DsMap_Destroy(map);
        made = CreateDsMap(1, "mine", 1.0, nullptr);
        EXPECT_EQ(made, map); // the freed slot is reused
    };
    CSequenceManager::UpdateRoom(room_);
    ASSERT_NE(made, -1);
    EXPECT_NE(DsMap_Get(made), nullptr);
    DsMap_Destroy(made);
}

// A broadcast handler that drops a message key from the store and runs a
// full collection, then a moment that destroys its element and collects:
// the dispatch reads nothing the collector freed (the sanitizer build
// watches).
TEST_F(SequenceEventsTest, CollectionsInsideBroadcastsAndMomentsFreeNothingInUse)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, Broadcast, 0);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);
    Function_Add("lh_moment_fn", MomentFunction, 0, false);
    CSequence* sequence = NewSequence();
    const char* texts[2] = {"a", "b"};
    AddKey<CMessageEventKey>(sequence->messageEventKeyframes, 0.25f, 0.0f)->SetMessages(texts, 2);
    AddKey<CMessageEventKey>(sequence->messageEventKeyframes, 0.5f, 0.0f)->SetMessages(texts, 2);
    for (float frame : {0.25f, 0.5f}) AddKey<CMomentEventKey>(sequence->momentKeyframes, frame, 0.0f)->SetEvent("lh_moment_fn");
    ASSERT_TRUE(Sequence_BindScripts());
    CLayerSequenceElement* element = Place(sequence);
    CSequenceInstance* instance = InstanceOf(element);
    // The world runs without a global object: the root container stands
    // in as the root of every generation for these collections.
    ZQObjectBase* container = ObjectContainer_GetRoot();
    for (int32_t g = 0; g <= 4; ++g) GC_AddRoot(GC_GetGeneration(g), container);
    auto collect = [] {
        GC_SetEnabled(true);
        GC_CollectAll();
        GC_SetEnabled(false);
    };
    std::vector<std::string> seen;
    Handlers[0] = [&](CInstance*, CInstance*) {
        seen.push_back(MapText(EventContext.event_data, "message"));
        IKeyframeStore* store = sequence->messageEventKeyframes;
        if (store->count > 0) {
            // The script view's way of emptying the keyframes.
            store->count = 0;
            store->MarkChanged();
        }
        collect();
    };
    MomentAction = [&](ZQObjectBase*) {
        CSequenceManager::DestroyInstance(instance);
        collect();
    };
    CSequenceManager::UpdateRoom(room_);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a", "b"}));
    EXPECT_EQ(MomentCalls.size(), 1u);
}

// A sprite of three frames whose own looping sequence (one frame a step)
// shows frames 2, 1, 0 through its sprite-frames keys and holds the message
// "blink" at 1.5.
int32_t SequencedSprite()
{
    const int32_t index = Sprite_AddEmpty("spr_sequenced");
    CSprite* sprite = Sprite_Get(index);
    sprite->frameCount = 3;
    sprite->playbackSpeed = 1.0f;
    sprite->playbackSpeedType = 1;
    auto* own = new CSequence();
    own->length = 3.0f;
    own->loopmode = SequenceLoop_Loop;
    own->playbackSpeed = 1.0f;
    own->playbackSpeedType = 1;
    auto* frames = new CSequenceSpriteFramesTrack();
    own->AddTrack(frames, true);
    for (int32_t f = 0; f < 3; ++f) {
        SequenceEventsTest_AddKey<CSpriteFramesTrackKey>(frames->GetKeyframeStore(), float(f), 1.0f)->imageIndex = 2 - f;
    }
    const char* texts[1] = {"blink"};
    SequenceEventsTest_AddKey<CMessageEventKey>(own->messageEventKeyframes, 1.5f, 0.0f)->SetMessages(texts, 1);
    sprite->sequence = own;
    return index;
}

// A room sprite element whose sprite has its own sequence: the element's
// head walks the sequence, the sprite-frames track gives the frame, and a
// message key the head passes is posted as a "sprite event".
TEST_F(SequenceEventsTest, SpriteElementsPlayTheirSpritesSequence)
{
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, Broadcast, 0);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);
    CLayerSpriteElement* element = Layer_NewSpriteElement();
    element->m_SpriteIndex = SequencedSprite();
    Layer_AddElement(room_, layer_, element, false);

    std::vector<std::string> seen;
    Handlers[0] = [&](CInstance*, CInstance*) {
        seen.push_back(MapText(EventContext.event_data, "event_type") + "/" + MapText(EventContext.event_data, "message") +
                       "/" + MapText(EventContext.event_data, "element_id"));
    };
    std::vector<float> images;
    for (int32_t step = 0; step < 4; ++step) {
        Room_UpdateLayerAnimation(room_, 60.0);
        images.push_back(element->m_ImageIndex);
        Sprite_DispatchBroadcastMessages();
        Sprite_ClearPendingMessages();
    }
    EXPECT_EQ(images, (std::vector<float>{1.0f, 0.0f, 2.0f, 1.0f})); // heads 1, 2, 0 (wrapped), 1
    const std::string id = std::to_string(element->m_ID);
    EXPECT_EQ(seen, (std::vector<std::string>{"sprite event/blink/" + id}));
    Sprite_FreeAll();
}

// An object instance whose sprite has its own sequence plays it with a head
// of its own at the start of the step: the sprite-frames keys give
// image_index, the message key the head passes is a sprite event reported
// with the id of the instance's layer element, and each wrap raises
// Animation End; forwards and backwards.
TEST_F(SequenceEventsTest, InstancesPlayTheirSpritesSequence)
{
    constexpr int32_t AnimationEnd = 7;
    MakeObject(0);
    AddEvent(0, EventKind_OtherEvent, Broadcast, 0);
    MakeObject(1);
    AddEvent(1, EventKind_OtherEvent, AnimationEnd, 1);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);
    const int32_t sprite = SequencedSprite();

    struct Case {
        float imageSpeed;
        std::vector<float> heads, images;
        std::vector<int32_t> endSteps, messageSteps;
    } cases[] = {
        {1.0f, {1, 2, 0, 1}, {1, 0, 2, 1}, {2}, {1}},
        {-1.0f, {2, 1, 0, 2}, {0, 1, 2, 0}, {0, 3}, {1}},
        {0.5f, {0.5f, 1, 1.5f, 2}, {2, 1, 1, 0}, {}, {3}},
    };
    for (const Case& c : cases) {
        CInstance* actor = Spawn(1);
        actor->i_spriteindex = sprite;
        actor->i_imagespeed = c.imageSpeed;
        const CLayerInstanceElement* element = Layer_FindInstanceElement(room_, actor->m_ID);
        ASSERT_NE(element, nullptr);
        int32_t step = 0;
        std::vector<int32_t> endSteps, messageSteps;
        std::vector<float> heads, images;
        Handlers[1] = [&](CInstance* self, CInstance*) {
            if (self == actor) endSteps.push_back(step);
        };
        Handlers[0] = [&](CInstance*, CInstance*) {
            EXPECT_EQ(MapText(EventContext.event_data, "event_type"), "sprite event");
            EXPECT_EQ(MapText(EventContext.event_data, "message"), "blink");
            EXPECT_EQ(MapText(EventContext.event_data, "element_id"), std::to_string(element->m_ID));
            messageSteps.push_back(step);
        };
        for (step = 0; step < 4; ++step) {
            const float before = actor->i_sequencePos;
            Instance_UpdateAnimationAt(60.0, nullptr, nullptr);
            EXPECT_EQ(actor->i_lastSequencePos, before);
            heads.push_back(actor->i_sequencePos);
            images.push_back(actor->i_imageindex);
            Sprite_DispatchBroadcastMessages();
            Sprite_ClearPendingMessages();
        }
        EXPECT_EQ(heads, c.heads) << c.imageSpeed;
        EXPECT_EQ(images, c.images) << c.imageSpeed;
        EXPECT_EQ(endSteps, c.endSteps) << c.imageSpeed;
        EXPECT_EQ(messageSteps, c.messageSteps) << c.imageSpeed;
        actor->i_spriteindex = -1;
        Handlers[0] = Handlers[1] = nullptr;
    }
    Sprite_FreeAll();
}

// One step of the real frame: the sequence methods come just before the
// instances' step events of the same kind, and the sequence update (its
// broadcasts and moments) between the Begin Step and the Step.
TEST_F(SequenceEventsTest, AFrameStepRunsMethodsEventsBroadcastsAndMomentsInOrder)
{
    MakeObject(0);
    AddEvent(0, EventKind_Step, 1, 0);
    AddEvent(0, EventKind_Step, 0, 1);
    AddEvent(0, EventKind_Step, 2, 2);
    AddEvent(0, EventKind_OtherEvent, Broadcast, 3);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);
    std::vector<std::string> order;
    Handlers[0] = [&](CInstance*, CInstance*) { order.push_back("Begin Step"); };
    Handlers[1] = [&](CInstance*, CInstance*) { order.push_back("Step"); };
    Handlers[2] = [&](CInstance*, CInstance*) { order.push_back("End Step"); };
    Handlers[3] = [&](CInstance*, CInstance*) { order.push_back("broadcast"); };
    Function_Add("lh_moment_fn", MomentFunction, 0, false);
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("lh_moment_fn", &id));
    CSequence* sequence = NewSequence();
    for (int32_t event : {3, 4, 5}) sequence->eventBindings->Insert(event, id);
    const char* texts[1] = {"m"};
    AddKey<CMessageEventKey>(sequence->messageEventKeyframes, 0.5f, 0.0f)->SetMessages(texts, 1);
    AddKey<CMomentEventKey>(sequence->momentKeyframes, 0.5f, 0.0f)->SetEvent("lh_moment_fn");
    ASSERT_TRUE(Sequence_BindScripts());
    Place(sequence);
    // Every call of the shared function says where it stands.
    MomentAction = [&](ZQObjectBase*) { order.push_back("method"); };
    Run_Update();
    EXPECT_EQ(order, (std::vector<std::string>{"method", "Begin Step", "broadcast", "method", "method", "Step",
                                               "method", "End Step"}));
}

TEST_F(SequenceEventsTest, MomentsCallTheirMethodWithTheInstanceAsSelf)
{
    Function_Add("lh_moment_fn", MomentFunction, 0, false);
    CSequence* sequence = NewSequence();
    for (float frame : {0.25f, 0.5f}) {
        auto* key = AddKey<CMomentEventKey>(sequence->momentKeyframes, frame, 0.0f);
        key->SetEvent("lh_moment_fn");
    }
    auto* unbound = AddKey<CMomentEventKey>(sequence->momentKeyframes, 0.75f, 0.0f);
    unbound->SetEvent("no_such_function");
    ASSERT_TRUE(Sequence_BindScripts());
    EXPECT_EQ(unbound->event, nullptr);
    CLayerSequenceElement* element = Place(sequence);
    CSequenceInstance* instance = InstanceOf(element);

    // The first moment removes the element: the second finds no instance.
    MomentAction = [&](ZQObjectBase*) { CSequenceManager::DestroyInstance(instance); };
    CSequenceManager::UpdateRoom(room_);
    ASSERT_EQ(MomentCalls.size(), 1u);
    EXPECT_EQ(MomentCalls[0], static_cast<ZQObjectBase*>(instance));
}

TEST_F(SequenceEventsTest, PausedInstancesGetNoStepMethods)
{
    Function_Add("lh_moment_fn", MomentFunction, 0, false);
    CSequence* sequence = NewSequence();
    int32_t id = -1;
    ASSERT_TRUE(Function_Find("lh_moment_fn", &id));
    sequence->eventBindings->Insert(3, id); // event_step
    ASSERT_TRUE(Sequence_BindScripts());
    CLayerSequenceElement* element = Place(sequence);
    CSequenceManager::CallRoomEventMethods(room_, 3, 0);
    EXPECT_EQ(MomentCalls.size(), 1u);
    InstanceOf(element)->Pause();
    InstanceOf(element)->Pause();
    CSequenceManager::CallRoomEventMethods(room_, 3, 0);
    EXPECT_EQ(MomentCalls.size(), 1u);
    InstanceOf(element)->Play();
    EXPECT_EQ(InstanceOf(element)->paused, 0);
    CSequenceManager::CallRoomEventMethods(room_, 3, 1); // event_step_begin is not bound
    EXPECT_EQ(MomentCalls.size(), 1u);
}

// ---- instance tracks -------------------------------------------------------------------------

class InstanceTrackTest : public SequenceEventsTest {
protected:
    // A sequence with an instance track of two keys (objects 0 and 1) and a
    // sequence track nesting `inner` twice.
    void Build()
    {
        MakeObject(0);
        MakeObject(1);
        MakeObject(2);
        AddEvent(0, EventKind_Create, 0, 0);
        FinishObjects();
        ObjectLists_Create();
        inner_ = NewSequence(10.0f);
        auto* innerTrack = new CSequenceInstanceTrack();
        inner_->AddTrack(innerTrack, true);
        AddKey<CInstanceTrackKey>(innerTrack->GetKeyframeStore(), 0.0f, 10.0f)->objectIndex = 2;
        outer_ = NewSequence(10.0f);
        track_ = new CSequenceInstanceTrack();
        outer_->AddTrack(track_, true);
        AddKey<CInstanceTrackKey>(track_->GetKeyframeStore(), 0.0f, 5.0f)->objectIndex = 0;
        AddKey<CInstanceTrackKey>(track_->GetKeyframeStore(), 5.0f, 5.0f)->objectIndex = 1;
        auto* nest = new CSequenceSequenceTrack();
        outer_->AddTrack(nest, true);
        AddKey<CSequenceTrackKey>(nest->GetKeyframeStore(), 0.0f, 5.0f)->sequence = inner_->index;
        AddKey<CSequenceTrackKey>(nest->GetKeyframeStore(), 5.0f, 5.0f)->sequence = inner_->index;
    }
    // object index -> live instances of it.
    std::vector<int32_t> Counts()
    {
        std::vector<int32_t> counts(3, 0);
        for (int32_t object = 0; object < 3; ++object) {
            for (ObjectInstanceNode* n = Object_Find(object)->m_Instances.head; n != nullptr; n = n->next) {
                if (n->instance->IsLive()) ++counts[size_t(object)];
            }
        }
        return counts;
    }
    static void Override(CSequenceInstance* instance, int32_t object, int32_t replacement)
    {
        instance->OverrideObject(object, replacement);
    }

    CSequence* inner_ = nullptr;
    CSequence* outer_ = nullptr;
    CSequenceInstanceTrack* track_ = nullptr;
};

TEST_F(InstanceTrackTest, FirstUpdateMakesOneInstancePerKeyAndPath)
{
    Build();
    CLayerSequenceElement* element = Place(outer_);
    CSequenceManager::UpdateElement(element, false);
    // The nested sequence appears under two keys: two paths, two instances.
    EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 1, 2}));
    EXPECT_EQ(InstanceOf(element)->instanceStates->Count(), 4);
    // A second walk without override makes nothing new.
    Override(InstanceOf(element), -1, -1);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 1, 2}));
}

TEST_F(InstanceTrackTest, OverridesByObjectAndInstance)
{
    Build();
    struct Case {
        int32_t object, replacement;
        std::vector<int32_t> counts; // after the override and one update
    } cases[] = {
        {1, 9999, {1, 0, 2}},   // an object index that names no object: nothing is made for it
        {1, 10000, {1, 0, 2}},  // an instance id (none lives there): not owned, nothing made
        {0, 2, {0, 1, 2}},      // object 0's instance goes; the key waits for a walk to make object 2
        {-3, 1, {0, 0, 0}},     // every key of the tree, nested ones included
    };
    for (const Case& c : cases) {
        Place(outer_); // a fresh element and instance
        CLayerSequenceElement* element = static_cast<CLayerSequenceElement*>(
            Layer_FindElement(room_, room_->m_SequenceElements.ids[room_->m_SequenceElements.count - 1], nullptr));
        CSequenceInstance* instance = InstanceOf(element);
        const std::vector<int32_t> before = Counts();
        CSequenceManager::UpdateElement(element, false);
        Override(instance, c.object, c.replacement);
        CSequenceManager::UpdateElement(element, false);
        std::vector<int32_t> made = Counts();
        for (size_t i = 0; i < made.size(); ++i) made[i] -= before[i];
        EXPECT_EQ(made, c.counts) << c.object << " -> " << c.replacement;
        CSequenceManager::DestroyInstance(instance);
        // Owned instances go with the sequence instance; what remains is
        // none of ours.
        for (int32_t object = 0; object < 3; ++object) {
            for (ObjectInstanceNode* n = Object_Find(object)->m_Instances.head; n != nullptr; n = n->next)
                EXPECT_FALSE(n->instance->IsLive() && n->instance->m_pSequenceInstance == instance);
        }
    }
}

TEST_F(InstanceTrackTest, CreateEventsMayOverrideOrRemoveTheElementMidWalk)
{
    Build();
    CLayerSequenceElement* element = Place(outer_);
    CSequenceInstance* instance = InstanceOf(element);
    int32_t runs = 0;
    Handlers[0] = [&](CInstance*, CInstance*) {
        // Grows the map under the walk that is creating this instance.
        if (++runs == 1) Override(instance, 1, 2);
    };
    CSequenceManager::UpdateElement(element, false);
    EXPECT_EQ(runs, 1);
    // The override named object 1's key: it makes object 2 instead; the key
    // being made when the event ran got no second instance.
    EXPECT_EQ(Counts(), (std::vector<int32_t>{1, 0, 3}));

    Place(outer_);
    CLayerSequenceElement* second = static_cast<CLayerSequenceElement*>(
        Layer_FindElement(room_, room_->m_SequenceElements.ids[room_->m_SequenceElements.count - 1], nullptr));
    CSequenceInstance* doomed = InstanceOf(second);
    Handlers[0] = [&](CInstance*, CInstance*) { CSequenceManager::DestroyInstance(doomed); };
    CSequenceManager::UpdateElement(second, false);
    EXPECT_EQ(CSequenceManager::GetInstance(second->m_InstanceID), nullptr);
}

TEST_F(InstanceTrackTest, InstancesFollowTheirTrackAndOnlyTheActiveKeyShows)
{
    Build();
    auto* position = new CSequenceRealTrack();
    position->subType = 14;
    track_->AddChildTrack(position, true);
    auto* key = AddKey<CRealTrackKey>(position->GetKeyframeStore(), 0.0f, 10.0f);
    key->value = 12.0f;
    auto* y = new CRealTrackKey();
    y->channel = 1;
    y->value = -4.0f;
    position->GetKeyframeStore()->At(0)->channels->Insert(1, y);
    auto* rotation = new CSequenceRealTrack();
    rotation->subType = 8;
    track_->AddChildTrack(rotation, true);
    AddKey<CRealTrackKey>(rotation->GetKeyframeStore(), 0.0f, 10.0f)->value = 30.0f;
    auto* blend = new CSequenceColorTrack();
    blend->subType = 10;
    track_->AddChildTrack(blend, true);
    AddKey<CColorTrackKey>(blend->GetKeyframeStore(), 0.0f, 10.0f)->colour = 0x80FF8000u;

    CLayerSequenceElement* element = Place(outer_);
    element->m_X = 100.0f;
    element->m_Alpha = 0.5f;
    CSequenceManager::UpdateElement(element, false);
    CInstance* first = Object_Find(0)->m_Instances.head->instance;
    CInstance* second = Object_Find(1)->m_Instances.head->instance;
    EXPECT_NE(first->m_Instflags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_EQ(second->m_Instflags & INSTANCE_FLAG_VISIBLE, 0u);
    EXPECT_FLOAT_EQ(first->i_x, 112.0f);
    EXPECT_FLOAT_EQ(first->i_y, -4.0f);
    EXPECT_NEAR(first->i_imageangle, 30.0f, 1e-4);
    EXPECT_EQ(first->i_imageblend, 0xFF8000u);
    EXPECT_FLOAT_EQ(first->i_imagealpha, 0.5f * static_cast<float>(128.0 / 255.0));
    EXPECT_EQ(first->m_pSequenceInstance, static_cast<ZQObjectBase*>(InstanceOf(element)));

    // A mirrored world matrix: when the decomposed angle differs from the
    // node's rotation, 180 is taken off it and the x scale flips...
    element->m_YScale = -1.0f;
    element->m_Changed = SequenceChanged_Scale | SequenceChanged_Angle;
    CSequenceManager::UpdateElement(element, false);
    EXPECT_NEAR(std::fmod(first->i_imageangle + 720.0f, 360.0f), 150.0f, 1e-3);
    EXPECT_FLOAT_EQ(first->i_imagescalex, -1.0f);
    EXPECT_FLOAT_EQ(first->i_imagescaley, 1.0f);
}

TEST_F(InstanceTrackTest, AMirroredMatrixMatchingTheRotationFlipsTheYScale)
{
    Build();
    CLayerSequenceElement* element = Place(outer_);
    element->m_YScale = -1.0f;
    element->m_Changed = SequenceChanged_Scale | SequenceChanged_Angle;
    CSequenceManager::UpdateElement(element, false);
    CInstance* first = Object_Find(0)->m_Instances.head->instance;
    EXPECT_FLOAT_EQ(first->i_imagescalex, 1.0f);
    EXPECT_FLOAT_EQ(first->i_imagescaley, -1.0f);
    EXPECT_NEAR(first->i_imageangle, 0.0f, 1e-4);
}

} // namespace
