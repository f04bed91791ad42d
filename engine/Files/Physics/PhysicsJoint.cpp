// Joint records, their registry, the joint kinds' creation and their value
// codes.
#include "engine/Files/Physics/PhysicsJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_friction_joint.h>
#include <box2d/b2_gear_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_pulley_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Files/Physics/PhysicsAssert.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"

namespace {

// Single-precision pi, used here to turn joint limits from the library's radians into degrees and
// back.
constexpr float kPi = 3.1415927f;

// The map is a function-local static, so it is built on first use and does not depend on the order
// in which other files' globals are initialised. It stores plain pointers: erasing an entry frees
// nothing, and the record is deleted separately in PhysicsJoint_Unregister.
std::unordered_map<int32_t, CPhysicsJoint*>& JointRegistry()
{
    static std::unordered_map<int32_t, CPhysicsJoint*> registry;
    return registry;
}

// Holds the last id handed out, not the next one. It is incremented before use, so the first joint
// gets 1, and deleting joints does not lower it.
int32_t LastJointId = 0;

// Takes a braced list so that a creation call can check its scalar arguments in one expression.
// NaN and both infinities fail, and an empty list passes.
bool Finite(std::initializer_list<float> values)
{
    for (const float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool Finite(b2Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The library refuses a joint of a body with itself, and values that are not
// numbers end up in its broad phase.
bool CanJoin(const CPhysicsObject* a, const CPhysicsObject* b)
{
    // The null tests on the objects come first because the body tests dereference them. An
    // instance that has no library body is refused in the same way as a missing instance.
    if (a == nullptr || b == nullptr || a->m_pBody == nullptr || b->m_pBody == nullptr) {
        return Physics_Refuse("bodyA != nullptr && bodyB != nullptr");
    }
    // Compares the bodies rather than the objects, since the library's rule is about bodies.
    if (a->m_pBody == b->m_pBody) return Physics_Refuse("def->bodyA != def->bodyB");
    if (a->m_pWorld != b->m_pWorld) return Physics_Refuse("bodyA->GetWorld() == bodyB->GetWorld()");
    // Creating a joint does not wake its bodies in the library, so a sleeping pair would ignore
    // the new constraint until something else woke it. Because of this side effect the creation
    // methods call CanJoin last, once their other checks have passed.
    a->m_pBody->SetAwake(true);
    b->m_pBody->SetAwake(true);
    return true;
}

// The solver skips sleeping bodies, so a motor change on a resting pair would show no effect until
// something disturbed it. Waking a body that is already awake does no harm beyond restarting its
// sleep timer.
void WakeBoth(b2Joint* joint)
{
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

// A rigid distance joint holds its length; a spring lets the length go free
// and pulls it back with the stiffness of its frequency.
void SetDistanceLimits(b2DistanceJoint* joint, bool rigid)
{
    // The length is read back from the joint, so a caller that wants a new length must set it
    // before the limits are refreshed.
    const float length = joint->GetLength();
    if (rigid) {
        // The minimum is dropped first because the library clamps each limit against the other.
        // Going from length 5 to 2 with the minimum still at 5, a maximum of 2 would be raised
        // back to 5. With the minimum lowered first, the maximum becomes 2 and the minimum then
        // follows it to 2.
        joint->SetMinLength(0.0f);
        joint->SetMaxLength(length);
        joint->SetMinLength(length);
    } else {
        joint->SetMinLength(0.0f);
        joint->SetMaxLength(b2_maxFloat);
    }
}

} // namespace

// ---- the registry --------------------------------------------------------------------------------

CPhysicsJoint* PhysicsJoint_Find(int32_t id)
{
    // Uses find rather than the index operator, which would insert a null entry for an unknown id
    // and so distort the count.
    const auto it = JointRegistry().find(id);
    return it != JointRegistry().end() ? it->second : nullptr;
}

CPhysicsJoint* PhysicsJoint_FindByJoint(const b2Joint* joint)
{
    if (joint == nullptr) return nullptr;
    // The record's address lives in the joint's user data, which makes this lookup constant time
    // with no registry search. The const_cast is needed because the library offers GetUserData
    // only on a non-const joint. A joint with no record has 0 there, which comes back as null.
    return reinterpret_cast<CPhysicsJoint*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

CPhysicsJoint* PhysicsJoint_Register(CPhysicsWorld* world, b2Joint* joint, int32_t kind)
{
    // Record and library joint point at each other from here on: the record through m_pJoint, the
    // joint through its user data. Code that destroys a joint must break both links, which is what
    // DeleteJoint does.
    auto* record = new CPhysicsJoint(world, joint, kind, ++LastJointId);
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
    JointRegistry()[record->m_ID] = record;
    return record;
}

void PhysicsJoint_Unregister(CPhysicsJoint* record)
{
    if (record == nullptr) return;
    JointRegistry().erase(record->m_ID);
    // Clears the back pointer while the joint still exists, so a later PhysicsJoint_FindByJoint on
    // it yields null instead of a freed record. This is also why unregistering has to come before
    // the library joint is destroyed.
    if (record->m_pJoint != nullptr) record->m_pJoint->GetUserData().pointer = 0;
    delete record;
}

int32_t PhysicsJoint_Count()
{
    return static_cast<int32_t>(JointRegistry().size());
}

// ---- life in a world ----------------------------------------------------------------------------------

CPhysicsJoint* CPhysicsWorld::AddJoint(const b2JointDef& def, int32_t kind)
{
    // The library returns null when it is asked for a joint while the world is locked, that is,
    // during a step. No record is made then and no id is used up, and the creation methods turn
    // the null into -1.
    b2Joint* joint = m_pWorld->CreateJoint(&def);
    return joint != nullptr ? PhysicsJoint_Register(this, joint, kind) : nullptr;
}

bool CPhysicsWorld::DeleteJoint(int32_t id)
{
    CPhysicsJoint* record = PhysicsJoint_Find(id);
    if (record == nullptr) return false;
    // The world is taken from the record, not from this object, so an id is deleted from the world
    // it belongs to whichever world the call is made on. Both pointers are copied out now because
    // the record is freed before the joint is destroyed.
    b2World* library = record->m_pWorld->m_pWorld.get();
    b2Joint* joint = record->m_pJoint;
    // A gear joint keeps pointers to the two joints it couples: gears over
    // this joint go first, or they would be left pointing at a freed joint.
    if (joint->GetType() == e_revoluteJoint || joint->GetType() == e_prismaticJoint) {
        // Ids are collected first and deleted after the walk, since deleting a gear inside the
        // loop would free the node whose GetNext is still needed.
        std::vector<int32_t> gears;
        for (b2Joint* j = library->GetJointList(); j != nullptr; j = j->GetNext()) {
            if (j->GetType() != e_gearJoint) continue;
            auto* gear = static_cast<b2GearJoint*>(j);
            if (gear->GetJoint1() != joint && gear->GetJoint2() != joint) continue;
            if (const CPhysicsJoint* g = PhysicsJoint_FindByJoint(j)) gears.push_back(g->m_ID);
        }
        // The recursion goes one level deep: a gear is neither revolute nor prismatic, so its own
        // deletion skips this block. If gears 7 and 9 both couple joint 3, deleting 3 removes both
        // gears and then joint 3 itself.
        for (const int32_t gear : gears) DeleteJoint(gear);
    }
    // The record goes first, because unregistering writes to the joint's user data and the joint
    // must still be alive for that.
    PhysicsJoint_Unregister(record);
    library->DestroyJoint(joint);
    return true;
}

void CPhysicsWorld::DeleteBodyJoints(b2Body* body)
{
    // Deleting one joint may take gears with it, which may be the next edge:
    // start from the list's head each time.
    while (b2JointEdge* edge = body->GetJointList()) {
        b2Joint* joint = edge->joint;
        // A joint with a record goes through DeleteJoint so that its id leaves the registry and
        // its gears go too. One without a record is destroyed directly. Either way the head of the
        // body's list is removed, which is what ends the loop. The library frees a body's
        // remaining joints along with the body, so this has to run before the body is destroyed,
        // or records would keep pointers to freed joints.
        if (const CPhysicsJoint* record = PhysicsJoint_FindByJoint(joint)) {
            DeleteJoint(record->m_ID);
        } else {
            m_pWorld->DestroyJoint(joint);
        }
    }
}

void CPhysicsWorld::DeleteAllJoints()
{
    // Restarts from the head for the same reason as above: one deletion can remove several joints.
    // Only this world's list is walked, so records of other worlds stay registered.
    while (b2Joint* joint = m_pWorld->GetJointList()) {
        if (const CPhysicsJoint* record = PhysicsJoint_FindByJoint(joint)) {
            DeleteJoint(record->m_ID);
        } else {
            m_pWorld->DestroyJoint(joint);
        }
    }
}

// ---- creation -------------------------------------------------------------------------------------------

int32_t CPhysicsWorld::CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                           bool collide)
{
    // The comma expression reports the refusal and then returns -1, the failure value of the
    // creation methods. Ids start at 1, so -1 cannot be mistaken for a joint.
    if (!Finite(anchorA) || !Finite(anchorB)) return Physics_Refuse("anchorA.IsValid() && anchorB.IsValid()"), -1;
    if (!CanJoin(a, b)) return -1;
    b2DistanceJointDef def;
    // The anchors are world points, and Initialize derives both the local anchors and the length
    // from the bodies' present positions. Anchors at (0,0) and (3,4) give a length of 5.
    def.Initialize(a->m_pBody, b->m_pBody, anchorA, anchorB);
    // Equal limits make the joint rigid. This matches the record's initial frequency of 0, so a
    // later ApplySpring without a new frequency leaves the joint rigid.
    def.minLength = def.length;
    def.maxLength = def.length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Distance);
    return record != nullptr ? record->m_ID : -1;
}

int32_t CPhysicsWorld::CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchorA, b2Vec2 anchorB,
                                       float maxLength, bool collide)
{
    if (!Finite(anchorA) || !Finite(anchorB) || !Finite({maxLength})) {
        return Physics_Refuse("anchorA.IsValid() && anchorB.IsValid() && b2IsValid(maxLength)"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    // A rope holds its ends no further apart than its length and lets them
    // come as close as they like: a distance joint without a spring.
    b2DistanceJointDef def;
    def.bodyA = a->m_pBody;
    def.bodyB = b->m_pBody;
    // The anchors arrive as world points, while the definition wants them in each body's own
    // frame, so they are converted at the bodies' current positions and angles.
    def.localAnchorA = a->m_pBody->GetLocalPoint(anchorA);
    def.localAnchorB = b->m_pBody->GetLocalPoint(anchorB);
    def.length = maxLength;
    def.minLength = 0.0f;
    def.maxLength = maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = collide;
    // The kind is what separates a rope from a distance joint afterwards, since the library type
    // is the same. A rope therefore answers the maximum length code, but not the length, frequency
    // or damping ratio codes.
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Rope);
    return record != nullptr ? record->m_ID : -1;
}

int32_t CPhysicsWorld::CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, float lower,
                                           float upper, bool enableLimit, float maxMotorTorque, float motorSpeed,
                                           bool enableMotor, bool collide)
{
    if (!Finite(anchor) || !Finite({lower, upper, maxMotorTorque, motorSpeed})) {
        return Physics_Refuse("anchor.IsValid() && b2IsValid(lower) && b2IsValid(upper)"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    b2RevoluteJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, anchor);
    // The limits go to the library unconverted and so are radians here, whereas GetValue and
    // SetValue exchange the same limits in degrees.
    def.lowerAngle = lower;
    def.upperAngle = upper;
    def.enableLimit = enableLimit;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.enableMotor = enableMotor;
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Revolute);
    return record != nullptr ? record->m_ID : -1;
}

int32_t CPhysicsWorld::CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, b2Vec2 axis,
                                            float lower, float upper, bool enableLimit, float maxMotorForce,
                                            float motorSpeed, bool enableMotor, bool collide)
{
    if (!Finite(anchor) || !Finite(axis) || !Finite({lower, upper, maxMotorForce, motorSpeed})) {
        return Physics_Refuse("anchor.IsValid() && axis.IsValid() && b2IsValid(lower) && b2IsValid(upper)"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    b2PrismaticJointDef def;
    // The axis is a world direction. Initialize stores it in the first body's frame, so the
    // sliding direction turns with that body.
    def.Initialize(a->m_pBody, b->m_pBody, anchor, axis);
    def.lowerTranslation = lower;
    def.upperTranslation = upper;
    def.enableLimit = enableLimit;
    def.maxMotorForce = maxMotorForce;
    def.motorSpeed = motorSpeed;
    def.enableMotor = enableMotor;
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Prismatic);
    return record != nullptr ? record->m_ID : -1;
}

int32_t CPhysicsWorld::CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 groundA, b2Vec2 groundB,
                                         b2Vec2 localA, b2Vec2 localB, float ratio, bool collide)
{
    if (!Finite(groundA) || !Finite(groundB) || !Finite(localA) || !Finite(localB) || !Finite({ratio})) {
        return Physics_Refuse("groundAnchorA.IsValid() && groundAnchorB.IsValid() && b2IsValid(ratio)"), -1;
    }
    // The library keeps lengthA + ratio * lengthB constant. With ratio 2 and lengths 3 and 4 the
    // sum is 11, so when B's side shortens to 3, A's side may grow to 5. A ratio of zero or less
    // would not couple the two sides as a pulley, and the library asserts on it.
    if (ratio <= b2_epsilon) return Physics_Refuse("ratio > b2_epsilon"), -1;
    if (!CanJoin(a, b)) return -1;
    b2PulleyJointDef def;
    // The body anchors come in local coordinates, but Initialize expects world points and converts
    // them back itself. The ground anchors are world points already and pass straight through.
    const b2Vec2 anchorA = b2Mul(a->m_pBody->GetTransform(), localA);
    const b2Vec2 anchorB = b2Mul(b->m_pBody->GetTransform(), localB);
    def.Initialize(a->m_pBody, b->m_pBody, groundA, groundB, anchorA, anchorB, ratio);
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Pulley);
    return record != nullptr ? record->m_ID : -1;
}

