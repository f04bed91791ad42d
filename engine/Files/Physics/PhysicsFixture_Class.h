#pragma once
// Fixture definitions: a collision shape with its points, the material values
// and a few body settings, kept in a process-wide registry under integer ids
// that are never reused. Binding a definition to an instance copies it into
// the physics library, so later edits affect only later bindings.
//
// The library holds at most 8 vertices in a polygon; a definition holds up to
// 32. A polygon is therefore kept as its outline and cut, when it is built,
// into a fan of pieces of at most 8 vertices that share the first point: the
// pieces cover exactly the outline, so mass and centroid stay those of the
// whole. Main thread only.

#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <vector>

class CInstance;

enum class PhysicsShapeKind : int32_t { None, Circle, Box, Edge, Polygon, Chain };

constexpr int32_t PhysicsFixture_MaxPolygonPoints = 32;

class CPhysicsFixture {
public:
    CPhysicsFixture();
    CPhysicsFixture(const CPhysicsFixture&) = delete;
    CPhysicsFixture& operator=(const CPhysicsFixture&) = delete;

    // Shape setters; each replaces the shape before it. Lengths in metres.
    void SetCircleShape(float radius);
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetPolygonShape();
    void SetChainShape(bool loop);
    // Appends a point to a polygon or chain; false when the shape takes none
    // (or no more). A concave or anticlockwise polygon point is reported and
    // kept, and the call is false.
    bool AddPoint(float x, float y);
    // Makes the collected points into the shape that binding uses. A polygon
    // of fewer than 3 points is reported and keeps the shape it had.
    void BuildShape(const CInstance* instance);
    // Whether binding has a shape the library accepts.
    bool HasShape() const { return m_Kind != PhysicsShapeKind::None; }
    bool CanBind() const;

    // ---- the record ---------------------------------------------------------------
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.0f;
    bool m_Awake = true;
    bool m_Kinematic = false;
    bool m_Loop = false;
    int32_t m_ID = 0;
    float m_Friction = 0.2f;
    float m_Restitution = 0.0f;
    float m_Density = 0.0f;
    bool m_Sensor = false;
    int32_t m_Group = 0; // collision group, signed 16 bits in use

    PhysicsShapeKind m_Kind = PhysicsShapeKind::None;
    float m_Radius = 0.0f;          // circle
    b2Vec2 m_Centre{0.0f, 0.0f};    // circle
    b2Vec2 m_Edge[2] = {};          // edge
    std::vector<b2Vec2> m_Points;   // polygon and chain points as added (metres)
    bool m_PointsOpen = false;      // the shape takes points (polygon, chain)
    std::vector<b2Vec2> m_Outline;  // the polygon (or box) as last built
};

// The registry. Create registers a new definition with the defaults above;
// Delete unregisters and frees it (false when absent). FreeTable empties the
// registry (shutdown and tests).
CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
bool PhysicsFixture_Delete(int32_t id);
void PhysicsFixture_FreeTable();
int32_t PhysicsFixture_Count();

// The library pieces of a convex outline of up to 32 points moved by offset: a fan sharing point 0, each piece at most 8 vertices.
// Pieces the library would refuse (welded below 3 points, no area) are left
// out; an outline with none left gives an empty list.
std::vector<b2PolygonShape> PhysicsShape_PolygonPieces(const std::vector<b2Vec2>& outline, b2Vec2 offset);
// Whether the library accepts the points as one polygon piece.
bool PhysicsShape_PieceIsValid(const b2Vec2* points, int32_t count);
