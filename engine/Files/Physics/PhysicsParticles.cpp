/*
 * Simulates particles alongside a box2d world. A particle is one index into parallel arrays, and a
 * group is a contiguous index range that callers reach through a slot number. Deleting only marks
 * particles; the next Step removes them before anything else, then adds gravity, lets neighbours
 * change each other's velocities, caps speeds, fits rigid groups and at last moves particles
 * against the world's fixtures. Whatever changes the order of particles must pass through Reorder
 * and adjust the group ranges with it, or groups would point at foreign particles.
 */
#include "engine/Files/Physics/PhysicsParticles.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Lattice spacing of filled groups, as a share of the particle diameter: a
// particle at rest in a fresh lattice just touches its four nearest
// neighbours' reach.
constexpr float kStride = 0.75f;
// Pair strengths per step, as shares of what a pair could change.
constexpr float kPressure = 0.05f;
constexpr float kViscosity = 0.25f;
// Neighbour weight at which a particle starts to push back, and beyond which
// more neighbours push no harder.
constexpr float kRestWeight = 1.0f;
constexpr float kMaxWeight = 5.0f;
// A shape filled with more particles than this stops filling there: a
// script's huge shape must not hold the frame for minutes.
constexpr int64_t kMaxFill = int64_t{1} << 22;

float Cross(b2Vec2 a, b2Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Velocity that a spin of w gives to a point at offset r: w = 2 and r = (1, 0) give (0, 2).
b2Vec2 Perp(float w, b2Vec2 r)
{
    return b2Vec2(-w * r.y, w * r.x);
}

bool Finite(b2Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Distance from p to the segment a-b, with the segment's nearest point.
float SegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2* nearest)
{
    const b2Vec2 ab = b - a;
    const float len2 = b2Dot(ab, ab);
    // t is the share of the way from a to b, clamped so that points past an end measure to that
    // end. For a = (0, 0), b = (4, 0), p = (7, 4), t is 28 / 16 = 1.75, cut to 1, and the distance
    // is 5. A segment of no length uses a.
    float t = len2 > 0.0f ? b2Dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    *nearest = a + t * ab;
    return b2Distance(p, *nearest);
}

// Signed distance from the local point q to a segment surface, with the
// normal pointing away from it. Both sides of a segment count as outside.
float SegmentSurface(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2* normal)
{
    b2Vec2 nearest;
    const float dist = SegmentDistance(q, a, b, &nearest);
    if (dist > b2_epsilon) {
        *normal = (1.0f / dist) * (q - nearest);
    } else {
        // A point on the segment has no direction away from it, so the segment's perpendicular
        // stands in. For box2d's anticlockwise polygon vertices this one points outwards.
        b2Vec2 n(b.y - a.y, a.x - b.x);
        n.Normalize();
        *normal = n;
    }
    return dist;
}

// Signed distance from the local point q to a shape child's surface
// (negative inside), with the outward normal at the nearest point.
bool SurfaceDistance(const b2Shape* shape, int32 child, b2Vec2 q, float* distance, b2Vec2* normal)
{
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 d = q - circle->m_p;
        // At the exact centre no direction is nearest; a fixed unit normal avoids dividing by zero
        // and still gives the particle a way out.
        const float len = d.Length();
        *normal = len > b2_epsilon ? (1.0f / len) * d : b2Vec2(0.0f, -1.0f);
        *distance = len - circle->m_radius;
        return true;
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        const int32 n = polygon->m_count;
        if (n < 3) return false;
        // The largest signed distance to an edge line decides: at or below 0 the point is inside
        // and that edge is the nearest. In a square from -1 to 1, the point (0.5, 0) gets -0.5
        // from the right edge and -1 or less from the others, so it leaves to the right.
        float best = -b2_maxFloat;
        int32 bestEdge = 0;
        for (int32 i = 0; i < n; ++i) {
            const float s = b2Dot(polygon->m_normals[i], q - polygon->m_vertices[i]);
            if (s > best) {
                best = s;
                bestEdge = i;
            }
        }
        if (best <= 0.0f) {
            *normal = polygon->m_normals[bestEdge];
            *distance = best - polygon->m_radius;
            return true;
        }
        // Outside, edge lines fall short near corners: from (4, 5) to that square they give 3 and
        // 4, but the corner (1, 1) is 5 away. So the real segments are measured.
        float nearestDistance = b2_maxFloat;
        for (int32 i = 0; i < n; ++i) {
            b2Vec2 edgeNormal;
            const float d = SegmentSurface(q, polygon->m_vertices[i], polygon->m_vertices[(i + 1) % n], &edgeNormal);
            if (d < nearestDistance) {
                nearestDistance = d;
                *normal = edgeNormal;
            }
        }
        *distance = nearestDistance - polygon->m_radius;
        return true;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        *distance = SegmentSurface(q, edge->m_vertex1, edge->m_vertex2, normal) - edge->m_radius;
        return true;
    }
    case b2Shape::e_chain: {
        // A chain keeps only its vertices, so the child's link is built as a temporary edge.
        b2EdgeShape edge;
        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        *distance = SegmentSurface(q, edge.m_vertex1, edge.m_vertex2, normal) - edge.m_radius;
        return true;
    }
    // Other shape types report false with the outputs untouched, and the caller must not read
    // them.
    default: return false;
    }
}

