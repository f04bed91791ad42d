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
