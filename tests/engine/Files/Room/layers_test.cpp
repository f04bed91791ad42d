// Layers: the ordering rules, instances on layers and dynamic layers,
// merging, removal now and at the flush, room start and end with the UI
// layers' pending list, copies of room templates, saved layers and tilemap
// resizing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Room/Layer_Copy.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_ScriptInstances.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "tests/engine/Files/Room/room_test_support.h"

using namespace world_test;

namespace {

// Gives each test a loaded world with object 0 in it, and helpers that read a room's lists as
// plain ids so that whole orders can be compared at once.
class LayersTest : public LoadedWorldTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run before objects can be added to its world.
        LoadedWorldTest::SetUp();
        Object_CreateInternal(1000);
        MakeObject(0);
        FinishObjects();
    }

    // Layer ids of the room in list order.
    static std::vector<int32_t> LayerIds(const CRoom* room)
    {
        std::vector<int32_t> ids;
        for (const CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) ids.push_back(layer->m_ID);
        return ids;
    }

    // Instance ids of a layer's instance elements in list order.
    static std::vector<int32_t> InstanceIds(const CLayer* layer)
    {
        std::vector<int32_t> ids;
        for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            // One list holds elements of different kinds, so the kind has to be checked before the
            // cast.
            if (e->Kind() == LayerElement_Instance) ids.push_back(static_cast<const CLayerInstanceElement*>(e)->m_InstanceID);
        }
        return ids;
    }

    // The depth is set before the instance enters the room, because AddInstance picks the layer by
    // it. Afterwards m_LayerID tells which layer was found or made.
    CInstance* AtDepth(float depth)
    {
        CInstance* instance = new CInstance(0, 0, Room_NextInstanceId(), 0, false);
        instance->i_depth = depth;
        room_->AddInstance(instance);
        return instance;
    }

    // Moves an instance to a new depth as its variable's setter and the
    // next flush do.
    void MoveTo(CInstance* instance, float depth)
    {
        instance->i_depth = depth;
        Layer_QueueDepthChange(instance);
        Layer_UpdateInstanceDepths();
    }
};

TEST_F(LayersTest, LayersRunByDepthWithUIKindsFirstAndNewerAfterEqualDepths)
{
    const struct {
        int32_t depth;
        uint32_t kind;
    } made[] = {{100, 1}, {-1000, 1}, {100, 1}, {1000, 2}, {50, 4}, {0, 1}, {1000, 2}};
    std::vector<int32_t> ids;
    for (const auto& m : made) ids.push_back(Layer_Create(room_, m.depth, nullptr, m.kind)->m_ID);
    // The kind 4 layer leads in spite of its depth of 50, then come the two of kind 2 at 1000 in
    // the order they were made. The kind 1 layers follow by rising depth: -1000, 0, then both at
    // 100, the older first.
    EXPECT_EQ(LayerIds(room_), (std::vector<int32_t>{ids[4], ids[3], ids[6], ids[1], ids[5], ids[0], ids[2]}));
    // Drawing walks from the last layer to the first.
    std::vector<int32_t> drawn;
    // The visitor captures nothing, so it can be passed as a plain function pointer; the result
    // vector travels through the void pointer instead. It returns true at each layer, and the walk
    // reaches all seven.
    Room_VisitLayersInDrawOrder(
        room_, [](CLayer* layer, void* out) { static_cast<std::vector<int32_t>*>(out)->push_back(layer->m_ID); return true; },
        &drawn);
    EXPECT_EQ(drawn, (std::vector<int32_t>{ids[2], ids[0], ids[5], ids[1], ids[6], ids[3], ids[4]}));
}

