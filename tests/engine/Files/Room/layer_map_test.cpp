// The room's id indexes against a standard map, their growth, and the batch
// growth of the layer and element free lists.

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/Files/Room/Layer_Pools.h"

namespace {

TEST(LayerIdMap, AgreesWithAStandardMapOnRandomRuns)
{
    // Fixed seeds make a failing run repeatable, and the trace adds the seed to the failure
    // message.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        LayerIdMap map;
        std::unordered_map<int32_t, void*> reference;
        // Keys from a small range collide often; a few wide ones test the hash.
        std::uniform_int_distribution<int32_t> narrow(-50, 400);
        std::uniform_int_distribution<int32_t> wide(INT32_MIN, INT32_MAX);
        for (int step = 0; step < 20000; ++step) {
            // About one key in eight is wide. The narrow range holds only 451 keys against 20000
            // steps, so inserts often replace a value and removals often find their key.
            const int32_t key = random() % 8 == 0 ? wide(random) : narrow(random);
            // The step number serves as a pointer that is never followed. Adding 1 keeps it from
            // being null, and each step's value differs, so a stale value left by an earlier
            // insert of the same key is noticed.
            void* value = reinterpret_cast<void*>(static_cast<uintptr_t>(step + 1));
            switch (random() % 3) {
            case 0:
                map.Insert(key, value);
                reference[key] = value;
                break;
            case 1:
                {
                    const bool removed = map.Remove(key);
                    EXPECT_EQ(removed, reference.erase(key) == 1);
                }
                break;
            default: {
                const LayerIdMap::Cell* cell = map.Find(key);
                const auto it = reference.find(key);
                ASSERT_EQ(cell != nullptr, it != reference.end()) << key;
                if (cell != nullptr) {
                    EXPECT_EQ(cell->value, it->second);
                }
            }
            }
            // The count is compared after every step, because a replacing insert must not raise it
            // and a removal that finds nothing must not lower it.
            ASSERT_EQ(map.Count(), static_cast<int32_t>(reference.size()));
        }
        // The steps look up only random keys, so a last pass over the reference finds entries that
        // were lost without being asked for since.
        for (const auto& [key, value] : reference) {
            const LayerIdMap::Cell* cell = map.Find(key);
            ASSERT_NE(cell, nullptr) << key;
            EXPECT_EQ(cell->value, value);
        }
    }
}

TEST(LayerIdMap, KeysOfEqualHashOrOfTheEmptyMarkStayApart)
{
    LayerIdMap map;
    // -1 and 0x7FFFFFFF agree in the hash's low 31 bits; 1903481007 hashes
    // to 0 there, the mark of an empty cell.
    int a = 1, b = 2, c = 3;
    map.Insert(-1, &a);
    map.Insert(0x7FFFFFFF, &b);
    map.Insert(1903481007, &c);
    ASSERT_NE(map.Find(-1), nullptr);
    ASSERT_NE(map.Find(0x7FFFFFFF), nullptr);
    ASSERT_NE(map.Find(1903481007), nullptr);
    EXPECT_EQ(map.Find(-1)->value, &a);
    EXPECT_EQ(map.Find(0x7FFFFFFF)->value, &b);
    EXPECT_EQ(map.Find(1903481007)->value, &c);
    // Removing one of two keys that agree in those 31 bits must take out only that one and leave
    // the other within reach.
    EXPECT_TRUE(map.Remove(-1));
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_EQ(map.Find(0x7FFFFFFF)->value, &b);
}

TEST(LayerIdMap, GrowsOnTheSixthInsertAndReplacesWithoutCounting)
{
    LayerIdMap map;
    int values[6];
    for (int i = 0; i < 5; ++i) map.Insert(i * 7, &values[i]);
    EXPECT_EQ(map.Capacity(), 8);
    // The keys so far are 0, 7, 14, 21 and 28. The sixth, 35, doubles the capacity from 8 to 16.
    map.Insert(35, &values[5]);
    EXPECT_EQ(map.Capacity(), 16);
    map.Insert(35, &values[0]);
    EXPECT_EQ(map.Count(), 6);
    EXPECT_EQ(map.Find(35)->value, &values[0]);
}

TEST(LayerPools, BatchesGrowAfterTheFirstFill)
{
    // The pools are shared by the whole process, so they are emptied first; layers left by other
    // tests would shift the counts.
    LayerPools_FreeAll();
    Layer_InitPools();
    EXPECT_EQ(LayerPool_LayerStats().free, LayerPool_LayerBatch);
    std::vector<CLayer*> taken;
    for (int i = 0; i < 33; ++i) taken.push_back(LayerPool_TakeLayer());
    // The 33rd take found the list empty: a second batch of 32, the next 64.
    EXPECT_EQ(LayerPool_LayerStats().free, LayerPool_LayerBatch - 1);
    EXPECT_EQ(LayerPool_LayerStats().nextBatch, 2 * LayerPool_LayerBatch);
    for (CLayer* layer : taken) {
        EXPECT_EQ(layer->m_ID, -1);
        EXPECT_EQ(layer->m_Kind, LayerKind_Room);
        EXPECT_EQ(layer->m_BeginScript.val, -1.0);
        LayerPool_GiveLayer(layer);
    }
    CLayerElement* tile = LayerPool_TakeElement(LayerElement_Tile);
    EXPECT_EQ(tile->m_Kind, LayerElement_Tile);
    EXPECT_EQ(static_cast<CLayerTileElement*>(tile)->m_Blend, -1);
    EXPECT_EQ(LayerPool_TakeElement(42), nullptr);
    LayerPool_GiveElement(tile);
    LayerPools_FreeAll();
}

} // namespace
