// Particle systems: ids from the slot table and the sorted list, layers and
// depths, rooms, assets and their emitters.

#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "tests/engine/Files/Particle/particle_test_support.h"

namespace particle_test {
namespace {

using SystemsTest = ParticleWorldTest;

TEST_F(SystemsTest, ScriptIdsReuseTheLowestEmptySlotAndRoomIdsStayInTheSortedList)
{
    const int32_t a = ParticleSystem_CreateOnLayer(-1, true);
    const int32_t b = ParticleSystem_CreateOnLayer(-1, true);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ParticleSystem_Destroy(a);
    EXPECT_FALSE(ParticleSystem_Exists(a));
    EXPECT_EQ(ParticleSystem_CreateOnLayer(-1, true), 0);

    // Ids above 0x7FFFFF never touch the slot table.
    const int32_t high[] = {0x800010, 0x800002, 0x900000};
    EXPECT_EQ(ParticleSystem_SortedRoom(), 2);
    for (int32_t id : high) EXPECT_EQ(ParticleSystem_Create(-1, false, -1, id), id);
    EXPECT_EQ(ParticleSystem_SortedRoom(), 4); // doubled once
    EXPECT_EQ(ParticleSystem_SlotCount(), 2 + 3);
    EXPECT_EQ(ParticleSystem_Get(0x800002)->id, 0x800002);
    EXPECT_EQ(ParticleSystem_Get(0x800003), nullptr);
    EXPECT_EQ(ParticleSystem_Get(0x10), nullptr); // not 0x800010: the slot table has 2
    // A second system under a taken room id would be unreachable.
    EXPECT_EQ(ParticleSystem_Create(-1, false, -1, 0x800010), -1);
    const ParticleSystemStats stats = ParticleSystem_Stats();
    EXPECT_EQ(stats.live, 5);
    EXPECT_EQ(stats.highest, 4);
    EXPECT_EQ(stats.slots, 5);

    ParticleEmitter_Create(0);
    ParticleType_Create();
    EXPECT_EQ(Particle_StatisticsText(), "Particle Systems : 5 (Max Index 4 Allocated Size 5)\n"
                                         "Particle Emitters: 1\n"
                                         "Particle Types : 1 (Max Index 0 Allocated Size 1)\n");
    ParticleSystem_Destroy(0x800010);
    EXPECT_EQ(ParticleSystem_SortedRoom(), 4); // two of four left
    ParticleSystem_Destroy(0x800002);
    EXPECT_EQ(ParticleSystem_SortedRoom(), 2); // one of four: halved
    EXPECT_EQ(ParticleSystem_Get(0x900000)->id, 0x900000);
    ParticleSystem_DestroyAll();
    EXPECT_EQ(ParticleSystem_SlotCount(), 0);
    EXPECT_EQ(ParticleSystem_SortedRoom(), 2);
}

TEST_F(SystemsTest, SystemsStandOnLayersAndMoveAtTheNextFlush)
{
    CLayer* main = Layer_Create(room_, 0, "Main", LayerKind_Room);
    CLayer* deep = Layer_Create(room_, 10, "Deep", LayerKind_Room);
    const int32_t onMain = ParticleSystem_CreateOnLayer(main->m_ID, false);
    const int32_t onDeep = ParticleSystem_CreateOnLayer(deep->m_ID, false);
    const int32_t loose = ParticleSystem_CreateOnLayer(-1, true);
    EXPECT_EQ(LayerOf(onMain), main);
    EXPECT_EQ(ParticleSystem_GetLayer(onDeep), deep->m_ID);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(onDeep)->depth, 10);
    ASSERT_NE(LayerOf(loose), nullptr);
    EXPECT_TRUE(LayerOf(loose)->m_Dynamic);
    EXPECT_EQ(LayerOf(loose)->m_Depth, 0);
    // A layer that is not there makes nothing.
    EXPECT_EQ(ParticleSystem_CreateOnLayer(987654, false), -1);

