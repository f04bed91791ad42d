// A randomised object graph, built, mutated and dropped between collection
// steps of every kind (incremental with tiny budgets, complete collections
// of one generation, full requests), with the collector thread on and off.
// After every step nothing the test can still reach may have been freed;
// after a final collection of everything, exactly what it can reach is left.

#include "tests/engine/Files/Code/gc_test_support.h"

#include <random>
#include <unordered_map>

namespace {

// Slot 0 carries the node's id, slots 1 to 6 its references. The root's slots run from 100 to 115,
// clear of the container slot the fixture fills on the same root.
constexpr int32_t kIdSlot = 0;
constexpr int32_t kFirstRefSlot = 1;
constexpr int32_t kRefSlots = 6;
constexpr int32_t kFirstRootSlot = 100;
constexpr int32_t kRootSlots = 16;

enum class NodeKind { Struct, Array, Weak };

// The test's own record of one object. Nodes are never removed, so an id stays a valid index into
// nodes_, while the object pointer is kept even after the collector has freed or recycled what it
// pointed at.
struct Node {
    NodeKind kind;
    ZQObjectBase* object;
    int32_t generation;
    // Six entries for a struct, growing for an array and empty for a weak reference. Each write to
    // the real object must be mirrored here, or Reachable works from a wrong graph.
    std::vector<int> refs; // node ids held (-1: none); struct slots or array elements
    int weakTarget = -1;   // weak references only
};

class RandomGraph {
public:
    RandomGraph(ZQObjectBase* root, uint32_t seed) : root_(root), random_(seed), rootRefs_(kRootSlots, -1) {}

    // Out of 100 rolls, 19 make a node (12 structs, 4 arrays, 3 weak references), 30 store, 17
    // move, 10 drop and 24 collect.
    void Run(int operations)
    {
        for (int op = 0; op < operations; ++op) {
            const int choice = Pick(100);
            if (choice < 12) {
                StoreSomewhere(NewStructNode());
            } else if (choice < 16) {
                StoreSomewhere(NewArrayNode());
            } else if (choice < 19) {
                StoreSomewhere(NewWeakNode());
            } else if (choice < 49) {
                Store(PickUsable());
            } else if (choice < 66) {
                Move();
            } else if (choice < 76) {
                Drop();
            } else {
                CollectStep();
                // A failed ASSERT inside CheckReachableAlive only leaves that helper, so the run
                // has to stop itself here before it works on with a node that may be gone.
                if (testing::Test::HasFailure()) return;
            }
        }
    }

    // A collection of everything: afterwards exactly the reachable nodes live.
    void CheckEverythingUnreachableGoes()
    {
        GC_Collect(4);
        // With the collector thread on, freeing may still be under way when the collection
        // returns. The table is only compared once that has finished.
        GC_WaitForThread();
        CheckReachableAlive();
        const std::vector<bool> reachable = Reachable();
        int live = 0;
        // Walks from registered objects to nodes, not the other way, so objects that do not belong
        // to the graph, such as the root, are simply skipped.
        for (int32_t i = 0; i < g_ObjectTable.capacity; ++i) {
            ZQObjectBase* object = g_ObjectTable.entries[i];
            if (object == nullptr) continue;
            auto found = byObject_.find(object);
            if (found == byObject_.end() || !IsNode(found->second)) continue;
            ++live;
            EXPECT_TRUE(reachable[found->second]) << "unreachable node " << found->second << " still lives";
        }
        int expected = 0;
        for (bool r : reachable) expected += r ? 1 : 0;
        // The loop catches unreachable nodes that survived; the equal counts also catch a
        // reachable node that is missing from the table.
        EXPECT_EQ(live, expected);
    }

private:
    // Gives 0 to n - 1, so n must be above zero. Callers check for empty lists first.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

    int AddNode(NodeKind kind, ZQObjectBase* object, int32_t generation)
    {
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{kind, object, generation, {}, -1});
        // When an address is recycled this overwrites the older entry, so the map leads to the
        // newest node made there.
        byObject_[object] = id;
        // Nothing may hold the new node yet; being listed here keeps it usable until the next
        // collection step.
        fresh_.push_back(id);
        return id;
    }