int32_t CPhysicsWorld::CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, b2Vec2 axis,
                                        bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency,
                                        float dampingRatio, bool collide)
{
    if (!Finite(anchor) || !Finite(axis) || !Finite({maxMotorTorque, motorSpeed, frequency, dampingRatio})) {
        return Physics_Refuse("anchor.IsValid() && axis.IsValid() && b2IsValid(frequencyHz)"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    b2WheelJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, anchor, axis);
    def.enableMotor = enableMotor;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Wheel);
    if (record == nullptr) return -1;
    // The spring is set after creation because the library takes stiffness and damping rather than
    // frequency and ratio. ApplySpring computes them from the values kept in the record and the
    // masses of the joined bodies.
    record->m_Frequency = frequency;
    record->m_DampingRatio = dampingRatio;
    record->ApplySpring();
    return record->m_ID;
}

int32_t CPhysicsWorld::CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1,
                                       CPhysicsJoint* joint2, float ratio)
{
    if (joint1 == nullptr || joint2 == nullptr) return -1;
    // The library builds gears only over revolute and prismatic joints. The test uses the record's
    // kind, and a wrong kind or a missing joint returns -1 without a report.
    const auto couples = [](const CPhysicsJoint* j) {
        return j->m_Kind == PhysicsJoint_Revolute || j->m_Kind == PhysicsJoint_Prismatic;
    };
    if (!couples(joint1) || !couples(joint2)) return -1;
    if (!Finite({ratio})) return Physics_Refuse("b2IsValid(ratio)"), -1;
    if (joint1->m_pWorld != this || joint2->m_pWorld != this) return Physics_Refuse("joint->GetWorld() == this"), -1;
    // The gear turns the second body of each joint, which must be able to move.
    if (joint1->m_pJoint->GetBodyB()->GetType() != b2_dynamicBody ||
        joint2->m_pJoint->GetBodyB()->GetType() != b2_dynamicBody) {
        return Physics_Refuse("m_bodyA->m_type == b2_dynamicBody && m_bodyB->m_type == b2_dynamicBody"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    b2GearJointDef def;
    def.bodyA = a->m_pBody;
    def.bodyB = b->m_pBody;
    // The gear holds these two library joints by pointer, so they must outlive it. DeleteJoint
    // ensures this by removing gears ahead of the joints they couple.
    def.joint1 = joint1->m_pJoint;
    def.joint2 = joint2->m_pJoint;
    // The library keeps coordinate1 + ratio * coordinate2 constant, a coordinate being an angle or
    // a translation. With ratio 2, turning joint 2 by 1 radian turns joint 1 by -2.
    def.ratio = ratio;
    def.collideConnected = false;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Gear);
    return record != nullptr ? record->m_ID : -1;
}

int32_t CPhysicsWorld::CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, float referenceAngle,
                                       float frequency, float dampingRatio, bool collide)
{
    if (!Finite(anchor) || !Finite({referenceAngle, frequency, dampingRatio})) {
        return Physics_Refuse("anchor.IsValid() && b2IsValid(referenceAngle) && b2IsValid(frequencyHz)"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    b2WeldJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, anchor);
    // This must follow Initialize, which fills in the bodies' current relative angle; the caller's
    // angle replaces it. If the two differ, the weld pulls the bodies towards the given angle.
    def.referenceAngle = referenceAngle;
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Weld);
    if (record == nullptr) return -1;
    record->m_Frequency = frequency;
    record->m_DampingRatio = dampingRatio;
    record->ApplySpring();
    return record->m_ID;
}

