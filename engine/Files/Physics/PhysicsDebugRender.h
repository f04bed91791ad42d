#pragma once
// Draws a world's shapes, joints, boxes and centres of mass for debugging,
// through the library's drawing interface, with the engine's 2D shapes in
// pixels. Every primitive leaves the current draw colour as it found it.

#include <box2d/b2_draw.h>

#include <cstdint>

class CPhysicsWorld;

class CPhysicsDebugRender final : public b2Draw {
public:
    explicit CPhysicsDebugRender(const CPhysicsWorld* world) : m_pWorld(world) {}

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    // Particles as outline circles in their own colours (red, green, blue
    // bytes at each particle's four).
    void DrawParticles(const b2Vec2* centres, float radius, const uint8_t* colours, int32 count);
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

private:
    float K() const;
    const CPhysicsWorld* m_pWorld;
};

// The engine colour of a library colour: each component times 256, low 8 bits.
uint32_t PhysicsDebug_Colour(const b2Color& colour);
