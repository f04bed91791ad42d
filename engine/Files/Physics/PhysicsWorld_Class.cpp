/*
 * Runs a room's physics: binds fixture definitions to instances as library bodies, steps them each
 * frame and reports the results back to the instances. BindFixture leaves the instance in the
 * body's user data and the engine's fixture link in each library fixture's, and later code finds
 * its way back through these pointers. Update then works in a fixed order: path placement, release
 * of removed instances, library steps, copying of body transforms into instances, and last the
 * collision events, so scripts see the final positions. Bodies must be released before the library
 * world they live in is destroyed.
 */
#include "engine/Files/Physics/PhysicsWorld_Class.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Physics/PhysicsFixture_Class.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

namespace {

constexpr float kPi = 3.1415927f;
// The profiler's section of a physics frame.

b2Vec2 Rotate(b2Vec2 v, float angle)
{
    // Zero vectors are common, since many fixtures have no offset, and skip the trigonometry.
    if (v.x == 0.0f && v.y == 0.0f) return v;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // With an angle of kPi / 2, (1, 0) becomes (0, 1), up to rounding.
    return b2Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Adds the definition's shape, moved by offset, to the body: one library
// fixture, or one per piece of a polygon. Null when nothing could be made.
PhysicsFixtureLink* CreateFixture(b2Body* body, const CPhysicsFixture& d, b2Vec2 offset)
{
    // One link stands for the whole engine fixture, however many library pieces it has. It is
    // deleted below if no piece was made; otherwise the caller takes it and hands it to the
    // physics object's AddFixture.
    auto* link = new PhysicsFixtureLink();
    link->group = static_cast<int16_t>(d.m_Group);
    link->sensor = d.m_Sensor;
    b2FixtureDef def;
    def.friction = d.m_Friction;
    def.restitution = d.m_Restitution;
    def.density = d.m_Density;
    def.isSensor = d.m_Sensor;
    // Every piece points back to the same link, which lets a contact on any piece be traced to the
    // engine fixture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(link);
    const auto add = [&](const b2Shape& shape) {
        // The library clones the shape inside CreateFixture, so pointing at a local that dies
        // after the switch case is fine. The definition is shared by all pieces and just its shape
        // changes.
        def.shape = &shape;
        link->pieces.push_back(body->CreateFixture(&def));
    };
    switch (d.m_Kind) {
    case PhysicsShapeKind::Circle: {
        b2CircleShape circle;
        circle.m_radius = d.m_Radius;
        circle.m_p = d.m_Centre + offset;
        add(circle);
        break;
    }
    case PhysicsShapeKind::Box:
    case PhysicsShapeKind::Polygon:
        // A library polygon must be convex and has a small vertex limit, so an outline may need
        // several pieces. If it yields none, the empty link is dropped below.
        for (const b2PolygonShape& piece : PhysicsShape_PolygonPieces(d.m_Outline, offset)) add(piece);
        break;
    case PhysicsShapeKind::Edge: {
        b2EdgeShape edge;
        edge.SetTwoSided(d.m_Edge[0] + offset, d.m_Edge[1] + offset);
        add(edge);
        break;
    }
    case PhysicsShapeKind::Chain: {
        // The offset is applied to a copy, leaving the definition unchanged for further bindings.
        std::vector<b2Vec2> points(d.m_Points);
        for (b2Vec2& p : points) p += offset;
        b2ChainShape chain;
        const auto count = static_cast<int32>(points.size());
        if (d.m_Loop) {
            chain.CreateLoop(points.data(), count);
        } else {
            // Ghost vertices continue the end segments straight on.
            const b2Vec2 before = points[0] + (points[0] - points[1]);
            // For the points (0, 0), (2, 0), (2, 3), before is (-2, 0) and after is (2, 6). Both
            // reads need at least two points in an open chain.
            const b2Vec2 after = points[count - 1] + (points[count - 1] - points[count - 2]);
            chain.CreateChain(points.data(), count, before, after);
        }
        add(chain);
        break;
    }
    case PhysicsShapeKind::None: break;
    }
    if (link->pieces.empty()) {
        delete link;
        return nullptr;
    }
    return link;
}

} // namespace

CPhysicsWorld* PhysicsWorld_Current()
{
    return CurrentRoom != nullptr ? CurrentRoom->m_pPhysicsWorld : nullptr;
}

// ---- life ------------------------------------------------------------------------------------

CPhysicsWorld::CPhysicsWorld(float scale, int32_t updateSpeed) : m_UpdateSpeed(updateSpeed), m_Scale(scale)
{
    Init(b2Vec2(0.0f, 10.0f));
}

// Pause state and collision categories are not taken over: the new world starts unpaused with
// empty category slots.
CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld& source)
    : m_UpdateSpeed(source.m_UpdateSpeed), m_Iterations(source.m_Iterations), m_Scale(source.m_Scale)
{
    Init(source.GetGravity());
}