// The nearest solid surface along a particle's path.
class FirstHit final : public b2RayCastCallback {
public:
    // Returning -1 makes the library skip a sensor and go on. Returning the fraction shortens the
    // ray to this hit, so any later report is nearer and the last one stored is the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) override
    {
        if (fixture->IsSensor()) return -1.0f;
        hit = true;
        this->fraction = fraction;
        this->normal = normal;
        return fraction;
    }
    bool hit = false;
    float fraction = 1.0f;
    b2Vec2 normal{0.0f, 0.0f};
};

// Gathers the solid fixtures whose bounding boxes meet the queried box. These are only candidates;
// SurfaceDistance decides whether a particle really touches one.
class Overlaps final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (!fixture->IsSensor()) fixtures.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

} // namespace

// ---- shapes ----------------------------------------------------------------------------------------

bool ParticleShape::Contains(b2Vec2 p) const
{
    if (kind == Kind::Circle) return b2Dot(p, p) <= radius * radius;
    if (kind != Kind::Polygon || points.size() < 3) return false;
    // Convex, in either winding: inside when p is on the same side of every edge.
    bool below = false;
    bool above = false;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The sign tells the side of the edge that p lies on. A value of 0 sets neither flag, so
        // points on the border count as inside.
        const float c = Cross(points[(i + 1) % n] - points[i], p - points[i]);
        below = below || c < 0.0f;
        above = above || c > 0.0f;
        if (below && above) return false;
    }
    return true;
}

// Box around the shape in its own coordinates, where a circle is centred on the origin. A polygon
// without points gives an empty box at the origin.
void ParticleShape::Bounds(b2Vec2* lower, b2Vec2* upper) const
{
    if (kind == Kind::Circle) {
        *lower = b2Vec2(-radius, -radius);
        *upper = b2Vec2(radius, radius);
        return;
    }
    *lower = b2Vec2(0.0f, 0.0f);
    *upper = b2Vec2(0.0f, 0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        *lower = i == 0 ? points[i] : b2Min(*lower, points[i]);
        *upper = i == 0 ? points[i] : b2Max(*upper, points[i]);
    }
}

// ---- particles and groups ------------------------------------------------------------------------

CParticleSystem::~CParticleSystem() = default;

// Mass of the square lattice cell that one particle fills: radius 2 gives a stride of 0.75 * 4 =
// 3, so the mass is 9 times the density. A filled shape thus weighs about its area times the
// density.
float CParticleSystem::ParticleMass() const
{
    const float stride = kStride * 2.0f * m_Radius;
    return m_Density * stride * stride;
}

