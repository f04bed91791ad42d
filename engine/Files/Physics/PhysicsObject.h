#pragma once
// The physics record of an instance: its body in the room's physics world and
// its previous position in world units. Rooms have no physics world yet, so
// no record holds a body; the record still has its release step, which the
// instance calls before deleting it.

class CPhysicsObject {
public:
    CPhysicsObject() = default;
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    // Tears the body down; the owner deletes the record afterwards. Safe to
    // call more than once.
    void Release();

    void* m_pBody = nullptr; // the world's body, null once released
    float m_prevX = 0.0f;    // previous position, world units
    float m_prevY = 0.0f;
};