    // Clearing keeps an element at depth 0, moves any other there, and
    // forgets the asset.
    ParticleSystem_Get(onMain)->asset = 3;
    ParticleSystem_Reset(onMain, true);
    EXPECT_EQ(LayerOf(onMain), main);
    EXPECT_EQ(ParticleSystem_Get(onMain)->asset, -1);
    ParticleSystem_Reset(onDeep, true);
    EXPECT_EQ(LayerOf(onDeep)->m_Depth, 0);
    EXPECT_TRUE(LayerOf(onDeep)->m_Dynamic);

    // Depth: stored at once, applied at the flush.
    CLayer* before = LayerOf(onMain);
    ParticleSystem_SetDepth(onMain, -100.7f);
    ParticleSystem_SetDepth(onMain, -100.7f);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(onMain)->depth, -100.7f);
    EXPECT_EQ(LayerOf(onMain), before);
    EXPECT_EQ(ParticleSystem_PendingDepthCount(), 1);
    ParticleSystem_ApplyQueuedDepths();
    EXPECT_EQ(ParticleSystem_PendingDepthCount(), 0);
    EXPECT_EQ(LayerOf(onMain)->m_Depth, -100);
    EXPECT_TRUE(LayerOf(onMain)->m_Dynamic);

    // Moving to a layer, and to one that is not there (the depth is used).
    ParticleSystem_SetLayer(onMain, deep->m_ID);
    EXPECT_EQ(LayerOf(onMain), deep);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(onMain)->depth, 10);
    ParticleSystem_SetLayer(onMain, 987654);
    EXPECT_EQ(LayerOf(onMain)->m_Depth, 10);
    EXPECT_TRUE(LayerOf(onMain)->m_Dynamic);

    // Destruction takes the element; an emptied dynamic layer goes with it.
    const int32_t dynamicLayer = LayerOf(onMain)->m_ID;
    ParticleSystem_Destroy(onMain);
    EXPECT_EQ(Layer_FindById(room_, dynamicLayer), nullptr);
}

TEST_F(SystemsTest, PersistentSystemsFollowTheirNamedLayerIntoTheNextRoom)
{
    CLayer* effects = Layer_Create(room_, 20, "Effects", LayerKind_Room);
    CLayer* plain = Layer_Create(room_, 5, "Plain", LayerKind_Room);
    const int32_t carried = ParticleSystem_CreateOnLayer(effects->m_ID, true);
    const int32_t loose = ParticleSystem_CreateOnLayer(-1, true);
    const int32_t local = ParticleSystem_CreateOnLayer(plain->m_ID, false);
    const int32_t localDynamic = ParticleSystem_CreateOnLayer(-1, false);
    ParticleSystem_SetDepth(loose, 7);
    ParticleSystem_ApplyQueuedDepths();
    const int32_t localElement = ParticleSystem_Get(local)->element;

    ParticleSystem_RoomEnd();
    EXPECT_EQ(ParticleSystem_Get(carried)->element, -1);
    EXPECT_FALSE(ParticleSystem_Exists(local));
    EXPECT_FALSE(ParticleSystem_Exists(localDynamic));
    // A room layer keeps its element, with no system.
    auto* kept = static_cast<CLayerParticleElement*>(Layer_FindElement(room_, localElement, nullptr));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_SystemID, -1);

    for (const bool hasLayer : {false, true}) {
        SCOPED_TRACE(hasLayer ? "the next room has the layer" : "the next room lacks it");
        auto* next = new CRoom();
        CRoom* saved = CurrentRoom;
        CurrentRoom = next;
        if (hasLayer) Layer_Create(next, 3, "EFFECTS", LayerKind_Room);
        ParticleSystem_RoomStart();
        CLayer* layer = LayerOf(carried);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(std::string(layer->m_pName), hasLayer ? "EFFECTS" : "Effects");
        EXPECT_EQ(layer->m_Depth, hasLayer ? 3 : 20);
        EXPECT_EQ(LayerOf(loose)->m_Depth, 7);
        EXPECT_TRUE(LayerOf(loose)->m_Dynamic);
        ParticleSystem_RoomEnd();
        CurrentRoom = saved;
        next->Clear();
        delete next;
        // Back in the first room for the second pass.
        ParticleSystem_Get(carried)->roomEndLayer = "Effects";
    }
}

