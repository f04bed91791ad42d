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
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Files/Physics/PhysicsDebugRender.h"
#include "engine/Files/Physics/PhysicsObject.h"
#include "engine/Files/Physics/PhysicsParticles.h"
#include "engine/Platform/RobinHoodMap.h"

class CInstance;
class CPhysicsFixture;
class CPhysicsJoint;
class CPhysicsWorld;
class CSprite;
class IBuffer;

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

// The pair of engine fixtures a contact entry stands for, smaller address
// first, so both orders of one pair meet in the same entry.
struct PhysicsFixturePair {
    const PhysicsFixtureLink* a;
    const PhysicsFixtureLink* b;
};

struct PhysicsFixturePairPolicy {
    static uint32_t Hash(PhysicsFixturePair key)
    {
        const uint64_t h = reinterpret_cast<uintptr_t>(key.a) * 0x9E3779B97F4A7C15ull ^
                           reinterpret_cast<uintptr_t>(key.b) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
    }
    static bool Equal(PhysicsFixturePair x, PhysicsFixturePair y) { return x.a == y.a && x.b == y.b; }
    static constexpr bool TrackLongestProbe = false;
};

// What the particle group readers read.
enum class ParticleGroupReading {
    Count, Flags, Mass, Inertia, CentreX, CentreY, VelocityX, VelocityY, AngularVelocity, X, Y, Angle
};

// How physics_particle_draw_ext draws each particle (angle in radians).
struct ParticleLook {
    float xscale = 1.0f;
    float yscale = 1.0f;
    float angle = 0.0f;
    uint32_t colour = 0xFFFFFF;
    float alpha = 1.0f;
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
    // Whether A's fixtures, placed at (x, y) metres and angle radians,
    // overlap B's where B is.
    bool TestOverlap(const CInstance* a, const CInstance* b, float x, float y, float angle) const;
    // Draws the world for debugging; script flags 1 shapes, 2 joints, 4
    // centres of mass, 8 bounding boxes, 64 broad-phase pairs.
    void DrawDebug(uint32_t scriptFlags);

    // ---- joints (ids, or -1 when none is made; lengths in metres) ------------------------
    CPhysicsJoint* AddJoint(const b2JointDef& def, int32_t kind);
    // False when the id names no joint. Gear joints over the joint go first.
    bool DeleteJoint(int32_t id);
    // Every joint on the body, for its release.
    void DeleteBodyJoints(b2Body* body);
    int32_t CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchorA, b2Vec2 anchorB, bool collide);
    int32_t CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchorA, b2Vec2 anchorB, float maxLength,
                            bool collide);
    int32_t CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, float lower, float upper,
                                bool enableLimit, float maxMotorTorque, float motorSpeed, bool enableMotor,
                                bool collide);
    int32_t CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, b2Vec2 axis, float lower,
                                 float upper, bool enableLimit, float maxMotorForce, float motorSpeed, bool enableMotor,
                                 bool collide);
    int32_t CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 groundA, b2Vec2 groundB, b2Vec2 localA,
                              b2Vec2 localB, float ratio, bool collide);
    int32_t CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, b2Vec2 axis, bool enableMotor,
                             float maxMotorTorque, float motorSpeed, float frequency, float dampingRatio, bool collide);
    int32_t CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1, CPhysicsJoint* joint2,
                            float ratio);
    int32_t CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, float referenceAngle, float frequency,
                            float dampingRatio, bool collide);
    int32_t CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, float maxForce, float maxTorque,
                                bool collide);

    // ---- particles (pixels and degrees) ---------------------------------------------------
    CParticleSystem& Particles();
    int32_t ParticleCount();
    int32_t CreateParticle(uint32_t flags, float x, float y, float vx, float vy, int32_t colour, float alpha,
                           int32_t category);
    void DeleteParticle(int32_t index);
    void DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    void DeleteParticlesInCircle(float x, float y, float radius);
    void DeleteParticlesInPolygon(const float* points, int32_t count);
    void SetParticleFlags(int32_t index, uint32_t flags);
    // Category 0 names every particle.
    void SetParticleCategoryFlags(int32_t category, uint32_t flags);
    // The group definition, built in three steps: begin, a shape, end.
    void BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx, float vy,
                            float angularVelocity, int32_t colour, float alpha, float strength, int32_t category);
    void SetParticleGroupBox(float halfWidth, float halfHeight);
    void SetParticleGroupCircle(float radius);
    void SetParticleGroupPolygon();
    void AddParticleGroupPoint(float x, float y);
    int32_t EndParticleGroup();
    void DeleteParticleGroup(int32_t slot);
    void JoinParticleGroups(int32_t slotA, int32_t slotB);
    // 0 for a slot that holds no group.
    float ParticleGroupValue(int32_t slot, ParticleGroupReading reading);
    void SetParticleGroupFlags(int32_t slot, uint32_t flags);
    bool ParticleGroupRange(int32_t slot, int32_t* first, int32_t* last);
    // Writes the parts what selects of particles [start, end) at the
    // buffer's position, then puts the position back.
    void WriteParticleData(IBuffer* buffer, uint32_t what, int32_t start, int32_t end);
    // Each matching particle as a quad of the sprite's frame; look null draws
    // them at scale 1 in their own colours.
    void DrawParticlesWith(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t frame,
                           const ParticleLook* look);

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
    void DeleteAllJoints();
    void RefreshFilters();
    // The entry being dispatched and whether the instance is part of it.
    const PhysicsContactEntry* CurrentEntryOf(const CInstance* instance) const;

    std::vector<PhysicsContactEntry> m_Contacts;
    // Entries of this frame's steps by fixture pair.
    RobinHoodMap<PhysicsFixturePair, int32_t, PhysicsFixturePairPolicy> m_ContactIndex;
    const PhysicsContactEntry* m_pCurrentContact = nullptr;
    PhysicsContactEntry m_Dispatching; // the popped entry while its events run
    std::unique_ptr<b2World> m_pWorld;
    std::unique_ptr<CRunnerContactListener> m_pListener;
    std::unique_ptr<CPhysicsDebugRender> m_pDebugRender;
    std::unique_ptr<CParticleSystem> m_pParticles;
    ParticleGroupDef m_GroupDef;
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