int32_t CParticleSystem::CreateParticle(uint32_t flags, b2Vec2 position, b2Vec2 velocity, ParticleColour colour,
                                        int32_t category)
{
    // Nothing is stored on refusal, and -1 tells the caller. A maximum of 0 or less means no
    // limit. On success all five arrays grow together, and the returned index holds only until
    // particles are reordered or removed.
    if (!Finite(position) || !Finite(velocity)) return -1;
    if (m_MaxCount > 0 && Count() >= m_MaxCount) return -1;
    m_Flags.push_back(flags);
    m_Positions.push_back(position);
    m_Velocities.push_back(velocity);
    m_Colours.push_back(colour);
    m_Categories.push_back(category);
    return Count() - 1;
}

// Gives the group the lowest free slot, so numbers of deleted groups are used again. When none is
// free, the first cell of the enlarged table is taken; the capacity grows from 0 to 1, 3, 6 and
// 10.
int32_t CParticleSystem::TakeSlot(ParticleGroup* group)
{
    int32_t slot = 0;
    while (slot < SlotCapacity() && m_Slots[static_cast<size_t>(slot)] != nullptr) ++slot;
    if (slot == SlotCapacity()) m_Slots.resize(static_cast<size_t>((SlotCapacity() * 3 + 3) / 2), nullptr);
    m_Slots[static_cast<size_t>(slot)] = group;
    group->slot = slot;
    return slot;
}

// Any slot out of range gives null just like a free one, so callers can pass numbers from scripts
// unchecked.
ParticleGroup* CParticleSystem::Group(int32_t slot) const
{
    return slot >= 0 && slot < SlotCapacity() ? m_Slots[static_cast<size_t>(slot)] : nullptr;
}

int32_t CParticleSystem::CreateGroup(const ParticleGroupDef& def)
{
    auto group = std::make_unique<ParticleGroup>();
    group->groupFlags = def.groupFlags;
    group->strength = def.strength;
    group->destroyAutomatically = def.destroyAutomatically;
    group->category = def.category;
    group->position = def.position;
    group->angle = def.angle;
    group->first = Count();

    const float stride = kStride * 2.0f * m_Radius;
    b2Vec2 lower;
    b2Vec2 upper;
    def.shape.Bounds(&lower, &upper);
    const b2Transform xf(def.position, b2Rot(def.angle));
    // Unusable sizes or placements skip the filling, but the group is still created, empty, and
    // gets a slot.
    const bool fillable = stride > 0.0f && std::isfinite(stride) && Finite(lower) && Finite(upper) &&
                          Finite(def.position) && std::isfinite(def.angle);
    if (fillable) {
        // The lattice starts at or below the lower bound, so two columns are added to reach the
        // upper one. With bounds 1 and 7 and stride 3 this gives 4 columns, at 0, 3, 6 and 9;
        // Contains drops those outside.
        const double columns = std::floor((upper.x - lower.x) / stride) + 2.0;
        const double rows = std::floor((upper.y - lower.y) / stride) + 2.0;
        int64_t made = 0;
        // Tested as doubles before the casts below, which a huge box would overflow. A box with
        // more lattice points than the limit gets no particles at all.
        if (columns * rows <= static_cast<double>(kMaxFill)) {
            const float x0 = std::floor(lower.x / stride) * stride;
            const float y0 = std::floor(lower.y / stride) * stride;
            const auto nx = static_cast<int32_t>(columns);
            const auto ny = static_cast<int32_t>(rows);
            for (int32_t row = 0; row < ny && made < kMaxFill; ++row) {
                for (int32_t column = 0; column < nx; ++column) {
                    const b2Vec2 local(x0 + static_cast<float>(column) * stride, y0 + static_cast<float>(row) * stride);
                    if (!def.shape.Contains(local)) continue;
                    const b2Vec2 p = b2Mul(xf, local);
                    // The spin turns about the group's position, not its centre of mass: with an
                    // angular velocity of 2, a particle 3 to the right gains (0, 6).
                    const b2Vec2 v = def.linearVelocity + Perp(def.angularVelocity, p - def.position);
                    if (CreateParticle(def.flags, p, v, def.colour, def.category) < 0) break;
                    ++made;
                }
            }
        }
    }
    // New particles are always appended, so first up to but not including last covers exactly
    // those made here.
    group->last = Count();
    // The plain pointer stays valid after the move and when m_Groups grows, because the group
    // itself does not change address. Slots rely on this.
    ParticleGroup* raw = group.get();
    m_Groups.push_back(std::move(group));
    return TakeSlot(raw);
}

