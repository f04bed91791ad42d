// The phy_* built-in variables: an instance's body as scripts read and write
// it, and the contact points of the collision event being run.
#include "engine/Files/Physics/Physics_Variables.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_BuiltIn_List.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

using namespace BuiltinSupport;

namespace {

// Single precision, like the Box2D angles it converts. A body angle of 1.5707964 radians reads as
// 1.5707964 * 180 / 3.1415927 = 90 degrees.
constexpr float kVariablesPi = 3.1415927f;

// Gives null when self is no instance, when the instance has no physics object and when that
// object holds no body, so one test covers all three. The getters built on it then return true
// without writing out, so reading from an instance without physics raises no error.
b2Body* BodyOf(CInstance* self)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr || instance->m_pPhysicsObject == nullptr) return nullptr;
    return instance->m_pPhysicsObject->m_pBody;
}

// Readers that convert lengths need the room's world as well as a body.
b2Body* B2BodyInWorld(CInstance* self, float* scale)
{
    b2Body* body = BodyOf(self);
    const CPhysicsWorld* world = PhysicsWorld_Current();
    // scale is written only when both the body and the world exist, so callers must test the
    // returned body before they use it.
    if (body == nullptr || world == nullptr) return nullptr;
    *scale = world->m_Scale;
    return body;
}

// A setter's body; reports and gives null when the instance has none.
CPhysicsObject* Settable(CInstance* self)
{
    CInstance* instance = AsInstance(self);
    CPhysicsObject* physics = instance != nullptr ? instance->m_pPhysicsObject : nullptr;
    if (physics == nullptr || physics->m_pBody == nullptr) {
        // The instance and its object can each be null at this point, so both are tested before
        // GetName is called for the message.
        const char* name = instance != nullptr && instance->m_pObject != nullptr ? instance->m_pObject->GetName() : "";
        ReportRuntimeError("Can not set the physics property for object \"%s\", as physics have not been enabled for "
                           "this object.",
                           name);
        return nullptr;
    }
    // The physics object is returned rather than its b2Body because angle, position and velocities
    // are changed through its own methods. Damping and the flags go straight to m_pBody, which is
    // known to be non-null from here on.
    return physics;
}

// The position, velocity and speed setters need the room's world: none
// without a room (quietly), a report without a world.
bool SetterWorld(float* scale)
{
    // A missing room and a missing world both give false. A setter that wants to ignore a missing
    // room must therefore test CurrentRoom itself first, as SetPosition and SetVelocity do.
    if (CurrentRoom == nullptr) return false;
    const CPhysicsWorld* world = PhysicsWorld_Current();
    if (world == nullptr) {
        ReportRuntimeError("Can not set any physics properties as physics has not been in this room.");
        return false;
    }
    *scale = world->m_Scale;
    return true;
}

// Frames per second, the factor between Box2D's velocities per second and the per-frame phy_speed
// variables.
float RoomSpeed()
{
    return static_cast<float>(GameSpeed::GetFPS());
}

// Narrows the script's number to the single precision Box2D works in, so a value can read back
// slightly rounded.
float Value(const RValue* value)
{
    return static_cast<float>(Real(value));
}

// ---- angle and position ----------------------------------------------------------------------------

bool GetRotation(CInstance* self, int32_t, RValue* out)
{
    if (b2Body* body = BodyOf(self)) SetNumber(out, body->GetAngle() * 180.0f / kVariablesPi);
    return true;
}

bool SetRotation(CInstance* self, int32_t, const RValue* value)
{
    CPhysicsObject* physics = Settable(self);
    if (physics == nullptr) return false;
    // The number is handed on as the script gave it. GetRotation converts radians to degrees on
    // reading, but no conversion is made here on writing; SetAngularVelocity follows the same
    // pattern.
    physics->SetAngle(Value(value));
    return true;
}

// Axis 0 is x and 1 is y. m_Scale is body units per pixel, so reading divides by it: with a scale
// of 0.1, a body at x = 12.8 reads as 128.
template <int Axis>
bool GetPosition(CInstance* self, int32_t, RValue* out)
{
    float s = 1.0f;
    if (b2Body* body = B2BodyInWorld(self, &s)) SetNumber(out, (Axis == 0 ? body->GetPosition().x : body->GetPosition().y) / s);
    return true;
}

