// The room's element index: agreement with a standard map over the id
// patterns rooms see, and its table and hash sides at their borders.

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/Files/Room/Layer_ElementIndex.h"

namespace {

// Elements that only need an id and a kind word.
class Elements {
public:
    CLayerElement* Make(int32_t id, uint32_t kind)
    {
        store_.emplace_back();
        CLayerElement* e = &store_.back();
        e->m_ID = id;
        e->m_Kind = kind;
        return e;
    }

private:
    std::deque<CLayerElement> store_;
};

// Checks every id of the reference, and a spread of absent ids, both ways.
void ExpectAgrees(const LayerElementIndex& index, const std::unordered_map<int32_t, CLayerElement*>& reference,
                  const std::vector<int32_t>& probes)
{
    ASSERT_EQ(index.Count(), static_cast<int32_t>(reference.size()));
    for (const auto& [id, element] : reference) {
        ASSERT_EQ(index.Find(id), element) << id;
        ASSERT_EQ(index.FindOfKind(id, element->m_Kind), element) << id;
        ASSERT_EQ(index.FindOfKind(id, element->m_Kind ^ 1u), nullptr) << id;
    }
    for (int32_t id : probes) {
        const auto it = reference.find(id);
        ASSERT_EQ(index.Find(id), it != reference.end() ? it->second : nullptr) << id;
    }
}

// The table never spends more than its bound on the elements it holds.
void ExpectBounded(const LayerElementIndex& index, int32_t peakCount)
{
    const int64_t bound = std::max<int64_t>(LayerElementIndex::MinWindow,
                                            2LL * LayerElementIndex::WindowPerElement * (peakCount + 1));
    EXPECT_LE(index.Window(), bound);
}

struct Pattern {
    const char* name;
    // The next id to create, given the step and a random source.
    int32_t (*nextId)(int32_t step, std::mt19937& random);
    // How many elements live at once before the oldest start going.
    int32_t live;
    // Whether the live band fits one window, so most elements end in the table.
    bool fitsOneWindow;
};

const Pattern kPatterns[] = {
    // One room creating and destroying: a sliding band of ids.
    {"sliding band", [](int32_t step, std::mt19937&) { return step; }, 300, true},
    // Other rooms take ids in between: the room sees every tenth.
    {"interleaved rooms", [](int32_t step, std::mt19937&) { return step * 10; }, 500, true},
    // Bursts: long gaps where other rooms made many elements.
    {"bursts", [](int32_t step, std::mt19937& r) { return step * 3 + (step / 200) * 50000 + static_cast<int32_t>(r() % 3); },
     400, false},
    // Ids near the top of the range and below zero (wrapping arithmetic).
    {"range ends",
     [](int32_t step, std::mt19937&) { return step % 2 == 0 ? INT32_MAX - step : INT32_MIN + step; }, 200, false},
};

TEST(LayerElementIndex, AgreesWithAStandardMapOverRoomIdPatterns)
{
    for (const Pattern& pattern : kPatterns) {
        SCOPED_TRACE(pattern.name);
        std::mt19937 random(11);
        Elements elements;
        LayerElementIndex index;
        std::unordered_map<int32_t, CLayerElement*> reference;
        std::deque<int32_t> order;
        std::vector<int32_t> probes;
        int32_t peak = 0;
        for (int32_t step = 0; step < 6000; ++step) {
            const int32_t id = pattern.nextId(step, random);
            if (reference.count(id) != 0) continue;
            CLayerElement* e = elements.Make(id, 1 + static_cast<uint32_t>(step % 9));
            index.Insert(id, e);
            reference[id] = e;
            order.push_back(id);
            // A few old elements stay behind as stragglers below the band.
            if (static_cast<int32_t>(order.size()) > pattern.live) {
                const int32_t oldest = order.front();
                order.pop_front();
                if (random() % 50 != 0) {
                    EXPECT_TRUE(index.Remove(oldest));
                    reference.erase(oldest);
                }
            }
            peak = std::max(peak, static_cast<int32_t>(reference.size()));
            if (step % 997 == 0) {
                const auto near = [id](uint32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(id) + d); };
                probes = {near(1), near(~0u), near(1000), INT32_MIN, INT32_MAX, 0, -1};
                ExpectAgrees(index, reference, probes);
                ExpectBounded(index, peak);
            }
        }
        ExpectAgrees(index, reference, probes);
        // Most elements live in the table, not on the hash side.
        if (pattern.fitsOneWindow) {
            EXPECT_LT(index.OverflowCount(), static_cast<int32_t>(reference.size()) / 2 + LayerElementIndex::OverflowSlack);
        }
    }
}