bool CParticleSystem::DeleteGroup(int32_t slot)
{
    ParticleGroup* group = Group(slot);
    if (group == nullptr) return false;
    for (int32_t i = group->first; i < group->last; ++i) m_Flags[static_cast<size_t>(i)] |= Particle_Zombie;
    m_Slots[static_cast<size_t>(slot)] = nullptr;
    // The slot can be taken by a new group before the next step removes this one. Without the -1,
    // DropEmptyGroups would then clear the new owner's entry.
    group->slot = -1;
    return true;
}

bool CParticleSystem::JoinGroups(int32_t slotA, int32_t slotB)
{
    ParticleGroup* a = Group(slotA);
    ParticleGroup* b = Group(slotB);
    if (a == nullptr || b == nullptr || a == b) return false;
    // Group b's particles move to just after group a's, which keeps every
    // group one contiguous range.
    const int32_t n = Count();
    const int32_t start = std::min(a->first, b->first);
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(n));
    std::vector<int32_t> moved(static_cast<size_t>(n), 0);
    const auto inA = [a](int32_t i) { return i >= a->first && i < a->last; };
    const auto inB = [b](int32_t i) { return i >= b->first && i < b->last; };
    // Builds the new order as a list of old indices, putting both groups where the earlier one
    // began. With a = [2, 4), b = [5, 6) and 6 particles it is 0, 1, 2, 3, 5, 4. The loop runs to
    // n inclusive because start equals n when both groups are empty at the end.
    for (int32_t i = 0; i <= n; ++i) {
        if (i == start) {
            for (int32_t j = a->first; j < a->last; ++j) order.push_back(j);
            for (int32_t j = b->first; j < b->last; ++j) order.push_back(j);
        }
        if (i < n && !inA(i) && !inB(i)) order.push_back(i);
    }
    std::vector<int32_t> place(static_cast<size_t>(n) + 1, n);
    // Inverts the order: place[old index] is the new index. The extra last entry maps n to itself,
    // for empty groups that begin at the end.
    for (int32_t i = 0; i < n; ++i) place[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
    const int32_t size = (a->last - a->first) + (b->last - b->first);
    for (const auto& group : m_Groups) {
        if (group.get() == a || group.get() == b) continue;
        // Other groups move as whole blocks, so their new first index and old length are enough.
        const int32_t length = group->last - group->first;
        group->first = group->first < n ? place[static_cast<size_t>(group->first)] : n;
        group->last = group->first + length;
    }
    // The range of a may change only now, since inA and the size above read it through the
    // pointer.
    a->first = start;
    a->last = start + size;
    a->groupFlags |= b->groupFlags;
    Reorder(order);
    m_Slots[static_cast<size_t>(slotB)] = nullptr;
    // Group b is destroyed here, after its flags were read and its slot cleared. Its old slot
    // number no longer finds a group; the joined one answers to slotA.
    m_Groups.erase(std::find_if(m_Groups.begin(), m_Groups.end(), [b](const auto& g) { return g.get() == b; }));
    return true;
}

int32_t CParticleSystem::DestroyInShape(const ParticleShape& shape, const b2Transform& xf)
{
    int32_t marked = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        // The inverse transform brings the particle into the shape's own coordinates, where
        // Contains works. Particles already marked are counted again.
        if (!shape.Contains(b2MulT(xf, m_Positions[static_cast<size_t>(i)]))) continue;
        m_Flags[static_cast<size_t>(i)] |= Particle_Zombie;
        ++marked;
    }
    return marked;
}

