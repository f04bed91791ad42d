// The spatial tree against a brute-force walk of the same boxes (random
// inserts, removals, moves and searches, with changes made from inside
// searches), and the collision trees that follow the room's instances.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Object/RTree.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

class RTreeTest : public WorldTest {
protected:
    std::vector<CInstance*> MakeInstances(int n)
    {
        MakeObject(0);
        FinishObjects();
        std::vector<CInstance*> out;
        for (int i = 0; i < n; ++i) out.push_back(Spawn(0));
        return out;
    }
};

RTreeBox RandomBox(std::mt19937& rng, float world, float maxSize)
{
    std::uniform_real_distribution<float> pos(-world * 0.1f, world);
    std::uniform_real_distribution<float> size(0.0f, maxSize);
    const float x = pos(rng);
    const float y = pos(rng);
    return RTreeBox{x, y, x + size(rng), y + size(rng)};
}

using Model = std::unordered_map<CInstance*, RTreeBox>;

std::set<CInstance*> BruteForce(const Model& model, const RTreeBox& q)
{
    std::set<CInstance*> hits;
    for (const auto& [instance, box] : model) {
        if (RTreeBox_Meets(box, q)) hits.insert(instance);
    }
    return hits;
}

std::set<CInstance*> TreeSearch(RTree& tree, const RTreeBox& q)
{
    std::set<CInstance*> hits;
    tree.Search(
        q,
        [](CInstance* instance, void* context) {
            EXPECT_TRUE(static_cast<std::set<CInstance*>*>(context)->insert(instance).second) << "reported twice";
            return true;
        },
        &hits);
    return hits;
}

// One random change of the model and the tree: insert, remove or move.
void RandomChange(std::mt19937& rng, RTree& tree, Model& model, const std::vector<CInstance*>& all, float world)
{
    CInstance* instance = all[rng() % all.size()];
    auto it = model.find(instance);
    const int op = static_cast<int>(rng() % 3);
    if (it == model.end()) {
        const RTreeBox box = RandomBox(rng, world, 40.0f);
        tree.Insert(box, instance);
        model[instance] = box;
    } else if (op == 0) {
        tree.Remove(instance);
        model.erase(it);
    } else {
        // Mostly small moves (which stay in their leaf), sometimes far ones.
        RTreeBox box = it->second;
        if (op == 1) {
            std::uniform_real_distribution<float> step(-4.0f, 4.0f);
            const float dx = step(rng);
            const float dy = step(rng);
            box = RTreeBox{box.minX + dx, box.minY + dy, box.maxX + dx, box.maxY + dy};
        } else {
            box = RandomBox(rng, world, 40.0f);
        }
        tree.Update(box, instance);
        it->second = box;
    }
}

TEST_F(RTreeTest, RandomChangesAndSearchesMatchABruteForceWalk)
{
    const std::vector<CInstance*> all = MakeInstances(2500);
    std::mt19937 rng(1234);
    EXPECT_EQ(RTree().PoolCapacity(), 1024);
    // A small first block, so the pool has to grow many times over.
    RTree tree(8);
    EXPECT_EQ(tree.PoolCapacity(), 8);
    Model model;
    constexpr float world = 2000.0f;
    for (int round = 0; round < 6000; ++round) {
        RandomChange(rng, tree, model, all, world);
        if (round % 10 == 0) {
            const RTreeBox q = RandomBox(rng, world, 300.0f);
            ASSERT_EQ(TreeSearch(tree, q), BruteForce(model, q)) << "round " << round;
        }
    }
    ASSERT_TRUE(tree.CheckStructure());
    EXPECT_EQ(tree.Count(), static_cast<int32_t>(model.size()));
    EXPECT_GT(tree.PoolCapacity(), 8);
    EXPECT_GT(tree.RootLevel(), 0);
    // Everything out again: the root is an empty leaf.
    for (CInstance* instance : all) tree.Remove(instance);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_TRUE(tree.CheckStructure());
}