TEST(LayerElementIndex, IdsBelowTheBaseAndAboveTheBoundLiveOnTheHashSide)
{
    Elements elements;
    LayerElementIndex index;
    // Enough elements that the bound allows a window past the smallest.
    for (int32_t id = 1000; id < 1040; ++id) index.Insert(id, elements.Make(id, 4));
    EXPECT_EQ(index.Base(), 1000);
    EXPECT_EQ(index.Window(), LayerElementIndex::MinWindow);
    EXPECT_EQ(index.OverflowCount(), 0);

    CLayerElement* below = elements.Make(999, 4);
    index.Insert(999, below);
    CLayerElement* far = elements.Make(1000 + 100000, 9);
    index.Insert(far->m_ID, far);
    EXPECT_EQ(index.OverflowCount(), 2);
    EXPECT_EQ(index.Base(), 1000);
    EXPECT_EQ(index.FindOfKind(999, 4), below);
    EXPECT_EQ(index.FindOfKind(far->m_ID, 9), far);
    EXPECT_EQ(index.Find(1040), nullptr);

    // Growing the window over a hash-side id moves it into the table, so a
    // later removal still finds it.
    CLayerElement* near = elements.Make(1000 + LayerElementIndex::MinWindow + 5, 4);
    index.Insert(near->m_ID, near);
    EXPECT_GT(index.Window(), LayerElementIndex::MinWindow);
    EXPECT_EQ(index.Find(near->m_ID), near);
    EXPECT_TRUE(index.Remove(999));
    EXPECT_FALSE(index.Remove(999));
    EXPECT_TRUE(index.Remove(far->m_ID));
    EXPECT_EQ(index.OverflowCount(), 0);
    EXPECT_EQ(index.Count(), 41);
}

TEST(LayerElementIndex, ASlotFreedByADestroyAnswersNothingUntilReused)
{
    Elements elements;
    LayerElementIndex index;
    CLayerElement* a = elements.Make(50, 4);
    index.Insert(50, a);
    index.Insert(51, elements.Make(51, 4));
    EXPECT_TRUE(index.Remove(50));
    EXPECT_EQ(index.Find(50), nullptr);
    EXPECT_EQ(index.FindOfKind(50, 4), nullptr);
    // Kind 0 is what an empty slot holds: it never matches.
    EXPECT_EQ(index.FindOfKind(50, 0), nullptr);
    // The pool hands the record out again under a new id.
    a->m_ID = 52;
    a->m_Kind = 9;
    index.Insert(52, a);
    EXPECT_EQ(index.Find(50), nullptr);
    EXPECT_EQ(index.FindOfKind(52, 9), a);
    EXPECT_EQ(index.FindOfKind(52, 4), nullptr);
    // Entering an id again replaces its element.
    CLayerElement* b = elements.Make(52, 4);
    index.Insert(52, b);
    EXPECT_EQ(index.Count(), 2);
    EXPECT_EQ(index.FindOfKind(52, 4), b);
}