TEST_F(LayersTest, NamesMatchIgnoringCaseAndDynamicLayersHaveNone)
{
    // At depth 2 this layer stands ahead of "Foreground" at 5, so a search for the latter has to
    // get past a name with the same first letter.
    CLayer* front = Layer_Create(room_, 2, "front", LayerKind_Room);
    CLayer* named = Layer_Create(room_, 5, "Foreground", LayerKind_Room);
    CLayer* marked = Layer_Create(room_, 6, "_under", LayerKind_Room);
    Layer_CreateDynamic(room_, 5);
    EXPECT_EQ(Layer_FindByName(room_, "FOREGROUND"), named);
    // The first letter in either case, past a layer that shares only it.
    EXPECT_EQ(Layer_FindByName(room_, "foreGROUND"), named);
    EXPECT_EQ(Layer_FindByName(room_, "FRONT"), front);
    EXPECT_EQ(Layer_FindByName(room_, "_UNDER"), marked);
    // A name has to match in full: one that lacks its last or its first letter finds nothing, and
    // an empty one does not find the nameless dynamic layer.
    EXPECT_EQ(Layer_FindByName(room_, "Foregroun"), nullptr);
    EXPECT_EQ(Layer_FindByName(room_, "oreground"), nullptr);
    EXPECT_EQ(Layer_FindByName(room_, ""), nullptr);
    // Two layers share depth 5 here. Passing true picks out the dynamic one, while false gives the
    // named one, which is older and so stands first in the list.
    EXPECT_EQ(Layer_FindAtDepth(room_, 5, true)->m_Dynamic, true);
    EXPECT_EQ(Layer_FindAtDepth(room_, 5, false), named);
    EXPECT_EQ(Layer_FindAtDepth(room_, 4, false), nullptr);
}

TEST_F(LayersTest, InstancesFindOrMakeDynamicLayersAtTheirDepth)
{
    Layer_Create(room_, 0, "a", LayerKind_Room);
    const CLayer* at100 = Layer_Create(room_, 100, "b", LayerKind_Room);
    // The fraction is dropped: 150.7 makes a layer at 150 and is written back to the instance as
    // 150. That is why the next instance, at exactly 150, joins the same layer.
    CInstance* first = AtDepth(150.7f);
    CInstance* second = AtDepth(150);
    const CLayer* dynamic = Layer_FindById(room_, first->m_LayerID);
    ASSERT_NE(dynamic, nullptr);
    EXPECT_TRUE(dynamic->m_Dynamic);
    EXPECT_EQ(dynamic->m_Depth, 150);
    EXPECT_EQ(first->i_depth, 150.0f);
    EXPECT_EQ(at100->m_pNext, dynamic);
    EXPECT_EQ(second->m_LayerID, first->m_LayerID);
    // A newly placed instance goes to the front of its layer's list, so the second comes before
    // the first.
    EXPECT_EQ(InstanceIds(dynamic), (std::vector<int32_t>{second->m_ID, first->m_ID}));

    // A small move of a dynamic layer's only instance moves the layer; a
    // large one re-places the instance and the emptied layer goes.
    const int32_t secondLayer = second->m_LayerID;
    first->i_depth = 150.0f;
    // The layer outlives this removal because the second instance is still on it, so adding the
    // first again finds the same layer id.
    Layer_RemoveInstance(room_, first);
    Layer_AddInstance(room_, first); // back on the same layer
    CInstance* lone = AtDepth(400);
    const int32_t loneLayer = lone->m_LayerID;
    // From 400 to 410 the layer keeps its id and only its depth changes. The later move from 410
    // to 900 gives the instance a layer with another id.
    MoveTo(lone, 410);
    EXPECT_EQ(lone->m_LayerID, loneLayer);
    EXPECT_EQ(Layer_FindById(room_, loneLayer)->m_Depth, 410);
    MoveTo(lone, 900);
    EXPECT_NE(lone->m_LayerID, loneLayer);
    EXPECT_EQ(Layer_FindById(room_, loneLayer), nullptr);
    EXPECT_EQ(Layer_FindById(room_, lone->m_LayerID)->m_Depth, 900);
    EXPECT_EQ(second->m_LayerID, secondLayer);
}

