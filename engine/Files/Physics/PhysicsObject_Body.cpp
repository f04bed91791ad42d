// What scripts do to a body: its velocities and angle, forces and impulses,
// mass, the values of its fixtures, ray casts and overlap tests. The library
// stops the process on values it cannot hold, so they are refused here.
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include <cmath>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Physics/PhysicsAssert.h"
#include "engine/Files/Physics/PhysicsObject.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"

namespace {

constexpr float kBodyPi = 3.1415927f;

// The defaults are finite, so a call with fewer arguments tests just those it passes.
bool AllFinite(float a, float b = 0.0f, float c = 0.0f, float d = 0.0f)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// The first library piece carries the engine fixture's values.
b2Fixture* FirstPiece(const PhysicsFixtureLink* link)
{
    // A null link or one without pieces gives null, which the getters below turn into 0.
    return link != nullptr && !link->pieces.empty() ? link->pieces.front() : nullptr;
}

} // namespace

// ---- position and motion ---------------------------------------------------------------------------

void CPhysicsObject::SetPosition(float x, float y)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(x, y)) {
        Physics_Refuse("position.IsValid()");
        return;
    }
    m_pBody->SetTransform(b2Vec2(x, y), m_pBody->GetAngle());
    m_pBody->SetAwake(true);
}

void CPhysicsObject::SetAngle(float degrees)
{
    if (m_pBody == nullptr) return;
    // The converted value is the one tested, since a finite but huge angle can overflow in the
    // product with pi. 180 degrees become 3.1415927 radians.
    const float angle = degrees * kBodyPi / 180.0f;
    if (!AllFinite(angle)) {
        Physics_Refuse("b2IsValid(angle)");
        return;
    }
    m_pBody->SetTransform(m_pBody->GetPosition(), angle);
    m_pBody->SetAwake(true);
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond)
{
    if (m_pBody == nullptr) return;
    const float w = degreesPerSecond * kBodyPi / 180.0f;
    if (!AllFinite(w)) {
        Physics_Refuse("b2IsValid(w)");
        return;
    }
    // The library ignores the velocity of a static body.
    m_pBody->SetAngularVelocity(w);
    m_pBody->SetAwake(true);
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(vx, vy)) {
        Physics_Refuse("v.IsValid()");
        return;
    }
    // A static body set moving becomes kinematic, so that it moves at all.
    if (vx * vx + vy * vy > 0.0f && m_pBody->GetType() == b2_staticBody) m_pBody->SetType(b2_kinematicBody);
    // The type change above must come first, as the library drops a velocity given to a static
    // body. A zero velocity leaves the body static.
    m_pBody->SetLinearVelocity(b2Vec2(vx, vy));
    m_pBody->SetAwake(true);
}

// ---- forces and impulses (dynamic bodies only; the library wakes them) ---------------------------

void CPhysicsObject::ApplyForce(float px, float py, float fx, float fy)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(px, py, fx, fy)) {
        Physics_Refuse("point.IsValid() && force.IsValid()");
        return;
    }
    m_pBody->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyImpulse(float px, float py, float ix, float iy)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(px, py, ix, iy)) {
        Physics_Refuse("point.IsValid() && impulse.IsValid()");
        return;
    }
    m_pBody->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyLocalForce(float lx, float ly, float fx, float fy)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(lx, ly, fx, fy)) {
        Physics_Refuse("point.IsValid() && force.IsValid()");
        return;
    }
    // The force is a direction, so it is only rotated into world axes, while the point is also
    // moved by the body's position. On a body turned by a quarter turn, force (1, 0) acts as (0,
    // 1).
    m_pBody->ApplyForce(m_pBody->GetWorldVector(b2Vec2(fx, fy)), m_pBody->GetWorldPoint(b2Vec2(lx, ly)), true);
}

void CPhysicsObject::ApplyLocalImpulse(float lx, float ly, float ix, float iy)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(lx, ly, ix, iy)) {
        Physics_Refuse("point.IsValid() && impulse.IsValid()");
        return;
    }
    m_pBody->ApplyLinearImpulse(m_pBody->GetWorldVector(b2Vec2(ix, iy)), m_pBody->GetWorldPoint(b2Vec2(lx, ly)),
                                true);
}

void CPhysicsObject::ApplyTorque(float torque)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(torque)) {
        Physics_Refuse("b2IsValid(torque)");
        return;
    }
    m_pBody->ApplyTorque(torque, true);
}

void CPhysicsObject::ApplyAngularImpulse(float impulse)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(impulse)) {
        Physics_Refuse("b2IsValid(impulse)");
        return;
    }
    m_pBody->ApplyAngularImpulse(impulse, true);
}

void CPhysicsObject::SetMassProperties(float mass, float cx, float cy, float inertia)
{
    if (m_pBody == nullptr) return;
    if (!AllFinite(mass, cx, cy, inertia)) {
        Physics_Refuse("b2IsValid(massData->mass) && massData->center.IsValid() && b2IsValid(massData->I)");
        return;
    }
    // The library keeps the inertia about the centre of mass, which must stay
    // positive: a mass at or below 0 counts as 1 there.
    const float effectiveMass = mass > 0.0f ? mass : 1.0f;
    // The given inertia is about the body's origin, and the library subtracts mass times the
    // squared distance to the centre. Mass 2 with centre (3, 0) takes away 18: an inertia of 20
    // leaves 2 and passes, 18 leaves 0 and is refused. An inertia of 0 or less, or a body with
    // fixed rotation, skips the test because the library does no such subtraction then.
    if (m_pBody->GetType() == b2_dynamicBody && inertia > 0.0f && !m_pBody->IsFixedRotation() &&
        !(inertia - effectiveMass * (cx * cx + cy * cy) > 0.0f)) {
        Physics_Refuse("m_I > 0.0f");
        return;
    }
    b2MassData data;
    data.mass = mass;
    data.center = b2Vec2(cx, cy);
    data.I = inertia;
    // On a body that is not dynamic the library ignores this call.
    m_pBody->SetMassData(&data);
}

