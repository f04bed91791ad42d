// The spatial tree of instance boxes: node pool, insertion with quadratic
// splits, removal through the leaf references, searches that may change the
// tree from their callbacks.

#include "engine/Files/Object/RTree.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Platform/MemoryManager.h"

// The boxes by edge, so a search compares four entries at a time; an unused
// slot holds an empty box (min +inf, max -inf) that meets nothing.
struct RTreeNode {
    float minX[RTree::kMaxEntries];
    float minY[RTree::kMaxEntries];
    float maxX[RTree::kMaxEntries];
    float maxY[RTree::kMaxEntries];
    void* items[RTree::kMaxEntries]; // CInstance* in a leaf, RTreeNode* above; null when blanked
    RTree::Kinds kinds[RTree::kMaxEntries];
    RTreeNode* parent;               // also the free list's link
    int32_t count;
    int32_t level;      // 0 for a leaf
    int32_t parentSlot; // its entry in the parent
    bool live;
    bool blanked; // listed in m_blanked

    RTreeBox Box(int32_t i) const { return RTreeBox{minX[i], minY[i], maxX[i], maxY[i]}; }
    void SetBox(int32_t i, const RTreeBox& b)
    {
        minX[i] = b.minX;
        minY[i] = b.minY;
        maxX[i] = b.maxX;
        maxY[i] = b.maxY;
    }
    void ClearSlot(int32_t i)
    {
        minX[i] = minY[i] = INFINITY;
        maxX[i] = maxY[i] = -INFINITY;
        items[i] = nullptr;
        kinds[i] = 0;
    }
    // The kinds of all entries, what the entry above this node must have.
    RTree::Kinds AllKinds() const
    {
        RTree::Kinds all = 0;
        for (int32_t i = 0; i < count; ++i) all |= kinds[i];
        return all;
    }
    // Bit i set when entry i's box meets the box.
    uint64_t Meets(const RTreeBox& q) const
    {
        const __m128 qMaxX = _mm_set1_ps(q.maxX), qMinX = _mm_set1_ps(q.minX);
        const __m128 qMaxY = _mm_set1_ps(q.maxY), qMinY = _mm_set1_ps(q.minY);
        uint64_t mask = 0;
        // Slots past the count hold empty boxes: they need no reading.
        for (int32_t i = 0; i < count; i += 4) {
            __m128 m = _mm_cmple_ps(_mm_loadu_ps(minX + i), qMaxX);
            m = _mm_and_ps(m, _mm_cmpge_ps(_mm_loadu_ps(maxX + i), qMinX));
            m = _mm_and_ps(m, _mm_cmple_ps(_mm_loadu_ps(minY + i), qMaxY));
            m = _mm_and_ps(m, _mm_cmpge_ps(_mm_loadu_ps(maxY + i), qMinY));
            mask |= static_cast<uint64_t>(_mm_movemask_ps(m)) << i;
        }
        return mask;
    }
    // The box of all entries; the empty slots' boxes change nothing.
    RTreeBox Cover() const
    {
        __m128 lx = _mm_loadu_ps(minX), ly = _mm_loadu_ps(minY);
        __m128 hx = _mm_loadu_ps(maxX), hy = _mm_loadu_ps(maxY);
        for (int32_t i = 4; i < RTree::kMaxEntries; i += 4) {
            lx = _mm_min_ps(lx, _mm_loadu_ps(minX + i));
            ly = _mm_min_ps(ly, _mm_loadu_ps(minY + i));
            hx = _mm_max_ps(hx, _mm_loadu_ps(maxX + i));
            hy = _mm_max_ps(hy, _mm_loadu_ps(maxY + i));
        }
        alignas(16) float l[4][4];
        _mm_store_ps(l[0], lx);
        _mm_store_ps(l[1], ly);
        _mm_store_ps(l[2], hx);
        _mm_store_ps(l[3], hy);
        RTreeBox b{l[0][0], l[1][0], l[2][0], l[3][0]};
        for (int32_t k = 1; k < 4; ++k) {
            b.minX = l[0][k] < b.minX ? l[0][k] : b.minX;
            b.minY = l[1][k] < b.minY ? l[1][k] : b.minY;
            b.maxX = l[2][k] > b.maxX ? l[2][k] : b.maxX;
            b.maxY = l[3][k] > b.maxY ? l[3][k] : b.maxY;
        }
        return b;
    }
    // The entry whose box grows least in area to take in the box, the
    // smaller one on a tie. Sides are capped, so an infinite box weighs as a
    // very large one and no area overflows into NaN.
    int32_t LeastGrowth(const RTreeBox& q) const
    {
        const __m128 zero = _mm_setzero_ps(), cap = _mm_set1_ps(1e18f);
        const __m128 qMinX = _mm_set1_ps(q.minX), qMinY = _mm_set1_ps(q.minY);
        const __m128 qMaxX = _mm_set1_ps(q.maxX), qMaxY = _mm_set1_ps(q.maxY);
        // The side of a box at infinity (inf - inf) is NaN, and max(NaN, 0)
        // is 0, as for any negative side.
        const auto side = [&](__m128 lo, __m128 hi) { return _mm_min_ps(_mm_max_ps(_mm_sub_ps(hi, lo), zero), cap); };
        alignas(16) float growth[RTree::kMaxEntries];
        alignas(16) float area[RTree::kMaxEntries];
        for (int32_t i = 0; i < count; i += 4) {
            const __m128 lx = _mm_loadu_ps(minX + i), ly = _mm_loadu_ps(minY + i);
            const __m128 hx = _mm_loadu_ps(maxX + i), hy = _mm_loadu_ps(maxY + i);
            const __m128 a = _mm_mul_ps(side(lx, hx), side(ly, hy));
            const __m128 u = _mm_mul_ps(side(_mm_min_ps(lx, qMinX), _mm_max_ps(hx, qMaxX)),
                                        side(_mm_min_ps(ly, qMinY), _mm_max_ps(hy, qMaxY)));
            _mm_store_ps(growth + i, _mm_sub_ps(u, a));
            _mm_store_ps(area + i, a);
        }
        int32_t best = 0;
        for (int32_t i = 1; i < count; ++i) {
            if (growth[i] < growth[best] || (growth[i] == growth[best] && area[i] < area[best])) best = i;
        }
        return best;
    }
};
static_assert(RTree::kMaxEntries % 4 == 0 && RTree::kMaxEntries <= 64,
              "the search compares four entries at a time into a 64-bit mask");

