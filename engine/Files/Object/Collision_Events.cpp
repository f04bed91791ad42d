// The collision-event stage of the step.
//
// For each object that takes part in collision events (flag 0x08), in index
// order, and each of its collision events (4, t), in ascending t: every live
// instance of the object's own list, made before the stage began, looks in
// its space's tree for the live instances of t or of t's descendants that it
// collides with, and receives (4, t) once with each as other. The hits of one
// instance are collected before any event runs: handlers may move, create or
// destroy instances, which must not happen under a running search. Each is
// looked up again by id before its event, so one destroyed or freed by an
// earlier handler receives nothing and is no one's other. Solid instances are
// not pushed back: no event here asks for it.

#include <algorithm>
#include <vector>

#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Object/RTree.h"
#include "engine/Files/Room/Room_Main.h"

namespace {


struct HitSearch {
    CInstance* self;
    int32_t target;
    uint64_t stamp;
    std::vector<int32_t>* hits;
};

bool CollectHit(CInstance* candidate, void* context)
{
    const auto* search = static_cast<HitSearch*>(context);
    if (candidate == search->self || !candidate->IsLive() || candidate->IsForgotten() ||
        candidate->m_CreationCounter > search->stamp) {
        return true;
    }
    const CObject* object = candidate->m_pObject;
    const bool ofTarget = candidate->i_objectindex == search->target ||
                          (object != nullptr && object->IsDescendantOf(search->target));
    if (ofTarget && search->self->CollidesWith(candidate, true)) search->hits->push_back(candidate->m_ID);
    return true;
}

CInstance* LiveById(int32_t id, uint64_t stamp)
{
    CInstance* instance = FindInstanceById(id);
    if (instance == nullptr || !instance->IsLive() || instance->IsForgotten() || instance->m_CreationCounter > stamp) {
        return nullptr;
    }
    return instance;
}

} // namespace

void PerformCollisionEvents()
{
    ProfilerSection section(ProfileStage::HandleCollision);
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    const uint64_t stamp = Instance_UpdateCounter++;
    std::vector<int32_t> targets;
    std::vector<int32_t> selves;
    std::vector<int32_t> hits;
    const int32_t limit = Object_IndexLimit();
    for (int32_t index = 0; index < limit; ++index) {
        CObject* object = Object_Find(index);
        if (object == nullptr || (object->m_Flags & ObjectFlag_CollisionEvents) == 0) continue;
        targets.clear();
        for (int32_t c = 0; c < object->m_Events.Capacity(); ++c) {
            const EventMap::Cell* cell = object->m_Events.CellAt(c);
            if (!EventMap::IsUsed(*cell) || static_cast<int32_t>(cell->key >> 32) != EventKind_Collision) continue;
            targets.push_back(static_cast<int32_t>(static_cast<uint32_t>(cell->key)));
        }
        std::sort(targets.begin(), targets.end());
        for (int32_t target : targets) {
            if (Object_Find(target) == nullptr) continue;
            selves.clear();
            for (ObjectInstanceNode* node = object->m_Instances.head; node != nullptr; node = node->next) {
                selves.push_back(node->instance->m_ID);
            }
            for (int32_t selfId : selves) {
                if (CurrentRoom != room) return;
                CInstance* self = LiveById(selfId, stamp);
                if (self == nullptr || self->m_pObject != object) continue;
                Collision_UpdateDirty();
                self->ComputeBoundingBox();
                const InstanceBBox& b = self->i_bbox;
                hits.clear();
                HitSearch search{self, target, stamp, &hits};
                Collision_GetTree(Collision_SpaceOf(self))
                    ->Search(RTreeBox{b.left, b.top, b.right, b.bottom}, RTree::KindOf(target), &CollectHit, &search);
                for (int32_t otherId : hits) {
                    // An earlier handler may have destroyed either side.
                    self = LiveById(selfId, stamp);
                    if (self == nullptr || CurrentRoom != room) break;
                    CInstance* other = LiveById(otherId, stamp);
                    if (other == nullptr) continue;
                    Instance_PerformEvent(self, other, EventKind_Collision, target);
                }
            }
        }
    }
}
