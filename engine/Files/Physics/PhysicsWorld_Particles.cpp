// The world's particles as scripts see them: pixels and degrees, group
// slots, the group definition built in three steps, reading particle data
// into buffers and drawing particles with a sprite.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Physics/PhysicsAssert.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Sprite/Sprite_Class.h"

namespace {

constexpr float kParticlesPi = 3.1415927f;
// Bounds both ways a polygon comes in: DeleteParticlesInPolygon reads no more than this many
// points, and AddParticleGroupPoint ignores points beyond it.
constexpr int32_t kMaxPolygonPoints = 32;
// In radians. A look turned by less than this is drawn unrotated.
constexpr float kNoRotation = 0.001f;

// Script colours carry red in the lowest byte, so 0x0000FF gives r = 255 with g and b at 0. Alpha
// is a fraction, and 1.0 maps to 255.
ParticleColour ScriptColour(int32_t colour, float alpha)
{
    ParticleColour c;
    c.r = static_cast<uint8_t>(colour & 0xFF);
    c.g = static_cast<uint8_t>((colour >> 8) & 0xFF);
    c.b = static_cast<uint8_t>((colour >> 16) & 0xFF);
    c.a = static_cast<uint8_t>(Real_ToInt32(static_cast<double>(alpha * 255.0f)));
    return c;
}

// The convex hull of the points in order around it, as the shape a polygon
// of any point order fills. Fewer than 3 distinct points give none.
std::vector<b2Vec2> Hull(std::vector<b2Vec2> points)
{
    // Ordering by x and then y lets the two sweeps below run left to right and back. It also puts
    // equal points next to each other, which std::unique needs to drop them.
    std::sort(points.begin(), points.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end(), [](b2Vec2 a, b2Vec2 b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3) return {};
    // The lower sweep pushes n times and the upper one n - 1 times, so 2n slots hold even a hull
    // from which nothing is popped.
    std::vector<b2Vec2> hull(points.size() * 2);
    size_t k = 0;
    // Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
    // gives 1, and three points on a line give 0.
    const auto turn = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Lower chain. A point is popped when the newest one makes no strict left turn with it, so
    // points lying on an edge go too: of (0,0), (1,0), (2,0) the middle one is dropped.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Upper chain, walked from right to left. The bound lower = k + 1 stops the popping from
    // eating into the finished lower chain, whose last point is where this chain starts.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The upper sweep ends on the point the lower one began with, so the last entry is a
    // duplicate. The corners of a unit square leave k = 5 and a hull of 4.
    hull.resize(k - 1);
    // Points that all lie on one line survive the sweeps as just their two ends, which enclose
    // nothing.
    if (hull.size() < 3) hull.clear();
    return hull;
}

// Lets callers pass points in any order, with repeats or inner points. When no hull exists,
// Physics_Refuse is called and the shape comes back with an empty point list.
ParticleShape PolygonShape(const std::vector<b2Vec2>& points)
{
    ParticleShape shape;
    shape.kind = ParticleShape::Kind::Polygon;
    shape.points = Hull(points);
    if (shape.points.empty()) Physics_Refuse("count >= 3");
    return shape;
}

// The corners are centred on the origin, so the place comes from elsewhere: the transform given to
// DestroyInShape, or the position in the group definition.
ParticleShape BoxShape(float halfWidth, float halfHeight)
{
    ParticleShape shape;
    shape.kind = ParticleShape::Kind::Polygon;
    shape.points = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    return shape;
}

// DrawParticlesWith writes these straight into memory handed out by Draw_BatchAlloc, so the order
// and size of the fields have to match the textured vertex format.
struct DrawVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(DrawVertex) == VertexFormat_Textured, "textured vertices are 24 bytes");

// Red goes in the low byte and alpha in the high one: opaque red is 0xFF0000FF. WriteParticleData
// uses a different byte order for buffers.
uint32_t PackedColour(const ParticleColour& c)
{
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

} // namespace

// The system is made on first use, so even a query such as ParticleCount creates one. Going
// through this call rather than m_pParticles spares the other methods a null check.
CParticleSystem& CPhysicsWorld::Particles()
{
    if (m_pParticles == nullptr) m_pParticles = std::make_unique<CParticleSystem>();
    return *m_pParticles;
}

// ---- single particles ----------------------------------------------------------------------------

int32_t CPhysicsWorld::CreateParticle(uint32_t flags, float x, float y, float vx, float vy, int32_t colour, float alpha,
                                      int32_t category)
{
    // Positions and velocities are both scaled from pixels to world units: at m_Scale 0.1, an x of
    // 50 is stored as 5.
    const float s = m_Scale;
    return Particles().CreateParticle(flags, b2Vec2(x * s, y * s), b2Vec2(vx * s, vy * s), ScriptColour(colour, alpha),
                                      category);
}

void CPhysicsWorld::DeleteParticle(int32_t index)
{
    CParticleSystem& system = Particles();
    if (index < 0 || index >= system.Count()) {
        Physics_Refuse("index<m_count && index>=0");
        return;
    }
    // Only marks the particle. Nothing is moved in the arrays here, so other indices stay valid
    // across this call, and the particle's other flags are kept.
    system.m_Flags[static_cast<size_t>(index)] |= Particle_Zombie;
}

void CPhysicsWorld::DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight)
{
    const float s = m_Scale;
    // The box is built around the origin and moved to x, y by the transform, without rotation.
    Particles().DestroyInShape(BoxShape(halfWidth * s, halfHeight * s), b2Transform(b2Vec2(x * s, y * s), b2Rot(0.0f)));
}