// A search by kind offers every instance of the object and of its
// descendants, also after instances change object, among objects whose
// indices share bits modulo 64; whatever else it offers has the kind.
TEST_F(RTreeTest, ASearchByKindFindsEveryInstanceOfTheObjectAndItsDescendants)
{
    // Object i's parent is (i - 1) / 3: a tree of objects four levels deep,
    // with indices 64 and up sharing their bits with the first ones.
    constexpr int32_t kObjects = 100;
    for (int32_t i = 0; i < kObjects; ++i) MakeObject(i, i == 0 ? -1 : (i - 1) / 3);
    FinishObjects();
    const auto isOf = [](const CInstance* instance, int32_t target) {
        return instance->i_objectindex == target || instance->m_pObject->IsDescendantOf(target);
    };
    std::mt19937 rng(99);
    std::vector<CInstance*> all;
    for (int i = 0; i < 1500; ++i) all.push_back(Spawn(static_cast<int32_t>(rng() % kObjects)));
    RTree tree(8);
    Model model;
    constexpr float world = 2000.0f;
    for (int round = 0; round < 6000; ++round) {
        RandomChange(rng, tree, model, all, world);
        if (round % 7 == 0) all[rng() % all.size()]->SetObjectIndex(static_cast<int32_t>(rng() % kObjects), false);
        if (round % 10 != 0) continue;
        const RTreeBox q = RandomBox(rng, world, 300.0f);
        const int32_t target = static_cast<int32_t>(rng() % kObjects);
        std::set<CInstance*> offered;
        tree.Search(
            q, RTree::KindOf(target),
            [](CInstance* instance, void* context) {
                static_cast<std::set<CInstance*>*>(context)->insert(instance);
                return true;
            },
            &offered);
        std::set<CInstance*> wanted, found;
        for (CInstance* instance : BruteForce(model, q)) {
            if (isOf(instance, target)) wanted.insert(instance);
        }
        for (CInstance* instance : offered) {
            ASSERT_NE(RTree::KindsOf(instance) & RTree::KindOf(target), 0u) << "round " << round;
            if (isOf(instance, target)) found.insert(instance);
        }
        ASSERT_EQ(found, wanted) << "round " << round << ", object " << target;
    }
    EXPECT_TRUE(tree.CheckStructure());
    for (CInstance* instance : all) tree.Remove(instance);
}