TEST(LayerElementIndex, AnEmptiedIndexStartsItsWindowAtTheNextId)
{
    Elements elements;
    LayerElementIndex index;
    index.Insert(10, elements.Make(10, 4));
    EXPECT_TRUE(index.Remove(10));
    CLayerElement* later = elements.Make(5000000, 4);
    index.Insert(later->m_ID, later);
    EXPECT_EQ(index.Base(), 5000000);
    EXPECT_EQ(index.OverflowCount(), 0);
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Find(5000000), nullptr);
    EXPECT_EQ(index.Window(), 0);
}

TEST(LayerElementIndex, TheKindWordFollowsThePendingDestroyBit)
{
    Elements elements;
    LayerElementIndex index;
    CLayerElement* inTable = elements.Make(7, 4);
    CLayerElement* onHashSide = elements.Make(3, 4);
    index.Insert(7, inTable);
    index.Insert(3, onHashSide);
    for (CLayerElement* e : {inTable, onHashSide}) {
        e->m_Kind |= LayerElement_PendingDestroy;
        // Until refreshed the index still answers with the old word.
        EXPECT_EQ(index.FindOfKind(e->m_ID, 4), e);
        index.RefreshKind(e);
        EXPECT_EQ(index.FindOfKind(e->m_ID, 4), nullptr);
        EXPECT_EQ(index.FindOfKind(e->m_ID, 4 | LayerElement_PendingDestroy), e);
        EXPECT_EQ(index.Find(e->m_ID), e);
    }
    // An element entered under no id, or another record under its id, is
    // left alone.
    CLayerElement* stranger = elements.Make(7, 9);
    index.RefreshKind(stranger);
    EXPECT_EQ(index.FindOfKind(7, 4 | LayerElement_PendingDestroy), inTable);
}

TEST(LayerElementIndex, AKindWordWithoutATableCodeIsKeptOnTheHashSide)
{
    Elements elements;
    LayerElementIndex index;
    for (int32_t id = 0; id < 8; ++id) index.Insert(id, elements.Make(id, 4));
    // A kind word with a bit the table's codes do not carry, inside the window.
    CLayerElement* odd = elements.Make(8, 0x20004);
    index.Insert(8, odd);
    EXPECT_EQ(index.OverflowCount(), 1);
    EXPECT_EQ(index.Find(8), odd);
    EXPECT_EQ(index.FindOfKind(8, 0x20004), odd);
    EXPECT_EQ(index.FindOfKind(8, 4), nullptr);
    // Back to an ordinary word: into the table.
    odd->m_Kind = 4;
    index.RefreshKind(odd);
    EXPECT_EQ(index.OverflowCount(), 0);
    EXPECT_EQ(index.FindOfKind(8, 4), odd);
    odd->m_Kind = 0x20004;
    index.RefreshKind(odd);
    EXPECT_EQ(index.OverflowCount(), 1);
    EXPECT_TRUE(index.Remove(8));
    EXPECT_EQ(index.OverflowCount(), 0);
    EXPECT_EQ(index.Find(8), nullptr);
    EXPECT_EQ(index.Count(), 8);
    // Growing over, and placing again around, such an element keeps it found.
    index.Insert(8, odd);
    for (int32_t id = 9; id < 2000; ++id) index.Insert(id, elements.Make(id, 4));
    EXPECT_EQ(index.FindOfKind(8, 0x20004), odd);
    EXPECT_EQ(index.Count(), 2000);
}