int32_t CPhysicsWorld::CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, b2Vec2 anchor, float maxForce,
                                           float maxTorque, bool collide)
{
    if (!Finite(anchor) || !Finite({maxForce, maxTorque})) {
        return Physics_Refuse("anchor.IsValid() && b2IsValid(maxForce) && b2IsValid(maxTorque)"), -1;
    }
    if (!CanJoin(a, b)) return -1;
    b2FrictionJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, anchor);
    // These are upper bounds: the joint resists relative sliding and turning with as much as is
    // needed, up to these values.
    def.maxForce = maxForce;
    def.maxTorque = maxTorque;
    def.collideConnected = collide;
    CPhysicsJoint* record = AddJoint(def, PhysicsJoint_Friction);
    return record != nullptr ? record->m_ID : -1;
}

// ---- motors, springs, values -------------------------------------------------------------------------------

void CPhysicsJoint::EnableMotor(bool on)
{
    switch (m_Kind) {
    case PhysicsJoint_Revolute:
        // Both bodies are woken even if the motor is already in the requested state. The cast
        // below relies on m_Kind matching the library type, which the creation methods establish
        // when they register the joint.
        WakeBoth(m_pJoint);
        static_cast<b2RevoluteJoint*>(m_pJoint)->EnableMotor(on);
        break;
    case PhysicsJoint_Prismatic:
        WakeBoth(m_pJoint);
        static_cast<b2PrismaticJoint*>(m_pJoint)->EnableMotor(on);
        break;
    case PhysicsJoint_Wheel:
        WakeBoth(m_pJoint);
        static_cast<b2WheelJoint*>(m_pJoint)->EnableMotor(on);
        break;
    default: break;
    }
}