TEST_F(LayersTest, AUILayerAheadStopsTheWalkSoEveryPlacementMakesALayer)
{
    // This layer heads the list although 500 is deeper than 150, since UI kinds come first.
    // Without it the two instances at 150 would share one dynamic layer.
    Layer_Create(room_, 500, "gui_layer", LayerKind_UIView);
    CInstance* a = AtDepth(150);
    CInstance* b = AtDepth(150);
    EXPECT_NE(a->m_LayerID, b->m_LayerID);
}

TEST_F(LayersTest, MovingADynamicLayerOntoAnotherMergesThem)
{
    CInstance* a = AtDepth(10);
    CInstance* b = AtDepth(10);
    CInstance* c = AtDepth(30);
    CLayerParticleElement* particle = Layer_NewParticleElement();
    // The particle joins the dynamic layer that the instance at 30 made, so the move below carries
    // two elements of different kinds.
    Layer_AddElementAtDepth(room_, 30, particle, false, true);
    c->Deactivate();
    // Deactivation takes effect here. It has to be done before the merge, which sorts instances by
    // whether they are active.
    Room_ApplyActivation();
    CLayer* target = Layer_FindById(room_, a->m_LayerID);
    CLayer* moving = Layer_FindById(room_, c->m_LayerID);
    ASSERT_NE(target, moving);
    // Depth 10 already has a dynamic layer, so the elements of the moved layer go over to it and
    // the moved layer is removed. The pointer to the moved layer must not be used after this call.
    Layer_SetDepth(room_, moving, 10, true);
    EXPECT_EQ(Layer_FindAtDepth(room_, 30, false), nullptr);
    EXPECT_EQ(c->m_LayerID, target->m_ID);
    // Two instances were there before; the third instance and the particle make four.
    EXPECT_EQ(target->m_ElementCount, 4);
    // Active instances first, then other elements, then deactivated ones.
    EXPECT_EQ(InstanceIds(target), (std::vector<int32_t>{b->m_ID, a->m_ID, c->m_ID}));
    EXPECT_EQ(target->m_pLast->m_Kind, LayerElement_Instance);
    EXPECT_EQ(particle->m_pLayer, target);
    EXPECT_EQ(room_->m_LayerCount, 1);
}

TEST_F(LayersTest, RoomDataInstancesComeBackInTheirListedOrderInTheLiveRoom)
{
    GameDataProject p = ProjectWithCode();
    p.general.roomOrder = {0};
    ObjectChunkObject object;
    object.name = "obj";
    p.objects = std::vector<ObjectChunkObject>{object};
    RoomChunkRoom room;
    room.name = "rm";
    for (int32_t id : {100001, 100002, 100003}) {
        RoomChunkInstance r;
        r.id = id;
        room.instances.push_back(r);
    }
    RoomChunkLayer layer;
    layer.name = "Instances";
    layer.id = 3;
    // The layer lists four ids but the room data has instances for only three, so one element
    // stays without an instance.
    layer.instances = {100001, 100002, 100003, 100009}; // 100009 never comes
    room.layers = {layer};
    p.rooms = std::vector<RoomChunkRoom>{room};
    LoadProject(p);

    // In the template each listed id went to the front, so the list runs backwards. Filling the
    // live room turns the order round again, which brings back the listed one.
    EXPECT_EQ(InstanceIds(Room_Get(0)->m_pFirstLayer), (std::vector<int32_t>{100009, 100003, 100002, 100001}));
    delete room_;
    // The fixture's room is replaced by the activated one, and the pointer is cleared so that
    // nothing reaches the deleted room through it.
    room_ = nullptr;
    Room_Activate(0);
    CRoom* live = CurrentRoom;
    // The checks below hold once the room has started: elements are bound to their instances, and
    // the one without an instance has been dropped.
    Layers_RoomStart(live);
    const CLayer* copy = Layer_FindById(live, 3);
    EXPECT_EQ(InstanceIds(copy), (std::vector<int32_t>{100001, 100002, 100003}));
    for (int32_t id : {100001, 100002, 100003}) {
        const CInstance* instance = FindInstanceById(id);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->m_LayerID, 3);
        EXPECT_EQ(Layer_FindInstanceElement(live, id)->m_pInstance, instance);
    }
    // The element of the instance that never came is gone.
    EXPECT_EQ(Layer_FindInstanceElement(live, 100009), nullptr);
    // Element ids are the template's.
    EXPECT_EQ(Layer_FindInstanceElement(live, 100001)->m_ID,
              Layer_FindInstanceElement(Room_Get(0), 100001)->m_ID);
}