// The quadratic split, written plainly: for the boxes of a full leaf and the
// one that overflows it, the indices in the order the two new leaves hold
// them, the seed's side first. Sizes in double, a size that is not positive
// counts 0 and an infinite one 1e300.
std::vector<int> PlainSplit(const std::vector<RTreeBox>& boxes)
{
    const auto extent = [](float lo, float hi) {
        const double d = double(hi) - double(lo);
        return !(d > 0) ? 0.0 : std::isfinite(d) ? d : 1e300;
    };
    const auto area = [&](const RTreeBox& b) {
        const double a = extent(b.minX, b.maxX) * extent(b.minY, b.maxY);
        return std::isfinite(a) ? a : 1e300;
    };
    const auto join = [](const RTreeBox& a, const RTreeBox& b) {
        return RTreeBox{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                        std::max(a.maxY, b.maxY)};
    };
    const int n = static_cast<int>(boxes.size());
    int seedA = 0, seedB = 1;
    double worst = -1;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double waste = area(join(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
            if (waste > worst) worst = waste, seedA = i, seedB = j;
        }
    }
    std::vector<int> a{seedA}, b{seedB};
    RTreeBox coverA = boxes[seedA], coverB = boxes[seedB];
    std::vector<bool> placed(n);
    placed[seedA] = placed[seedB] = true;
    for (int left = n - 2; left > 0; --left) {
        int pick = -1;
        double most = -1, growA = 0, growB = 0;
        for (int i = 0; i < n; ++i) {
            if (placed[i]) continue;
            const double ga = area(join(coverA, boxes[i])) - area(coverA);
            const double gb = area(join(coverB, boxes[i])) - area(coverB);
            if (std::fabs(ga - gb) > most) most = std::fabs(ga - gb), pick = i, growA = ga, growB = gb;
        }
        bool toA = growA != growB ? growA < growB : a.size() <= b.size();
        if (static_cast<int>(a.size()) + left == RTree::kMinEntries) toA = true;
        if (static_cast<int>(b.size()) + left == RTree::kMinEntries) toA = false;
        (toA ? a : b).push_back(pick);
        (toA ? coverA : coverB) = join(toA ? coverA : coverB, boxes[pick]);
        placed[pick] = true;
    }
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A leaf that overflows splits as the plain rule says, for boxes that tie,
// that nest, that reach infinity, of no area or with negative zero edges:
// a search of everything then lists the first new leaf, then the second.
TEST_F(RTreeTest, AFullLeafSplitsAsThePlainQuadraticRuleSays)
{
    constexpr int n = RTree::kMaxEntries + 1;
    const std::vector<CInstance*> all = MakeInstances(n);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-500.0f, 500.0f), size(0.0f, 60.0f);
    struct Case {
        const char* name;
        std::function<RTreeBox(int)> box;
    };
    const Case cases[] = {
        {"scattered",
         [&](int) {
             const float x = pos(rng), y = pos(rng);
             return RTreeBox{x, y, x + size(rng), y + size(rng)};
         }},
        {"all the same", [](int) { return RTreeBox{1, 2, 3, 4}; }},
        {"nested", [](int i) { return RTreeBox{-float(i), -float(i), float(i), float(i)}; }},
        {"two clusters and ties",
         [](int i) {
             const float x = i % 3 == 0 ? 1000.0f : 0.0f;
             return RTreeBox{x + float(i % 4), 0, x + float(i % 4) + 5, 5};
         }},
        {"points and lines", [](int i) { return RTreeBox{float(i % 5), float(i / 5), float(i % 5), float(i)}; }},
        {"negative zeros",
         [](int i) {
             const float z = i % 2 == 0 ? -0.0f : 0.0f;
             return RTreeBox{z, z, float(i % 7), i % 3 == 0 ? z : float(i)};
         }},
        {"huge and infinite",
         [](int i) {
             if (i % 5 == 0) return RTreeBox{-INFINITY, -1e30f, INFINITY, 1e30f};
             if (i % 5 == 1) return RTreeBox{-3e38f, -3e38f, 3e38f, 3e38f};
             // Lines of no height, one of them endless: together still of no area.
             if (i % 5 == 2) return RTreeBox{-INFINITY, 7, INFINITY, 7};
             if (i % 5 == 3) return RTreeBox{float(i), 7, float(i) + 1, 7};
             return RTreeBox{float(i), float(i), float(i) + 1e20f, float(i) + 1};
         }},
        // Boxes of finite edges whose sides, and their unions' sides, come
        // out negative: each counts as of no area.
        {"turned inside out",
         [](int i) {
             const float x = float(i * 7 % 33) * 3.0f;
             if (i % 4 == 0) return RTreeBox{x + 9, 5, x, 0};
             return RTreeBox{x, 5, x + float(i % 3), 0};
         }},
        // Finite edges as far apart as floats go: sides of twice the largest
        // float, areas far beyond any float.
        {"the largest finite edges",
         [](int i) {
             constexpr float big = std::numeric_limits<float>::max();
             if (i % 4 == 0) return RTreeBox{-big, -big, big, big};
             if (i % 4 == 1) return RTreeBox{-big, float(i), -big / 2, float(i) + 1};
             return RTreeBox{float(i), float(i), float(i) + 2, big};
         }},
        {"a crowd and one far away",
         [](int i) {
             const float x = i == 17 ? 1e6f : float(i % 6);
             return RTreeBox{x, float(i % 4), x + 1, float(i % 4) + 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RTree tree;
        std::vector<RTreeBox> boxes;
        for (int i = 0; i < n; ++i) {
            boxes.push_back(c.box(i));
            tree.Insert(boxes.back(), all[i]);
        }
        ASSERT_EQ(tree.RootLevel(), 1);
        ASSERT_TRUE(tree.CheckStructure());
        std::vector<int> order;
        std::pair<const std::vector<CInstance*>*, std::vector<int>*> context{&all, &order};
        tree.Search(
            RTreeBox{-INFINITY, -INFINITY, INFINITY, INFINITY},
            [](CInstance* instance, void* p) {
                auto& [instances, out] = *static_cast<decltype(context)*>(p);
                out->push_back(int(std::find(instances->begin(), instances->end(), instance) - instances->begin()));
                return true;
            },
            &context);
        EXPECT_EQ(order, PlainSplit(boxes));
    }
}

// A side as the tree weighs it: no less than zero (an empty or NaN side is
// zero), capped so that no area overflows.
float CappedSide(float lo, float hi)
{
    const float d = hi - lo;
    return d > 0.0f ? std::min(d, 1e18f) : 0.0f;
}

TEST_F(RTreeTest, ANewBoxGoesUnderTheFirstEntryOfLeastGrowthThenLeastArea)
{
    // Trees of one level of leaves under the root; each probe must land in
    // the leaf a plain scan of the root's entries picks, keeping the first
    // of equals. Boxes on a coarse grid, repeated, and endless ones make
    // many entries grow alike and be alike in area.
    constexpr int n = 160;
    const std::vector<CInstance*> all = MakeInstances(n + 1);
    CInstance* probe = all[n];
    struct Case {
        const char* name;
        std::function<RTreeBox(std::mt19937&)> box;
        // The probe, when it is not one more of the boxes.
        std::function<RTreeBox(std::mt19937&)> probe = nullptr;
    };
    const auto scattered = [](std::mt19937& rng) {
        std::uniform_real_distribution<float> pos(-500.0f, 500.0f), size(0.0f, 60.0f);
        const float x = pos(rng), y = pos(rng);
        return RTreeBox{x, y, x + size(rng), y + size(rng)};
    };
    const Case cases[] = {
        {"scattered", scattered},
        // Every entry grows to take in a far point; an empty slot would not.
        {"a point far away", scattered,
         [](std::mt19937& rng) {
             const float x = 1e5f + float(rng() % 100);
             return RTreeBox{x, x, x, x};
         }},
        {"a coarse grid",
         [](std::mt19937& rng) {
             const float x = float(rng() % 4) * 10.0f, y = float(rng() % 3) * 10.0f;
             return RTreeBox{x, y, x + float(rng() % 2) * 10.0f, y + 10.0f};
         }},
        {"repeated boxes",
         [](std::mt19937& rng) {
             const float x = float(rng() % 3) * 100.0f;
             return RTreeBox{x, 0, x + 5, 5};
         }},
        {"endless and flat",
         [](std::mt19937& rng) {
             const int k = int(rng() % 4);
             if (k == 0) return RTreeBox{-INFINITY, 7, INFINITY, 7};
             if (k == 1) return RTreeBox{-3e38f, -3e38f, 3e38f, 3e38f};
             const float x = float(rng() % 50);
             return RTreeBox{x, float(k), x + 1, float(k) + float(rng() % 2)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE(seed);
            std::mt19937 rng(seed);
            RTree tree;
            std::unordered_map<CInstance*, RTreeBox> boxes;
            for (int i = 0; i < n; ++i) {
                boxes[all[i]] = c.box(rng);
                tree.Insert(boxes[all[i]], all[i]);
            }
            ASSERT_EQ(tree.RootLevel(), 1);
            // The root's entries in its order (a search of everything walks
            // it in order), each the cover of its leaf's boxes.
            std::vector<const RTreeNode*> leaves;
            std::vector<RTreeBox> covers;
            std::vector<CInstance*> order;
            tree.Search(
                RTreeBox{-INFINITY, -INFINITY, INFINITY, INFINITY},
                [](CInstance* instance, void* p) {
                    static_cast<std::vector<CInstance*>*>(p)->push_back(instance);
                    return true;
                },
                &order);
            for (CInstance* instance : order) {
                const RTreeBox& b = boxes[instance];
                if (leaves.empty() || leaves.back() != instance->m_TreeRef.leaf) {
                    leaves.push_back(instance->m_TreeRef.leaf);
                    covers.push_back(b);
                    continue;
                }
                RTreeBox& cover = covers.back();
                cover = RTreeBox{std::min(cover.minX, b.minX), std::min(cover.minY, b.minY),
                                 std::max(cover.maxX, b.maxX), std::max(cover.maxY, b.maxY)};
            }
            const RTreeBox q = c.probe ? c.probe(rng) : c.box(rng);
            size_t best = 0;
            float bestGrowth = 0, bestArea = 0;
            for (size_t i = 0; i < covers.size(); ++i) {
                const RTreeBox& e = covers[i];
                const float area = CappedSide(e.minX, e.maxX) * CappedSide(e.minY, e.maxY);
                const float growth = CappedSide(std::min(e.minX, q.minX), std::max(e.maxX, q.maxX)) *
                                         CappedSide(std::min(e.minY, q.minY), std::max(e.maxY, q.maxY)) -
                                     area;
                if (i == 0 || growth < bestGrowth || (growth == bestGrowth && area < bestArea)) {
                    best = i, bestGrowth = growth, bestArea = area;
                }
            }
            // A full leaf splits, but both its halves keep some of its boxes.
            std::vector<CInstance*> before;
            for (int i = 0; i < n; ++i) {
                if (all[i]->m_TreeRef.leaf == leaves[best]) before.push_back(all[i]);
            }
            tree.Insert(q, probe);
            ASSERT_TRUE(tree.CheckStructure());
            EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](CInstance* i) {
                return i->m_TreeRef.leaf == probe->m_TreeRef.leaf;
            })) << "expected entry " << best << " of " << covers.size();
            tree.Remove(probe);
        }
    }
}

TEST_F(RTreeTest, AMoveThatEmptiesTheRootsOtherSideKeepsTheTreeSound)
{
    // Two far clusters split the first leaf in two under a root; with one
    // instance left on each side, a move out of its leaf empties that side
    // and the root gives way to the other leaf while the moved one goes back.
    const std::vector<CInstance*> all = MakeInstances(RTree::kMaxEntries + 1);
    RTree tree;
    for (size_t i = 0; i < all.size(); ++i) {
        const float x = i % 2 == 0 ? 0.0f : 1000.0f;
        const float d = static_cast<float>(i);
        tree.Insert(RTreeBox{x + d, d, x + d + 10.0f, d + 10.0f}, all[i]);
    }
    ASSERT_EQ(tree.RootLevel(), 1);
    for (size_t i = 2; i < all.size(); ++i) tree.Remove(all[i]);
    tree.Update(RTreeBox{-50.0f, -50.0f, -40.0f, -40.0f}, all[0]);
    EXPECT_TRUE(tree.CheckStructure());
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_EQ(TreeSearch(tree, RTreeBox{-45.0f, -45.0f, -45.0f, -45.0f}), std::set<CInstance*>{all[0]});
    EXPECT_EQ(TreeSearch(tree, RTreeBox{1001.0f, 1.0f, 1001.0f, 1.0f}), std::set<CInstance*>{all[1]});
}

TEST_F(RTreeTest, MovesInAThinnedOutTreeKeepItSoundAndFindTheirBoxes)
{
    // Most instances taken out leave nodes that hold one entry, under boxes
    // that stayed as large as before; a move out of such a leaf then empties
    // the nodes above it, and the new place is sought from what remains.
    const std::vector<CInstance*> all = MakeInstances(3000);
    std::mt19937 rng(7);
    RTree tree;
    Model model;
    constexpr float world = 3000.0f;
    for (CInstance* instance : all) {
        const RTreeBox box = RandomBox(rng, world, 40.0f);
        tree.Insert(box, instance);
        model[instance] = box;
    }
    std::vector<CInstance*> kept;
    for (CInstance* instance : all) {
        if (rng() % 20 == 0) {
            kept.push_back(instance);
            continue;
        }
        tree.Remove(instance);
        model.erase(instance);
    }
    ASSERT_TRUE(tree.CheckStructure());
    std::uniform_real_distribution<float> step(-30.0f, 30.0f);
    std::uniform_real_distribution<float> grow(-10.0f, 10.0f);
    for (int round = 0; round < 4000; ++round) {
        CInstance* instance = kept[rng() % kept.size()];
        RTreeBox& box = model[instance];
        const float dx = step(rng);
        const float dy = step(rng);
        box = RTreeBox{box.minX + dx, box.minY + dy, std::max(box.minX + dx, box.maxX + dx + grow(rng)),
                       std::max(box.minY + dy, box.maxY + dy + grow(rng))};
        tree.Update(box, instance);
        if (round % 20 == 0) {
            ASSERT_TRUE(tree.CheckStructure()) << "round " << round;
            const RTreeBox q = RandomBox(rng, world, 400.0f);
            ASSERT_EQ(TreeSearch(tree, q), BruteForce(model, q)) << "round " << round;
        }
    }
    EXPECT_EQ(tree.Count(), static_cast<int32_t>(kept.size()));
    EXPECT_EQ(TreeSearch(tree, RTreeBox{-1e6f, -1e6f, 1e6f, 1e6f}).size(), kept.size());
}

struct Busy {
    RTree* tree;
    Model* model;
    const std::vector<CInstance*>* all;
    std::mt19937* rng;
    RTreeBox query;
    Model atStart;
    std::set<CInstance*> reported;
    std::set<CInstance*> touched; // removed or moved during the search
};

TEST_F(RTreeTest, ChangesMadeInsideASearchWaitAndNeverShowAFreedOrRemovedInstance)
{
    const std::vector<CInstance*> all = MakeInstances(1500);
    std::mt19937 rng(99);
    RTree tree;
    Model model;
    constexpr float world = 1500.0f;
    for (int i = 0; i < 1200; ++i) RandomChange(rng, tree, model, all, world);
    for (int round = 0; round < 300; ++round) {
        Busy busy{&tree, &model, &all, &rng, RandomBox(rng, world, 400.0f), model, {}, {}};
        tree.Search(
            busy.query,
            [](CInstance* instance, void* context) {
                auto* b = static_cast<Busy*>(context);
                EXPECT_TRUE(b->tree->IsBusy());
                // Whatever is reported met the box when the search began
                // and was not taken out or moved since.
                EXPECT_TRUE(b->atStart.count(instance) == 1 && RTreeBox_Meets(b->atStart[instance], b->query));
                EXPECT_EQ(b->touched.count(instance), 0u);
                b->reported.insert(instance);
                for (int k = 0; k < 3; ++k) {
                    CInstance* changed = (*b->all)[(*b->rng)() % b->all->size()];
                    const bool was = b->model->count(changed) != 0;
                    RandomChange(*b->rng, *b->tree, *b->model, std::vector<CInstance*>{changed}, 1500.0f);
                    if (was) b->touched.insert(changed);
                }
                return true;
            },
            &busy);
        EXPECT_FALSE(tree.IsBusy());
        // Every untouched instance that met the box was reported.
        for (const auto& [instance, box] : busy.atStart) {
            if (busy.touched.count(instance) == 0 && RTreeBox_Meets(box, busy.query)) {
                EXPECT_EQ(busy.reported.count(instance), 1u);
            }
        }
        // The waiting changes are in: the tree equals the model again.
        ASSERT_TRUE(tree.CheckStructure()) << "round " << round;
        const RTreeBox q = RandomBox(rng, world, 300.0f);
        ASSERT_EQ(TreeSearch(tree, q), BruteForce(model, q)) << "round " << round;
    }
}

TEST_F(RTreeTest, AWalkWithABoxTestOfItsOwnFindsWhatTheTestAccepts)
{
    // A diagonal band as the test, as a segment search narrows nodes by the
    // segment rather than by its box.
    const std::vector<CInstance*> all = MakeInstances(1500);
    std::mt19937 rng(21);
    RTree tree;
    Model model;
    for (CInstance* instance : all) {
        const RTreeBox box = RandomBox(rng, 1000.0f, 30.0f);
        tree.Insert(box, instance);
        model[instance] = box;
    }
    const RTree::BoxTest band = [](const RTreeBox& b, void*) {
        // Some point of the box lies within 20 of the line y = x.
        return b.maxY - b.minX >= -20.0f && b.minY - b.maxX <= 20.0f;
    };
    std::set<CInstance*> walked;
    tree.Walk(
        band,
        [](CInstance* instance, void* context) {
            static_cast<std::set<CInstance*>*>(context)->insert(instance);
            return true;
        },
        &walked);
    std::set<CInstance*> expected;
    for (const auto& [instance, box] : model) {
        if (band(box, nullptr)) expected.insert(instance);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(walked, expected);
}

// A search offers the instances in the order a walk with the same box test
// reaches them (depth first, entries in slot order), searching by kind too
// and when its callback stops it, in a tree with nodes above the leaves'
// parents.
TEST_F(RTreeTest, ASearchOffersInTheOrderOfAWalkWithTheSameTest)
{
    constexpr int32_t kObjects = 8;
    for (int32_t i = 0; i < kObjects; ++i) MakeObject(i);
    FinishObjects();
    std::mt19937 rng(77);
    RTree tree;
    for (int i = 0; i < 3000; ++i) {
        tree.Insert(RandomBox(rng, 3000.0f, 30.0f), Spawn(static_cast<int32_t>(rng() % kObjects)));
    }
    ASSERT_GE(tree.RootLevel(), 2);
    struct Order {
        RTreeBox q{};
        RTree::Kinds kinds = RTree::kAnyKind;
        size_t stopAt = SIZE_MAX;
        std::vector<CInstance*> out;
    };
    const auto offer = [](CInstance* instance, void* context) {
        auto& o = *static_cast<Order*>(context);
        o.out.push_back(instance);
        return o.out.size() < o.stopAt;
    };
    for (int round = 0; round < 300; ++round) {
        Order walked;
        walked.q = RandomBox(rng, 3000.0f, 600.0f);
        walked.kinds = round % 3 == 0 ? RTree::kAnyKind : RTree::KindOf(static_cast<int32_t>(rng() % kObjects));
        tree.Walk(
            [](const RTreeBox& b, void* context) { return RTreeBox_Meets(b, static_cast<Order*>(context)->q); },
            [](CInstance* instance, void* context) {
                auto& o = *static_cast<Order*>(context);
                if (Collision_EntryOfKinds(instance, o.kinds)) o.out.push_back(instance);
                return true;
            },
            &walked);
        Order searched;
        searched.q = walked.q;
        searched.kinds = walked.kinds;
        EXPECT_TRUE(tree.Search(searched.q, searched.kinds, offer, &searched));
        ASSERT_EQ(searched.out, walked.out) << "round " << round;
        if (walked.out.size() < 2) continue;
        Order stopped;
        stopped.q = walked.q;
        stopped.kinds = walked.kinds;
        stopped.stopAt = walked.out.size() / 2;
        EXPECT_FALSE(tree.Search(stopped.q, stopped.kinds, offer, &stopped));
        ASSERT_EQ(stopped.out, std::vector<CInstance*>(walked.out.begin(), walked.out.begin() + stopped.stopAt))
            << "round " << round;
    }
}

TEST_F(RTreeTest, SearchStopsWhenTheCallbackSaysSoAndNaNBoxesStayOut)
{
    const std::vector<CInstance*> all = MakeInstances(50);
    RTree tree;
    for (size_t i = 0; i < all.size(); ++i) tree.Insert(RTreeBox{0.0f, 0.0f, 10.0f, 10.0f}, all[i]);
    int seen = 0;
    EXPECT_FALSE(tree.Search(
        RTreeBox{5.0f, 5.0f, 5.0f, 5.0f},
        [](CInstance*, void* context) { return ++*static_cast<int*>(context) < 7; }, &seen));
    EXPECT_EQ(seen, 7);

    // NaN and infinite edges: a NaN box is left out and its old entry goes;
    // an infinite one meets everything and keeps the node boxes sound.
    const float nan = std::nanf("");
    const float inf = INFINITY;
    tree.Update(RTreeBox{nan, 0.0f, 1.0f, 1.0f}, all[0]);
    EXPECT_FALSE(tree.Contains(all[0]));
    tree.Update(RTreeBox{-inf, -inf, inf, inf}, all[1]);
    tree.Insert(RTreeBox{1e30f, 1e30f, inf, inf}, all[0]);
    EXPECT_TRUE(tree.CheckStructure());
    EXPECT_EQ(TreeSearch(tree, RTreeBox{5000.0f, 5000.0f, 5001.0f, 5001.0f}), std::set<CInstance*>{all[1]});
    EXPECT_EQ(TreeSearch(tree, RTreeBox{nan, nan, nan, nan}).size(), 0u);
    EXPECT_EQ(TreeSearch(tree, RTreeBox{2e30f, 2e30f, 3e30f, 3e30f}), (std::set<CInstance*>{all[0], all[1]}));

    // A NaN in any one edge counts the same, for a search and for an entry.
    const RTreeBox withNaN[] = {{nan, -inf, inf, inf}, {-inf, nan, inf, inf}, {-inf, -inf, nan, inf},
                                {-inf, -inf, inf, nan}};
    for (const RTreeBox& box : withNaN) {
        EXPECT_EQ(TreeSearch(tree, box).size(), 0u);
        tree.Update(box, all[2]);
        EXPECT_FALSE(tree.Contains(all[2]));
        tree.Insert(box, all[2]);
        EXPECT_FALSE(tree.Contains(all[2]));
        tree.Insert(RTreeBox{0.0f, 0.0f, 10.0f, 10.0f}, all[2]);
    }
    EXPECT_TRUE(tree.CheckStructure());
}

TEST_F(RTreeTest, AnInstanceFreedDuringASearchIsNeitherReportedNorEnteredLater)
{
    const std::vector<CInstance*> all = MakeInstances(40);
    RTree tree;
    for (CInstance* instance : all) tree.Insert(RTreeBox{0.0f, 0.0f, 1.0f, 1.0f}, instance);
    struct Context {
        RTree* tree;
        CInstance* victim;
        bool freed = false;
        std::vector<CInstance*> seen;
    } context{&tree, all[39], false, {}};
    tree.Search(
        RTreeBox{0.0f, 0.0f, 1.0f, 1.0f},
        [](CInstance* instance, void* c) {
            auto* ctx = static_cast<Context*>(c);
            ctx->seen.push_back(instance);
            if (!ctx->freed) {
                ctx->freed = true;
                // A move waits, then the instance is freed before the
                // search ends: the release takes it out of the tree and
                // cancels the waiting entry.
                ctx->tree->Update(RTreeBox{5.0f, 5.0f, 6.0f, 6.0f}, ctx->victim);
                ctx->tree->Remove(ctx->victim);
                ctx->victim = nullptr;
            }
            return true;
        },
        &context);
    EXPECT_EQ(std::count(context.seen.begin(), context.seen.end(), all[39]), context.seen.front() == all[39] ? 1 : 0);
    EXPECT_FALSE(tree.Contains(all[39]));
    EXPECT_EQ(tree.Count(), 39);
    EXPECT_TRUE(tree.CheckStructure());
}

// ---- the collision trees of the room ---------------------------------------------------

class CollisionTreesTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_tree_box");
        CSprite* s = Sprite_Get(sprite_);
        s->width = 8;
        s->height = 8;
        s->bboxLeft = 0;
        s->bboxTop = 0;
        s->bboxRight = 7;
        s->bboxBottom = 7;
        s->originX = 0;
        s->originY = 0;
        Collision_ResetTrees(true);
    }
    void TearDown() override
    {
        CollisionTreeMode = false;
        Collision_SetManagedExcluded(false);
        WorldTest::TearDown();
        Collision_ResetTrees(true);
    }
    CInstance* Put(int32_t object, float x, float y)
    {
        CInstance* instance = Spawn(object, x, y);
        instance->SetSpriteIndex(sprite_);
        return instance;
    }
    static std::set<CInstance*> Hits(int32_t space, const RTreeBox& box)
    {
        Collision_UpdateDirty();
        return TreeSearch(*Collision_GetTree(space), box);
    }
    static inline int32_t sprite_ = -1;
};

TEST_F(CollisionTreesTest, EachSpaceHasOneTreeAndOtherSpacesNone)
{
    for (const int32_t space : {-1, 3, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(Collision_GetTree(space), nullptr) << space;
    }
    for (int32_t space = 0; space < Collision_SpaceCount; ++space) {
        RTree* tree = Collision_GetTree(space);
        ASSERT_NE(tree, nullptr) << space;
        EXPECT_EQ(Collision_GetTree(space), tree) << space;
        EXPECT_EQ(CollisionTrees::Trees[space], tree) << space;
    }
    EXPECT_NE(Collision_GetTree(0), Collision_GetTree(1));
    EXPECT_NE(Collision_GetTree(1), Collision_GetTree(2));
}

TEST_F(CollisionTreesTest, InstancesThatCollisionsConcernFollowTheirMovesAndSpaces)
{
    MakeObject(0);                                  // plain
    MakeObject(1)->m_Flags |= ObjectFlag_CollisionEvents; // named by an event
    MakeObject(2, 1);                               // a descendant of it
    FinishObjects();
    CInstance* plain = Put(0, 0, 0);
    CInstance* named = Put(1, 100, 0);
    CInstance* child = Put(2, 200, 0);
    const RTreeBox all{-1000, -1000, 1000, 1000};
    EXPECT_EQ(Hits(0, all), (std::set<CInstance*>{named, child}));
    EXPECT_TRUE((named->m_Instflags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0);

    // Moves refresh the entry once the trees are brought up to date.
    named->SetPosition(500, 500);
    EXPECT_EQ(Hits(0, RTreeBox{100, 0, 108, 8}), std::set<CInstance*>{});
    EXPECT_EQ(Hits(0, RTreeBox{504, 504, 504, 504}), std::set<CInstance*>{named});

    // Solid instances join; so does everything in CollisionTreeMode.
    plain->m_Instflags |= INSTANCE_FLAG_SOLID;
    plain->CollisionMarkDirty();
    EXPECT_EQ(Hits(0, RTreeBox{0, 0, 1, 1}), std::set<CInstance*>{plain});
    plain->m_Instflags &= ~INSTANCE_FLAG_SOLID;
    plain->CollisionMarkDirty();
    EXPECT_EQ(Hits(0, RTreeBox{0, 0, 1, 1}), std::set<CInstance*>{});
    CollisionTreeMode = true;
    Collision_ResetTrees(false);
    EXPECT_EQ(Hits(0, all), (std::set<CInstance*>{plain, named, child}));
    CollisionTreeMode = false;

    // A change of space moves the entry to that space's tree.
    child->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_2;
    child->CollisionMarkDirty();
    EXPECT_EQ(Hits(2, all), std::set<CInstance*>{child});
    EXPECT_EQ(Hits(0, all).count(child), 0u);

    // Managed instances leave while they are excluded.
    named->m_Instflags |= INSTANCE_FLAG_MANAGED;
    Collision_SetManagedExcluded(true);
    EXPECT_EQ(Hits(0, all).count(named), 0u);
    Collision_SetManagedExcluded(false);
    EXPECT_EQ(Hits(0, all).count(named), 1u);

    // Removal takes the instance out of its tree and the moved list.
    named->SetPosition(0, 0);
    named->CollisionRemove();
    EXPECT_EQ(Hits(0, all).count(named), 0u);
    EXPECT_FALSE((named->m_Instflags & INSTANCE_FLAG_IN_COLLISION_TREE) != 0);
}

TEST_F(CollisionTreesTest, FillingAnObjectMarksItsDescendantsAndEntersTheirInstances)
{
    MakeObject(0);
    MakeObject(1, 0);
    MakeObject(2, 1);
    MakeObject(3);
    FinishObjects();
    CInstance* a = Put(0, 0, 0);
    CInstance* b = Put(1, 10, 0);
    CInstance* c = Put(2, 20, 0);
    Put(3, 30, 0);
    const RTreeBox all{-100, -100, 100, 100};
    EXPECT_EQ(Hits(0, all).size(), 0u);
    Object_Find(1)->MarkTreeFilled();
    EXPECT_EQ(Hits(0, all), (std::set<CInstance*>{b, c}));
    EXPECT_TRUE((Object_Find(2)->m_Flags & ObjectFlag_CollisionTree) != 0);
    EXPECT_FALSE((Object_Find(0)->m_Flags & ObjectFlag_CollisionTree) != 0);
    Object_Find(0)->MarkTreeFilled();
    EXPECT_EQ(Hits(0, all), (std::set<CInstance*>{a, b, c}));
    // A reset with marks cleared leaves them out again.
    Collision_ResetTrees(true);
    EXPECT_EQ(Hits(0, all).size(), 0u);
    // A drop empties the trees for a mass removal; a reset fills them.
    Object_Find(0)->MarkTreeFilled();
    EXPECT_EQ(Hits(0, all).size(), 3u);
    Collision_DropTrees();
    EXPECT_EQ(TreeSearch(*Collision_GetTree(0), all).size(), 0u);
    Collision_ResetTrees(false);
    EXPECT_EQ(Hits(0, all).size(), 3u);
}

} // namespace