void CPhysicsJoint::ApplySpring()
{
    // The bodies are needed because stiffness scales with their combined mass or inertia. The
    // result is a snapshot: if a body's mass changes later, the spring keeps its old stiffness
    // until this runs again.
    b2Body* a = m_pJoint->GetBodyA();
    b2Body* b = m_pJoint->GetBodyB();
    float stiffness = 0.0f;
    float damping = 0.0f;
    switch (m_Kind) {
    case PhysicsJoint_Distance: {
        auto* joint = static_cast<b2DistanceJoint*>(m_pJoint);
        // Written as a negated comparison so that zero and negative frequencies both count as
        // rigid. Stiffness and damping then stay at 0 and the equal limits alone hold the length.
        const bool rigid = !(m_Frequency > 0.0f);
        if (!rigid) b2LinearStiffness(stiffness, damping, m_Frequency, m_DampingRatio, a, b);
        SetDistanceLimits(joint, rigid);
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
        break;
    }
    case PhysicsJoint_Wheel: {
        auto* joint = static_cast<b2WheelJoint*>(m_pJoint);
        // For two bodies of mass 2 the effective mass is 1. A frequency of 1 Hz and a ratio of 0.5
        // then give a stiffness of about 39.5 and a damping of about 6.28. Frequency 0 gives
        // stiffness 0, which leaves the wheel without a spring along its axis.
        b2LinearStiffness(stiffness, damping, m_Frequency, m_DampingRatio, a, b);
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
        break;
    }
    case PhysicsJoint_Weld: {
        auto* joint = static_cast<b2WeldJoint*>(m_pJoint);
        // Only the angle of a weld is springy, so this uses rotational inertia instead of mass. At
        // frequency 0 the stiffness is 0, which the library treats as a rigid weld.
        b2AngularStiffness(stiffness, damping, m_Frequency, m_DampingRatio, a, b);
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
        break;
    }
    default: break;
    }
}