TEST_F(LayersTest, QueuedElementsStopCountingAsTheirKindAndGoAtTheFlush)
{
    CLayer* named = Layer_Create(room_, 0, "named", LayerKind_Room);
    CLayerSpriteElement* sprite = Layer_NewSpriteElement();
    const int32_t id = Layer_AddElement(room_, named, sprite, true);
    Layer_QueueElementDelete(sprite);
    // Queuing the same element again must not add a second entry, or the flush would remove it
    // twice.
    Layer_QueueElementDelete(sprite);
    EXPECT_EQ(Layer_PendingElementCount(), 1);
    EXPECT_NE(sprite->m_Kind, LayerElement_Sprite);
    // Until the flush the element is still on its layer and is found by its id, though its kind no
    // longer reads as a sprite.
    EXPECT_EQ(Layer_FindElement(room_, id, nullptr), sprite);
    Layer_RemovePendingElements();
    // The id is used from here on, because the flush has removed the element behind the pointer.
    EXPECT_EQ(Layer_FindElement(room_, id, nullptr), nullptr);
    EXPECT_EQ(named->m_ElementCount, 0);
    EXPECT_EQ(Layer_PendingElementCount(), 0);

    // The last element of a dynamic layer takes the layer with it; a named
    // layer stays.
    CLayerParticleElement* onDynamic = Layer_NewParticleElement();
    const int32_t dynamicElement = Layer_AddElementAtDepth(room_, 70, onDynamic, false, true);
    // The layer's id is read before the removal, since the layer goes together with its last
    // element.
    const int32_t dynamicLayer = onDynamic->m_pLayer->m_ID;
    Layer_RemoveElementById(room_, dynamicElement, true, false, true);
    EXPECT_EQ(Layer_FindById(room_, dynamicLayer), nullptr);
    CLayerParticleElement* onNamed = Layer_NewParticleElement();
    Layer_RemoveElementById(room_, Layer_AddElement(room_, named, onNamed, false), true, false, true);
    EXPECT_EQ(Layer_FindById(room_, named->m_ID), named);
}

TEST_F(LayersTest, DestroyingALayerDestroysItsInstancesWithTheirEvents)
{
    AddEvent(0, EventKind_Destroy, 0, 0);
    CLayer* layer = Layer_Create(room_, 0, "doomed", LayerKind_Room);
    std::vector<CInstance*> made;
    for (int i = 0; i < 3; ++i) made.push_back(room_->CreateInstanceOnLayer(0, 0, layer, 0));
    int destroyed = 0;
    // The handler asks for the destruction of the layer that is being destroyed. The count of
    // exactly three shows that this neither runs an event twice nor skips an instance.
    Handlers[0] = [&](CInstance* self, CInstance*) {
        ++destroyed;
        // A Destroy event asking for the dying layer again is ignored.
        Layer_Destroy(room_, self->m_LayerID);
    };
    // The id is kept because the layer pointer is no longer valid after the call.
    const int32_t id = layer->m_ID;
    Layer_Destroy(room_, id);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(Layer_FindById(room_, id), nullptr);
    // The instances are marked as removed but not yet freed, so their flags can still be read
    // here.
    for (CInstance* instance : made) EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_REMOVED, 0u);
}