void CPhysicsWorld::Init(b2Vec2 gravity)
{
    m_Contacts.reserve(10);
    m_pWorld = std::make_unique<b2World>(gravity);
    m_pListener = std::make_unique<CRunnerContactListener>(this);
    // The library keeps plain pointers to the listener, the filter and the debug renderer and owns
    // none of them, so they must outlive its world.
    m_pWorld->SetContactListener(m_pListener.get());
    m_pWorld->SetContactFilter(&m_Filter);
    m_pDebugRender = std::make_unique<CPhysicsDebugRender>(this);
    m_pWorld->SetDebugDraw(m_pDebugRender.get());
}

CPhysicsWorld::~CPhysicsWorld()
{
    m_pParticles.reset();
    // Destroying a body ends its touching contacts, and the library reports that to a listener;
    // with none set, teardown makes no calls back.
    m_pWorld->SetContactListener(nullptr);
    // Every world, current or not, lets its instances and joint records go:
    // none may keep a pointer into the library world freed below.
    ReleaseAllBodies();
    DeleteAllJoints();
    m_pWorld->SetDebugDraw(nullptr);
    // Reset by hand because members are destroyed in reverse order of declaration: left to that,
    // the listener, renderer and filter would go while the world still pointed at them.
    m_pWorld.reset();
}

void CPhysicsWorld::ReleaseAllBodies()
{
    // Owners are gathered first, because a release can take the body out of the very list being
    // walked. Bodies without an instance are passed over.
    std::vector<CInstance*> owners;
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (CInstance* instance = PhysicsBody_Instance(body)) owners.push_back(instance);
    }
    for (CInstance* instance : owners) instance->ReleasePhysicsObject();
}

void CPhysicsWorld::SetGravity(float x, float y)
{
    m_pWorld->SetGravity(b2Vec2(x, y));
    // A sleeping body does not react to a change of gravity until woken. With zero gravity nothing
    // new pulls on it, so it may sleep on.
    if (x == 0.0f && y == 0.0f) return;
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
    }
}

void CPhysicsWorld::DestroyBody(CPhysicsObject* object)
{
    // A null object or one whose body is already gone is ignored, so a repeated call does nothing.
    // The library refuses to destroy bodies during a step, so this must not be called from a
    // contact callback.
    if (object == nullptr || object->m_pBody == nullptr) return;
    // Entries of this frame that name the body's fixtures would be read after
    // the fixtures are gone.
    for (const auto& [id, link] : object->m_Fixtures) ClearFixtureContacts(link);
    m_pWorld->DestroyBody(object->m_pBody);
    // The object itself stays, and a later BindFixture can give it a new body.
    object->m_pBody = nullptr;
}

// ---- the frame ---------------------------------------------------------------------------------