// Particles weigh the same, so centre and velocity are plain means. They must be complete before
// the second pass, which measures inertia and momentum relative to them. Unit masses at (-1, 0)
// and (1, 0) moving at (0, -2) and (0, 2) give inertia 2, momentum 4 and an angular velocity of 2.
// An empty group returns the default values.
ParticleGroupStats CParticleSystem::Stats(const ParticleGroup& group) const
{
    ParticleGroupStats stats;
    const int32_t n = group.last - group.first;
    if (n <= 0) return stats;
    const float m = ParticleMass();
    for (int32_t i = group.first; i < group.last; ++i) {
        stats.centre += m_Positions[static_cast<size_t>(i)];
        stats.linearVelocity += m_Velocities[static_cast<size_t>(i)];
    }
    stats.centre *= 1.0f / static_cast<float>(n);
    stats.linearVelocity *= 1.0f / static_cast<float>(n);
    float momentum = 0.0f;
    for (int32_t i = group.first; i < group.last; ++i) {
        const b2Vec2 r = m_Positions[static_cast<size_t>(i)] - stats.centre;
        const b2Vec2 v = m_Velocities[static_cast<size_t>(i)] - stats.linearVelocity;
        stats.inertia += m * b2Dot(r, r);
        momentum += m * Cross(r, v);
    }
    stats.mass = m * static_cast<float>(n);
    stats.angularVelocity = stats.inertia > 0.0f ? momentum / stats.inertia : 0.0f;
    return stats;
}

// Each entry of order is the old index of the particle that takes that place. Indices left out are
// dropped: 0, 2 keeps the first and third of three. Group ranges are not touched here, so callers
// must adjust them.
void CParticleSystem::Reorder(const std::vector<int32_t>& order)
{
    const auto apply = [&order](auto& values) {
        std::remove_reference_t<decltype(values)> next;
        next.reserve(order.size());
        for (const int32_t i : order) next.push_back(values[static_cast<size_t>(i)]);
        values.swap(next);
    };
    apply(m_Flags);
    apply(m_Positions);
    apply(m_Velocities);
    apply(m_Colours);
    apply(m_Categories);
}

// ---- the step ------------------------------------------------------------------------------------------

void CParticleSystem::Step(b2World* world, float dt)
{
    // Runs even when the step then ends early, so deletions take effect with a zero dt too.
    RemoveZombies();
    // Without a size particles have no neighbours and no surface to meet.
    if (Count() == 0 || !(dt > 0.0f) || !(m_Radius > 0.0f) || !std::isfinite(m_Radius)) return;
    const b2Vec2 gravity = (dt * m_GravityScale) * world->GetGravity();
    for (int32_t i = 0; i < Count(); ++i) {
        if ((m_Flags[static_cast<size_t>(i)] & Particle_Wall) == 0) m_Velocities[static_cast<size_t>(i)] += gravity;
    }
    SolveNeighbours(dt);
    // No particle crosses more than its own diameter in one step, which keeps
    // pairs from passing through each other.
    const float limit = 2.0f * m_Radius / dt;
    for (int32_t i = 0; i < Count(); ++i) {
        b2Vec2& v = m_Velocities[static_cast<size_t>(i)];
        if ((m_Flags[static_cast<size_t>(i)] & Particle_Wall) != 0) {
            // Neighbours may have changed a wall particle's velocity just before, so it is cleared
            // here.
            v.SetZero();
            continue;
        }
        // With radius 0.5 and dt 0.02 the limit is 50; a speed of 100 is halved and covers one
        // diameter, 1. Comparing squares saves the root for slower particles.
        const float speed2 = b2Dot(v, v);
        if (speed2 > limit * limit) v *= limit / std::sqrt(speed2);
    }
    // Rigid motion replaces the velocities of its particles, so it follows the cap, and it must
    // precede SolveFixtures, which turns velocities into positions.
    SolveRigid(dt);
    SolveFixtures(world, dt);
}