TEST_F(LayersTest, AddingTwiceOrRemovingFromTheWrongLayerWarnsAndChangesNothing)
{
    CLayer* a = Layer_Create(room_, 0, "a", LayerKind_Room);
    CLayer* b = Layer_Create(room_, 1, "b", LayerKind_Room);
    CInstance* instance = room_->CreateInstanceOnLayer(0, 0, a, 0);
    // With the flag cleared the instance seems to be on no layer, so the add can be refused only
    // because of its element. The flag is set again before the removal is tried.
    instance->m_Instflags &= ~INSTANCE_FLAG_ON_LAYER;
    Layer_AddInstanceToLayer(room_, b, instance, 0); // its element is bound already
    instance->m_Instflags |= INSTANCE_FLAG_ON_LAYER;
    EXPECT_EQ(b->m_ElementCount, 0);
    // The instance is on the first layer, so asking the second to give it up leaves the first
    // layer's count and the instance's layer id as they were.
    Layer_RemoveInstanceFromLayer(room_, b, instance);
    EXPECT_EQ(a->m_ElementCount, 1);
    EXPECT_EQ(instance->m_LayerID, a->m_ID);
}

TEST_F(LayersTest, UILayersWaitInThePendingListAndEnterTheNextRoom)
{
    CLayer* ui = Layer_Create(room_, 10, "gui_layer", LayerKind_UIView);
    CLayer* gui = Layer_Create(room_, 10, "gui_gui_layer", LayerKind_UIGui);
    Layer_Create(room_, 0, "room layer", LayerKind_Room);
    CInstance* onUI = room_->CreateInstanceOnLayer(0, 0, ui, 0);
    // A view layer sets only the UI flag on its instance, while the GUI flag stays clear.
    EXPECT_NE(onUI->m_Instflags & INSTANCE_FLAG_UI_LAYER, 0u);
    EXPECT_EQ(onUI->m_Instflags & INSTANCE_FLAG_GUI_LAYER, 0u);
    // The layers are looked up by id in the next room, so the ids are saved before the old room is
    // cleared.
    const int32_t uiId = ui->m_ID;
    const int32_t guiId = gui->m_ID;

    // Leaving the room: the UI instance is carried, the room cleared.
    Run_CollectCarriedInstances(true);
    CRoom* old = room_;
    room_ = nullptr;
    // Clearing moves the two UI layers to the pending list, while the ordinary room layer goes
    // with its room. That leaves two pending, not three.
    old->Clear();
    delete old;
    EXPECT_EQ(Layer_PendingLayerCount(), 2);

    room_ = new CRoom();
    CurrentRoom = room_;
    // Layers enter first and instances second, because a carried instance is put back on the layer
    // its id names, and that layer has to be in the room by then.
    Layer_InsertPendingLayers(room_);
    Run_PlaceCarriedInstances();
    EXPECT_EQ(Layer_PendingLayerCount(), 0);
    // Same ids; the later pending layer of the equal depth comes out first.
    EXPECT_EQ(LayerIds(room_).size(), 2u);
    EXPECT_EQ(Layer_FindById(room_, uiId)->m_Kind, LayerKind_UIView);
    EXPECT_EQ(Layer_FindById(room_, guiId)->m_Kind, LayerKind_UIGui);
    EXPECT_EQ(room_->m_pFirstLayer->m_ID, guiId);
    EXPECT_EQ(onUI->m_LayerID, uiId);
    EXPECT_EQ(room_->m_Active.count, 1);
    EXPECT_EQ(Layer_FindInstanceElement(room_, onUI->m_ID)->m_pInstance, onUI);

    // Moved to a room layer, the instance leaves the UI collision spaces.
    CLayer* plain = Layer_Create(room_, 0, "plain", LayerKind_Room);
    // The instance has to leave its old layer first, as an instance that is still bound to one is
    // refused by another.
    Layer_RemoveInstance(room_, onUI);
    Layer_AddInstanceToLayer(room_, plain, onUI, 0);
    EXPECT_EQ(onUI->m_Instflags & (INSTANCE_FLAG_UI_LAYER | INSTANCE_FLAG_GUI_LAYER), 0u);
}

