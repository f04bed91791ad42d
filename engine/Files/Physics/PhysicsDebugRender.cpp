/*
 * Draws physics shapes and joints with the engine's 2D calls, in two ways.
 * CPhysicsWorld::DrawDebug sets the library's draw flags and lets it call back into
 * CPhysicsDebugRender for the whole world. CPhysicsObject::DebugDraw walks the fixtures and joints
 * of one body itself and draws in the colour that is current. Both keep coordinates in world units
 * until the last moment and then multiply them by k, the pixels per world unit.
 */
#include "engine/Files/Physics/PhysicsDebugRender.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_pulley_joint.h>

#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Physics/PhysicsJoint.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"

namespace {

// Keeps the caller's draw colour across one primitive.
class KeepColour {
public:
    KeepColour() : m_Saved(Draw_GetColour()) {}
    ~KeepColour() { Draw_SetColour(m_Saved); }
    // Not copyable, because a copy would restore the saved colour a second time, when it is
    // destroyed.
    KeepColour(const KeepColour&) = delete;
    KeepColour& operator=(const KeepColour&) = delete;

private:
    uint32_t m_Saved;
};

uint32_t Component(float c)
{
    // A component of 0.5 becomes 128. The cast goes through a signed integer because converting a
    // negative float straight to an unsigned type is undefined.
    return static_cast<uint32_t>(static_cast<int32_t>(c * 256.0f)) & 0xFFu;
}

void Line(b2Vec2 a, b2Vec2 b, float k)
{
    Draw_Line(a.x * k, a.y * k, b.x * k, b.y * k);
}

// The engine takes the corners of the bounding box, not a centre and radius. Centre (10, 5) with
// radius 1 and k 10 gives the corners (90, 40) and (110, 60).
void Ellipse(b2Vec2 c, float r, float k, bool outline)
{
    Draw_Ellipse((c.x - r) * k, (c.y - r) * k, (c.x + r) * k, (c.y + r) * k, outline);
}

} // namespace

uint32_t PhysicsDebug_Colour(const b2Color& colour)
{
    return Colour_Pack(Component(colour.r), Component(colour.g), Component(colour.b));
}

// The scale is world units per pixel, so 0.1 gives 10 pixels per unit. It is read again for each
// primitive, so a changed scale takes effect at once.
float CPhysicsDebugRender::K() const
{
    return 1.0f / m_pWorld->m_Scale;
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& colour)
{
    KeepColour keep;
    Draw_SetColour(PhysicsDebug_Colour(colour));
    const float k = K();
    // The remainder closes the outline: with four vertices the last line runs from 3 back to 0.
    for (int32 i = 0; i < count; ++i) Line(v[i], v[(i + 1) % count], k);
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& colour)
{
    KeepColour keep;
    Draw_SetColour(PhysicsDebug_Colour(colour));
    const float k = K();
    // Fills the polygon as a fan around vertex 0, which covers it correctly only if it is convex.
    // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4, and fewer than three give none.
    for (int32 i = 1; i + 1 < count; ++i) {
        Draw_Triangle(v[0].x * k, v[0].y * k, v[i].x * k, v[i].y * k, v[i + 1].x * k, v[i + 1].y * k, false);
    }
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    KeepColour keep;
    Draw_SetColour(PhysicsDebug_Colour(colour));
    Ellipse(centre, radius, K(), true);
}

// The axis is ignored, so the drawing does not show how the circle is turned.
void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& colour)
{
    KeepColour keep;
    Draw_SetColour(PhysicsDebug_Colour(colour));
    Ellipse(centre, radius, K(), false);
}

void CPhysicsDebugRender::DrawParticles(const b2Vec2* centres, float radius, const uint8_t* colours, int32 count)
{
    KeepColour keep;
    const float k = K();
    for (int32 i = 0; i < count; ++i) {
        // Four bytes belong to each particle, and the fourth is not used. The others are already 0
        // to 255, so they skip the conversion that library colours need.
        const uint8_t* c = colours + static_cast<size_t>(i) * 4;
        Draw_SetColour(Colour_Pack(c[0], c[1], c[2]));
        Ellipse(centres[i], radius, k, true);
    }
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    KeepColour keep;
    Draw_SetColour(PhysicsDebug_Colour(colour));
    Line(p1, p2, K());
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf)
{
    KeepColour keep;
    // The length is in world units, so on screen it follows the scale: 4 pixels at 10 pixels per
    // unit.
    constexpr float kAxis = 0.4f;
    const float k = K();
    Draw_SetColour(Colour_Pack(255, 0, 0));
    Line(xf.p, xf.p + kAxis * xf.q.GetXAxis(), k);
    Draw_SetColour(Colour_Pack(0, 0, 255));
    Line(xf.p, xf.p + kAxis * xf.q.GetYAxis(), k);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float, const b2Color& colour)
{
    KeepColour keep;
    Draw_SetColour(PhysicsDebug_Colour(colour));
    const float k = K();
    Draw_Point(p.x * k, p.y * k);
}