void CPhysicsWorld::DeleteParticlesInCircle(float x, float y, float radius)
{
    ParticleShape circle;
    circle.kind = ParticleShape::Kind::Circle;
    circle.radius = radius * m_Scale;
    Particles().DestroyInShape(circle, b2Transform(b2Vec2(x * m_Scale, y * m_Scale), b2Rot(0.0f)));
}

void CPhysicsWorld::DeleteParticlesInPolygon(const float* points, int32_t count)
{
    // points holds x, y pairs, so the caller must supply two floats for each of the count points.
    std::vector<b2Vec2> vertices;
    for (int32_t i = 0; i < std::min(count, kMaxPolygonPoints); ++i) {
        vertices.emplace_back(points[2 * i] * m_Scale, points[2 * i + 1] * m_Scale);
    }
    // The vertices are already world positions, so the transform must not move them, unlike the
    // box and circle, which are built around the origin.
    b2Transform identity;
    identity.SetIdentity();
    Particles().DestroyInShape(PolygonShape(vertices), identity);
}

// Replaces the whole flag word, so bits that should survive must be part of flags. An index out of
// range is ignored without a report, where DeleteParticle refuses it.
void CPhysicsWorld::SetParticleFlags(int32_t index, uint32_t flags)
{
    CParticleSystem& system = Particles();
    if (index >= 0 && index < system.Count()) system.m_Flags[static_cast<size_t>(index)] = flags;
}

void CPhysicsWorld::SetParticleCategoryFlags(int32_t category, uint32_t flags)
{
    CParticleSystem& system = Particles();
    for (int32_t i = 0; i < system.Count(); ++i) {
        // Category 0 selects every particle, so it can't be used to reach just those whose own
        // category is 0.
        if (category == 0 || system.m_Categories[static_cast<size_t>(i)] == category) {
            system.m_Flags[static_cast<size_t>(i)] = flags;
        }
    }
}

// ---- groups ------------------------------------------------------------------------------------------

void CPhysicsWorld::BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx,
                                       float vy, float angularVelocity, int32_t colour, float alpha, float strength,
                                       int32_t category)
{
    // First of the three steps. It fills everything in m_GroupDef but the shape, which stays as
    // the last group left it until one of the SetParticleGroup shape calls replaces it.
    const float s = m_Scale;
    ParticleGroupDef& d = m_GroupDef;
    d.flags = flags;
    d.groupFlags = groupFlags;
    d.position = b2Vec2(x * s, y * s);
    // The sign is turned round along with the unit: 90 degrees becomes about -1.571 radians.
    d.angle = -angle * kParticlesPi / 180.0f;
    d.linearVelocity = b2Vec2(vx * s, vy * s);
    d.angularVelocity = angularVelocity * kParticlesPi / 180.0f;
    d.colour = ScriptColour(colour, alpha);
    d.strength = strength;
    d.destroyAutomatically = true;
    d.category = category;
}