TEST_F(LayersTest, SequenceElementsOwnASequenceInstanceWhileTheirRoomRuns)
{
    CLayer* layer = Layer_Create(room_, 0, "seq", LayerKind_Room);
    CLayerSequenceElement* element = Layer_NewSequenceElement();
    element->m_SequenceIndex = 4;
    element->m_HeadPosition = 2.0f;
    const int32_t id = Layer_AddElement(room_, layer, element, false);
    // The manager counts instances for the whole process, so the test compares with the number
    // before the start instead of with zero.
    const int32_t before = CSequenceManager::InstanceCount();
    // Starting the room makes the sequence instance and hands it the element's values, here
    // sequence 4 with the head at 2.
    Layers_RoomStart(room_);
    const CSequenceInstance* instance = CSequenceManager::GetInstance(element->m_InstanceID);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->sequence, 4);
    EXPECT_EQ(instance->headPosition, 2.0f);
    ASSERT_EQ(room_->m_SequenceElements.count, 1);
    // The room's list holds the id of the layer element, not that of the sequence instance.
    EXPECT_EQ(room_->m_SequenceElements.ids[0], id);
    // Releasing destroys the sequence instance, empties the room's list and sets the element's
    // instance id back to -1, but the element itself stays on its layer.
    Layers_ReleaseRuntime(room_);
    EXPECT_EQ(CSequenceManager::InstanceCount(), before);
    EXPECT_EQ(room_->m_SequenceElements.count, 0);
    EXPECT_EQ(element->m_InstanceID, -1);
}

TEST_F(LayersTest, CopiesOwnTheirTextsAndFreeingLeavesUILayersPending)
{
    CRoom source;
    CLayer* layer = Layer_Create(&source, 0, "texts", LayerKind_Room);
    CLayerTextElement* text = Layer_NewTextElement();
    // The text is duplicated because the element owns it and it must not point to a literal.
    text->m_pText = String_Duplicate("set by a script");
    Layer_AddElement(&source, layer, text, false);
    Layer_Create(&source, 5, "gui_layer", LayerKind_UIView);
    {
        CRoom copy;
        copy.CopyFrom(&source, false, false);
        // A copy keeps the ids of its source, so the source's layer id finds the matching layer in
        // the copy.
        const auto* copied = static_cast<const CLayerTextElement*>(Layer_FindById(&copy, layer->m_ID)->m_pFirst);
        EXPECT_STREQ(copied->m_pText, "set by a script");
        // Both rooms free their own text, so the two pointers must differ even though the
        // characters are the same.
        EXPECT_NE(copied->m_pText, text->m_pText);
        EXPECT_EQ(copied->m_ID, text->m_ID);
        copy.Clear();
        // The copy's UI layer went to the pending list.
        EXPECT_EQ(Layer_PendingLayerCount(), 1);
    }
    // Clearing the copy has not touched the source's text.
    EXPECT_STREQ(text->m_pText, "set by a script");
    source.Clear();
    // The source's UI layer joins the copy's in the pending list, which makes two.
    EXPECT_EQ(Layer_PendingLayerCount(), 2);
}

// A room first entered after the effects exist is a copy of its table room:
// the layers that carry an effect there are the copy's effect layers too, so
// the manager steps them.
TEST_F(LayersTest, ACopyKeepsTheSourcesEffectLayers)
{
    CRoom source;
    Layer_Create(&source, 0, "plain", LayerKind_Room);
    CLayer* windy = Layer_Create(&source, 5, "windy", LayerKind_Room);
    source.AddEffectLayer(windy->m_ID);
    {
        CRoom copy;
        copy.CopyFrom(&source, false, false);
        // Only the layer registered with AddEffectLayer is listed; the plain one is not. The id is
        // the same as in the source because copies keep layer ids.
        ASSERT_EQ(copy.m_EffectLayers.count, 1);
        EXPECT_EQ(copy.m_EffectLayers.ids[0], windy->m_ID);
        copy.Clear();
    }
    source.Clear();
}

