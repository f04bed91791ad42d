// The collision-event stage against a pairwise brute force over random rooms
// (parents and children, deactivated and destroyed instances, collision
// spaces), and handlers that move, destroy and create instances mid-stage.

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

using Event = std::tuple<int32_t, int32_t, int32_t>; // self id, other id, event's object

// Every collision handler records its event in seen_ and then runs the optional onEvent_. The
// first test leaves that hook empty and compares the record with BruteForce; the second uses it to
// change the room while the stage is running.
class CollisionEventTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            // The sprite ids are static, so the sprites are added once and reused by later tests.
            // Their size, box and collision kind are set again each time.
            if (sprites_[i] < 0) sprites_[i] = Sprite_AddEmpty(i == 0 ? "spr_event_box" : "spr_event_turned");
            CSprite* s = Sprite_Get(sprites_[i]);
            s->width = s->height = 12;
            s->bboxLeft = s->bboxTop = 1;
            s->bboxRight = s->bboxBottom = 10;
            s->originX = s->originY = 6;
            s->SetCollisionKind(i == 0 ? SPRITE_COLLISION_BOX : SPRITE_COLLISION_ROTATED_BOX);
        }
        // 0 collides with 1 (and so with 2, its child); 3 with 3 and with 0;
        // 4 inherits 3's events; 5 takes no part.
        MakeObject(0);
        MakeObject(1);
        MakeObject(2, 1);
        MakeObject(3);
        MakeObject(4, 3);
        MakeObject(5);
        // The last argument is the handler slot. It has to match the targets table below: slot 0
        // is the event with object 1, slot 1 with object 3 and slot 2 with object 0.
        AddEvent(0, EventKind_Collision, 1, 0);
        AddEvent(3, EventKind_Collision, 3, 1);
        AddEvent(3, EventKind_Collision, 0, 2);
        FinishObjects();
        CreateColPairs();
        Collision_ResetTrees(false);
        const int32_t targets[3] = {1, 3, 0};
        for (int unit = 0; unit < 3; ++unit) {
            // The target is captured by value because the table is local to SetUp and gone by the
            // time an event runs the handler.
            Handlers[unit] = [this, t = targets[unit]](CInstance* self, CInstance* other) {
                // The ids are recorded before the hook runs, since the hook may destroy either
                // instance.
                seen_.emplace_back(self->m_ID, other->m_ID, t);
                if (onEvent_) onEvent_(self, other);
            };
        }
    }
    void TearDown() override
    {
        WorldTest::TearDown();
        Collision_ResetTrees(true);
        // The pair set keeps its keys across builds: later tests start empty.
        ObjectLists_Free();
    }

    void RandomRoom(std::mt19937& rng, int count)
    {
        std::uniform_real_distribution<float> pos(0, 200), angle(0, 360), unit(0, 1);
        for (int i = 0; i < count; ++i) {
            CInstance* inst = Spawn(static_cast<int32_t>(rng() % 6), pos(rng), pos(rng));
            inst->SetSpriteIndex(sprites_[rng() % 2]);
            if (unit(rng) < 0.3f) inst->SetImageAngle(angle(rng));
            if (unit(rng) < 0.2f) inst->SetImageXScale(0.5f + 2 * unit(rng));
            // One roll picks at most one fate: below 0.05 deactivated, up to 0.1 destroyed, up to
            // 0.2 moved to the other collision space, and the remaining 80 percent left alone.
            const float roll = unit(rng);
            if (roll < 0.05f) {
                inst->Deactivate();
            } else if (roll < 0.1f) {
                inst->DestroyWithEvents();
            } else if (roll < 0.2f) {
                inst->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_1;
                // The flag is written directly, so the instance has to be marked dirty by hand for
                // its collision data to follow the change of space.
                inst->CollisionMarkDirty();
            }
        }
    }

    // Every instance leaves through the purge, as destroyed ones do.
    void EmptyRoom()
    {
        // Counts every instance in both lists, including those RandomRoom already destroyed. The
        // total is therefore set as the pending count and not added to it.
        int32_t n = 0;
        for (InstanceLinkList* list : {&room_->m_Active, &room_->m_Deactivated}) {
            for (InstanceLink* l = list->sentinel.next; l != &list->sentinel; l = l->next, ++n) {
                l->instance->m_Instflags |= INSTANCE_FLAG_REMOVED;
            }
        }
        Instance_SetPendingRemovalCount(n);
        Room_RemoveDestroyedInstances();
    }

    std::vector<Event> BruteForce()
    {
        std::vector<CInstance*> all;
        for (InstanceLink* l = room_->m_Active.sentinel.next; l != &room_->m_Active.sentinel; l = l->next) {
            all.push_back(l->instance);
        }
        // Inheritance on the self side is written out: the two rows for object 4 are the events it
        // gets from 3. Inheritance on the other side is left to IsDescendantOf, so object 2 has no
        // row as a target.
        const std::vector<std::pair<int32_t, int32_t>> events = {{0, 1}, {3, 0}, {3, 3}, {4, 0}, {4, 3}};
        std::vector<Event> out;
        for (auto [object, target] : events) {
            for (CInstance* self : all) {
                if (self->i_objectindex != object || !self->IsLive()) continue;
                // The pairs are ordered, so two touching instances a and b of object 3 give both
                // (a, b, 3) and (b, a, 3).
                for (CInstance* other : all) {
                    if (other == self || !other->IsLive()) continue;
                    if (Collision_SpaceOf(other) != Collision_SpaceOf(self)) continue;
                    if (other->i_objectindex != target && !other->m_pObject->IsDescendantOf(target)) continue;
                    if (self->CollidesWith(other)) out.emplace_back(self->m_ID, other->m_ID, target);
                }
            }
        }
        // Only the set of events is compared, not the order in which the stage raises them, so
        // both sides are sorted.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<Event> seen_;
    std::function<void(CInstance*, CInstance*)> onEvent_;
    static inline int32_t sprites_[2] = {-1, -1};
};