void CPhysicsWorld::SetParticleGroupBox(float halfWidth, float halfHeight)
{
    // A zero half size would give a box without area, so it counts as one pixel. This comes before
    // scaling: at m_Scale 0.1 the box gets 0.1 world units.
    if (halfWidth == 0.0f) halfWidth = 1.0f;
    if (halfHeight == 0.0f) halfHeight = 1.0f;
    m_GroupDef.shape = BoxShape(halfWidth * m_Scale, halfHeight * m_Scale);
}

void CPhysicsWorld::SetParticleGroupCircle(float radius)
{
    // A fresh shape drops the points that an earlier polygon or box left behind.
    m_GroupDef.shape = ParticleShape();
    m_GroupDef.shape.kind = ParticleShape::Kind::Circle;
    // A radius of -8 acts like 8.
    m_GroupDef.shape.radius = std::fabs(radius * m_Scale);
}

void CPhysicsWorld::SetParticleGroupPolygon()
{
    // Starts an empty polygon, so this has to come before the AddParticleGroupPoint calls that
    // fill it.
    m_GroupDef.shape = ParticleShape();
    m_GroupDef.shape.kind = ParticleShape::Kind::Polygon;
}

void CPhysicsWorld::AddParticleGroupPoint(float x, float y)
{
    ParticleShape& shape = m_GroupDef.shape;
    // A box has the polygon kind as well, so a point added after SetParticleGroupBox joins its
    // four corners. After a circle, points are ignored.
    if (shape.kind != ParticleShape::Kind::Polygon || shape.points.size() >= kMaxPolygonPoints) return;
    shape.points.emplace_back(x * m_Scale, y * m_Scale);
}

int32_t CPhysicsWorld::EndParticleGroup()
{
    // Last step. Circles go to the system as they are, while polygons, boxes included, first pass
    // through the hull.
    if (m_GroupDef.shape.kind != ParticleShape::Kind::Polygon) return Particles().CreateGroup(m_GroupDef);
    // Works on a copy so that m_GroupDef keeps the points as they were added. Ending again without
    // a new shape makes another group from the same points.
    ParticleGroupDef def = m_GroupDef;
    def.shape = PolygonShape(m_GroupDef.shape.points);
    return Particles().CreateGroup(def);
}

void CPhysicsWorld::DeleteParticleGroup(int32_t slot)
{
    Particles().DeleteGroup(slot);
}

void CPhysicsWorld::JoinParticleGroups(int32_t slotA, int32_t slotB)
{
    Particles().JoinGroups(slotA, slotB);
}

// Gives 0 both for a slot without a group and for a reading it does not handle. Lengths are turned
// back into pixels and angles into degrees, while mass and inertia stay in world units.
float CPhysicsWorld::ParticleGroupValue(int32_t slot, ParticleGroupReading reading)
{
    CParticleSystem& system = Particles();
    const ParticleGroup* group = system.Group(slot);
    if (group == nullptr) return 0.0f;
    const float s = m_Scale;
    // last is one past the final particle: first = 10 and last = 14 count 4.
    if (reading == ParticleGroupReading::Count) return static_cast<float>(group->last - group->first);
    if (reading == ParticleGroupReading::Flags) return static_cast<float>(group->groupFlags);
    if (reading == ParticleGroupReading::X) return group->position.x / s;
    if (reading == ParticleGroupReading::Y) return group->position.y / s;
    if (reading == ParticleGroupReading::Angle) return group->angle * 180.0f / kParticlesPi;
    // The readings above come straight from the group's fields. Only those below need Stats, so it
    // is not called for the others.
    const ParticleGroupStats stats = system.Stats(*group);
    switch (reading) {
    case ParticleGroupReading::Mass: return stats.mass;
    case ParticleGroupReading::Inertia: return stats.inertia;
    case ParticleGroupReading::CentreX: return stats.centre.x / s;
    case ParticleGroupReading::CentreY: return stats.centre.y / s;
    case ParticleGroupReading::VelocityX: return stats.linearVelocity.x / s;
    case ParticleGroupReading::VelocityY: return stats.linearVelocity.y / s;
    case ParticleGroupReading::AngularVelocity: return stats.angularVelocity * 180.0f / kParticlesPi;
    default: return 0.0f;
    }
}