// ---- fixture values ------------------------------------------------------------------------------------

float CPhysicsObject::GetFixtureDensity(int32_t id) const
{
    const b2Fixture* piece = FirstPiece(FindFixture(id));
    return piece != nullptr ? piece->GetDensity() : 0.0f;
}

float CPhysicsObject::GetFixtureFriction(int32_t id) const
{
    const b2Fixture* piece = FirstPiece(FindFixture(id));
    return piece != nullptr ? piece->GetFriction() : 0.0f;
}

float CPhysicsObject::GetFixtureRestitution(int32_t id) const
{
    const b2Fixture* piece = FirstPiece(FindFixture(id));
    return piece != nullptr ? piece->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetFixtureDensity(int32_t id, float value)
{
    const PhysicsFixtureLink* link = FindFixture(id);
    if (link == nullptr || m_pBody == nullptr) return;
    // Density must be non-negative as well as finite; friction and restitution below are tested
    // for finiteness alone.
    if (!(std::isfinite(value) && value >= 0.0f)) {
        Physics_Refuse("b2IsValid(density) && density >= 0.0f");
        return;
    }
    for (b2Fixture* piece : link->pieces) piece->SetDensity(value);
    // New densities reach the body's mass only through this call. It recomputes mass, centre and
    // inertia from the fixtures, so values set earlier by SetMassProperties are lost.
    m_pBody->ResetMassData();
}

void CPhysicsObject::SetFixtureFriction(int32_t id, float value)
{
    const PhysicsFixtureLink* link = FindFixture(id);
    if (link == nullptr) return;
    if (!std::isfinite(value)) {
        Physics_Refuse("b2IsValid(friction)");
        return;
    }
    // Contacts that already exist keep the friction mixed when they were made; later ones use the
    // new value.
    for (b2Fixture* piece : link->pieces) piece->SetFriction(value);
}

void CPhysicsObject::SetFixtureRestitution(int32_t id, float value)
{
    const PhysicsFixtureLink* link = FindFixture(id);
    if (link == nullptr) return;
    if (!std::isfinite(value)) {
        Physics_Refuse("b2IsValid(restitution)");
        return;
    }
    for (b2Fixture* piece : link->pieces) piece->SetRestitution(value);
}

// ---- queries ------------------------------------------------------------------------------------------------

PhysicsRayHit CPhysicsObject::RayCast(double x1, double y1, double x2, double y2, double maxFraction) const
{
    PhysicsRayHit best;
    const CPhysicsWorld* world = PhysicsWorld_Current();
    if (m_pBody == nullptr || world == nullptr) return best;
    // Pixels times this scale give metres: at a scale of 0.1, x = 50 becomes 5. It is read from
    // the current world, so without one the result is no hit even when the body exists.
    const double s = world->m_Scale;
    b2RayCastInput input;
    input.p1 = b2Vec2(static_cast<float>(x1 * s), static_cast<float>(y1 * s));
    input.p2 = b2Vec2(static_cast<float>(x2 * s), static_cast<float>(y2 * s));
    input.maxFraction = static_cast<float>(maxFraction);
    if (!input.p1.IsValid() || !input.p2.IsValid() || !std::isfinite(input.maxFraction)) {
        Physics_Refuse("input.p1.IsValid() && input.p2.IsValid() && b2IsValid(input.maxFraction)");
        return best;
    }
    for (const b2Fixture* fixture = m_pBody->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        const int32 children = fixture->GetShape()->GetChildCount();
        // The library casts against one child at a time, so a shape made of several children needs
        // this inner loop.
        for (int32 child = 0; child < children; ++child) {
            b2RayCastOutput output;
            if (!fixture->RayCast(&output, input, child)) continue;
            // Only a strictly nearer hit replaces the best one, so on a tie the first found stays.
            // Fractions 0.6, 0.3, 0.3 end with the second. The fraction is a share of the segment
            // from p1 to p2, 0.5 being halfway.
            if (best.hit && !(output.fraction < best.fraction)) continue;
            best.hit = true;
            best.normalX = output.normal.x;
            best.normalY = output.normal.y;
            best.fraction = output.fraction;
        }
    }
    return best;
}

// Asks whether a would touch b if a stood at x, y with the given angle, without moving either
// body. The position is in metres and the angle in radians, unlike SetAngle's degrees. A missing
// instance, physics object or body counts as no overlap.
bool CPhysicsWorld::TestOverlap(const CInstance* a, const CInstance* b, float x, float y, float angle) const
{
    if (a == nullptr || b == nullptr || a->m_pPhysicsObject == nullptr || b->m_pPhysicsObject == nullptr) return false;
    const b2Body* bodyA = a->m_pPhysicsObject->m_pBody;
    const b2Body* bodyB = b->m_pPhysicsObject->m_pBody;
    if (bodyA == nullptr || bodyB == nullptr) return false;
    if (!AllFinite(x, y, angle)) return Physics_Refuse("xfA.p.IsValid() && b2IsValid(angle)");
    const b2Transform placed(b2Vec2(x, y), b2Rot(angle));
    for (const b2Fixture* fa = bodyA->GetFixtureList(); fa != nullptr; fa = fa->GetNext()) {
        for (const b2Fixture* fb = bodyB->GetFixtureList(); fb != nullptr; fb = fb->GetNext()) {
            // Shapes of a use the tried placement and those of b its real transform; the first
            // touching pair settles the answer.
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, placed, bodyB->GetTransform())) return true;
        }
    }
    return false;
}