float CPhysicsJoint::GetValue(int32_t code) const
{
    // The library works in metres and scripts read pixels, so lengths and positions are divided by
    // the scale. At 0.1 metres per pixel, an anchor at 3.2 metres reads as 32.
    const float s = m_pWorld->m_Scale;
    // Forces and torques are asked at the step the world's update speed
    // gives, expressed as its reciprocal.
    const float step = m_pWorld->m_UpdateSpeed != 0 ? 1.0f / static_cast<float>(m_pWorld->m_UpdateSpeed) : 0.0f;
    b2Joint* j = m_pJoint;
    const int32_t k = m_Kind;
    switch (code) {
    case JointValue_AnchorAX: return j->GetAnchorA().x / s;
    case JointValue_AnchorAY: return j->GetAnchorA().y / s;
    case JointValue_AnchorBX: return j->GetAnchorB().x / s;
    case JointValue_AnchorBY: return j->GetAnchorB().y / s;
    case JointValue_ReactionForceX: return j->GetReactionForce(step).x;
    case JointValue_ReactionForceY: return j->GetReactionForce(step).y;
    case JointValue_ReactionTorque: return j->GetReactionTorque(step);
    case JointValue_MotorSpeed:
        if (k == PhysicsJoint_Revolute) return static_cast<b2RevoluteJoint*>(j)->GetMotorSpeed();
        if (k == PhysicsJoint_Prismatic) return static_cast<b2PrismaticJoint*>(j)->GetMotorSpeed();
        if (k == PhysicsJoint_Wheel) return static_cast<b2WheelJoint*>(j)->GetMotorSpeed();
        return 0.0f;
    case JointValue_Angle:
        // This angle is returned in radians, while the limit codes further down convert to
        // degrees. For a weld it is the fixed reference angle, not the angle the bodies have now.
        if (k == PhysicsJoint_Revolute) return static_cast<b2RevoluteJoint*>(j)->GetJointAngle();
        if (k == PhysicsJoint_Weld) return static_cast<b2WeldJoint*>(j)->GetReferenceAngle();
        return 0.0f;
    case JointValue_MotorTorque:
        if (k == PhysicsJoint_Revolute) return static_cast<b2RevoluteJoint*>(j)->GetMotorTorque(step);
        if (k == PhysicsJoint_Wheel) return static_cast<b2WheelJoint*>(j)->GetMotorTorque(step);
        return 0.0f;
    case JointValue_MaxMotorTorque:
        if (k == PhysicsJoint_Revolute) return static_cast<b2RevoluteJoint*>(j)->GetMaxMotorTorque();
        if (k == PhysicsJoint_Wheel) return static_cast<b2WheelJoint*>(j)->GetMaxMotorTorque();
        return 0.0f;
    case JointValue_Translation:
        if (k == PhysicsJoint_Prismatic) return static_cast<b2PrismaticJoint*>(j)->GetJointTranslation() / s;
        if (k == PhysicsJoint_Wheel) return static_cast<b2WheelJoint*>(j)->GetJointTranslation() / s;
        return 0.0f;
    case JointValue_Speed:
        if (k == PhysicsJoint_Prismatic) return static_cast<b2PrismaticJoint*>(j)->GetJointSpeed();
        if (k == PhysicsJoint_Wheel) return static_cast<b2WheelJoint*>(j)->GetJointLinearSpeed();
        return 0.0f;
    case JointValue_MotorForce:
        return k == PhysicsJoint_Prismatic ? static_cast<b2PrismaticJoint*>(j)->GetMotorForce(step) : 0.0f;
    case JointValue_MaxMotorForce:
        return k == PhysicsJoint_Prismatic ? static_cast<b2PrismaticJoint*>(j)->GetMaxMotorForce() : 0.0f;
    case JointValue_Length1:
        if (k == PhysicsJoint_Distance) return static_cast<b2DistanceJoint*>(j)->GetLength() / s;
        if (k == PhysicsJoint_Pulley) return static_cast<b2PulleyJoint*>(j)->GetCurrentLengthA() / s;
        return 0.0f;
    case JointValue_Length2:
        return k == PhysicsJoint_Pulley ? static_cast<b2PulleyJoint*>(j)->GetCurrentLengthB() / s : 0.0f;
    // Frequency and damping ratio come from the record because the library joint keeps only the
    // stiffness and damping computed from them.
    case JointValue_DampingRatio:
        return k == PhysicsJoint_Distance || k == PhysicsJoint_Wheel || k == PhysicsJoint_Weld ? m_DampingRatio : 0.0f;
    case JointValue_Frequency:
        return k == PhysicsJoint_Distance || k == PhysicsJoint_Wheel || k == PhysicsJoint_Weld ? m_Frequency : 0.0f;
    case JointValue_LowerAngleLimit:
        // Converts the library's radians, so a limit of pi/2 reads as 90.
        return k == PhysicsJoint_Revolute ? static_cast<b2RevoluteJoint*>(j)->GetLowerLimit() * 180.0f / kPi : 0.0f;
    case JointValue_UpperAngleLimit:
        return k == PhysicsJoint_Revolute ? static_cast<b2RevoluteJoint*>(j)->GetUpperLimit() * 180.0f / kPi : 0.0f;
    case JointValue_AngleLimit:
        if (k != PhysicsJoint_Revolute) return 0.0f;
        return static_cast<b2RevoluteJoint*>(j)->IsLimitEnabled() ? 1.0f : 0.0f;
    case JointValue_MaxLength:
        return k == PhysicsJoint_Rope ? static_cast<b2DistanceJoint*>(j)->GetMaxLength() / s : 0.0f;
    case JointValue_MaxTorque:
        return k == PhysicsJoint_Friction ? static_cast<b2FrictionJoint*>(j)->GetMaxTorque() : 0.0f;
    case JointValue_MaxForce:
        return k == PhysicsJoint_Friction ? static_cast<b2FrictionJoint*>(j)->GetMaxForce() : 0.0f;
    default: return 0.0f;
    }
}