TEST_F(LayersTest, CopiedSpritesKeepTheirOwnPositionAndFreedOnesComeBackAtTheOrigin)
{
    CRoom source;
    CLayer* layer = Layer_Create(&source, 0, "sprites", LayerKind_Room);
    CLayerSpriteElement* sprite = Layer_NewSpriteElement();
    sprite->m_X = 5;
    sprite->m_Y = 6;
    Layer_AddElement(&source, layer, sprite, false);
    {
        CRoom copy;
        copy.CopyFrom(&source, false, false);
        auto* copied = static_cast<CLayerSpriteElement*>(Layer_FindById(&copy, layer->m_ID)->m_pFirst);
        EXPECT_EQ(copied->m_X, 5);
        EXPECT_EQ(copied->m_Y, 6);
        // The copy's index reaches the copy's own position, not the source's.
        bool uiPlaced = true;
        LayerElementPosition* position = nullptr;
        EXPECT_EQ(copy.m_ElementIndex.FindOfKind(copied->m_ID, LayerElement_Sprite, &uiPlaced, &position), copied);
        ASSERT_NE(position, nullptr);
        // Writing through the position found by the index changes the copy from 5 to 50 and must
        // leave the source at 5. A position pointer copied as it stands would change the source
        // instead.
        position->x = 50;
        EXPECT_EQ(copied->m_X, 50);
        EXPECT_EQ(sprite->m_X, 5);
        copy.Clear();
    }
    // The freed copy is the next sprite the pool hands out: at its defaults.
    CLayerSpriteElement* next = Layer_NewSpriteElement();
    EXPECT_EQ(next->m_X, 0);
    EXPECT_EQ(next->m_Y, 0);
    // The coordinate and the position pointer name the same storage, so a change through either
    // shows in the other.
    EXPECT_EQ(&next->m_X, &next->m_pPosition->x);
    // This sprite was never put on a layer, so clearing the room would not return it to the pool.
    LayerPool_GiveElement(next);
    source.Clear();
}

