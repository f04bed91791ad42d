#pragma once
// The physics world of a room: a thin owner around one library world that
// converts between the engine's pixels and degrees and the library's metres
// and radians, steps the library once or several times per frame, writes the
// bodies' positions and angles back into their instances and turns the
// contacts of the steps into collision events. While a room has a world, the
// frame calls Update in place of instance motion and the collision stage.
//
// Which instances may touch at all is decided by collision categories: a
// physics instance collides only with instances of objects it has a
// collision event with (either way), or through a shared positive group.
// Main thread only, inside the frame lock.

#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Physics/PhysicsObject.h"

class CInstance;
class CPhysicsFixture;
class CPhysicsWorld;

constexpr int32_t PhysicsWorld_CategoryCount = 32;
constexpr int32_t PhysicsContact_MaxManifolds = 8;
// A frame never takes more library steps than this, whatever the ratio of
// update speed to game speed asks.
constexpr int32_t PhysicsWorld_MaxStepsPerFrame = 10000;

struct PhysicsWorldPoints {
    b2Vec2 normal;
    b2Vec2 points[2];
};

// The contacts of one engine fixture pair in this frame: one manifold per
// step in which the library solved (or, for sensors, began) the contact.
struct PhysicsContactEntry {
    int32_t manifoldCount = 0;
    PhysicsFixtureLink* fixtureA = nullptr;
    PhysicsFixtureLink* fixtureB = nullptr;
    b2Manifold manifolds[PhysicsContact_MaxManifolds];
    PhysicsWorldPoints world[PhysicsContact_MaxManifolds];
};

struct PhysicsCategorySlot {
    int32_t objectIndex = -1;
    uint32_t category = 0;
    uint32_t mask = 0;
};

class CRunnerContactListener final : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : m_pWorld(world) {}
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CPhysicsWorld* m_pWorld;
};

// The library's filter data holds 16 bits; categories need 32, so the
// decision is made here from the engine fixtures' own bits.
class CPhysicsContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

class CPhysicsWorld {
public:
    // A world with gravity (0, 10).
    CPhysicsWorld(float scale, int32_t updateSpeed);
    // A new, empty world with the source's scale, update speed, iterations
    // and gravity.
    explicit CPhysicsWorld(const CPhysicsWorld& source);
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;
    // Releases the physics objects of every instance with a body here.
    ~CPhysicsWorld();

    // Metres per second squared; unless both are 0, wakes every dynamic body.
    void SetGravity(float x, float y);
    b2Vec2 GetGravity() const { return m_pWorld->GetGravity(); }
    // One frame of physics at fps frames per second.
    void Update(int32_t fps, bool anyPath);

    // Binds the definition to the instance: makes its body on first use, adds
    // the fixture; returns the fixture id or -1. Offsets in pixels.
    int32_t BindFixture(CPhysicsFixture* definition, CInstance* instance, float offsetX, float offsetY,
                        bool offsetMovesBody);
    // Destroys the object's body (its fixtures first leave the contact stack).
    void DestroyBody(CPhysicsObject* object);

    // ---- contacts and categories ------------------------------------------------------
    void RecordContact(b2Contact* contact);
    PhysicsContactEntry* PopContact();
    void ClearFixtureContacts(const PhysicsFixtureLink* fixture);
    // The category slot of the object (0 .. 31), or -1 for none.
    int32_t AssignCollisionCategory(int32_t objectIndex);
    // What phy_collision_* read during a collision event.
    int32_t GetContactPointCount(const CInstance* instance) const;
    bool GetContactPoint(const CInstance* instance, int32_t index, float* x, float* y) const;
    bool GetContactNormal(const CInstance* instance, int32_t index, float* x, float* y) const;

    b2World* Library() const { return m_pWorld.get(); }
    int32_t ContactCount() const { return static_cast<int32_t>(m_Contacts.size()); }
    const PhysicsCategorySlot& Category(int32_t slot) const { return m_Categories[slot]; }

    int32_t m_UpdateSpeed = 0;
    int32_t m_Iterations = 10;
    float m_Scale = 0.1f;
    bool m_Paused = false;

private:
    void Init(b2Vec2 gravity);
    void ReleaseAllBodies();
    void RefreshFilters();
    // The entry being dispatched and whether the instance is part of it.
    const PhysicsContactEntry* CurrentEntryOf(const CInstance* instance) const;

    std::vector<PhysicsContactEntry> m_Contacts;
    const PhysicsContactEntry* m_pCurrentContact = nullptr;
    PhysicsContactEntry m_Dispatching; // the popped entry while its events run
    std::unique_ptr<b2World> m_pWorld;
    std::unique_ptr<CRunnerContactListener> m_pListener;
    CPhysicsContactFilter m_Filter;
    PhysicsCategorySlot m_Categories[PhysicsWorld_CategoryCount];
};

// The world of the current room, or null.
CPhysicsWorld* PhysicsWorld_Current();
// The instance that owns a body.
inline CInstance* PhysicsBody_Instance(b2Body* body)
{
    return body != nullptr ? reinterpret_cast<CInstance*>(body->GetUserData().pointer) : nullptr;
}