void CPhysicsJoint::SetValue(int32_t code, float value)
{
    // Checked ahead of the switch, so a value that is not finite is reported even for a code the
    // joint's kind would ignore.
    if (!std::isfinite(value)) {
        Physics_Refuse("b2IsValid(value)");
        return;
    }
    b2Joint* j = m_pJoint;
    const int32_t k = m_Kind;
    switch (code) {
    case JointValue_MotorSpeed:
        // Kinds without a motor leave before the wake, so a write that does not apply has no side
        // effect on the bodies.
        if (k != PhysicsJoint_Revolute && k != PhysicsJoint_Prismatic && k != PhysicsJoint_Wheel) return;
        WakeBoth(j);
        if (k == PhysicsJoint_Revolute) static_cast<b2RevoluteJoint*>(j)->SetMotorSpeed(value);
        if (k == PhysicsJoint_Prismatic) static_cast<b2PrismaticJoint*>(j)->SetMotorSpeed(value);
        if (k == PhysicsJoint_Wheel) static_cast<b2WheelJoint*>(j)->SetMotorSpeed(value);
        return;
    case JointValue_MaxMotorTorque:
        if (k == PhysicsJoint_Revolute) static_cast<b2RevoluteJoint*>(j)->SetMaxMotorTorque(value);
        if (k == PhysicsJoint_Wheel) static_cast<b2WheelJoint*>(j)->SetMaxMotorTorque(value);
        return;
    case JointValue_MaxMotorForce:
        if (k == PhysicsJoint_Prismatic) static_cast<b2PrismaticJoint*>(j)->SetMaxMotorForce(value);
        return;
    case JointValue_Length1:
        if (k != PhysicsJoint_Distance) return;
        // Written in metres, unlike the pixels it reads in.
        static_cast<b2DistanceJoint*>(j)->SetLength(value);
        // SetLength alone would leave a rigid joint's limits at the old length. Refreshing the
        // spring moves both limits to the new one; for a joint with a positive frequency it leaves
        // them open.
        ApplySpring();
        return;
    case JointValue_DampingRatio:
    case JointValue_Frequency:
        if (k != PhysicsJoint_Distance && k != PhysicsJoint_Wheel && k != PhysicsJoint_Weld) return;
        (code == JointValue_Frequency ? m_Frequency : m_DampingRatio) = value;
        // Frequency and ratio both feed the stiffness and damping calculation, so changing either
        // one recomputes the pair. On a distance joint, a frequency crossing 0 also switches it
        // between rigid and spring.
        ApplySpring();
        return;
    case JointValue_LowerAngleLimit:
    case JointValue_UpperAngleLimit: {
        if (k != PhysicsJoint_Revolute) return;
        auto* revolute = static_cast<b2RevoluteJoint*>(j);
        const float angle = value * kPi / 180.0f;
        // The library sets both limits together, so the one not being written is read back from
        // the joint and passed on unchanged.
        const float lower = code == JointValue_LowerAngleLimit ? angle : revolute->GetLowerLimit();
        const float upper = code == JointValue_UpperAngleLimit ? angle : revolute->GetUpperLimit();
        // Each write is checked against the other limit's current value, so the order of two
        // writes matters. To move limits of 0 and 90 degrees to 100 and 120, the upper must be
        // raised first; writing the lower first would compare 100 with 90 and be refused.
        if (!(lower <= upper)) {
            Physics_Refuse("lower <= upper");
            return;
        }
        revolute->SetLimits(lower, upper);
        return;
    }
    case JointValue_AngleLimit:
        // Turns the script's number into a flag: above 0.5 is on, and 0.5 or less is off. The
        // limit angles themselves are kept either way.
        if (k == PhysicsJoint_Revolute) static_cast<b2RevoluteJoint*>(j)->EnableLimit(value > 0.5f);
        return;
    case JointValue_MaxLength:
        if (k != PhysicsJoint_Rope) return;
        // Metres, as the length above.
        static_cast<b2DistanceJoint*>(j)->SetLength(value);
        // The minimum is left alone, so the ends may still come as close together as before; only
        // the furthest distance changes.
        static_cast<b2DistanceJoint*>(j)->SetMaxLength(value);
        return;
    case JointValue_MaxTorque:
    case JointValue_MaxForce:
        if (k != PhysicsJoint_Friction) return;
        // The library asserts that these bounds are not negative. A refused value leaves the
        // previous bound in force.
        if (value < 0.0f) {
            Physics_Refuse(code == JointValue_MaxTorque ? "b2IsValid(torque) && torque >= 0.0f"
                                                        : "b2IsValid(force) && force >= 0.0f");
            return;
        }
        if (code == JointValue_MaxTorque) static_cast<b2FrictionJoint*>(j)->SetMaxTorque(value);
        if (code == JointValue_MaxForce) static_cast<b2FrictionJoint*>(j)->SetMaxForce(value);
        return;
    default: return;
    }
}
