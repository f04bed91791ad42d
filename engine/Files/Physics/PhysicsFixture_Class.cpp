/*
 * Holds fixture definitions, checks them against the library's limits and cuts polygon outlines
 * into pieces it accepts. One of the shape setters comes first, since it picks the kind and opens
 * or closes the point list. AddPoint then fills a polygon or chain, and BuildShape copies a
 * polygon's points to the outline. CanBind and the piece cutting read that outline, so for a
 * polygon BuildShape has to run before them. Definitions made by PhysicsFixture_Create are owned
 * by the registry and found by id, while one constructed directly takes an id but stays outside
 * it.
 */
#include "engine/Files/Physics/PhysicsFixture_Class.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"

namespace {

// Incremented before use, so the first id is 1. It is not reset when fixtures are deleted, so an
// old id does not come to name a new fixture.
int32_t LastFixtureId = 0;
std::unordered_map<int32_t, CPhysicsFixture*> Registry;

// Squared distance under which the library merges two polygon points.
constexpr float kWeldDistanceSq = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

} // namespace

CPhysicsFixture::CPhysicsFixture() : m_ID(++LastFixtureId) {}

void CPhysicsFixture::SetCircleShape(float radius)
{
    m_Kind = PhysicsShapeKind::Circle;
    m_Radius = radius;
    m_Centre = b2Vec2(0.0f, 0.0f);
    m_PointsOpen = false;
}

void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight)
{
    m_Kind = PhysicsShapeKind::Box;
    m_PointsOpen = false;
    m_Points.clear();
    // A box writes its outline directly and needs no BuildShape. The corners run in the order
    // AddPoint demands of polygons, clockwise with y pointing down.
    m_Outline = {b2Vec2(-halfWidth, -halfHeight), b2Vec2(halfWidth, -halfHeight), b2Vec2(halfWidth, halfHeight),
                 b2Vec2(-halfWidth, halfHeight)};
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2)
{
    m_Kind = PhysicsShapeKind::Edge;
    m_Edge[0] = b2Vec2(x1, y1);
    m_Edge[1] = b2Vec2(x2, y2);
    m_Points = {m_Edge[0], m_Edge[1]};
    m_PointsOpen = false;
}

void CPhysicsFixture::SetPolygonShape()
{
    m_Kind = PhysicsShapeKind::Polygon;
    m_Points.clear();
    // Without this, CanBind would still judge the outline of the previous shape until BuildShape
    // runs.
    m_Outline.clear();
    m_PointsOpen = true;
}

void CPhysicsFixture::SetChainShape(bool loop)
{
    m_Kind = PhysicsShapeKind::Chain;
    m_Loop = loop;
    m_Points.clear();
    m_PointsOpen = true;
}

bool CPhysicsFixture::AddPoint(float x, float y)
{
    if (m_Kind == PhysicsShapeKind::None) {
        ReportRuntimeError("physics_fixture_add_point called without shape having been set");
        return false;
    }
    if (!m_PointsOpen) return false;
    if (m_Kind == PhysicsShapeKind::Chain) {
        m_Points.emplace_back(x, y);
        return true;
    }
    // A full polygon refuses the point without raising an error. Chains returned above and have no
    // such limit.
    if (static_cast<int32_t>(m_Points.size()) >= PhysicsFixture_MaxPolygonPoints) return false;
    m_Points.emplace_back(x, y);
    const size_t n = m_Points.size();
    // Two points have no inner side yet. From the third on, the whole outline is tested at every
    // call, so it has to be convex after each point and not just at the end.
    if (n < 3) return true;
    // Every point must lie on the inner side of every edge: with y pointing
    // down the screen that accepts clockwise outlines only.
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2 a = m_Points[i];
        const b2Vec2 b = m_Points[(i + 1) % n];
        for (size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) continue;
            const b2Vec2 p = m_Points[j];
            // The cross product of the edge with the vector to the point. For the edge (0, 0) to
            // (10, 0), the point (10, 10) gives 100 and passes, while (10, -10) gives -100 and is
            // refused. The small tolerance below lets points on the edge's line through.
            const float c = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
            if (c <= -0.00001f) {
                ReportRuntimeError("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise",
                                   m_ID);
                return false;
            }
        }
    }
    return true;
}

// Matters only for polygons; other kinds return untouched. The points are copied, not moved, so
// more can be added and the outline built again. With fewer than three points the outline stays as
// it was and the error names the instance's object.
void CPhysicsFixture::BuildShape(const CInstance* instance)
{
    if (m_Kind != PhysicsShapeKind::Polygon) return;
    if (m_Points.size() >= 3) {
        m_Outline = m_Points;
        return;
    }
    const char* name = instance != nullptr && instance->m_pObject != nullptr ? instance->m_pObject->GetName() : "";
    ReportRuntimeError("Too few vertices in polygon shape fixture for %s", name);
}