    int NewStructNode()
    {
        const int roll = Pick(10);
        // Rolls 0 to 6 give generation 0; rolls 7, 8 and 9 give 1, 2 and 3.
        const int32_t generation = roll < 7 ? 0 : roll - 6; // mostly young, some 1 .. 3
        GC_SetNewObjectGeneration(generation);
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        // The generation is a global setting, so it goes back to 0 before arrays and weak
        // references are made, which are recorded as generation 0.
        GC_SetNewObjectGeneration(0);
        const int id = AddNode(NodeKind::Struct, object, generation);
        object->SetSlotReal(kIdSlot, id, 0);
        nodes_[id].refs.assign(kRefSlots, -1);
        return id;
    }

    int NewArrayNode()
    {
        RValueArray* body = Array_Create();
        // The collector's object is the holder, not the body, so the node tracks the holder. The
        // node must exist before ArrayValue can look it up by id.
        const int id = AddNode(NodeKind::Array, body->holder, 0);
        RValue value = ArrayValue(id);
        RValue number{};
        number.InitReal(id);
        Array_SetElement(&value, &number, nullptr, 0);
        return id;
    }

    int NewWeakNode()
    {
        // Targets are gathered before the new node is added, so a weak reference cannot target
        // itself, though it may target another weak reference.
        const std::vector<int> targets = Usable();
        if (targets.empty()) return -1;
        const int target = targets[static_cast<size_t>(Pick(static_cast<int>(targets.size())))];
        auto* weak = new CWeakRef();
        const int id = AddNode(NodeKind::Weak, weak, 0);
        weak->SetSlotReal(kIdSlot, id, 0);
        weak->m_Target = nodes_[target].object;
        // The link is made in both directions: the weak reference knows its target, and the target
        // lists the weak reference. Reachable relies on the second direction.
        nodes_[target].object->AddWeakRef(weak);
        nodes_[id].weakTarget = target;
        return id;
    }

    RValue ArrayValue(int id)
    {
        RValue value{};
        value.kind = KIND_ARRAY;
        value.pArray = static_cast<GCArrayThing*>(nodes_[id].object)->m_pArray;
        return value;
    }

    RValue ValueOf(int id)
    {
        if (nodes_[id].kind == NodeKind::Array) return ArrayValue(id);
        RValue value{};
        value.InitObject(nodes_[id].object);
        return value;
    }