// The inverse of GetPosition: 128 at a scale of 0.1 is stored as 12.8.
template <int Axis>
bool SetPosition(CInstance* self, int32_t, const RValue* value)
{
    CPhysicsObject* physics = Settable(self);
    if (physics == nullptr) return false;
    float s = 1.0f;
    // Without a room the write is dropped but counts as handled (true). Without a world
    // SetterWorld reports the error and the result is false.
    if (CurrentRoom == nullptr) return true;
    if (!SetterWorld(&s)) return false;
    // SetPosition on the physics object takes both coordinates, so the current position is read
    // first and one axis replaced. Otherwise writing phy_position_x would disturb y.
    b2Vec2 p = physics->m_pBody->GetPosition();
    (Axis == 0 ? p.x : p.y) = Value(value) * s;
    physics->SetPosition(p.x, p.y);
    return true;
}

// ---- velocities -----------------------------------------------------------------------------------------

bool GetAngularVelocity(CInstance* self, int32_t, RValue* out)
{
    if (b2Body* body = BodyOf(self)) SetNumber(out, body->GetAngularVelocity() * 180.0f / kVariablesPi);
    return true;
}

bool SetAngularVelocity(CInstance* self, int32_t, const RValue* value)
{
    CPhysicsObject* physics = Settable(self);
    if (physics == nullptr) return false;
    physics->SetAngularVelocity(Value(value));
    return true;
}

// Speed divides the velocity by the room speed as well: pixels per frame.
template <int Axis, bool PerFrame>
bool GetVelocity(CInstance* self, int32_t, RValue* out)
{
    float s = 1.0f;
    b2Body* body = B2BodyInWorld(self, &s);
    if (body == nullptr) return true;
    // Box2D's linear velocity is in body units per second. At a scale of 0.1 and 60 frames per
    // second, 12 becomes 120 pixels per second, and with PerFrame 2 pixels per frame.
    const b2Vec2 v = body->GetLinearVelocity();
    float value = (Axis == 0 ? v.x : v.y) / s;
    if (PerFrame) value /= RoomSpeed();
    SetNumber(out, value);
    return true;
}

template <int Axis, bool PerFrame>
bool SetVelocity(CInstance* self, int32_t, const RValue* value)
{
    CPhysicsObject* physics = Settable(self);
    if (physics == nullptr) return false;
    float s = 1.0f;
    if (CurrentRoom == nullptr) return true;
    if (!SetterWorld(&s)) return false;
    // The other axis keeps its present velocity, since both components are written back together.
    b2Vec2 v = physics->m_pBody->GetLinearVelocity();
    float component = Value(value) * s;
    // Undoes the division in GetVelocity: a phy_speed_x of 2 at a scale of 0.1 and 60 frames per
    // second gives 2 * 0.1 * 60 = 12 body units per second.
    if (PerFrame) component *= RoomSpeed();
    (Axis == 0 ? v.x : v.y) = component;
    physics->SetLinearVelocity(v.x, v.y);
    return true;
}

bool GetSpeed(CInstance* self, int32_t, RValue* out)
{
    float s = 1.0f;
    b2Body* body = B2BodyInWorld(self, &s);
    if (body == nullptr) return true;
    const b2Vec2 v = body->GetLinearVelocity();
    const float fps = RoomSpeed();
    // The length of the per-frame velocity, so it is never negative and carries no direction. A
    // velocity of (18, 24) at a scale of 0.1 and 60 frames per second becomes (3, 4), which reads
    // as 5.
    SetNumber(out, std::hypot(v.x / s / fps, v.y / s / fps));
    return true;
}

// ---- body settings -----------------------------------------------------------------------------------------

template <int Which>
bool GetDamping(CInstance* self, int32_t, RValue* out)
{
    if (b2Body* body = BodyOf(self)) SetNumber(out, Which == 0 ? body->GetAngularDamping() : body->GetLinearDamping());
    return true;
}

// Which is 0 for angular and 1 for linear damping, as in GetDamping. The coefficient is not a
// length, so neither the scale nor a world is needed.
template <int Which>
bool SetDamping(CInstance* self, int32_t, const RValue* value)
{
    CPhysicsObject* physics = Settable(self);
    if (physics == nullptr) return false;
    const float damping = Value(value);
    if (Which == 0) {
        physics->m_pBody->SetAngularDamping(damping);
    } else {
        physics->m_pBody->SetLinearDamping(damping);
    }
    return true;
}

// Active maps to Box2D's enabled state, not to its awake state; phy_sleeping reports the latter.
enum class Flag { Bullet, FixedRotation, Active };