void CPhysicsWorld::Update(int32_t fps, bool anyPath)
{
    ProfilerSection profile(ProfileStage::PhysicsWorldUpdate);
    // Guards the division by fps below.
    if (fps <= 0) return;
    // Paths move instances even while the world is paused. A static or
    // kinematic body is carried to where its path put the instance; a
    // dynamic one goes on as the world moves it.
    if (anyPath) {
        // The callback captures nothing, so the world reaches it through the context pointer.
        Instance_FollowPaths(
            [](CInstance* instance, void* context) {
                const CPhysicsObject* physics = instance->m_pPhysicsObject;
                if (physics == nullptr || physics->m_pBody == nullptr) return;
                if (physics->m_pBody->GetType() == b2_dynamicBody) return;
                const float scale = static_cast<const CPhysicsWorld*>(context)->m_Scale;
                instance->m_pPhysicsObject->SetPosition(instance->i_x * scale, instance->i_y * scale);
            },
            this);
    }
    // From here on a paused world does nothing: no steps, no positions written back, no collision
    // events.
    if (m_Paused) return;

    // Bodies of instances removed since the last frame go before the library
    // steps them.
    std::vector<CInstance*> removed;
    // One walk does two jobs: it collects the instances to release, which must wait until the walk
    // is over, and stores every other body's position in metres from before this frame's steps.
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = PhysicsBody_Instance(body);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        if ((instance->m_Instflags & INSTANCE_FLAG_REMOVED) != 0) {
            removed.push_back(instance);
            continue;
        }
        const b2Vec2 p = body->GetPosition();
        instance->m_pPhysicsObject->m_prevX = p.x;
        instance->m_pPhysicsObject->m_prevY = p.y;
    }
    for (CInstance* instance : removed) instance->ReleasePhysicsObject();

    // The frame's time, 1 / fps, in steps no longer than 1 / update speed; a
    // fractional remainder becomes a last, shorter step. The steps are
    // counted as an integer: a ratio beyond 2^24 would never count down in
    // single precision.
    if (m_UpdateSpeed > 0) {
        const float u = static_cast<float>(m_UpdateSpeed);
        const float dt = 1.0f / u;
        const float r = u / static_cast<float>(fps);
        const double whole = std::ceil(static_cast<double>(r));
        const int32_t steps = whole > PhysicsWorld_MaxStepsPerFrame ? PhysicsWorld_MaxStepsPerFrame
                                                                     : static_cast<int32_t>(whole);
        float left = r;
        // Cleared once per frame and not per step, so that a pair touching in several steps of
        // this frame shares one entry.
        m_ContactIndex.Clear();
        for (int32_t i = 0; i < steps; ++i) {
            // At update speed 60 and 40 fps, r is 1.5 and steps is 2: the first lasts 1/60 s, the
            // second 0.5/60 = 1/120 s, together 1/40 s. When the step cap applies, the rest of the
            // frame's time is dropped.
            const float step = left > 1.0f ? dt : left * dt;
            // The one iteration setting serves as both the velocity and the position iteration
            // count.
            m_pWorld->Step(step, m_Iterations, m_Iterations);
            // Particles move in the bodies' new places, for the same time.
            if (m_pParticles != nullptr) m_pParticles->Step(m_pWorld.get(), step);
            left -= 1.0f;
        }
        m_pWorld->ClearForces();
    }

    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = PhysicsBody_Instance(body);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        const CPhysicsObject& physics = *instance->m_pPhysicsObject;
        const float theta = body->GetAngle();
        // The kept offset is in pixels and in the body's unrotated frame, so it turns with the
        // body before being added.
        const b2Vec2 offset = Rotate(b2Vec2(physics.m_OffsetX, physics.m_OffsetY), theta);
        const b2Vec2 p = body->GetPosition();
        // Undoes the placement in BindFixture. With scale 0.1, angle 0 and a kept offset of 10, an
        // instance at x = 100 got its body at (100 - 10) * 0.1 = 9, and 9 / 0.1 + 10 gives 100
        // again.
        instance->i_x = p.x / m_Scale + offset.x;
        instance->i_y = p.y / m_Scale + offset.y;
        // Engine angles are in degrees and run opposite to the library's radians: a theta of kPi /
        // 2 becomes -90.
        instance->SetImageAngle(-theta * 180.0f / kPi);
        // The position fields were written directly, so the bounding box and the collision data
        // have to be marked stale by hand.
        instance->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
        instance->CollisionMarkDirty();
    }

    // An event run for one entry can destroy bodies or instances named by the next. Each entry is
    // therefore checked again, from fixture to owner to body to instance, before its events run.
    while (PhysicsContactEntry* entry = PopContact()) {
        if (entry->fixtureA == nullptr || entry->fixtureB == nullptr) continue;
        CPhysicsObject* ownerA = entry->fixtureA->owner;
        CPhysicsObject* ownerB = entry->fixtureB->owner;
        if (ownerA == nullptr || ownerB == nullptr || ownerA->m_pBody == nullptr || ownerB->m_pBody == nullptr) continue;
        CInstance* a = PhysicsBody_Instance(ownerA->m_pBody);
        CInstance* b = PhysicsBody_Instance(ownerB->m_pBody);
        constexpr uint32_t gone = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED;
        if (a == nullptr || b == nullptr || (a->m_Instflags & gone) != 0 || (b->m_Instflags & gone) != 0) continue;
        // Clears the current contact however the iteration ends, so that contact queries outside a
        // collision event do not see an old entry.
        struct Current {
            const PhysicsContactEntry*& slot;
            ~Current() { slot = nullptr; }
        } current{m_pCurrentContact};
        m_pCurrentContact = entry;
        // Both indices are read before the first event, which might change either instance's
        // object.
        const int32_t objectA = a->i_objectindex;
        const int32_t objectB = b->i_objectindex;
        Instance_PerformEvent(a, b, EventKind_Collision, objectB);
        Instance_PerformEvent(b, a, EventKind_Collision, objectA);
    }
}

