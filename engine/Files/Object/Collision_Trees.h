#pragma once
// The three collision trees, one per collision space (0 the room, 1 and 2
// the instances of UI layers, chosen by instance flags 25 and 26), and which
// instances they hold.
//
// An instance is kept in its space's tree while collisions concern it: its
// object (or an ancestor) takes part in a collision event or was filled into
// the trees by a query, it is solid, or CollisionTreeMode keeps every
// instance there. Moves and shape changes only list the instance
// (CInstance::CollisionMarkDirty); Collision_UpdateDirty brings the listed
// entries up to date, so an instance that moves many times between two
// queries is refreshed once. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/RTree.h"

constexpr int32_t Collision_SpaceCount = 3;

// Every instance stays in the trees, whatever its object and flags.
extern bool CollisionTreeMode;

// The space of an instance: 2 with flag 26, else 1 with flag 25, else 0.
inline int32_t Collision_SpaceOf(const CInstance* instance)
{
    if ((instance->m_Instflags & INSTANCE_FLAG_COLLISION_SPACE_2) != 0) return 2;
    if ((instance->m_Instflags & INSTANCE_FLAG_COLLISION_SPACE_1) != 0) return 1;
    return 0;
}
namespace CollisionTrees {
// The trees by space, null until first used: read in line by the height
// test every query of an object makes, and by Collision_GetTree.
extern RTree* Trees[Collision_SpaceCount];
// Makes the tree of a space in 0 .. 2 that has none yet.
RTree* MakeTree(int32_t space);
// The height with the trees of spaces 0 and 1 made first.
int32_t MadeRoomTreesHeight();
// The instances whose tree entries wait for a refresh, read in line by
// every query before its search (most find none).
extern std::vector<CInstance*> Moved;
// Refreshes every listed instance but kept (null: none), which stays listed.
void RefreshMoved(CInstance* kept);
} // namespace CollisionTrees

// The tree of a collision space (made on first use), null outside 0 .. 2.
// In line: every search asks it, and all but the first find it made.
inline RTree* Collision_GetTree(int32_t space)
{
    if (space < 0 || space >= Collision_SpaceCount) return nullptr;
    RTree* tree = CollisionTrees::Trees[space];
    if (tree == nullptr) [[unlikely]] return CollisionTrees::MakeTree(space);
    return tree;
}

// The root level of the taller of the trees of spaces 0 and 1 (both made on
// first use): 0 while both roots are leaves.
inline int32_t Collision_RoomTreesHeight()
{
    const RTree* room = CollisionTrees::Trees[0];
    const RTree* ui = CollisionTrees::Trees[1];
    if (room == nullptr || ui == nullptr) [[unlikely]] return CollisionTrees::MadeRoomTreesHeight();
    const int32_t first = room->RootLevel();
    const int32_t second = ui->RootLevel();
    return first > second ? first : second;
}
// The instance flags that keep an instance out of the trees: removed,
// deactivated, already in a tree, destroyed, and managed while managed
// instances are left out.
uint32_t Collision_ExclusionMask();
// Brings the tree entries of the listed instances up to date, but for
// `kept` when a query never offers it (self, in a query that leaves self
// out; null keeps none): its entry is not read, so it stays listed and is
// refreshed by a later query, where it stands then. A query made with self
// moved to another place so does not leave self's entry at that place, and
// self moved twice between two queries (a step, then a ride) is refreshed
// once.
inline void Collision_UpdateDirtyExcept(CInstance* kept)
{
    const std::vector<CInstance*>& moved = CollisionTrees::Moved;
    if (moved.empty() || (moved.size() == 1 && moved.front() == kept)) return;
    CollisionTrees::RefreshMoved(kept);
}
inline void Collision_UpdateDirty()
{
    Collision_UpdateDirtyExcept(nullptr);
}
// Whether the instance's entry in a tree has a box that meets the box, as a
// search of that tree tests it: false when the instance is in no tree or
// only waits to be entered, which no search finds.
bool Collision_EntryMeets(const CInstance* instance, const RTreeBox& box);
// Whether the instance's tree entry is of any of the kinds, as a search for
// them tests it: false when it has none.
bool Collision_EntryOfKinds(const CInstance* instance, RTree::Kinds kinds);
// Empties the three trees; with clearMarks every object's tree mark is
// cleared too. The current room's active instances are listed for
// re-insertion.
void Collision_ResetTrees(bool clearMarks);
// The same without clearing marks (room start, end of the game).
void Collision_ResetTrees();
// Empties the trees before a mass removal, so the instances leave no tree
// one by one; a reset makes them again.
void Collision_DropTrees();
// Leaves managed instances out of the trees (flag 21 joins the exclusion
// mask) or lets them back, then rebuilds the trees.
void Collision_SetManagedExcluded(bool excluded);
// How many times the trees were dropped, and rebuilt, since the start.
int64_t Collision_TreeDropCount();
int64_t Collision_TreeResetCount();
