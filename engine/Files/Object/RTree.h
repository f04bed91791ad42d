#pragma once
// A spatial tree of instance boxes (an R-tree): the collision queries find
// the instances whose boxes meet a box by reading about a hundred packed
// boxes instead of every instance of the room.
//
// Nodes come from a pool that starts with 1024 nodes and grows by whole
// blocks, so a node never moves and the instances may point at the leaf that
// holds them (RTreeRef): taking an instance out, or refreshing its box, goes
// straight to its leaf and up the parent links, never down from the root.
//
// While a search runs (the callback may run script code) the tree is busy:
// an instance taken out is blanked in its leaf at once, so no later callback
// of that search sees it, and everything else that would change the tree
// waits until the outermost search ends. Main thread only.

#include <cstdint>
#include <vector>

class CInstance;
struct RTreeNode;

// A box with closed edges: boxes that touch meet.
struct RTreeBox {
    float minX;
    float minY;
    float maxX;
    float maxY;
};

inline bool RTreeBox_Meets(const RTreeBox& a, const RTreeBox& b)
{
    return a.minX <= b.maxX && a.maxX >= b.minX && a.minY <= b.maxY && a.maxY >= b.minY;
}

// Where an instance sits in a tree; kept in the instance by the tree.
struct RTreeRef {
    RTreeNode* leaf = nullptr; // the leaf holding it, null when not in a tree
    int32_t slot = -1;         // its entry in the leaf
    int32_t pending = -1;      // its waiting insertion while the tree is busy
};

class RTree {
public:
    // Entries per node: a search compares a node's boxes four at a time, so
    // wide nodes and a shallow tree measured fastest on rooms of moving
    // instances.
    static constexpr int32_t kMaxEntries = 32;
    static constexpr int32_t kMinEntries = 12;
    static constexpr int32_t kFirstPoolNodes = 1024;

    // Which objects the instances under an entry may be of, one bit per
    // object index modulo 64: an instance's entry has the bits of its object
    // and of each ancestor, a node's entry at least the bits of all entries
    // below it. A search for the instances of one object passes over the
    // entries without its bit, never reading those instances nor going down
    // into those nodes: most of a room's tree is of other objects.
    using Kinds = uint64_t;
    static constexpr Kinds kAnyKind = ~Kinds{0};
    // The bit of an object index; a negative one (no object) is any kind.
    static Kinds KindOf(int32_t objectIndex)
    {
        return objectIndex < 0 ? kAnyKind : Kinds{1} << (objectIndex & 63);
    }
    // The kinds of an instance as its object and that object's ancestors
    // stand now.
    static Kinds KindsOf(const CInstance* instance);
    // An instance whose object changed: its entry, in whatever tree holds
    // it, takes the kinds of the new object at once (one waiting to be
    // entered takes them when it is entered).
    static void Rekind(CInstance* instance);

    // Returns false to stop the search.
    using Callback = bool (*)(CInstance* instance, void* context);
    // Whether the walk goes into a node, or reports an entry, of that box.
    using BoxTest = bool (*)(const RTreeBox& box, void* context);

    // firstPoolNodes: the first block of the pool (tests make it small to
    // see the pool grow).
    explicit RTree(int32_t firstPoolNodes = kFirstPoolNodes);
    ~RTree();
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    // Enters the instance with its box (an instance already in this tree is
    // moved to the new box). A box with a NaN edge is not entered: it meets
    // nothing. Waits while the tree is busy.
    void Insert(const RTreeBox& box, CInstance* instance);
    // Takes the instance out of the tree (nothing when it is not in it).
    void Remove(CInstance* instance);
    // Changes the box of an instance in the tree; one that is not in the
    // tree is entered.
    void Update(const RTreeBox& box, CInstance* instance);
    // Whether the instance is in the tree or waits to be entered.
    bool Contains(const CInstance* instance) const;
    // Takes every instance out and gives the nodes back to the pool.
    void Clear();

    // Calls back for every instance whose box meets the box, until the
    // callback returns false; returns false when it was stopped.
    bool Search(const RTreeBox& box, Callback callback, void* context);
    // The same, offering only instances whose entries have one of the kinds
    // (an instance of another object may still be offered: the caller
    // tests each one as before).
    bool Search(const RTreeBox& box, Kinds kinds, Callback callback, void* context);
    // The same walk with a test of the caller's own: it goes into the nodes
    // whose boxes pass and reports the entries whose boxes pass.
    bool Walk(BoxTest test, Callback callback, void* context);

    bool IsBusy() const { return m_busy > 0; }
    // Height above the leaves: 0 while the root is a leaf. Kept beside the
    // root, as every query of an object asks it.
    int32_t RootLevel() const { return m_rootLevel; }
    // Instances in the tree (without those waiting).
    int32_t Count() const { return m_count; }
    // Nodes the pool holds, in use or free.
    int32_t PoolCapacity() const { return m_poolCapacity; }

    // Tests: whether every node box covers its entries, every parent link and
    // every instance's reference are right, and the counts agree.
    bool CheckStructure() const;

private:
    struct SearchScope;
    struct Waiting {
        CInstance* instance; // null once cancelled
        RTreeBox box;
    };

    RTreeNode* AllocNode(int32_t level);
    void FreeNode(RTreeNode* node);
    void InsertNow(const RTreeBox& box, CInstance* instance);
    void InsertEntry(RTreeNode* node, const RTreeBox& box, void* item, Kinds kinds);
    RTreeNode* ChooseNode(const RTreeBox& box, int32_t level, RTreeNode* from) const;
    void Split(RTreeNode* node, const RTreeBox& box, void* item, Kinds kinds);
    void SetEntry(RTreeNode* node, int32_t slot, const RTreeBox& box, void* item, Kinds kinds);
    void RemoveEntry(RTreeNode* node, int32_t slot);
    void Condense(RTreeNode* node);
    void Enlarge(RTreeNode* node, const RTreeBox& box, Kinds kinds);
    void Tighten(RTreeNode* node);
    void ShrinkRoot();
    void SetRoot(RTreeNode* root);
    void ForgetRefs(RTreeNode* node);
    void EndSearch();
    bool SearchNode(const RTreeNode* node, const RTreeBox& box, Kinds kinds, Callback callback, void* context) const;
    bool WalkNode(const RTreeNode* node, BoxTest test, Callback callback, void* context) const;
    bool CheckNode(const RTreeNode* node, int32_t* count) const;

    RTreeNode* m_root = nullptr;
    int32_t m_rootLevel = 0;
    RTreeNode* m_free = nullptr;
    std::vector<RTreeNode*> m_blocks;
    std::vector<int32_t> m_blockSizes;
    int32_t m_firstPoolNodes;
    int32_t m_poolCapacity = 0;
    int32_t m_count = 0;
    int32_t m_busy = 0;
    bool m_clearWaiting = false;
    std::vector<Waiting> m_waiting;
    std::vector<RTreeNode*> m_blanked; // leaves with entries blanked while busy
};