// ---- binding -------------------------------------------------------------------------------------

int32_t CPhysicsWorld::BindFixture(CPhysicsFixture* d, CInstance* instance, float ox, float oy, bool offsetMovesBody)
{
    if (d == nullptr || instance == nullptr) return -1;
    // The shape is built from the instance before HasShape and CanBind are asked about it.
    d->BuildShape(instance);
    const char* name = instance->m_pObject != nullptr ? instance->m_pObject->GetName() : "";
    if (!d->HasShape()) {
        ReportRuntimeError("No fixture shape data present for %s\n", name);
        return -1;
    }
    // The library asserts (and aborts) on shapes it cannot hold: refuse them
    // here instead.
    const bool finite = std::isfinite(instance->i_x) && std::isfinite(instance->i_y) &&
                        std::isfinite(instance->i_imageangle) && std::isfinite(ox) && std::isfinite(oy) &&
                        std::isfinite(d->m_Density) && d->m_Density >= 0.0f && std::isfinite(d->m_Friction) &&
                        d->m_Friction >= 0.0f && std::isfinite(d->m_Restitution) && d->m_Restitution >= 0.0f &&
                        std::isfinite(d->m_LinearDamping) && d->m_LinearDamping >= 0.0f &&
                        std::isfinite(d->m_AngularDamping) && d->m_AngularDamping >= 0.0f;
    if (!d->CanBind() || !finite) {
        ReportRuntimeError("The fixture shape for %s cannot be made into a physics body", name);
        return -1;
    }

    // An object without a category slot gets neither category nor mask bits.
    const int32_t slot = AssignCollisionCategory(instance->i_objectindex);
    const uint32_t category = slot >= 0 ? m_Categories[slot].category : 0;
    const uint32_t mask = slot >= 0 ? m_Categories[slot].mask : 0;

    // Density comes first: 0.5 gives a dynamic body even if the kinematic flag is set, while 0
    // gives a kinematic or static one by that flag.
    const b2BodyType type = d->m_Density > 0.0f ? b2_dynamicBody : d->m_Kinematic ? b2_kinematicBody : b2_staticBody;
    const float angle = -instance->i_imageangle * kPi / 180.0f;
    const b2Vec2 v = Rotate(b2Vec2(ox * m_Scale, oy * m_Scale), angle);

    CPhysicsObject* physics = instance->m_pPhysicsObject;
    if (physics != nullptr && physics->m_pBody != nullptr) {
        // The type can change only while the body has no fixtures, so the first fixture decides
        // it: a zero-density fixture added to a dynamic body leaves it dynamic. Damping and the
        // awake flag of later definitions are not applied.
        if (physics->m_pBody->GetFixtureList() == nullptr) physics->m_pBody->SetType(type);
        PhysicsFixtureLink* link = CreateFixture(physics->m_pBody, *d, v);
        if (link == nullptr) return -1;
        link->category = category;
        link->mask = mask;
        return physics->AddFixture(link);
    }

    b2BodyDef def;
    def.type = type;
    def.angle = angle;
    def.linearDamping = d->m_LinearDamping;
    def.angularDamping = d->m_AngularDamping;
    def.allowSleep = true;
    def.awake = d->m_Awake;
    def.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    b2Vec2 shapeOffset(0.0f, 0.0f);
    float keptX = 0.0f;
    float keptY = 0.0f;
    // The offset is used in one of two ways. Either the body is shifted by it and the offset kept
    // for Update to add back, or the body sits at the instance, the shape is shifted within it and
    // the kept offset is zero.
    if (offsetMovesBody) {
        const b2Vec2 o = Rotate(b2Vec2(ox, oy), angle);
        def.position = b2Vec2((instance->i_x - o.x) * m_Scale, (instance->i_y - o.y) * m_Scale);
        keptX = ox;
        keptY = oy;
    } else {
        def.position = b2Vec2(instance->i_x * m_Scale, instance->i_y * m_Scale);
        shapeOffset = v;
    }
    // Finite inputs can still overflow when scaled: 1e38 * 10 is infinite in single precision.
    if (!def.position.IsValid()) return -1;

    b2Body* body = m_pWorld->CreateBody(&def);
    PhysicsFixtureLink* link = CreateFixture(body, *d, shapeOffset);
    if (link == nullptr) {
        // The instance has not been touched yet, so a failed binding leaves no half-made physics
        // object behind.
        m_pWorld->DestroyBody(body);
        return -1;
    }
    // Setting the bits after the fixtures exist is early enough, as the library looks for new
    // contact pairs during a step.
    link->category = category;
    link->mask = mask;
    // An object that lost its body through DestroyBody is reused.
    if (physics == nullptr) {
        physics = new CPhysicsObject();
        instance->m_pPhysicsObject = physics;
    }
    physics->m_pBody = body;
    physics->m_pWorld = this;
    physics->m_OffsetX = keptX;
    physics->m_OffsetY = keptY;
    // Starting the previous position at the current one keeps a new body from seeming to have
    // moved.
    physics->m_prevX = def.position.x;
    physics->m_prevY = def.position.y;
    physics->m_CollisionSlot = slot;
    const int32_t id = physics->AddFixture(link);
    // The new category's links may have widened other objects' masks.
    RefreshFilters();
    return id;
}

void CPhysicsWorld::RefreshFilters()
{
    for (b2Body* body = m_pWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
        CInstance* instance = PhysicsBody_Instance(body);
        if (instance == nullptr || instance->m_pPhysicsObject == nullptr) continue;
        const int32_t slot = instance->m_pPhysicsObject->m_CollisionSlot;
        if (slot < 0) continue;
        const PhysicsCategorySlot& bits = m_Categories[slot];
        for (auto& [id, link] : instance->m_pPhysicsObject->m_Fixtures) {
            // Unchanged links are skipped, so a binding does not make the library filter every
            // contact again.
            if (link->category == bits.category && link->mask == bits.mask) continue;
            link->category = bits.category;
            link->mask = bits.mask;
            // The library remembers earlier filter decisions; Refilter makes it ask again for this
            // piece at the next step. Without it, existing contacts would go on under the old
            // bits.
            for (b2Fixture* piece : link->pieces) piece->Refilter();
        }
    }
}