// ---- the two ways scripts draw ---------------------------------------------------------------

void CPhysicsWorld::DrawDebug(uint32_t scriptFlags)
{
    // Script bits name the library's bits in another order; the rest
    // (particles among them) are not drawn this way.
    uint32 flags = 0;
    // The bits combine freely: a script value of 5 draws shapes and centres of mass.
    if ((scriptFlags & 1u) != 0) flags |= b2Draw::e_shapeBit;
    if ((scriptFlags & 2u) != 0) flags |= b2Draw::e_jointBit;
    if ((scriptFlags & 4u) != 0) flags |= b2Draw::e_centerOfMassBit;
    if ((scriptFlags & 8u) != 0) flags |= b2Draw::e_aabbBit;
    if ((scriptFlags & 64u) != 0) flags |= b2Draw::e_pairBit;
    m_pDebugRender->SetFlags(flags);
    struct Reset {
        b2Draw* draw;
        // Runs even if drawing throws, so the flags of one call do not carry over to the next.
        ~Reset() { draw->SetFlags(0); }
    } reset{m_pDebugRender.get()};
    m_pWorld->DebugDraw();
}

// The caller supplies k. Shapes are stored relative to the body, so each point goes through the
// body's transform first. Only circles and polygons are drawn; edge and chain fixtures are
// skipped.
void CPhysicsObject::DebugDraw(float k) const
{
    if (m_pBody == nullptr) return;
    const b2Transform& xf = m_pBody->GetTransform();
    for (const b2Fixture* fixture = m_pBody->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            Ellipse(b2Mul(xf, circle->m_p), circle->m_radius, k, true);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            const int32 n = polygon->m_count;
            for (int32 i = 0; i < n; ++i) {
                Line(b2Mul(xf, polygon->m_vertices[i]), b2Mul(xf, polygon->m_vertices[(i + 1) % n]), k);
            }
        }
    }
    for (const b2JointEdge* edge = m_pBody->GetJointList(); edge != nullptr; edge = edge->next) {
        b2Joint* joint = edge->joint;
        // The kind comes from the engine's own joint record, not from the library's joint type. A
        // joint without a record counts as kind 0.
        const CPhysicsJoint* record = PhysicsJoint_FindByJoint(joint);
        const int32_t kind = record != nullptr ? record->m_Kind : 0;
        const b2Vec2 a = joint->GetAnchorA();
        switch (kind) {
        case PhysicsJoint_Revolute: {
            const float x = a.x * k;
            const float y = a.y * k;
            // The 2 pixel arms are added after scaling, so the cross has the same size at every
            // world scale.
            Draw_Line(x - 2.0f, y - 2.0f, x + 2.0f, y + 2.0f);
            Draw_Line(x - 2.0f, y + 2.0f, x + 2.0f, y - 2.0f);
            break;
        }
        case PhysicsJoint_Prismatic: Line(a, m_pBody->GetPosition(), k); break;
        case PhysicsJoint_Distance: Line(a, joint->GetAnchorB(), k); break;
        // Each body draws the rope on its own side and the line between the two ground anchors, so
        // drawing both bodies shows the whole pulley. The cast relies on the record's kind
        // matching the library's joint.
        case PhysicsJoint_Pulley: {
            const auto* pulley = static_cast<const b2PulleyJoint*>(joint);
            if (joint->GetBodyA() == m_pBody) {
                Line(a, pulley->GetGroundAnchorA(), k);
            } else {
                Line(joint->GetAnchorB(), pulley->GetGroundAnchorB(), k);
            }
            Line(pulley->GetGroundAnchorA(), pulley->GetGroundAnchorB(), k);
            break;
        }
        default: break;
        }
    }
}