// Whether a UI layer placed an element is answered beside its kind, on both
// sides, with the pending-destroy bit, and after the index grows and places
// everything again.
TEST(LayerElementIndex, TheUiOwnerTestTravelsWithTheEntry)
{
    Elements elements;
    LayerElementIndex index;
    int owner = 0;
    CLayerElement* placed = elements.Make(100, 4);
    placed->m_pUIOwner = &owner;
    CLayerElement* plain = elements.Make(101, 4);
    CLayerElement* late = elements.Make(102, 7);
    CLayerElement* farPlaced = elements.Make(INT_MAX - 5, 4); // beyond any window: hash side
    farPlaced->m_pUIOwner = &owner;
    for (CLayerElement* e : {placed, plain, late, farPlaced}) index.Insert(e->m_ID, e);
    ASSERT_EQ(index.OverflowCount(), 1);

    const auto placedOf = [&](const CLayerElement* e, uint32_t kind) {
        bool uiPlaced = !(e->m_pUIOwner != nullptr); // the opposite, so a missing write shows
        EXPECT_EQ(index.FindOfKind(e->m_ID, kind, &uiPlaced), e) << e->m_ID;
        return uiPlaced;
    };
    EXPECT_TRUE(placedOf(placed, 4));
    EXPECT_FALSE(placedOf(plain, 4));
    EXPECT_TRUE(placedOf(farPlaced, 4));

    // Taken by a UI layer after it was entered: the refresh tells the index.
    late->m_pUIOwner = &owner;
    bool uiPlaced = true;
    EXPECT_EQ(index.FindOfKind(102, 7, &uiPlaced), late);
    EXPECT_FALSE(uiPlaced);
    index.RefreshKind(late);
    EXPECT_TRUE(placedOf(late, 7));

    for (CLayerElement* e : {placed, farPlaced}) {
        e->m_Kind |= LayerElement_PendingDestroy;
        index.RefreshKind(e);
        EXPECT_EQ(index.FindOfKind(e->m_ID, 4), nullptr);
        EXPECT_TRUE(placedOf(e, 4 | LayerElement_PendingDestroy));
    }

    // Enough elements far from the window to grow it and place it again.
    for (int32_t id = 0; id < 3000; ++id) index.Insert(100000 + id * 3, elements.Make(100000 + id * 3, 4));
    EXPECT_TRUE(placedOf(placed, 4 | LayerElement_PendingDestroy));
    EXPECT_FALSE(placedOf(plain, 4));
    EXPECT_TRUE(placedOf(late, 7));
    EXPECT_TRUE(placedOf(farPlaced, 4 | LayerElement_PendingDestroy));
}

TEST(LayerElementIndex, EachEntryKeepsItsElementsPositionBlock)
{
    Elements elements;
    LayerElementIndex index;
    std::deque<LayerElementPosition> positions;
    const auto positioned = [&](int32_t id) {
        CLayerElement* e = elements.Make(id, 4);
        e->m_pPosition = &positions.emplace_back();
        index.Insert(id, e);
        return e;
    };
    const auto positionOf = [&](const CLayerElement* e, uint32_t kind) {
        bool uiPlaced = false;
        LayerElementPosition* position = nullptr;
        EXPECT_EQ(index.FindOfKind(e->m_ID, kind, &uiPlaced, &position), e) << e->m_ID;
        return position;
    };
    CLayerElement* inTable = positioned(10);
    CLayerElement* far = positioned(INT_MAX - 5); // hash side
    CLayerElement* without = elements.Make(11, 4);
    index.Insert(11, without);
    ASSERT_EQ(index.OverflowCount(), 1);
    EXPECT_EQ(positionOf(inTable, 4), inTable->m_pPosition);
    EXPECT_EQ(positionOf(far, 4), far->m_pPosition);
    EXPECT_EQ(positionOf(without, 4), nullptr);

    // A refresh and a re-placement of the whole index keep them.
    inTable->m_Kind |= LayerElement_PendingDestroy;
    index.RefreshKind(inTable);
    for (int32_t id = 0; id < 3000; ++id) positioned(100000 + id * 3);
    EXPECT_EQ(positionOf(inTable, 4 | LayerElement_PendingDestroy), inTable->m_pPosition);
    EXPECT_EQ(positionOf(far, 4), far->m_pPosition);
    EXPECT_EQ(positionOf(without, 4), nullptr);
    for (int32_t id = 0; id < 3000; id += 500) {
        const CLayerElement* e = index.Find(100000 + id * 3);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(positionOf(e, 4), e->m_pPosition);
    }
}

} // namespace
