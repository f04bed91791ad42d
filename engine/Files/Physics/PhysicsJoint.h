#pragma once
// Joints between the bodies of two physics instances, known to scripts by
// ids that are never reused. A record keeps what the library joint does not:
// its engine kind (a rope is a library distance joint) and the frequency and
// damping ratio a script gave a spring, from which the library's stiffness
// and damping are computed. Main thread only.

#include <box2d/b2_joint.h>

#include <cstdint>

class CPhysicsWorld;

// Engine joint kinds, as scripts number them.
enum PhysicsJointKind : int32_t {
    PhysicsJoint_Revolute = 1,
    PhysicsJoint_Prismatic = 2,
    PhysicsJoint_Distance = 3,
    PhysicsJoint_Pulley = 4,
    PhysicsJoint_Gear = 6,
    PhysicsJoint_Wheel = 7,
    PhysicsJoint_Weld = 8,
    PhysicsJoint_Friction = 9,
    PhysicsJoint_Rope = 10,
};

// Value codes of physics_joint_get_value and physics_joint_set_value.
enum PhysicsJointValue : int32_t {
    JointValue_AnchorAX = 0,
    JointValue_AnchorAY = 1,
    JointValue_AnchorBX = 2,
    JointValue_AnchorBY = 3,
    JointValue_ReactionForceX = 4,
    JointValue_ReactionForceY = 5,
    JointValue_ReactionTorque = 6,
    JointValue_MotorSpeed = 7,
    JointValue_Angle = 8,
    JointValue_MotorTorque = 9,
    JointValue_MaxMotorTorque = 10,
    JointValue_Translation = 11,
    JointValue_Speed = 12,
    JointValue_MotorForce = 13,
    JointValue_MaxMotorForce = 14,
    JointValue_Length1 = 15,
    JointValue_Length2 = 16,
    JointValue_DampingRatio = 17,
    JointValue_Frequency = 18,
    JointValue_LowerAngleLimit = 19,
    JointValue_UpperAngleLimit = 20,
    JointValue_AngleLimit = 21,
    JointValue_MaxLength = 22,
    JointValue_MaxTorque = 23,
    JointValue_MaxForce = 24,
};

class CPhysicsJoint {
public:
    CPhysicsJoint(CPhysicsWorld* world, b2Joint* joint, int32_t kind, int32_t id)
        : m_pWorld(world), m_pJoint(joint), m_Kind(kind), m_ID(id)
    {
    }

    // Revolute, prismatic and wheel joints: wakes both bodies and switches
    // the motor. Other kinds: nothing.
    void EnableMotor(bool on);
    // A code that does not apply to the kind reads 0 and ignores writes.
    float GetValue(int32_t code) const;
    void SetValue(int32_t code, float value);

    // Springs (distance, wheel, weld): recomputes the library's stiffness and
    // damping from the kept frequency and ratio. A distance joint is rigid at
    // frequency 0 and a spring with open limits above it.
    void ApplySpring();

    CPhysicsWorld* m_pWorld;
    b2Joint* m_pJoint;
    int32_t m_Kind;
    int32_t m_ID;
    float m_Frequency = 0.0f;
    float m_DampingRatio = 0.0f;
};

CPhysicsJoint* PhysicsJoint_Find(int32_t id);
CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint);
// Registers a record for a new library joint under the next id.
CPhysicsJoint* PhysicsJoint_Register(CPhysicsWorld* world, b2Joint* joint, int32_t kind);
// Unregisters and frees the record (the library joint is the caller's).
void PhysicsJoint_Unregister(CPhysicsJoint* record);
int32_t PhysicsJoint_Count();