void CPhysicsWorld::SetParticleGroupFlags(int32_t slot, uint32_t flags)
{
    if (ParticleGroup* group = Particles().Group(slot)) group->groupFlags = flags;
}

// The range is half open, from first up to but not including last. When there is no such group,
// both outputs are left untouched.
bool CPhysicsWorld::ParticleGroupRange(int32_t slot, int32_t* first, int32_t* last)
{
    const ParticleGroup* group = Particles().Group(slot);
    if (group == nullptr) return false;
    *first = group->first;
    *last = group->last;
    return true;
}

// ---- reading into buffers -----------------------------------------------------------------------------

void CPhysicsWorld::WriteParticleData(IBuffer* buffer, uint32_t what, int32_t start, int32_t end)
{
    CParticleSystem& system = Particles();
    const int32_t count = system.Count();
    // end is exclusive and may equal count: with 10 particles, start 4 and end 10 write six. With
    // no particles at all, even start 0 is turned away.
    if (buffer == nullptr || start < 0 || start >= count || end < start || end > count) return;
    const int32_t position = static_cast<int32_t>(buffer->m_Position);
    const float s = m_Scale;
    RValue value;
    value.kind = KIND_NUMBER;
    const auto put = [&](int type, double number) {
        value.val = number;
        buffer->Write(type, &value);
    };
    // Fields are interleaved per particle, in the fixed order of the bits in what. With what = 3
    // the buffer gets flags, x, y for one particle and then for the next, so a reader must step by
    // the same mask.
    for (int32_t i = start; i < end; ++i) {
        const auto k = static_cast<size_t>(i);
        if ((what & 1u) != 0) put(eBuffer_U32, system.m_Flags[k]);
        if ((what & 2u) != 0) {
            put(eBuffer_F32, system.m_Positions[k].x / s);
            put(eBuffer_F32, system.m_Positions[k].y / s);
        }
        if ((what & 4u) != 0) {
            put(eBuffer_F32, system.m_Velocities[k].x / s);
            put(eBuffer_F32, system.m_Velocities[k].y / s);
        }
        if ((what & 8u) != 0) {
            // Here alpha is highest, then red, green and blue: opaque red is written as
            // 0xFFFF0000.
            const ParticleColour& c = system.m_Colours[k];
            put(eBuffer_U32, static_cast<double>((static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                                                 (static_cast<uint32_t>(c.g) << 8) | c.b));
        }
        if ((what & 16u) != 0) put(eBuffer_S32, system.m_Categories[k]);
    }
    // The caller reads from where the buffer was.
    buffer->Seek(0, position);
}

// ---- drawing ----------------------------------------------------------------------------------------------

void CPhysicsWorld::DrawParticlesWith(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t frame,
                                      const ParticleLook* look)
{
    CParticleSystem& system = Particles();
    if (sprite == nullptr || sprite->frameCount < 1 || sprite->frames == nullptr) return;
    // The remainder keeps the sign of frame, so negative frames need the correction: with 4
    // frames, -1 gives -1 and then 3, the last frame.
    int32_t f = frame % sprite->frameCount;
    if (f < 0) f += sprite->frameCount;
    TexturePageEntry* entry = sprite->frames[f];
    if (entry == nullptr) return;
    TextureSlot* texture = GR_Texture_Acquire(entry->textureId, false, false, false, true);
    if (texture == nullptr || texture->native == nullptr) return;

    const auto matches = [&](int32_t i) {
        // A particle without any flags passes every typeMask, since no bit of it could ever match.
        // Category 0 again means all categories.
        const uint32_t flags = system.m_Flags[static_cast<size_t>(i)];
        return (flags == 0 || (flags & typeMask) != 0) &&
               (category == 0 || system.m_Categories[static_cast<size_t>(i)] == category);
    };
    // Collected up front so that each batch can be sized to what is really drawn, and so that
    // nothing is allocated when no particle matches.
    std::vector<int32_t> drawn;
    for (int32_t i = 0; i < system.Count(); ++i) {
        if (matches(i)) drawn.push_back(i);
    }
    if (drawn.empty()) return;

    // Keeps the quad from collapsing to nothing. The page entry itself is changed, so the 1
    // remains for later draws.
    if (entry->cropWidth == 0) entry->cropWidth = 1;
    if (entry->cropHeight == 0) entry->cropHeight = 1;
    const float s = m_Scale;
    // Distance from a particle to the left edge of its image: an xOffset of 3 with originX 16
    // gives -13.
    const auto xo = static_cast<float>(entry->xOffset - sprite->originX);
    const auto yo = static_cast<float>(entry->yOffset - sprite->originY);
    const auto cw = static_cast<float>(entry->cropWidth);
    const auto ch = static_cast<float>(entry->cropHeight);
    // Texture coordinates use the entry's size on the page, while the quad uses the crop size, so
    // an image stored at another size is stretched to fit.
    const float u0 = static_cast<float>(entry->x) * texture->invWidth;
    const float v0 = static_cast<float>(entry->y) * texture->invHeight;
    const float u1 = static_cast<float>(entry->x + entry->width) * texture->invWidth;
    const float v1 = static_cast<float>(entry->y + entry->height) * texture->invHeight;
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    float cx[4];
    float cy[4];
    bool rotate = false;
    float cosA = 1.0f;
    float sinA = 0.0f;
    uint32_t lookColours[4] = {};
    if (look == nullptr) {
        cx[0] = cx[3] = xo;
        cx[1] = cx[2] = xo + cw;
        cy[0] = cy[1] = yo;
        cy[2] = cy[3] = yo + ch;
    } else {
        // Offset and size are scaled together, which keeps the sprite's origin on the particle: xo
        // = -8, cw = 16 and xscale 2 span -16 to 16.
        cx[0] = cx[3] = xo * look->xscale;
        cx[1] = cx[2] = xo * look->xscale + cw * look->xscale;
        cy[0] = cy[1] = yo * look->yscale;
        cy[2] = cy[3] = yo * look->yscale + ch * look->yscale;
        rotate = std::fabs(look->angle) >= kNoRotation;
        cosA = std::cos(look->angle);
        sinA = std::sin(look->angle);
        // The look is the same for all particles, so its corner colours are worked out once and
        // copied for each quad.
        std::memcpy(lookColours, Draw_CornerColours(look->colour, look->alpha), sizeof lookColours);
    }
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    // Two triangles, 0-1-2 and 2-3-0, that share the diagonal from top-left to bottom-right.
    static constexpr int kCorner[6] = {0, 1, 2, 2, 3, 0};
    const float z = GR_GetDrawDepth();

    // Whole particles per batch, six vertices each: a limit of 100 vertices gives 16. The minimum
    // of 1 keeps n above zero, without which the loop would never end.
    const int32_t perChunk = std::max(1, GR_Batch_MaxVertices() / 6);
    size_t next = 0;
    while (next < drawn.size()) {
        const auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(perChunk), drawn.size() - next));
        auto* v = static_cast<DrawVertex*>(Draw_BatchAlloc(Primitive_TriangleList, texture->native,
                                                                  VertexFormat_Textured, n * 6));
        // Batches already filled stay as they are; only the remaining particles are left out.
        if (v == nullptr) return;
        for (int32_t q = 0; q < n; ++q, ++next) {
            const auto k = static_cast<size_t>(drawn[next]);
            const float px = system.m_Positions[k].x / s;
            const float py = system.m_Positions[k].y / s;
            uint32_t colours[4];
            if (look == nullptr) {
                const uint32_t c = PackedColour(system.m_Colours[k]);
                for (uint32_t& corner : colours) corner = c;
                Draw_MarkCorners(colours);
            } else {
                std::memcpy(colours, lookColours, sizeof colours);
            }
            for (int i = 0; i < 6; ++i) {
                const int c = kCorner[i];
                float x = px + cx[c];
                float y = py + cy[c];
                // With y pointing down, a positive angle turns counterclockwise on screen: at 90
                // degrees the corner (1, 0) moves to (0, -1), which is above the particle.
                if (rotate) {
                    x = px + cx[c] * cosA + cy[c] * sinA;
                    y = py - cx[c] * sinA + cy[c] * cosA;
                }
                v[q * 6 + i] = {us[c], vs[c], colours[c], x, y, z};
            }
        }
    }
}

// ---- settings ---------------------------------------------------------------------------------------------

int32_t CPhysicsWorld::ParticleCount()
{
    return Particles().Count();
}