void CParticleSystem::SolveNeighbours(float dt)
{
    const float d = 2.0f * m_Radius;
    if (!(d > 0.0f)) return;
    const float inverse = 1.0f / d;
    const int32_t n = Count();

    // A uniform grid of cells one diameter wide: every neighbour of a
    // particle lies in its cell or one of the eight around it.
    struct Proxy {
        int64_t cell;
        int32_t index;
    };
    const auto cellOf = [inverse](b2Vec2 p, int32_t dx, int32_t dy) {
        // Rounding down keeps cells equally wide across zero: -0.3 falls in cell -1, where
        // truncation would put it with 0.3. The mask keeps a negative column from spilling into
        // the row's half of the key.
        const auto cx = static_cast<int64_t>(std::floor(p.x * inverse)) + dx;
        const auto cy = static_cast<int64_t>(std::floor(p.y * inverse)) + dy;
        return (cy << 32) ^ (cx & 0xFFFFFFFF);
    };
    std::vector<Proxy> proxies(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) proxies[static_cast<size_t>(i)] = {cellOf(m_Positions[static_cast<size_t>(i)], 0, 0), i};
    // Sorting puts particles of one cell side by side, so a cell needs only a begin and an
    // exclusive end in the sorted list.
    std::sort(proxies.begin(), proxies.end(), [](const Proxy& a, const Proxy& b) { return a.cell < b.cell; });
    std::unordered_map<int64_t, std::pair<int32_t, int32_t>> cells;
    cells.reserve(static_cast<size_t>(n));
    for (int32_t k = 0; k < n;) {
        int32_t end = k + 1;
        while (end < n && proxies[static_cast<size_t>(end)].cell == proxies[static_cast<size_t>(k)].cell) ++end;
        cells[proxies[static_cast<size_t>(k)].cell] = {k, end};
        k = end;
    }

    struct Pair {
        int32_t a, b;
        float w;
        b2Vec2 n;
    };
    std::vector<Pair> pairs;
    // Members of one rigid group keep their places among themselves.
    std::vector<const ParticleGroup*> rigid(static_cast<size_t>(n), nullptr);
    for (const auto& group : m_Groups) {
        if ((group->groupFlags & ParticleGroup_Rigid) == 0) continue;
        for (int32_t i = group->first; i < group->last; ++i) rigid[static_cast<size_t>(i)] = group.get();
    }
    // Weights are summed over all pairs before any velocity changes, because each pair's push
    // depends on the full weight of both particles.
    m_Weight.assign(static_cast<size_t>(n), 0.0f);
    // Each pair once: the particle's own cell (later proxies only) and the
    // four cells ahead of it.
    static constexpr int32_t kAhead[5][2] = {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int32_t k = 0; k < n; ++k) {
        const int32_t a = proxies[static_cast<size_t>(k)].index;
        const b2Vec2 pa = m_Positions[static_cast<size_t>(a)];
        for (const auto& step : kAhead) {
            const auto it = cells.find(cellOf(pa, step[0], step[1]));
            if (it == cells.end()) continue;
            // In its own cell a particle meets only those sorted after it, so three particles give
            // three pairs. The four cells left out of kAhead find their pairs from the other
            // particle's side.
            const int32_t from = step[0] == 0 && step[1] == 0 ? k + 1 : it->second.first;
            for (int32_t m = from; m < it->second.second; ++m) {
                const int32_t b = proxies[static_cast<size_t>(m)].index;
                if (rigid[static_cast<size_t>(a)] != nullptr && rigid[static_cast<size_t>(a)] == rigid[static_cast<size_t>(b)]) {
                    continue;
                }
                const b2Vec2 delta = m_Positions[static_cast<size_t>(b)] - pa;
                const float dist2 = b2Dot(delta, delta);
                if (dist2 >= d * d) continue;
                const float dist = std::sqrt(dist2);
                // The weight falls from 1 at the same place to 0 at one diameter. Lattice
                // neighbours 0.75 diameters apart give 0.25 each, and diagonal ones are out of
                // reach, so four neighbours sum to 1, the rest weight, and a fresh lattice does
                // not push.
                const float w = 1.0f - dist * inverse;
                // Particles at the same place have no direction between them; a fixed one lets
                // them separate.
                const b2Vec2 normal = dist > b2_epsilon ? (1.0f / dist) * delta : b2Vec2(0.0f, 1.0f);
                pairs.push_back({a, b, w, normal});
                m_Weight[static_cast<size_t>(a)] += w;
                m_Weight[static_cast<size_t>(b)] += w;
            }
        }
    }

    // Pressure pushes crowded neighbours apart; damping takes out part of
    // the speed at which they approach; viscosity pulls their velocities
    // together.
    const float push = kPressure * d / dt;
    for (const Pair& p : pairs) {
        b2Vec2& va = m_Velocities[static_cast<size_t>(p.a)];
        b2Vec2& vb = m_Velocities[static_cast<size_t>(p.b)];
        // Only the weight above rest pushes: 3 counts as 2, and 5 or more as 4. Both at the
        // maximum give 8, so a pair at full weight pushes each particle by at most 0.05 * 8 = 0.4
        // diameters per step.
        const float ha = std::clamp(m_Weight[static_cast<size_t>(p.a)], kRestWeight, kMaxWeight) - kRestWeight;
        const float hb = std::clamp(m_Weight[static_cast<size_t>(p.b)], kRestWeight, kMaxWeight) - kRestWeight;
        const b2Vec2 pressure = (push * p.w * (ha + hb)) * p.n;
        va -= pressure;
        vb += pressure;
        const b2Vec2 relative = vb - va;
        // The normal runs from a to b, so a negative value means they are closing in.
        const float approach = b2Dot(relative, p.n);
        if (approach < 0.0f) {
            // Each side takes half. With weight and damping 1, a moving at 2 towards a resting b
            // gives approach -2, and both end at 1. The equal and opposite changes keep the total
            // momentum.
            const b2Vec2 damping = (0.5f * m_Damping * p.w * approach) * p.n;
            va += damping;
            vb -= damping;
        }
        // Uses the relative velocity from before the damping. At full weight each particle takes
        // an eighth of it, a quarter between them.
        const b2Vec2 viscous = (0.5f * kViscosity * p.w) * relative;
        va += viscous;
        vb -= viscous;
    }
}