TEST_F(SystemsTest, AnAssetMakesItsEmittersInReverseAndBurstsAtCreation)
{
    const int32_t type = ParticleType_Create();
    ParticleEmitter delayed = Template("C", type, 3);
    delayed.delay_min = delayed.delay_max = 5;
    ParticleEmitter stream = Template("B", type, 2, 0);
    ParticleEmitter off = Template("D", type, 9);
    off.enabled = false;
    const int32_t asset = Asset({Template("A", type, 4), stream, delayed, off});
    ParticleSystemAsset_Get(asset)->xorigin = 6;
    ParticleSystemAsset_Get(asset)->newtoold = 1;

    const int32_t system = ParticleSystem_CreateFromAsset(asset, -1, false, -1, -1);
    EXPECT_EQ(EmitterNames(system), (std::vector<std::string>{"D", "C", "B", "A"}));
    const ParticleSystem* s = ParticleSystem_Get(system);
    EXPECT_EQ(s->asset, asset);
    EXPECT_FLOAT_EQ(s->xorigin, 6);
    EXPECT_FALSE(s->oldtonew);
    // A bursts at once; B streams; C waits for its delay; D is off.
    EXPECT_EQ(s->emitters[3].count, 4);
    EXPECT_EQ(s->emitters[2].count, 0);
    EXPECT_EQ(s->emitters[1].count, 0);
    EXPECT_DOUBLE_EQ(s->emitters[1].delay_left, 5);
    EXPECT_EQ(s->emitters[0].count, 0);

    // Bursting the asset into a system without emitters makes one per template.
    const int32_t empty = ParticleSystem_CreateOnLayer(-1, true);
    ParticleSystem_BurstAsset(empty, 100, 0, asset);
    const ParticleSystem* e = ParticleSystem_Get(empty);
    ASSERT_EQ(e->emitters.size(), 4u);
    EXPECT_EQ(e->emitters[0].count, 0); // D, off
    EXPECT_EQ(e->emitters[1].count, 3); // C bursts regardless of its delay
    EXPECT_EQ(e->emitters[2].count, 2);
    EXPECT_EQ(e->emitters[3].count, 4);
    for (int32_t i = 0; i < e->emitters[3].count; ++i) EXPECT_GE(e->emitters[3].particles[static_cast<size_t>(i)].x, 100);

    // A freed asset leaves its slot empty for good.
    ParticleSystemAsset_Free(asset);
    EXPECT_FALSE(ParticleSystemAsset_IsValid(asset));
    EXPECT_EQ(ParticleSystem_CreateFromAsset(asset, -1, false, -1, -1), -1);
}

TEST_F(SystemsTest, RoomElementsMakeTheirSystemsUnderTheirOwnIds)
{
    const int32_t type = ParticleType_Create();
    const int32_t asset = Asset({Template("A", type, 2)});
    CLayer* layer = Layer_Create(room_, 0, "Main", LayerKind_Room);
    CLayerParticleElement* e = Layer_NewParticleElement();
    e->m_AssetIndex = asset;
    e->m_SystemID = 0x800123;
    Layer_AddElement(room_, layer, e, true);
    ASSERT_TRUE(ParticleSystem_Exists(0x800123));
    EXPECT_EQ(ParticleSystem_Get(0x800123)->element, e->m_ID);
    EXPECT_EQ(Count(0x800123), 2);
    EXPECT_EQ(ParticleSystem_SlotCount(), 1);

    // At the room end the system goes and the element stays; the next visit
    // makes a script-table system for it.
    ParticleSystem_RoomEnd();
    EXPECT_FALSE(ParticleSystem_Exists(0x800123));
    EXPECT_EQ(e->m_SystemID, -1);
    e->m_RuntimeCreated = false;
    Layer_CreateElementRuntime(room_, layer, e);
    EXPECT_EQ(e->m_SystemID, 0);
    EXPECT_EQ(ParticleSystem_Get(0)->element, e->m_ID);
}

} // namespace
} // namespace particle_test
