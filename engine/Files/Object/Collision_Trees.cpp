// The collision trees of the three spaces and the list of moved instances
// that the next query brings up to date.

#include "engine/Files/Object/Collision_Trees.h"

#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/RTree.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

// While set, Concerned is true for every instance, so solidity and object marks stop counting; the
// flags in ExclusionMask still keep an instance out.
bool CollisionTreeMode = false;

namespace {

// INSTANCE_FLAG_IN_COLLISION_TREE is part of the mask, so Refresh and CollisionAdd strip it before
// testing; otherwise an instance with an entry would be put out by its own refresh.
constexpr uint32_t kBaseExclusion = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED |
                                    INSTANCE_FLAG_IN_COLLISION_TREE | INSTANCE_FLAG_DESTROYED;

using CollisionTrees::Moved;
using CollisionTrees::Trees;
uint32_t ExclusionMask = kBaseExclusion;
int64_t TreeDrops = 0;
int64_t TreeResets = 0;

bool InTree(const CInstance* instance)
{
    return instance->m_TreeRef.leaf != nullptr || instance->m_TreeRef.pending >= 0;
}

// The collision-event pass marks only the objects an event names, yet an
// event with an object also meets the instances of its descendants: so a
// mark on any ancestor counts.
bool ObjectConcerned(const CObject* object)
{
    constexpr uint32_t marks = ObjectFlag_CollisionEvents | ObjectFlag_CollisionTree;
    // The step limit, one above the object count, ends the walk with false if the parent links
    // ever form a loop.
    for (int32_t steps = Object_Count() + 1; object != nullptr && steps > 0; --steps) {
        if ((object->m_Flags & marks) != 0) return true;
        object = object->m_pParent;
    }
    return false;
}

bool Concerned(const CInstance* instance)
{
    return CollisionTreeMode || (instance->m_Instflags & INSTANCE_FLAG_SOLID) != 0 ||
           ObjectConcerned(instance->m_pObject);
}

void LeaveTree(CInstance* instance)
{
    if (instance->m_TreeSpace >= 0 && Trees[instance->m_TreeSpace] != nullptr) {
        Trees[instance->m_TreeSpace]->Remove(instance);
    }
    instance->m_TreeSpace = -1;
    instance->m_Instflags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
}

// Removes in constant time by moving the last entry into the freed slot: with A, B, C listed,
// unlisting A leaves C, B and gives C slot 0. When the instance is itself the last entry, the
// reset to -1 has to come after that slot is written.
void Unlist(CInstance* instance)
{
    const int32_t slot = instance->m_CollisionDirtySlot;
    if (slot < 0) return;
    CInstance* last = Moved.back();
    Moved[slot] = last;
    last->m_CollisionDirtySlot = slot;
    Moved.pop_back();
    instance->m_CollisionDirtySlot = -1;
}

// Puts the instance's entry where its box and space are now, or takes it
// out when it no longer belongs in a tree.
void Refresh(CInstance* instance)
{
    const uint32_t keepsOut = ExclusionMask & ~INSTANCE_FLAG_IN_COLLISION_TREE;
    if (instance->IsForgotten() || (instance->m_Instflags & keepsOut) != 0 || !Concerned(instance)) {
        LeaveTree(instance);
        return;
    }
    instance->ComputeBoundingBox();
    const InstanceBBox& b = instance->i_bbox;
    const int32_t space = Collision_SpaceOf(instance);
    // An instance whose space flags changed leaves its old tree first, since it has one m_TreeRef
    // and one m_TreeSpace for all three.
    if (instance->m_TreeSpace != space) LeaveTree(instance);
    RTree* tree = Collision_GetTree(space);
    tree->Update(RTreeBox{b.left, b.top, b.right, b.bottom}, instance);
    if (InTree(instance)) {
        instance->m_TreeSpace = space;
        instance->m_Instflags |= INSTANCE_FLAG_IN_COLLISION_TREE;
    } else {
        instance->m_TreeSpace = -1;
        instance->m_Instflags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
    }
}

void ListRoomInstances()
{
    if (CurrentRoom == nullptr) return;
    InstanceLinkList& list = CurrentRoom->m_Active;
    for (InstanceLink* link = list.sentinel.next; link != &list.sentinel; link = link->next) {
        link->instance->m_Instflags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
        link->instance->CollisionMarkDirty();
    }
}

void ClearTrees()
{
    for (RTree* tree : Trees) {
        if (tree != nullptr) tree->Clear();
    }
}

} // namespace