void CParticleSystem::SolveRigid(float dt)
{
    for (const auto& group : m_Groups) {
        if ((group->groupFlags & ParticleGroup_Rigid) == 0 || group->last <= group->first) continue;
        const ParticleGroupStats stats = Stats(*group);
        const float turn = stats.angularVelocity * dt;
        const b2Rot rotation(turn);
        const b2Vec2 centre = stats.centre + dt * stats.linearVelocity;
        // Each velocity carries its particle exactly to its turned place, so
        // the group keeps its shape instead of spiralling outwards.
        for (int32_t i = group->first; i < group->last; ++i) {
            const b2Vec2 p = m_Positions[static_cast<size_t>(i)];
            // The offset from the centre is turned and then added to the moved centre, so
            // distances within the group stay as they are.
            const b2Vec2 next = centre + b2Mul(rotation, p - stats.centre);
            m_Velocities[static_cast<size_t>(i)] = (1.0f / dt) * (next - p);
        }
        // The group's position need not be its centre of mass, so it is carried round the centre
        // like a particle.
        group->position = centre + b2Mul(rotation, group->position - stats.centre);
        group->angle += turn;
    }
}

void CParticleSystem::SolveFixtures(b2World* world, float dt)
{
    const float r = m_Radius;
    const float mass = ParticleMass();
    Overlaps near;
    for (int32_t i = 0; i < Count(); ++i) {
        if ((m_Flags[static_cast<size_t>(i)] & Particle_Wall) != 0) continue;
        b2Vec2& v = m_Velocities[static_cast<size_t>(i)];
        const b2Vec2 from = m_Positions[static_cast<size_t>(i)];
        b2Vec2 to = from + dt * v;
        // A fast particle stops at the first surface on its way instead of
        // passing through a thin wall.
        if (b2DistanceSquared(from, to) > b2_epsilon * b2_epsilon) {
            // The library asserts on a ray without length, so a particle that hardly moves skips
            // the cast.
            FirstHit hit;
            world->RayCast(&hit, from, to);
            // The small step along the normal leaves the particle on the near side of the surface.
            // A ray that starts inside a solid shape reports no hit; the push below handles that
            // case.
            if (hit.hit) to = from + hit.fraction * (to - from) + b2_linearSlop * hit.normal;
        }
        // Then out of every surface nearer than the particle's radius; what
        // it loses of its speed into a surface goes to a dynamic body.
        b2AABB box;
        box.lowerBound = to - b2Vec2(r, r);
        box.upperBound = to + b2Vec2(r, r);
        near.fixtures.clear();
        world->QueryAABB(&near, box);
        for (b2Fixture* fixture : near.fixtures) {
            b2Body* body = fixture->GetBody();
            const b2Transform& xf = body->GetTransform();
            const b2Shape* shape = fixture->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                float distance = 0.0f;
                b2Vec2 normal;
                // Distance and normal are found in the body's coordinates, so the normal is turned
                // back to world axes before use.
                if (!SurfaceDistance(shape, child, b2MulT(xf, to), &distance, &normal) || distance >= r) continue;
                normal = b2Mul(xf.q, normal);
                // A distance of -0.2 with radius 0.5 moves the particle 0.7 outwards, until it
                // just touches. Later shapes see the corrected place.
                to += (r - distance) * normal;
                // Speed is taken relative to the body at the point of contact, so a surface moving
                // towards a resting particle pushes it too. Zero or more means they are already
                // parting.
                const float vn = b2Dot(v - body->GetLinearVelocityFromWorldPoint(to), normal);
                if (vn >= 0.0f) continue;
                // Removes just the part into the surface: the particle does not bounce, and it
                // keeps its speed along the surface.
                v -= vn * normal;
                // vn is negative here, so the impulse points against the normal, into the body. A
                // mass of 9 and vn of -2 give 18.
                if (body->GetType() == b2_dynamicBody) body->ApplyLinearImpulse((mass * vn) * normal, to, true);
            }
        }
        m_Positions[static_cast<size_t>(i)] = to;
    }
}