TEST_F(CollisionEventTest, TheStageRaisesWhatAPairwiseBruteForceFinds)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        RandomRoom(rng, 120);
        // Taken from the same room just before the stage. The handlers only record in this test,
        // so the stage sees the positions the brute force saw.
        const std::vector<Event> expected = BruteForce();
        seen_.clear();
        PerformCollisionEvents();
        std::vector<Event> got = seen_;
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "seed " << seed;
        // Two empty lists would also be equal, so each seed must produce some events for the
        // comparison to mean anything.
        EXPECT_FALSE(expected.empty());
        // Each (self, other) pair of one event comes once.
        EXPECT_EQ(std::set<Event>(got.begin(), got.end()).size(), got.size());
        EmptyRoom();
    }
}

TEST_F(CollisionEventTest, HandlersThatMoveDestroyAndCreateInstancesStaySafe)
{
    // The handlers draw from the same generator that fills the rooms, so what happens depends on
    // the order of events. The test therefore checks rules that hold for any order and expects no
    // fixed list.
    std::mt19937 rng(77);
    std::uniform_real_distribution<float> pos(0, 200);
    std::set<int32_t> destroyed;
    std::set<int32_t> created;
    onEvent_ = [&](CInstance* self, CInstance* other) {
        // Nothing destroyed earlier in the stage, and nothing made during
        // it, takes part in an event.
        EXPECT_EQ(destroyed.count(self->m_ID) + destroyed.count(other->m_ID), 0u);
        EXPECT_EQ(created.count(self->m_ID) + created.count(other->m_ID), 0u);
        switch (rng() % 4) {
        case 0:
            // The id is noted before the destroy call, while the instance is certainly still there
            // to be read.
            destroyed.insert(other->m_ID);
            other->DestroyWithEvents();
            break;
        case 1:
            self->SetPosition(pos(rng), pos(rng));
            // Puts the other instance exactly on top of the first, so the pair overlaps at a place
            // the stage did not start from.
            other->SetPosition(self->i_x, self->i_y);
            break;
        case 2:
            // The new instance stands on self and is of object 3, which has events with 0 and 3.
            // It would be a likely partner if the stage let new instances in.
            created.insert(Spawn(3, self->i_x, self->i_y)->m_ID);
            break;
        default:
            destroyed.insert(self->m_ID);
            self->DestroyWithEvents();
            break;
        }
    };
    // The room is not emptied between rounds, so survivors stay and each round adds 150 more
    // instances.
    for (int round = 0; round < 6; ++round) {
        RandomRoom(rng, 150);
        PerformCollisionEvents();
        EXPECT_TRUE(Collision_GetTree(0)->CheckStructure());
        // The removed instances leave, and the next stage runs over the rest.
        Room_RemoveDestroyedInstances();
        destroyed.clear();
        created.clear();
        PerformCollisionEvents();
    }
    // Guards against a run in which hardly any handler was called and the checks inside it proved
    // nothing.
    EXPECT_GT(seen_.size(), 50u);
}

} // namespace
