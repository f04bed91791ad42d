// A new instance's body from its object's physics settings.
#include <cmath>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Physics/PhysicsFixture_Class.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Room/Room_Class.h"

// Builds the body in three steps: the shape and its offset, the copied material settings, then the
// binding to the world. The definition is a local object that takes a fixture id but never enters
// the fixture registry, so nothing has to delete it.
void CInstance::CreatePhysicsBody(CInstance* instance, CRoom* room)
{
    if (instance == nullptr || room == nullptr || room->m_pPhysicsWorld == nullptr) return;
    const CObject* object = instance->m_pObject;
    if (object == nullptr || !object->m_Physics.usesPhysics) return;
    const ObjectPhysics& settings = object->m_Physics;
    CPhysicsWorld* world = room->m_pPhysicsWorld;
    // The points are a flat list of x, y pairs, so nine floats make four points and the odd one is
    // left over.
    const size_t pointCount = settings.points.size() / 2;
    if (pointCount == 0) {
        DebugConsole.Output("Physics data with no vertices found, ignoring\n");
        return;
    }

    // Errors of the binding name the instance's object.
    struct EventObject {
        // Saved before the assignment below replaces it. The destructor puts it back on every way
        // out, the early return for a corrupt circle and a thrown runtime error included.
        int32_t saved = EventContext.event_object;
        ~EventObject() { EventContext.event_object = saved; }
    } restore;
    EventContext.event_object = instance->i_objectindex;

    const float scale = world->m_Scale;
    const float sx = instance->i_imagescalex;
    const float sy = instance->i_imagescaley;
    CPhysicsFixture definition;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (settings.shape == PhysicsShape_Circle) {
        // A circle uses two points: the first is its centre, and the x of the second is its
        // radius.
        if (pointCount < 2) {
            DebugConsole.Output("Corrupt shape data for %s\n", object->GetName());
            return;
        }
        // Only a warning: the circle is still made, from the x scale alone. With scales 2 and 3
        // the radius is doubled.
        if (std::fabs(sx - sy) >= 0.0001f) {
            DebugConsole.Output("Image scale for physics object using circle collision should not vary across axes: %s\n",
                                object->GetName());
        }
        // The body sits on the circle's centre; the instance keeps its place
        // through the offset.
        definition.SetCircleShape(settings.points[2] * std::fabs(sx) * scale);
        // The offset keeps the sign of the x scale and stays in unscaled units, unlike the radius.
        // A centre at (16, 8) with an x scale of 2 gives (-32, -16).
        offsetX = -settings.points[0] * sx;
        offsetY = -settings.points[1] * sx;
    } else {
        definition.SetPolygonShape();
        // Mirroring by one scale turns the outline's order around; reversing
        // it keeps the order the library expects.
        const bool reverse = (sx < 0.0f) != (sy < 0.0f);
        // With scales -1 and 1, four points are taken in the order 3, 2, 1, 0. Two negative scales
        // amount to a half turn, which keeps the winding, so the order stays.
        for (size_t i = 0; i < pointCount; ++i) {
            const size_t k = reverse ? pointCount - 1 - i : i;
            definition.m_Points.emplace_back(settings.points[2 * k] * sx * scale, settings.points[2 * k + 1] * sy * scale);
        }
    }
    definition.m_Density = settings.density;
    definition.m_Restitution = settings.restitution;
    definition.m_Friction = settings.friction;
    definition.m_Group = settings.group;
    definition.m_LinearDamping = settings.linearDamping;
    definition.m_AngularDamping = settings.angularDamping;
    definition.m_Sensor = settings.sensor;
    definition.m_Awake = settings.awake;
    definition.m_Kinematic = settings.kinematic;
    world->BindFixture(&definition, instance, offsetX, offsetY, true);
}