template <Flag Which>
bool GetFlag(CInstance* self, int32_t, RValue* out)
{
    b2Body* body = BodyOf(self);
    if (body == nullptr) return true;
    const bool on = Which == Flag::Bullet ? body->IsBullet() : Which == Flag::FixedRotation ? body->IsFixedRotation()
                                                                                            : body->IsEnabled();
    SetNumber(out, on ? 1.0 : 0.0);
    return true;
}

template <Flag Which>
bool SetFlag(CInstance* self, int32_t, const RValue* value)
{
    CPhysicsObject* physics = Settable(self);
    if (physics == nullptr) return false;
    // Anything above 0.5 switches the flag on, so 1 and 0.6 do, while 0.5 and negative numbers
    // switch it off.
    const bool on = Real(value) > 0.5;
    b2Body* body = physics->m_pBody;
    if (Which == Flag::Bullet) body->SetBullet(on);
    // In Box2D a change of this flag also zeroes the angular velocity and recomputes the mass
    // data.
    if (Which == Flag::FixedRotation) body->SetFixedRotation(on);
    if (Which == Flag::Active) body->SetEnabled(on);
    return true;
}

// ---- mass ---------------------------------------------------------------------------------------------------

bool GetMass(CInstance* self, int32_t, RValue* out)
{
    if (b2Body* body = BodyOf(self)) SetNumber(out, body->GetMass());
    return true;
}

bool GetInertia(CInstance* self, int32_t, RValue* out)
{
    // About the body's origin, as the library reports it.
    if (b2Body* body = BodyOf(self)) SetNumber(out, body->GetInertia());
    return true;
}

// The centre of mass in world coordinates, not relative to the body's origin, converted to pixels
// like the position. It moves as the body moves.
template <int Axis>
bool GetCentreOfMass(CInstance* self, int32_t, RValue* out)
{
    float s = 1.0f;
    if (b2Body* body = B2BodyInWorld(self, &s)) {
        SetNumber(out, (Axis == 0 ? body->GetWorldCenter().x : body->GetWorldCenter().y) / s);
    }
    return true;
}

// Compares against one body type per variable, so a static body reads 0 from both phy_dynamic and
// phy_kinematic.
template <b2BodyType Type>
bool GetIsType(CInstance* self, int32_t, RValue* out)
{
    if (b2Body* body = BodyOf(self)) SetNumber(out, body->GetType() == Type ? 1.0 : 0.0);
    return true;
}

bool GetSleeping(CInstance* self, int32_t, RValue* out)
{
    if (b2Body* body = BodyOf(self)) SetNumber(out, body->IsAwake() ? 0.0 : 1.0);
    return true;
}

template <int Axis>
bool GetPrevious(CInstance* self, int32_t, RValue* out)
{
    float s = 1.0f;
    // Called for the scale and as a guard. A non-null body proves that the instance and its
    // physics object exist, which is why the next line can dereference them untested.
    if (B2BodyInWorld(self, &s) == nullptr) return true;
    const CPhysicsObject* physics = AsInstance(self)->m_pPhysicsObject;
    // The stored previous coordinates are in body units like the current ones, so they need the
    // same division.
    SetNumber(out, (Axis == 0 ? physics->m_prevX : physics->m_prevY) / s);
    return true;
}

// ---- contact points of the collision event being run ---------------------------------------------------

bool GetCollisionPoints(CInstance* self, int32_t, RValue* out)
{
    CInstance* instance = AsInstance(self);
    const CPhysicsWorld* world = PhysicsWorld_Current();
    // Asks only for a physics object and not for its body, because the count is looked up in the
    // world by instance.
    if (instance == nullptr || instance->m_pPhysicsObject == nullptr || world == nullptr) return true;
    SetNumber(out, world->GetContactPointCount(instance));
    return true;
}

// The order must match kNames in GetContact, which is indexed by the enumerator's value to name
// the variable in the error.
enum class Contact { X, Y, NormalX, NormalY };

