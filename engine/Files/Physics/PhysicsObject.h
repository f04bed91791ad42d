#pragma once
// The physics representation of one instance: its body in a room's physics
// world, the offset between body and instance, the body position before the
// last steps, its object's collision-category slot, and the fixtures bound to
// it under ids counted from 0 in binding order.
//
// One engine fixture may be several library fixtures (a polygon of more than
// 8 points is a fan of pieces); a PhysicsFixtureLink stands for the whole and
// is the user data of each piece, so contacts and filters speak of engine
// fixtures. Main thread only.

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CPhysicsObject;
class CPhysicsWorld;

struct PhysicsFixtureLink {
    CPhysicsObject* owner = nullptr;
    std::vector<b2Fixture*> pieces;
    uint32_t category = 0;
    uint32_t mask = 0;
    int16_t group = 0;
    bool sensor = false;
};

// The engine fixture a library fixture belongs to.
inline PhysicsFixtureLink* PhysicsFixture_Link(b2Fixture* fixture)
{
    return fixture != nullptr ? reinterpret_cast<PhysicsFixtureLink*>(fixture->GetUserData().pointer) : nullptr;
}

// The nearest hit of a ray on one body.
struct PhysicsRayHit {
    bool hit = false;
    double normalX = 0.0;
    double normalY = 0.0;
    double fraction = 0.0;
};

class CPhysicsObject {
public:
    CPhysicsObject() = default;
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;
    ~CPhysicsObject();

    // Destroys the body in its world (with its fixtures and joints), after
    // the world's pending contacts forget its fixtures; then forgets every
    // fixture. The owner deletes the record afterwards. Safe to call twice.
    void Release();

    // Maps the next id to the engine fixture; returns the id.
    int32_t AddFixture(PhysicsFixtureLink* link);
    bool OwnsFixture(const PhysicsFixtureLink* link) const;
    // Destroys the fixture of that id (false when the id maps nothing).
    bool RemoveFixture(int32_t id);
    PhysicsFixtureLink* FindFixture(int32_t id) const;

    // Body position in metres (keeps the angle) and wakes the body.
    void SetPosition(float x, float y);
    // Body angle in degrees (keeps the position) and wakes the body.
    void SetAngle(float degrees);
    // Ignored by static bodies; wakes the body.
    void SetAngularVelocity(float degreesPerSecond);
    // Metres per second; a static body set moving becomes kinematic.
    void SetLinearVelocity(float vx, float vy);
    // Points in metres, world or body coordinates; dynamic bodies only.
    void ApplyForce(float px, float py, float fx, float fy);
    void ApplyImpulse(float px, float py, float ix, float iy);
    void ApplyLocalForce(float lx, float ly, float fx, float fy);
    void ApplyLocalImpulse(float lx, float ly, float ix, float iy);
    void ApplyTorque(float torque);
    void ApplyAngularImpulse(float impulse);
    // Centre in metres in body coordinates.
    void SetMassProperties(float mass, float cx, float cy, float inertia);
    // Values of the fixture of that id; 0 (and no change) for an id the
    // body does not have.
    float GetFixtureDensity(int32_t id) const;
    float GetFixtureFriction(int32_t id) const;
    float GetFixtureRestitution(int32_t id) const;
    void SetFixtureDensity(int32_t id, float value);
    void SetFixtureFriction(int32_t id, float value);
    void SetFixtureRestitution(int32_t id, float value);
    // The nearest hit of the segment (pixels) on the body's fixtures, within
    // maxFraction of it.
    PhysicsRayHit RayCast(double x1, double y1, double x2, double y2, double maxFraction) const;
    // Circles and polygons of the body and lines of its joints, k pixels per
    // metre, in the current draw colour.
    void DebugDraw(float k) const;

    b2Body* m_pBody = nullptr;
    CPhysicsWorld* m_pWorld = nullptr; // the world the body lives in
    float m_OffsetX = 0.0f;            // pixels
    float m_OffsetY = 0.0f;
    float m_prevX = 0.0f;              // metres
    float m_prevY = 0.0f;
    int32_t m_CollisionSlot = -1;
    int32_t m_NextFixtureId = 0;
    std::unordered_map<int32_t, PhysicsFixtureLink*> m_Fixtures;

private:
    void ForgetFixtures();
};