    // Nodes certainly alive: reachable ones, and those made since the last
    // collection step.
    std::vector<int> Usable()
    {
        const std::vector<bool> reachable = Reachable();
        std::vector<int> usable;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (reachable[i]) usable.push_back(static_cast<int>(i));
        }
        for (int id : fresh_) {
            // Only fresh nodes that are not already listed as reachable are added, so no id
            // appears twice and none is picked with double weight.
            if (!reachable[static_cast<size_t>(id)]) usable.push_back(id);
        }
        return usable;
    }

    std::vector<int> UsableHolders()
    {
        std::vector<int> holders;
        for (int id : Usable()) {
            // Weak references are left out because their refs list is empty and SetRef would treat
            // them as arrays.
            if (nodes_[id].kind != NodeKind::Weak) holders.push_back(id);
        }
        return holders;
    }

    int PickUsable()
    {
        const std::vector<int> usable = Usable();
        return usable.empty() ? -1 : usable[static_cast<size_t>(Pick(static_cast<int>(usable.size())))];
    }

    // Most new objects are stored right away, as scripts do.
    void StoreSomewhere(int id)
    {
        // The other three in ten stay unheld; unless a later store picks them up, they become
        // garbage at the next collection step.
        if (id >= 0 && Pick(10) < 7) Store(id);
    }

    // Stores a node into a random slot of a usable holder (or of the root).
    void Store(int target)
    {
        if (target < 0) return;
        const std::vector<int> holders = UsableHolders();
        // One store in twelve goes to the root even when holders exist. It replaces whatever the
        // slot held, so storing can also make garbage.
        if (holders.empty() || Pick(12) == 0) {
            SetRootSlot(Pick(kRootSlots), target);
            return;
        }
        // The holder may be the target itself or something the target leads to, which is how
        // cycles arise.
        SetRef(holders[static_cast<size_t>(Pick(static_cast<int>(holders.size())))], -1, target);
    }

    // Moves a reference from one holder to another, the way scripts move
    // objects around while marking is in progress.
    void Move()
    {
        const std::vector<int> holders = UsableHolders();
        if (holders.empty()) return;
        const int from = holders[static_cast<size_t>(Pick(static_cast<int>(holders.size())))];
        std::vector<int> slots;
        for (size_t s = 0; s < nodes_[from].refs.size(); ++s) {
            if (nodes_[from].refs[s] >= 0) slots.push_back(static_cast<int>(s));
        }
        if (slots.empty()) return;
        const int slot = slots[static_cast<size_t>(Pick(static_cast<int>(slots.size())))];
        // The new reference is written before the old one is cleared. If Store happens to pick the
        // very same slot, the next line clears it again, and the record still agrees with the
        // object.
        Store(nodes_[from].refs[static_cast<size_t>(slot)]);
        SetRef(from, slot, -1);
    }

    void SetRootSlot(int slot, int target)
    {
        RValue value{};
        value.kind = KIND_UNDEFINED;
        if (target >= 0) value = ValueOf(target);
        root_->SetSlotValue(kFirstRootSlot + slot, &value, 0);
        rootRefs_[static_cast<size_t>(slot)] = target;
    }

    // Writes node target (-1: undefined) into a slot of holder (-1: a random
    // slot, for arrays possibly one past the end).
    void SetRef(int holder, int slot, int target)
    {
        RValue value{};
        value.kind = KIND_UNDEFINED;
        if (target >= 0) value = ValueOf(target);
        Node& node = nodes_[static_cast<size_t>(holder)];
        if (node.kind == NodeKind::Struct) {
            if (slot < 0) slot = Pick(kRefSlots);
            node.object->SetSlotValue(kFirstRefSlot + slot, &value, 0);
        } else {
            // Element 0 holds the id; references go from element 1 on.
            if (slot < 0) slot = Pick(static_cast<int>(node.refs.size()) + 1);
            RValue array = ArrayValue(holder);
            Array_SetElement(&array, &value, nullptr, slot + 1);
            if (static_cast<size_t>(slot) >= node.refs.size()) node.refs.resize(static_cast<size_t>(slot) + 1, -1);
        }
        node.refs[static_cast<size_t>(slot)] = target;
    }

    void Drop()
    {
        const std::vector<int> holders = UsableHolders();
        if (holders.empty() || Pick(10) == 0) {
            SetRootSlot(Pick(kRootSlots), -1);
            return;
        }
        const int holder = holders[static_cast<size_t>(Pick(static_cast<int>(holders.size())))];
        // An array that has never held a reference has no entries, and Pick(0) would divide by
        // zero.
        if (nodes_[static_cast<size_t>(holder)].refs.empty()) return;
        SetRef(holder, Pick(static_cast<int>(nodes_[static_cast<size_t>(holder)].refs.size())), -1);
    }

    void CollectStep()
    {
        // Of 20 outcomes, one is a full request, three are complete collections of a random
        // generation from 0 to 4, and sixteen are automatic steps with a budget set just before.
        const int kind = Pick(20);
        if (kind == 0) {
            GC_RequestFullCollection();
            GC_Collect(-1);
        } else if (kind < 4) {
            GC_Collect(Pick(5));
        } else {
            // Mostly the smallest budget, so marking spans many mutations.
            GC_SetTargetFrameTime(Pick(4) == 0 ? Pick(40) : 0);
            GC_Collect(-1);
        }
        // The collection may have freed any new node that nothing held, so from here on only
        // reachability makes a node usable.
        fresh_.clear();
        CheckReachableAlive();
    }

    // What the test can reach: strong references from the root, and the weak
    // references of a reachable target (it keeps them alive).
    std::vector<bool> Reachable() const
    {
        // A flood fill with an explicit stack; the mark on each visited node ends cycles. If the
        // root holds 4, 4 holds 7 and weak reference 9 targets 7, then 4, 7 and 9 are reachable.
        // Had the root held only 9, node 7 would not be, since a weak node has no refs to follow.
        std::vector<bool> reachable(nodes_.size(), false);
        std::vector<std::vector<int>> weakOf(nodes_.size());
        for (size_t i = 0; i < nodes_.size(); ++i) {
            // The target is a valid index because NewWeakNode sets it before anything calls
            // Reachable again.
            if (nodes_[i].kind == NodeKind::Weak) weakOf[static_cast<size_t>(nodes_[i].weakTarget)].push_back(static_cast<int>(i));
        }
        std::vector<int> pending;
        for (int id : rootRefs_) {
            if (id >= 0) pending.push_back(id);
        }
        while (!pending.empty()) {
            const int id = pending.back();
            pending.pop_back();
            if (reachable[static_cast<size_t>(id)]) continue;
            reachable[static_cast<size_t>(id)] = true;
            for (int ref : nodes_[static_cast<size_t>(id)].refs) {
                if (ref >= 0) pending.push_back(ref);
            }
            for (int weak : weakOf[static_cast<size_t>(id)]) pending.push_back(weak);
        }
        return reachable;
    }

    // The object at the node's address is still the node: registered, and
    // carrying the node's id (a recycled object would carry another).
    bool IsNode(int id)
    {
        const Node& node = nodes_[static_cast<size_t>(id)];
        ZQObjectBase* object = node.object;
        if (object->m_TableIndex < 0 || ObjectTable_Get(object->m_TableIndex) != object) return false;
        const RValue* idValue = nullptr;
        // The address may belong to another kind of object by now.
        const int32_t expectedKind = node.kind == NodeKind::Array  ? ZQOBJECT_KIND_ARRAY_HOLDER
                                     : node.kind == NodeKind::Weak ? ZQOBJECT_KIND_WEAK_REF
                                                                   : ZQOBJECT_KIND_STRUCT;
        // Must come before the cast below, which is only valid for an array holder.
        if (object->m_Kind != expectedKind) return false;
        if (node.kind == NodeKind::Array) {
            RValueArray* body = static_cast<GCArrayThing*>(object)->m_pArray;
            if (body == nullptr || body->length < 1) return false;
            idValue = body->At(0);
        } else {
            idValue = object->FindSlot(kIdSlot);
        }
        // If node 12's address has been recycled for struct node 40, slot 0 reads 40: IsNode(12)
        // is then false and IsNode(40) true.
        return idValue != nullptr && idValue->Kind() == KIND_NUMBER && idValue->val == id;
    }

    void CheckReachableAlive()
    {
        const std::vector<bool> reachable = Reachable();
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (!reachable[i]) continue;
            const int id = static_cast<int>(i);
            ASSERT_TRUE(IsNode(id)) << "reachable node " << id << " was freed";
            const Node& node = nodes_[i];
            if (node.kind == NodeKind::Struct) {
                // Compares each recorded reference with the real slot, so a lost or changed member
                // shows up even if the object it should name is alive.
                for (int s = 0; s < kRefSlots; ++s) {
                    const int ref = node.refs[static_cast<size_t>(s)];
                    if (ref < 0) continue;
                    const RValue* cell = node.object->FindSlot(kFirstRefSlot + s);
                    ASSERT_NE(cell, nullptr);
                    // An array value points at the body while the node records the holder, so the
                    // comparison goes through the holder.
                    const ZQObjectBase* held = cell->Kind() == KIND_ARRAY ? cell->pArray->holder : cell->pObj;
                    ASSERT_EQ(held, nodes_[static_cast<size_t>(ref)].object);
                }
            }
            if (node.kind == NodeKind::Weak) {
                const auto* weak = static_cast<const CWeakRef*>(node.object);
                const int target = node.weakTarget;
                if (reachable[static_cast<size_t>(target)]) {
                    ASSERT_EQ(weak->m_Target, nodes_[static_cast<size_t>(target)].object);
                } else if (weak->m_Target != nullptr) {
                    ASSERT_TRUE(IsNode(target)) << "weak reference " << id << " points at a freed object";
                }
            }
        }
    }

    ZQObjectBase* root_;
    // The single source of every choice. Choices depend on this stream and the recorded graph, not
    // on what the collector did, so one seed gives the same operations with the thread on and off.
    std::mt19937 random_;
    std::vector<Node> nodes_;
    std::unordered_map<ZQObjectBase*, int> byObject_;
    std::vector<int> fresh_;
    std::vector<int> rootRefs_;
};

class GCRandomGraphTest : public GCTest, public testing::WithParamInterface<std::tuple<bool, uint32_t>> {};

TEST_P(GCRandomGraphTest, NothingReachableIsFreedAndEverythingUnreachableIs)
{
    const bool threadOn = std::get<0>(GetParam());
    if (threadOn) GC_StartThread();
    GC_SetThreadSwitch(threadOn);
    RandomGraph graph(root_, std::get<1>(GetParam()));
    graph.Run(4000);
    // After a failure the recorded graph may name freed objects, so the final check is skipped.
    if (HasFailure()) return;
    graph.CheckEverythingUnreachableGoes();
}

// Two thread settings times four seeds give eight tests, with names such as Thread_Seed1 and
// NoThread_Seed3.
INSTANTIATE_TEST_SUITE_P(Seeds, GCRandomGraphTest,
                         testing::Combine(testing::Bool(), testing::Values(1u, 2u, 3u, 20240601u)),
                         [](const testing::TestParamInfo<std::tuple<bool, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param) ? "Thread" : "NoThread") + "_Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