template <Contact Which>
bool GetContact(CInstance* self, int32_t index, RValue* out)
{
    static constexpr const char* kNames[] = {"phy_collision_x", "phy_collision_y", "phy_col_normal_x",
                                             "phy_col_normal_y"};
    CInstance* instance = AsInstance(self);
    const CPhysicsWorld* world = PhysicsWorld_Current();
    if (instance == nullptr || instance->m_pPhysicsObject == nullptr || world == nullptr) return true;
    // INT32_MIN selects the first contact point instead of failing the negative test below. Other
    // negative indices, such as -1, are reported, though only when the instance has physics and a
    // world exists.
    const int32_t i = index == INT32_MIN ? 0 : index;
    if (i < 0) {
        ReportRuntimeError("Invalid index passed to %s %d", kNames[static_cast<int>(Which)], i);
        return false;
    }
    float x = 0.0f;
    float y = 0.0f;
    const bool normal = Which == Contact::NormalX || Which == Contact::NormalY;
    const bool found = normal ? world->GetContactNormal(instance, i, &x, &y) : world->GetContactPoint(instance, i, &x, &y);
    // When the world finds no such contact, out is left alone and the read still succeeds.
    // Coordinates and normals are passed on as the world gives them, with no scaling here.
    if (found) SetNumber(out, Which == Contact::X || Which == Contact::NormalX ? x : y);
    return true;
}

} // namespace

// The template arguments decide what each name reads and writes, so a getter and its setter must
// carry the same ones. Swapped arguments would still compile and silently exchange two variables.
void Physics_BindBuiltinVariables()
{
    Variable_BuiltIn_Bind("phy_rotation", GetRotation, SetRotation);
    Variable_BuiltIn_Bind("phy_position_x", GetPosition<0>, SetPosition<0>);
    Variable_BuiltIn_Bind("phy_position_y", GetPosition<1>, SetPosition<1>);
    Variable_BuiltIn_Bind("phy_angular_velocity", GetAngularVelocity, SetAngularVelocity);
    Variable_BuiltIn_Bind("phy_linear_velocity_x", GetVelocity<0, false>, SetVelocity<0, false>);
    Variable_BuiltIn_Bind("phy_linear_velocity_y", GetVelocity<1, false>, SetVelocity<1, false>);
    Variable_BuiltIn_Bind("phy_speed_x", GetVelocity<0, true>, SetVelocity<0, true>);
    Variable_BuiltIn_Bind("phy_speed_y", GetVelocity<1, true>, SetVelocity<1, true>);
    Variable_BuiltIn_Bind("phy_angular_damping", GetDamping<0>, SetDamping<0>);
    Variable_BuiltIn_Bind("phy_linear_damping", GetDamping<1>, SetDamping<1>);
    Variable_BuiltIn_Bind("phy_bullet", GetFlag<Flag::Bullet>, SetFlag<Flag::Bullet>);
    Variable_BuiltIn_Bind("phy_fixed_rotation", GetFlag<Flag::FixedRotation>, SetFlag<Flag::FixedRotation>);
    Variable_BuiltIn_Bind("phy_active", GetFlag<Flag::Active>, SetFlag<Flag::Active>);
    // From here on the variables are bound with a null setter: they are computed from the body or
    // the world, and no write path exists for them here.
    Variable_BuiltIn_Bind("phy_mass", GetMass, nullptr);
    Variable_BuiltIn_Bind("phy_inertia", GetInertia, nullptr);
    Variable_BuiltIn_Bind("phy_com_x", GetCentreOfMass<0>, nullptr);
    Variable_BuiltIn_Bind("phy_com_y", GetCentreOfMass<1>, nullptr);
    Variable_BuiltIn_Bind("phy_speed", GetSpeed, nullptr);
    Variable_BuiltIn_Bind("phy_dynamic", GetIsType<b2_dynamicBody>, nullptr);
    Variable_BuiltIn_Bind("phy_kinematic", GetIsType<b2_kinematicBody>, nullptr);
    Variable_BuiltIn_Bind("phy_sleeping", GetSleeping, nullptr);
    Variable_BuiltIn_Bind("phy_position_xprevious", GetPrevious<0>, nullptr);
    Variable_BuiltIn_Bind("phy_position_yprevious", GetPrevious<1>, nullptr);
    Variable_BuiltIn_Bind("phy_collision_points", GetCollisionPoints, nullptr);
    Variable_BuiltIn_Bind("phy_collision_x", GetContact<Contact::X>, nullptr);
    Variable_BuiltIn_Bind("phy_collision_y", GetContact<Contact::Y>, nullptr);
    Variable_BuiltIn_Bind("phy_col_normal_x", GetContact<Contact::NormalX>, nullptr);
    Variable_BuiltIn_Bind("phy_col_normal_y", GetContact<Contact::NormalY>, nullptr);
}