namespace CollisionTrees {

RTree* Trees[Collision_SpaceCount] = {};

RTree* MakeTree(int32_t space)
{
    Trees[space] = new RTree();
    return Trees[space];
}
std::vector<CInstance*> Moved;

// Both slots are filled before the height is asked again, so the inline test finds no null and
// does not call back here.
int32_t MadeRoomTreesHeight()
{
    Collision_GetTree(0);
    Collision_GetTree(1);
    return Collision_RoomTreesHeight();
}

// Takes entries from the back until the list is empty, so an instance listed during a refresh is
// handled too. While off the list, kept holds its old slot number, which makes CollisionMarkDirty
// return early and stops it from being listed twice.
void RefreshMoved(CInstance* kept)
{
    bool listed = false;
    while (!Moved.empty()) {
        CInstance* instance = Moved.back();
        Moved.pop_back();
        if (instance == kept) {
            listed = true;
            continue;
        }
        instance->m_CollisionDirtySlot = -1;
        Refresh(instance);
    }
    // Listed again as CollisionMarkDirty lists it, at the list's end.
    if (listed) {
        kept->m_CollisionDirtySlot = static_cast<int32_t>(Moved.size());
        Moved.push_back(kept);
    }
}

} // namespace CollisionTrees

uint32_t Collision_ExclusionMask()
{
    return ExclusionMask;
}

void Collision_ResetTrees()
{
    Collision_ResetTrees(false);
}

void Collision_ResetTrees(bool clearMarks)
{
    ++TreeResets;
    ClearTrees();
    // Marks are cleared before the listing, because CollisionMarkDirty asks Concerned, which reads
    // them.
    if (clearMarks) {
        Object_ForEach([](CObject* object, void*) { object->m_Flags &= ~ObjectFlag_CollisionTree; }, nullptr);
    }
    ListRoomInstances();
}

// Unlike a reset, this lists no instance and leaves Moved as it is.
void Collision_DropTrees()
{
    ++TreeDrops;
    ClearTrees();
}

void Collision_SetManagedExcluded(bool excluded)
{
    // The mask changes at once, but instances enter or stay out by it only when the listed ones
    // are refreshed.
    ExclusionMask = excluded ? kBaseExclusion | INSTANCE_FLAG_MANAGED : kBaseExclusion;
    Collision_ResetTrees(false);
}

int64_t Collision_TreeDropCount()
{
    return TreeDrops;
}

int64_t Collision_TreeResetCount()
{
    return TreeResets;
}

// ---- the instance's side ------------------------------------------------------------------

void CInstance::CollisionAdd()
{
    ComputeBoundingBox(true);
    if (InTree(this) || (m_Instflags & ExclusionMask & ~INSTANCE_FLAG_IN_COLLISION_TREE) != 0) return;
    Refresh(this);
}

void CInstance::CollisionRemove()
{
    // The destructor may run on the collector thread after the main thread
    // has released the instance: then there is nothing left to touch here.
    if (m_CollisionDirtySlot < 0 && !InTree(this)) {
        m_TreeSpace = -1;
        m_Instflags &= ~INSTANCE_FLAG_IN_COLLISION_TREE;
        return;
    }
    // Both steps are needed: an entry left in Moved would make a later RefreshMoved use an
    // instance that is gone.
    Unlist(this);
    LeaveTree(this);
}

void CInstance::CollisionMarkDirty()
{
    if (m_CollisionDirtySlot >= 0 || IsForgotten()) return;
    // An instance with an entry is listed even when collisions no longer concern it, so that
    // Refresh can take the entry out.
    if (!InTree(this) && !Concerned(this)) return;
    m_CollisionDirtySlot = static_cast<int32_t>(Moved.size());
    Moved.push_back(this);
}

void CObject::MarkTreeFilled()
{
    if ((m_Flags & ObjectFlag_CollisionTree) != 0) return;
    m_Flags |= ObjectFlag_CollisionTree;
    const int32_t self = GetIndex();
    Object_ForEach(
        [](CObject* object, void* context) {
            if ((object->m_Flags & ObjectFlag_CollisionTree) != 0) return;
            if (object->IsDescendantOf(*static_cast<const int32_t*>(context))) {
                object->m_Flags |= ObjectFlag_CollisionTree;
            }
        },
        const_cast<int32_t*>(&self));
    // The marks are set before this walk, since CollisionMarkDirty turns away an instance that is
    // neither in a tree nor concerned.
    for (ObjectInstanceNode* node = m_InstancesRecursive.head; node != nullptr; node = node->next) {
        node->instance->CollisionMarkDirty();
    }
}