namespace {

// Sizes in double, an infinite or overflowing one read as a very large
// number: the heuristics below must never see NaN, whatever boxes come in.
double Extent(float lo, float hi)
{
    const double d = static_cast<double>(hi) - static_cast<double>(lo);
    if (!(d > 0.0)) return 0.0;
    return std::isfinite(d) ? d : 1e300;
}

double Area(const RTreeBox& b)
{
    const double a = Extent(b.minX, b.maxX) * Extent(b.minY, b.maxY);
    return std::isfinite(a) ? a : 1e300;
}

// Extent and Area of two lanes at once, by the same operations: a size
// that is not positive is 0, an infinite one 1e300. The edges are floats
// widened, so a lane's minimum or maximum is its Union's edge widened (a
// zero's sign aside, which no difference keeps).
__m128d Extents(__m128d lo, __m128d hi)
{
    const __m128d d = _mm_sub_pd(hi, lo);
    const __m128d positive = _mm_cmpgt_pd(d, _mm_setzero_pd());
    const __m128d finite = _mm_cmplt_pd(d, _mm_set1_pd(INFINITY));
    const __m128d capped = _mm_or_pd(_mm_and_pd(finite, d), _mm_andnot_pd(finite, _mm_set1_pd(1e300)));
    return _mm_and_pd(positive, capped);
}

__m128d Areas(__m128d width, __m128d height)
{
    const __m128d a = _mm_mul_pd(width, height);
    const __m128d finite = _mm_cmplt_pd(a, _mm_set1_pd(INFINITY));
    return _mm_or_pd(_mm_and_pd(finite, a), _mm_andnot_pd(finite, _mm_set1_pd(1e300)));
}

// The areas of two boxes given by their edges widened (left, right, top,
// bottom), as Areas(Extents(), Extents()) has them. With every edge finite,
// a side is at most twice the largest float and an area its square, both
// finite doubles: no cap applies, and a side that is not positive is +0, as
// max(side, +0) gives it.
__m128d UnionAreas(bool finite, __m128d left, __m128d right, __m128d top, __m128d bottom)
{
    if (finite) {
        const __m128d zero = _mm_setzero_pd();
        return _mm_mul_pd(_mm_max_pd(_mm_sub_pd(right, left), zero), _mm_max_pd(_mm_sub_pd(bottom, top), zero));
    }
    return Areas(Extents(left, right), Extents(top, bottom));
}

RTreeBox Union(const RTreeBox& a, const RTreeBox& b)
{
    // No NaN reaches a tree, so plain comparisons do.
    return RTreeBox{a.minX < b.minX ? a.minX : b.minX, a.minY < b.minY ? a.minY : b.minY,
                    a.maxX > b.maxX ? a.maxX : b.maxX, a.maxY > b.maxY ? a.maxY : b.maxY};
}

bool Covers(const RTreeBox& outer, const RTreeBox& inner)
{
    return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX &&
           outer.maxY >= inner.maxY;
}

bool SameBox(const RTreeBox& a, const RTreeBox& b)
{
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

// The same four floats bit for bit, a zero's sign included.
bool SameBits(const RTreeBox& a, const RTreeBox& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every search and update asks: the four edges are tested at once.
bool HasNaN(const RTreeBox& b)
{
    static_assert(sizeof(RTreeBox) == 4 * sizeof(float), "a box is its four edges");
    const __m128 edges = _mm_loadu_ps(&b.minX);
    return _mm_movemask_ps(_mm_cmpunord_ps(edges, edges)) != 0;
}

} // namespace

RTree::RTree(int32_t firstPoolNodes) : m_firstPoolNodes(firstPoolNodes > 0 ? firstPoolNodes : 1)
{
    SetRoot(AllocNode(0));
}

RTree::~RTree()
{
    if (m_root != nullptr) ForgetRefs(m_root);
    for (const Waiting& w : m_waiting) {
        if (w.instance != nullptr) w.instance->m_TreeRef.pending = -1;
    }
    for (RTreeNode* block : m_blocks) MemoryManager_Free(block);
}

// ---- the node pool ----------------------------------------------------------------------

RTreeNode* RTree::AllocNode(int32_t level)
{
    if (m_free == nullptr) {
        // Each new block is as large as the pool so far: few blocks, and
        // nodes already handed out stay where they are.
        const int32_t n = m_poolCapacity == 0 ? m_firstPoolNodes : m_poolCapacity;
        auto* block = static_cast<RTreeNode*>(
            MemoryManager_Alloc(static_cast<uint64_t>(n) * sizeof(RTreeNode), __FILE__, __LINE__, true));
        m_blocks.push_back(block);
        m_blockSizes.push_back(n);
        m_poolCapacity += n;
        for (int32_t i = n - 1; i >= 0; --i) {
            block[i].parent = m_free;
            m_free = &block[i];
        }
    }
    RTreeNode* node = m_free;
    m_free = node->parent;
    node->parent = nullptr;
    node->count = 0;
    node->level = level;
    node->parentSlot = -1;
    node->live = true;
    node->blanked = false;
    for (int32_t i = 0; i < kMaxEntries; ++i) node->ClearSlot(i);
    return node;
}

void RTree::FreeNode(RTreeNode* node)
{
    node->live = false;
    node->count = 0;
    node->parent = m_free;
    m_free = node;
}

// ---- entries ------------------------------------------------------------------------------

RTree::Kinds RTree::KindsOf(const CInstance* instance)
{
    // A chain longer than any game's is taken for a parent loop in damaged
    // data: such an entry is of every kind, so no search passes over it.
    constexpr int32_t kMostAncestors = 64;
    Kinds kinds = KindOf(instance->i_objectindex);
    const CObject* object = instance->m_pObject;
    if (object == nullptr) return kinds;
    kinds |= KindOf(object->GetIndex());
    int32_t steps = 0;
    for (const CObject* ancestor = object->m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        if (++steps > kMostAncestors) return kAnyKind;
        kinds |= KindOf(ancestor->GetIndex());
    }
    return kinds;
}

void RTree::Rekind(CInstance* instance)
{
    const RTreeRef& ref = instance->m_TreeRef;
    RTreeNode* node = ref.leaf;
    if (node == nullptr) return;
    const Kinds kinds = KindsOf(instance);
    node->kinds[ref.slot] = kinds;
    // The old kinds stay above: more kinds than the entries have only cost
    // a search a look.
    for (; node->parent != nullptr; node = node->parent) node->parent->kinds[node->parentSlot] |= kinds;
}

void RTree::SetEntry(RTreeNode* node, int32_t slot, const RTreeBox& box, void* item, Kinds kinds)
{
    node->SetBox(slot, box);
    node->items[slot] = item;
    node->kinds[slot] = kinds;
    if (item == nullptr) return;
    if (node->level == 0) {
        RTreeRef& ref = static_cast<CInstance*>(item)->m_TreeRef;
        ref.leaf = node;
        ref.slot = slot;
    } else {
        auto* child = static_cast<RTreeNode*>(item);
        child->parent = node;
        child->parentSlot = slot;
    }
}

void RTree::RemoveEntry(RTreeNode* node, int32_t slot)
{
    const int32_t last = node->count - 1;
    if (slot != last) SetEntry(node, slot, node->Box(last), node->items[last], node->kinds[last]);
    node->ClearSlot(last);
    node->count = last;
}

// The boxes above a node grow to take in a box, and their kinds the kinds.
void RTree::Enlarge(RTreeNode* node, const RTreeBox& box, Kinds kinds)
{
    while (node->parent != nullptr) {
        RTreeNode* parent = node->parent;
        const int32_t slot = node->parentSlot;
        const RTreeBox grown = Union(parent->Box(slot), box);
        const Kinds more = parent->kinds[slot] | kinds;
        if (SameBox(grown, parent->Box(slot)) && more == parent->kinds[slot]) return;
        parent->SetBox(slot, grown);
        parent->kinds[slot] = more;
        node = parent;
    }
}

// The boxes above a node shrink to what their entries cover, and their
// kinds to the kinds below.
void RTree::Tighten(RTreeNode* node)
{
    while (node->parent != nullptr && node->count > 0) {
        RTreeNode* parent = node->parent;
        const int32_t slot = node->parentSlot;
        const RTreeBox exact = node->Cover();
        const Kinds kinds = node->AllKinds();
        if (SameBox(exact, parent->Box(slot)) && kinds == parent->kinds[slot]) return;
        parent->SetBox(slot, exact);
        parent->kinds[slot] = kinds;
        node = parent;
    }
}

// ---- insertion ----------------------------------------------------------------------------

RTreeNode* RTree::ChooseNode(const RTreeBox& box, int32_t level, RTreeNode* from) const
{
    RTreeNode* node = from;
    while (node->level > level) node = static_cast<RTreeNode*>(node->items[node->LeastGrowth(box)]);
    return node;
}

void RTree::InsertEntry(RTreeNode* node, const RTreeBox& box, void* item, Kinds kinds)
{
    if (node->count < kMaxEntries) {
        SetEntry(node, node->count++, box, item, kinds);
        Enlarge(node, box, kinds);
        return;
    }
    Split(node, box, item, kinds);
}

void RTree::Split(RTreeNode* node, const RTreeBox& box, void* item, Kinds kinds)
{
    constexpr int32_t n = kMaxEntries + 1;
    RTreeBox boxes[n];
    void* items[n];
    Kinds itemKinds[n];
    for (int32_t i = 0; i < kMaxEntries; ++i) {
        boxes[i] = node->Box(i);
        items[i] = node->items[i];
        itemKinds[i] = node->kinds[i];
    }
    boxes[kMaxEntries] = box;
    items[kMaxEntries] = item;
    itemKinds[kMaxEntries] = kinds;

    // Quadratic seeds: the pair that would waste the most area together.
    // Each entry's own area is worked out once, not once per pair.
    // The pairs' areas are worked out two at a time, each lane by the same
    // double operations as Area's; the pairs are then ranked one by one, so
    // the first pair of the most waste wins as before.
    alignas(16) double areas[n + 1];
    alignas(16) double edges[4][n + 1];
    bool finite = true;
    for (int32_t i = 0; i < n; ++i) {
        finite = finite && std::isfinite(boxes[i].minX) && std::isfinite(boxes[i].minY) &&
                 std::isfinite(boxes[i].maxX) && std::isfinite(boxes[i].maxY);
        areas[i] = Area(boxes[i]);
        edges[0][i] = boxes[i].minX;
        edges[1][i] = boxes[i].minY;
        edges[2][i] = boxes[i].maxX;
        edges[3][i] = boxes[i].maxY;
    }
    // The lane past the last entry is worked out and never ranked.
    areas[n] = 0.0;
    for (auto& edge : edges) edge[n] = 0.0;
    int32_t seedA = 0;
    int32_t seedB = 1;
    double worst = -1.0;
    for (int32_t i = 0; i < n; ++i) {
        alignas(16) double waste[n + 1];
        const __m128d lx = _mm_set1_pd(edges[0][i]), ly = _mm_set1_pd(edges[1][i]);
        const __m128d hx = _mm_set1_pd(edges[2][i]), hy = _mm_set1_pd(edges[3][i]);
        const __m128d own = _mm_set1_pd(areas[i]);
        for (int32_t j = i + 1; j < n; j += 2) {
            const __m128d w = _mm_max_pd(hx, _mm_loadu_pd(edges[2] + j));
            const __m128d e = _mm_min_pd(lx, _mm_loadu_pd(edges[0] + j));
            const __m128d b = _mm_max_pd(hy, _mm_loadu_pd(edges[3] + j));
            const __m128d t = _mm_min_pd(ly, _mm_loadu_pd(edges[1] + j));
            const __m128d area = UnionAreas(finite, e, w, t, b);
            _mm_storeu_pd(waste + j, _mm_sub_pd(_mm_sub_pd(area, own), _mm_loadu_pd(areas + j)));
        }
        for (int32_t j = i + 1; j < n; ++j) {
            if (waste[j] > worst) {
                worst = waste[j];
                seedA = i;
                seedB = j;
            }
        }
    }

    RTreeNode* sibling = AllocNode(node->level);
    node->count = 0;
    bool placed[n] = {};
    SetEntry(node, node->count++, boxes[seedA], items[seedA], itemKinds[seedA]);
    SetEntry(sibling, sibling->count++, boxes[seedB], items[seedB], itemKinds[seedB]);
    placed[seedA] = placed[seedB] = true;
    RTreeBox coverA = boxes[seedA];
    RTreeBox coverB = boxes[seedB];
    // What each entry left would add to either side. Placing an entry
    // changes one side's cover only, so only that side's growths are worked
    // out again: each is the same function of the same cover and box.
    // Worked out two at a time for every entry, placed or not (a placed
    // one's is never read again), by the same operations as Area(Union()),
    // as the seeds' areas are.
    alignas(16) double growthA[n + 1];
    alignas(16) double growthB[n + 1];
    const auto growths = [&](const RTreeBox& cover, double* out) {
        const __m128d lx = _mm_set1_pd(cover.minX), ly = _mm_set1_pd(cover.minY);
        const __m128d hx = _mm_set1_pd(cover.maxX), hy = _mm_set1_pd(cover.maxY);
        const __m128d own = _mm_set1_pd(Area(cover));
        for (int32_t j = 0; j < n; j += 2) {
            const __m128d w = _mm_max_pd(hx, _mm_load_pd(edges[2] + j));
            const __m128d e = _mm_min_pd(lx, _mm_load_pd(edges[0] + j));
            const __m128d b = _mm_max_pd(hy, _mm_load_pd(edges[3] + j));
            const __m128d t = _mm_min_pd(ly, _mm_load_pd(edges[1] + j));
            _mm_store_pd(out + j, _mm_sub_pd(UnionAreas(finite, e, w, t, b), own));
        }
    };
    bool changedA = true;
    bool changedB = true;
    int32_t left = n - 2;
    while (left > 0) {
        // Whatever remains goes to a side that would otherwise stay too small.
        RTreeNode* forced = nullptr;
        if (node->count + left == kMinEntries) forced = node;
        if (sibling->count + left == kMinEntries) forced = sibling;
        if (changedA) growths(coverA, growthA);
        if (changedB) growths(coverB, growthB);
        int32_t pick = -1;
        double pickDiff = -1.0;
        for (int32_t i = 0; i < n; ++i) {
            if (placed[i]) continue;
            const double diff = std::fabs(growthA[i] - growthB[i]);
            if (diff > pickDiff) {
                pickDiff = diff;
                pick = i;
            }
        }
        const double growA = growthA[pick];
        const double growB = growthB[pick];
        RTreeNode* to = forced;
        if (to == nullptr) {
            if (growA != growB) {
                to = growA < growB ? node : sibling;
            } else {
                to = node->count <= sibling->count ? node : sibling;
            }
        }
        SetEntry(to, to->count++, boxes[pick], items[pick], itemKinds[pick]);
        if (to == node) {
            const RTreeBox grown = Union(coverA, boxes[pick]);
            changedA = !SameBits(grown, coverA);
            changedB = false;
            coverA = grown;
        } else {
            const RTreeBox grown = Union(coverB, boxes[pick]);
            changedB = !SameBits(grown, coverB);
            changedA = false;
            coverB = grown;
        }
        placed[pick] = true;
        --left;
    }
    for (int32_t i = node->count; i < kMaxEntries; ++i) node->ClearSlot(i);

    if (node == m_root) {
        RTreeNode* root = AllocNode(node->level + 1);
        SetEntry(root, root->count++, coverA, node, node->AllKinds());
        SetEntry(root, root->count++, coverB, sibling, sibling->AllKinds());
        SetRoot(root);
        return;
    }
    RTreeNode* parent = node->parent;
    const Kinds kindsA = node->AllKinds();
    parent->SetBox(node->parentSlot, coverA);
    parent->kinds[node->parentSlot] = kindsA;
    Enlarge(parent, coverA, kindsA);
    InsertEntry(parent, coverB, sibling, sibling->AllKinds());
}

void RTree::InsertNow(const RTreeBox& box, CInstance* instance)
{
    RTreeNode* leaf = ChooseNode(box, 0, m_root);
    InsertEntry(leaf, box, instance, KindsOf(instance));
    ++m_count;
}

void RTree::Insert(const RTreeBox& box, CInstance* instance)
{
    if (instance == nullptr) return;
    if (instance->m_TreeRef.leaf != nullptr || instance->m_TreeRef.pending >= 0) {
        Update(box, instance);
        return;
    }
    if (HasNaN(box)) return;
    if (IsBusy()) {
        instance->m_TreeRef.pending = static_cast<int32_t>(m_waiting.size());
        m_waiting.push_back(Waiting{instance, box});
        return;
    }
    InsertNow(box, instance);
}

// ---- removal ------------------------------------------------------------------------------

void RTree::Condense(RTreeNode* node)
{
    while (node != m_root && node->count == 0) {
        RTreeNode* parent = node->parent;
        const int32_t slot = node->parentSlot;
        FreeNode(node);
        RemoveEntry(parent, slot);
        node = parent;
    }
    Tighten(node);
}

void RTree::ShrinkRoot()
{
    while (m_root->level > 0 && m_root->count <= 1) {
        RTreeNode* old = m_root;
        if (old->count == 0) {
            old->level = 0;
            m_rootLevel = 0;
            return;
        }
        SetRoot(static_cast<RTreeNode*>(old->items[0]));
        m_root->parent = nullptr;
        FreeNode(old);
    }
}

void RTree::Remove(CInstance* instance)
{
    if (instance == nullptr) return;
    RTreeRef& ref = instance->m_TreeRef;
    if (ref.pending >= 0) {
        if (ref.pending < static_cast<int32_t>(m_waiting.size()) && m_waiting[ref.pending].instance == instance) {
            m_waiting[ref.pending].instance = nullptr;
        }
        ref.pending = -1;
    }
    RTreeNode* leaf = ref.leaf;
    if (leaf == nullptr) return;
    const int32_t slot = ref.slot;
    ref.leaf = nullptr;
    ref.slot = -1;
    --m_count;
    if (IsBusy()) {
        // Blanked, so the running search passes over it; the leaf is
        // compacted when the search ends.
        leaf->items[slot] = nullptr;
        if (!leaf->blanked) {
            leaf->blanked = true;
            m_blanked.push_back(leaf);
        }
        return;
    }
    RemoveEntry(leaf, slot);
    Condense(leaf);
    ShrinkRoot();
}

void RTree::Update(const RTreeBox& box, CInstance* instance)
{
    if (instance == nullptr) return;
    RTreeRef& ref = instance->m_TreeRef;
    if (ref.pending >= 0) {
        // Still waiting: it will go in with the new box.
        m_waiting[ref.pending].box = box;
        if (HasNaN(box)) Remove(instance);
        return;
    }
    RTreeNode* leaf = ref.leaf;
    if (leaf != nullptr && !IsBusy() && !HasNaN(box)) {
        // A small move that stays within the leaf's box changes one entry.
        const bool inside = leaf == m_root || Covers(leaf->parent->Box(leaf->parentSlot), box);
        if (inside) {
            leaf->SetBox(ref.slot, box);
            return;
        }
        // A small move leaves its leaf's box but seldom the boxes above it:
        // the new place is sought under the lowest node that still covers
        // the box, not from the root.
        RTreeNode* from = leaf->parent;
        while (from->parent != nullptr && !Covers(from->parent->Box(from->parentSlot), box)) from = from->parent;
        Remove(instance);
        // Emptied by the removal and freed: from the root then.
        if (!from->live) from = m_root;
        InsertEntry(ChooseNode(box, 0, from), box, instance, KindsOf(instance));
        ++m_count;
        return;
    }
    Remove(instance);
    Insert(box, instance);
}

bool RTree::Contains(const CInstance* instance) const
{
    const RTreeRef& ref = instance->m_TreeRef;
    if (ref.pending >= 0) {
        return ref.pending < static_cast<int32_t>(m_waiting.size()) && m_waiting[ref.pending].instance == instance;
    }
    const RTreeNode* node = ref.leaf;
    if (node == nullptr) return false;
    while (node->parent != nullptr) node = node->parent;
    return node == m_root;
}

void RTree::ForgetRefs(RTreeNode* node)
{
    for (int32_t i = 0; i < node->count; ++i) {
        void* item = node->items[i];
        if (item == nullptr) continue;
        if (node->level == 0) {
            RTreeRef& ref = static_cast<CInstance*>(item)->m_TreeRef;
            ref.leaf = nullptr;
            ref.slot = -1;
            // Blanked too, for a search that is running over this tree.
            node->items[i] = nullptr;
        } else {
            ForgetRefs(static_cast<RTreeNode*>(item));
        }
    }
}

void RTree::Clear()
{
    ForgetRefs(m_root);
    for (Waiting& w : m_waiting) {
        if (w.instance != nullptr) w.instance->m_TreeRef.pending = -1;
        w.instance = nullptr;
    }
    m_count = 0;
    if (IsBusy()) {
        m_clearWaiting = true;
        return;
    }
    // Every node back to the pool: the blocks are threaded anew.
    m_free = nullptr;
    for (size_t b = m_blocks.size(); b-- > 0;) {
        RTreeNode* block = m_blocks[b];
        for (int32_t i = m_blockSizes[b] - 1; i >= 0; --i) {
            block[i].live = false;
            block[i].parent = m_free;
            m_free = &block[i];
        }
    }
    m_waiting.clear();
    m_blanked.clear();
    SetRoot(AllocNode(0));
}

void RTree::SetRoot(RTreeNode* root)
{
    m_root = root;
    m_rootLevel = root->level;
}

// ---- searches -----------------------------------------------------------------------------

bool RTree::SearchNode(const RTreeNode* node, const RTreeBox& box, Kinds kinds, Callback callback,
                       void* context) const
{
    // Entries are read again after each callback: one may have blanked them
    // or changed an instance's object.
    for (uint64_t mask = node->Meets(box); mask != 0; mask &= mask - 1) {
        const int32_t i = __builtin_ctzll(mask);
        void* item = node->items[i];
        if (item == nullptr || (node->kinds[i] & kinds) == 0) continue;
        if (node->level == 0) {
            if (!callback(static_cast<CInstance*>(item), context)) return false;
        } else if (!SearchNode(static_cast<const RTreeNode*>(item), box, kinds, callback, context)) {
            return false;
        }
    }
    return true;
}

bool RTree::WalkNode(const RTreeNode* node, BoxTest test, Callback callback, void* context) const
{
    for (int32_t i = 0; i < node->count; ++i) {
        void* item = node->items[i];
        if (item == nullptr || !test(node->Box(i), context)) continue;
        if (node->level == 0) {
            if (!callback(static_cast<CInstance*>(item), context)) return false;
        } else if (!WalkNode(static_cast<const RTreeNode*>(item), test, callback, context)) {
            return false;
        }
    }
    return true;
}

// The tree's own side of Collision_EntryMeets: the entry's box is read in
// its leaf, where a search reads it.
bool Collision_EntryMeets(const CInstance* instance, const RTreeBox& box)
{
    const RTreeRef& ref = instance->m_TreeRef;
    if (ref.leaf == nullptr || ref.leaf->items[ref.slot] == nullptr) return false;
    return RTreeBox_Meets(ref.leaf->Box(ref.slot), box);
}

bool Collision_EntryOfKinds(const CInstance* instance, RTree::Kinds kinds)
{
    const RTreeRef& ref = instance->m_TreeRef;
    if (ref.leaf == nullptr || ref.leaf->items[ref.slot] == nullptr) return false;
    return (ref.leaf->kinds[ref.slot] & kinds) != 0;
}

// Busy for the life of a search, also when a callback throws; the outermost
// search applies what waited when it ends.
struct RTree::SearchScope {
    RTree* tree;
    explicit SearchScope(RTree* t) : tree(t) { ++tree->m_busy; }
    ~SearchScope()
    {
        // Most searches leave nothing waiting: the call is for the few.
        if (--tree->m_busy == 0 && (tree->m_clearWaiting || !tree->m_blanked.empty() || !tree->m_waiting.empty())) {
            tree->EndSearch();
        }
    }
};

bool RTree::Search(const RTreeBox& box, Callback callback, void* context)
{
    return Search(box, kAnyKind, callback, context);
}

bool RTree::Search(const RTreeBox& box, Kinds kinds, Callback callback, void* context)
{
    if (HasNaN(box)) return true;
    SearchScope scope(this);
    return SearchNode(m_root, box, kinds, callback, context);
}

bool RTree::Walk(BoxTest test, Callback callback, void* context)
{
    SearchScope scope(this);
    return WalkNode(m_root, test, callback, context);
}

void RTree::EndSearch()
{
    if (m_clearWaiting) {
        m_clearWaiting = false;
        for (RTreeNode* leaf : m_blanked) leaf->blanked = false;
        m_blanked.clear();
        std::vector<Waiting> later;
        later.swap(m_waiting);
        Clear();
        m_waiting.swap(later);
    }
    if (!m_blanked.empty()) {
        std::vector<RTreeNode*> leaves;
        leaves.swap(m_blanked);
        for (RTreeNode* leaf : leaves) {
            if (!leaf->live) continue;
            leaf->blanked = false;
            for (int32_t i = leaf->count - 1; i >= 0; --i) {
                if (leaf->items[i] == nullptr) RemoveEntry(leaf, i);
            }
            Condense(leaf);
        }
        ShrinkRoot();
    }
    if (!m_waiting.empty()) {
        std::vector<Waiting> waiting;
        waiting.swap(m_waiting);
        for (const Waiting& w : waiting) {
            if (w.instance == nullptr) continue;
            w.instance->m_TreeRef.pending = -1;
            if (!HasNaN(w.box)) InsertNow(w.box, w.instance);
        }
    }
}

// ---- checks for the tests -------------------------------------------------------------

bool RTree::CheckNode(const RTreeNode* node, int32_t* count) const
{
    if (!node->live) return false;
    for (int32_t i = 0; i < node->count; ++i) {
        void* item = node->items[i];
        if (item == nullptr) return false;
        if (node->level == 0) {
            const RTreeRef& ref = static_cast<CInstance*>(item)->m_TreeRef;
            if (ref.leaf != node || ref.slot != i) return false;
            if ((KindsOf(static_cast<CInstance*>(item)) & ~node->kinds[i]) != 0) return false;
            ++*count;
            continue;
        }
        const auto* child = static_cast<const RTreeNode*>(item);
        if (child->parent != node || child->level != node->level - 1 || child->count == 0) return false;
        if (child->parentSlot != i || !Covers(node->Box(i), child->Cover())) return false;
        if ((child->AllKinds() & ~node->kinds[i]) != 0) return false;
        if (!CheckNode(child, count)) return false;
    }
    return true;
}

bool RTree::CheckStructure() const
{
    if (m_root->parent != nullptr || m_rootLevel != m_root->level) return false;
    int32_t count = 0;
    return CheckNode(m_root, &count) && count == m_count;
}