void CParticleSystem::RemoveZombies()
{
    const int32_t n = Count();
    const bool any = std::any_of(m_Flags.begin(), m_Flags.end(), [](uint32_t f) { return (f & Particle_Zombie) != 0; });
    if (!any) {
        // Groups can be empty without any marked particle, for example when their shape held no
        // lattice point.
        DropEmptyGroups();
        return;
    }
    std::vector<int32_t> kept;
    kept.reserve(static_cast<size_t>(n));
    // before[i]: how many particles below index i survive.
    std::vector<int32_t> before(static_cast<size_t>(n) + 1, 0);
    for (int32_t i = 0; i < n; ++i) {
        // Keep, marked, keep, keep gives 0, 1, 1, 2 and a final 3. A group [1, 4) becomes [1, 3),
        // which is right even though its first particle went. The extra entry at n serves groups
        // that end with the last particle.
        before[static_cast<size_t>(i)] = static_cast<int32_t>(kept.size());
        if ((m_Flags[static_cast<size_t>(i)] & Particle_Zombie) == 0) kept.push_back(i);
    }
    before[static_cast<size_t>(n)] = static_cast<int32_t>(kept.size());
    if (static_cast<int32_t>(kept.size()) != n) {
        for (const auto& group : m_Groups) {
            group->first = before[static_cast<size_t>(group->first)];
            group->last = before[static_cast<size_t>(group->last)];
        }
        Reorder(kept);
    }
    DropEmptyGroups();
}

void CParticleSystem::DropEmptyGroups()
{
    // Empty groups go unless a script still holds one that may stay empty.
    for (auto it = m_Groups.begin(); it != m_Groups.end();) {
        ParticleGroup* group = it->get();
        const bool empty = group->last <= group->first;
        const bool held = group->slot >= 0;
        const bool keep = !empty || (held && (!group->destroyAutomatically ||
                                               (group->groupFlags & ParticleGroup_CanBeEmpty) != 0));
        if (keep) {
            ++it;
            continue;
        }
        // The slot is cleared before the group is destroyed, or Group would hand out a dangling
        // pointer.
        if (held) m_Slots[static_cast<size_t>(group->slot)] = nullptr;
        it = m_Groups.erase(it);
    }
}