TEST_F(LayersTest, SavedLayerRestoresTilesWithNewIdsAndItsScripts)
{
    IBuffer buffer(0, eBuffer_Grow, 1);
    RValue v{};
    // Both helpers write through the one shared value, and the buffer turns its number into the
    // type that is asked for.
    const auto s32 = [&](int32_t x) { v.kind = KIND_NUMBER; v.val = x; buffer.Write(eBuffer_S32, &v); };
    const auto f32 = [&](float x) { v.kind = KIND_NUMBER; v.val = x; buffer.Write(eBuffer_F32, &v); };
    // The values have to be written in exactly the order in which the layer is read, as nothing in
    // the buffer names them.
    s32(777);
    buffer.WriteString("restored");
    s32(-5);
    // The last of the four, 0.25, comes back as the layer's vertical speed.
    for (float x : {1.0f, 2.0f, 0.5f, 0.25f}) f32(x);
    s32(1);  // visible
    s32(0);  // dynamic
    s32(3);  // begin script: script 3
    s32(-1); // end script
    s32(-1); // effect
    s32(-1); // shader
    s32(0);  // backgrounds
    s32(0);  // tilemaps
    s32(0);  // sprites
    s32(2);  // tiles
    // The two tile records differ only in their first float, 0 and 10. Their ids must still differ
    // once loaded.
    for (int t = 0; t < 2; ++t) {
        s32(1);
        s32(9);
        f32(10.0f * static_cast<float>(t));
        f32(0);
        s32(8);
        s32(8);
        f32(1);
        f32(1);
        f32(0);
        v.kind = KIND_NUMBER;
        v.val = 0xFFFFFF;
        buffer.Write(eBuffer_U32, &v);
        f32(1);
        s32(0);
        s32(0);
    }
    // Writing left the position at the end, so the buffer is rewound before it is read.
    buffer.Seek(0, 0);
    ASSERT_TRUE(Layer_ReadFromBuffer(room_, &buffer));
    const CLayer* layer = Layer_FindById(room_, 777);
    ASSERT_NE(layer, nullptr);
    EXPECT_STREQ(layer->m_pName, "restored");
    EXPECT_EQ(layer->m_Depth, -5);
    EXPECT_EQ(layer->m_VSpeed, 0.25f);
    // Script 3 was saved for the beginning and -1 for the end, so only the first counts as set.
    EXPECT_TRUE(Layer_GetScriptBegin(layer));
    EXPECT_FALSE(Layer_GetScriptEnd(layer));
    ASSERT_EQ(layer->m_ElementCount, 2);
    EXPECT_NE(layer->m_pFirst->m_ID, layer->m_pLast->m_ID);
    EXPECT_EQ(Layer_FindElement(room_, layer->m_pFirst->m_ID, nullptr), layer->m_pFirst);
    // The script instance was made once, and goes with the room's end.
    ZQObjectBase* scriptInstance = Room_GetLayerScriptInstance();
    ASSERT_NE(scriptInstance, nullptr);
    buffer.Seek(0, 0);
    // A second load, this time with no room given, succeeds as well and keeps the script instance
    // of the first.
    ASSERT_TRUE(Layer_ReadFromBuffer(nullptr, &buffer));
    EXPECT_EQ(Room_GetLayerScriptInstance(), scriptInstance);
    Layers_ReleaseRuntime(room_);
    EXPECT_EQ(Room_GetLayerScriptInstance(), nullptr);

    // A buffer that ends early adds nothing.
    IBuffer shortBuffer(0, eBuffer_Grow, 1);
    s32(0);
    EXPECT_FALSE(Layer_ReadFromBuffer(room_, &shortBuffer));
}

TEST_F(LayersTest, ResizingATilemapKeepsTheTopLeftCells)
{
    auto* tilemap = static_cast<CLayerTilemapElement*>(LayerPool_TakeElement(LayerElement_Tilemap));
    ASSERT_TRUE(Layer_ResizeTilemap(tilemap, 4, 3));
    // Cells are stored row by row, so at a width of 4 the rows hold 1 to 4, 5 to 8 and 9 to 12.
    for (int i = 0; i < 12; ++i) tilemap->m_pCells[i] = static_cast<uint32_t>(i + 1);
    ASSERT_TRUE(Layer_ResizeTilemap(tilemap, 2, 5));
    // Each of the three old rows keeps its first two cells at their new places, and the two added
    // rows are zero. Copying the cells in one run would give 1 to 10 instead.
    const uint32_t expected[] = {1, 2, 5, 6, 9, 10, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tilemap->m_pCells[i], expected[i]) << i;
    // A size of zero is raised to 1 by 1, so there is still one cell, which keeps its value.
    ASSERT_TRUE(Layer_ResizeTilemap(tilemap, 0, 0));
    EXPECT_EQ(tilemap->m_Width, 1);
    EXPECT_EQ(tilemap->m_Height, 1);
    EXPECT_EQ(tilemap->m_pCells[0], 1u);
    // This asks for 2 to the power of 40 cells. The call has to refuse, and not let the product
    // overflow into a small allocation.
    EXPECT_FALSE(Layer_ResizeTilemap(tilemap, 1 << 20, 1 << 20));
    // The cells are freed here and the pointer cleared, so that the element does not go back to
    // the pool pointing at freed memory.
    MemoryManager_Free(tilemap->m_pCells);
    tilemap->m_pCells = nullptr;
    LayerPool_GiveElement(tilemap);
}

} // namespace