bool CPhysicsFixture::CanBind() const
{
    switch (m_Kind) {
    case PhysicsShapeKind::None: return false;
    // The comparison is false for NaN, and the second test rules out infinity.
    case PhysicsShapeKind::Circle: return m_Radius > 0.0f && std::isfinite(m_Radius);
    case PhysicsShapeKind::Box:
    // Tries the real cutting without an offset. One usable piece is enough, even if others are
    // dropped.
    case PhysicsShapeKind::Polygon: return !PhysicsShape_PolygonPieces(m_Outline, b2Vec2(0.0f, 0.0f)).empty();
    case PhysicsShapeKind::Edge:
        // Squared lengths are compared, which saves the square root. An edge exactly as long as
        // the slop is refused.
        return m_Edge[0].IsValid() && m_Edge[1].IsValid() &&
               b2DistanceSquared(m_Edge[0], m_Edge[1]) > b2_linearSlop * b2_linearSlop;
    case PhysicsShapeKind::Chain: {
        const size_t need = m_Loop ? 3 : 2;
        if (m_Points.size() < need) return false;
        // Neighbours closer than the library's slop trip its assertions.
        for (size_t i = 0; i < m_Points.size(); ++i) {
            if (!m_Points[i].IsValid()) return false;
            if (i + 1 < m_Points.size() &&
                b2DistanceSquared(m_Points[i], m_Points[i + 1]) <= b2_linearSlop * b2_linearSlop) {
                return false;
            }
        }
        // A loop also has a closing edge from the last point to the first, which the loop above
        // does not test.
        return !m_Loop || b2DistanceSquared(m_Points.front(), m_Points.back()) > b2_linearSlop * b2_linearSlop;
    }
    }
    return false;
}

bool PhysicsShape_PieceIsValid(const b2Vec2* points, int32_t count)
{
    // Has to come first: the array below has room for b2_maxPolygonVertices points and no more.
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 unique[b2_maxPolygonVertices];
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!points[i].IsValid()) return false;
        bool seen = false;
        // Does the library's merging in advance: a point close to one already kept is not counted,
        // so four points with two nearly equal count as three.
        for (int32_t j = 0; j < n && !seen; ++j) seen = b2DistanceSquared(points[i], unique[j]) < kWeldDistanceSq;
        if (!seen) unique[n++] = points[i];
    }
    if (n < 3) return false;
    // The library keeps the convex hull and asserts that it has area; the
    // hull's area is at least that of any triangle of its points.
    float best = 0.0f;
    // Triangles through the first point are enough, because if all of them are flat, every point
    // lies on one line.
    for (int32_t i = 1; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            best = std::max(best, 0.5f * std::fabs(b2Cross(unique[i] - unique[0], unique[j] - unique[0])));
        }
    }
    return best > 16.0f * b2_epsilon;
}

// The offset is added to every point, so the pieces come out shifted while the outline stays
// unchanged. An outline with too few or too many points gives an empty list.
std::vector<b2PolygonShape> PhysicsShape_PolygonPieces(const std::vector<b2Vec2>& outline, b2Vec2 offset)
{
    std::vector<b2PolygonShape> pieces;
    const int32_t n = static_cast<int32_t>(outline.size());
    if (n < 3 || n > PhysicsFixture_MaxPolygonPoints) return pieces;
    b2Vec2 piece[b2_maxPolygonVertices];
    // Each piece takes point 0, the last point of the piece before and up to
    // six new points, so neighbouring pieces share an edge.
    for (int32_t start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
        int32_t count = 0;
        piece[count++] = outline[0] + offset;
        // With 10 points the first piece takes 0 to 7 and the second takes 0, 7, 8 and 9. An
        // outline of 8 points fits in one piece.
        for (int32_t i = start; i < n && count < b2_maxPolygonVertices; ++i) piece[count++] = outline[i] + offset;
        // A piece the library would assert on is left out, and cutting goes on with the next one.
        if (!PhysicsShape_PieceIsValid(piece, count)) continue;
        b2PolygonShape shape;
        shape.Set(piece, count);
        pieces.push_back(shape);
    }
    return pieces;
}

// The registry owns the new definition. The returned pointer holds until PhysicsFixture_Delete or
// PhysicsFixture_FreeTable frees it.
CPhysicsFixture* PhysicsFixture_Create()
{
    auto* fixture = new CPhysicsFixture();
    Registry[fixture->m_ID] = fixture;
    return fixture;
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id)
{
    const auto it = Registry.find(id);
    return it != Registry.end() ? it->second : nullptr;
}

// An unknown id, or one deleted before, gives false and changes nothing.
bool PhysicsFixture_Delete(int32_t id)
{
    const auto it = Registry.find(id);
    if (it == Registry.end()) return false;
    delete it->second;
    Registry.erase(it);
    return true;
}

void PhysicsFixture_FreeTable()
{
    // The map still holds the freed pointers after this loop, so it is cleared right away.
    for (auto& [id, fixture] : Registry) delete fixture;
    Registry.clear();
}

int32_t PhysicsFixture_Count()
{
    return static_cast<int32_t>(Registry.size());
}
