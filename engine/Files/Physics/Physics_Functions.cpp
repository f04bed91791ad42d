// The physics built-ins of the world, fixture definitions, bodies, ray casts
// and overlap tests; the group's registrar.
#include "engine/Files/Physics/Physics_Functions.h"

#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Physics/PhysicsAssert.h"
#include "engine/Files/Physics/PhysicsFixture_Class.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Physics/Physics_FunctionSupport.h"
#include "engine/Files/Physics/Physics_Variables.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

namespace physics_builtins {

// Passing null as the message keeps this silent, which F_PauseEnable and F_Raycast use to report
// the same text with their own function name in front.
CPhysicsWorld* World(const char* message)
{
    CPhysicsWorld* world = PhysicsWorld_Current();
    if (world == nullptr && message != nullptr) ReportRuntimeErrorText(message);
    return world;
}

// A self that is not an instance and an instance without a body end in the same message, so a
// caller that gets null has nothing more to report.
CPhysicsObject* Body(CInstance* self)
{
    CInstance* instance = BuiltinSupport::AsInstance(self);
    CPhysicsObject* body = instance != nullptr ? instance->m_pPhysicsObject : nullptr;
    if (body == nullptr) ReportRuntimeErrorText(kNoBody);
    return body;
}

std::vector<CInstance*> ActiveTargets(CInstance* self, CInstance* other, int32_t target)
{
    std::vector<CInstance*> targets;
    Instance_CollectTargets(self, other, target, &targets);
    // Any one of these flags is enough to drop an instance. The list is the caller's own copy, so
    // a loop over it is not disturbed by what its body does to the instances.
    constexpr uint32_t gone = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROYED;
    std::erase_if(targets, [](const CInstance* instance) { return (instance->m_Instflags & gone) != 0; });
    return targets;
}

} // namespace physics_builtins

using namespace physics_builtins;

namespace {

constexpr float kFunctionsPi = 3.1415927f;

// The game speed's frames per second as a whole number.
int32_t WholeFramesPerSecond()
{
    const double fps = GameSpeed::GetFPS();
    // Written as a negated comparison so that NaN also ends up as 0, together with zero and
    // negative speeds.
    if (!(fps > 0.0)) return 0;
    // The bound is tested before the cast because converting a double outside the range of int32_t
    // is undefined. Fractions are cut off: 59.94 gives 59.
    return fps >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(fps);
}

// ---- the world -------------------------------------------------------------------------------------

void F_WorldCreate(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const float scale = Arg_GetFloat(args, 0);
    if (CurrentRoom == nullptr) {
        ReportRuntimeErrorText(kNoRoom);
        return;
    }
    const int32_t fps = WholeFramesPerSecond();
    // A second call in the same room keeps the existing world with its contents and changes only
    // the scale and the speed. Nothing here converts lengths that were scaled with the old value,
    // so the scale belongs before the shapes and bodies that depend on it.
    if (CurrentRoom->m_pPhysicsWorld == nullptr) {
        CurrentRoom->m_pPhysicsWorld = new CPhysicsWorld(scale, fps);
        return;
    }
    CurrentRoom->m_pPhysicsWorld->m_Scale = scale;
    CurrentRoom->m_pPhysicsWorld->m_UpdateSpeed = fps;
}

// The checks of the world settings: a room, then its world.
CPhysicsWorld* SettingsWorld()
{
    // Having no room and having a room without a world are reported with different texts, so the
    // room is checked before World gets to speak.
    if (CurrentRoom == nullptr) {
        ReportRuntimeErrorText(kNoRoom);
        return nullptr;
    }
    return World();
}

// The two components are passed on as given; unlike the shape sizes below, they are not multiplied
// by m_Scale here.
void F_WorldGravity(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = SettingsWorld()) world->SetGravity(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

// Overrides the speed that F_WorldCreate took from the game speed. Creating the world again puts
// the game speed back.
void F_WorldUpdateSpeed(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = SettingsWorld()) world->m_UpdateSpeed = Arg_GetInt32(args, 0);
}

void F_WorldUpdateIterations(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = SettingsWorld()) world->m_Iterations = Arg_GetInt32(args, 0);
}

void F_WorldDrawDebug(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = World()) world->DrawDebug(Arg_GetUInt32(args, 0));
}

void F_PauseEnable(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Asks silently so that only one message appears, the one with the function's name.
    CPhysicsWorld* world = World(nullptr);
    if (world == nullptr) {
        ReportRuntimeError("physics_pause_enable() %s", kNoWorld);
        return;
    }
    world->m_Paused = Arg_GetBool(args, 0);
}

// ---- fixture definitions ------------------------------------------------------------------------------

CPhysicsFixture* Definition(const RValue* args)
{
    // The definition's id is the first argument of each built-in that calls this. A null return
    // means the error has already been reported, so the setters below simply do nothing.
    CPhysicsFixture* d = PhysicsFixture_Find(Arg_GetInt32(args, 0));
    if (d == nullptr) ReportRuntimeErrorText(kNoFixture);
    return d;
}

// The number handed to the script is the id that Definition and BindToTarget look up later.
void F_FixtureCreate(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(result, PhysicsFixture_Create()->m_ID);
}

// Goes straight to PhysicsFixture_Delete without Definition, so an unknown id does not produce the
// missing fixture message here.
void F_FixtureDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    PhysicsFixture_Delete(Arg_GetInt32(args, 0));
}

// Takes the id alone and can only switch the setting on; there is no argument to switch it off
// again.
void F_FixtureSetKinematic(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_Kinematic = true;
}

void F_FixtureSetAwake(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_Awake = Arg_GetBool(args, 1);
}

void F_FixtureSetDensity(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_Density = Arg_GetFloat(args, 1);
}

void F_FixtureSetRestitution(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_Restitution = Arg_GetFloat(args, 1);
}

// Negative friction is raised to 0, so -0.5 is stored as 0. fmax also returns the 0 when the
// argument is NaN. Density and restitution above are stored as given.
void F_FixtureSetFriction(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_Friction = std::fmax(0.0f, Arg_GetFloat(args, 1));
}

void F_FixtureSetCollisionGroup(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) {
        // Keeps the low 16 bits and reads them as signed: -1 stays -1, 65535 also becomes -1, and
        // 70000 becomes 4464. Going through the unsigned types makes this wrap explicit.
        d->m_Group = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(Arg_GetInt32(args, 1))));
    }
}

void F_FixtureSetSensor(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_Sensor = Arg_GetBool(args, 1);
}

void F_FixtureSetLinearDamping(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_LinearDamping = Arg_GetFloat(args, 1);
}

void F_FixtureSetAngularDamping(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->m_AngularDamping = Arg_GetFloat(args, 1);
}

// Sizes come in pixels and reach the definition in world units, which is why this needs a world
// although the definition does not belong to one. The id is checked first, so a bad id is the
// error reported when both are missing.
void F_FixtureSetCircleShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* d = Definition(args);
    if (d == nullptr) return;
    if (CPhysicsWorld* world = World()) d->SetCircleShape(Arg_GetFloat(args, 1) * world->m_Scale);
}

void F_FixtureSetBoxShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* d = Definition(args);
    if (d == nullptr) return;
    if (CPhysicsWorld* world = World()) {
        // The scale is the one in force at this call. A scale changed later does not reach sizes
        // that were already handed over.
        const float s = world->m_Scale;
        d->SetBoxShape(Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2) * s);
    }
}

void F_FixtureSetEdgeShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* d = Definition(args);
    if (d == nullptr) return;
    if (CPhysicsWorld* world = World()) {
        const float s = world->m_Scale;
        d->SetEdgeShape(Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2) * s, Arg_GetFloat(args, 3) * s,
                        Arg_GetFloat(args, 4) * s);
    }
}

// Needs no world, since no lengths are involved yet. The points follow through F_FixtureAddPoint,
// which does the scaling.
void F_FixtureSetPolygonShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->SetPolygonShape();
}

void F_FixtureSetChainShape(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsFixture* d = Definition(args)) d->SetChainShape(Arg_GetBool(args, 1));
}

// Has to come after the call that chose the shape, because AddPoint decides whether the point fits
// the definition as it stands.
void F_FixtureAddPoint(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsFixture* d = Definition(args);
    if (d == nullptr) return;
    CPhysicsWorld* world = World();
    if (world == nullptr) return;
    const float s = world->m_Scale;
    // A false from AddPoint is the only sign of a refused point, and the one message covers all
    // the reasons for it.
    if (!d->AddPoint(Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2) * s)) {
        ReportRuntimeError("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 "
                           "points");
    }
}

// Binds one definition to each active target and returns the fixture of the last one bound: with
// three targets all three are bound, but only the third id comes back. With no target, definition
// or world the answer is -1.
int32_t BindToTarget(CInstance* self, CInstance* other, int32_t id, int32_t target, float ox, float oy)
{
    CPhysicsFixture* d = PhysicsFixture_Find(id);
    if (d == nullptr) {
        ReportRuntimeErrorText(kNoFixture);
        return -1;
    }
    // Uses its own text because what is missing here is the world to bind into, not just a world
    // to configure.
    CPhysicsWorld* world = World(kNoBindWorld);
    if (world == nullptr) return -1;
    int32_t fixture = -1;
    for (CInstance* instance : ActiveTargets(self, other, target)) {
        fixture = world->BindFixture(d, instance, ox, oy, false);
    }
    return fixture;
}

void F_FixtureBind(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // The result already holds a number while the arguments are converted and the binding runs.
    SetNumber(result, -1.0);
    SetNumber(result, BindToTarget(self, other, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), 0.0f, 0.0f));
}

// As F_FixtureBind, with an offset. ox and oy are handed to BindFixture as given, without applying
// m_Scale here.
void F_FixtureBindExt(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    SetNumber(result, BindToTarget(self, other, Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetFloat(args, 2),
                                   Arg_GetFloat(args, 3)));
}

// ---- bodies ----------------------------------------------------------------------------------------------

// self's body in a room with a world: the checks of the force built-ins.
CPhysicsObject* BodyInWorld(CInstance* self, float* scale)
{
    // The body is checked before the world, so an instance without one gets that message even in a
    // room that has no world. The scale is written only on success, and callers must not use it
    // after a null return.
    CPhysicsObject* body = Body(self);
    if (body == nullptr) return nullptr;
    CPhysicsWorld* world = World();
    if (world == nullptr) return nullptr;
    *scale = world->m_Scale;
    return body;
}

// One handler serves the four force and impulse calls, with the member function chosen at compile
// time. Only the first two arguments are multiplied by the scale; the last two are passed on
// unchanged. At scale 0.1, a point given as 200, 50 arrives as 20, 5.
template <void (CPhysicsObject::*Apply)(float, float, float, float)>
void F_ApplyAt(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    float s = 0.0f;
    if (CPhysicsObject* body = BodyInWorld(self, &s)) {
        (body->*Apply)(Arg_GetFloat(args, 0) * s, Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2),
                       Arg_GetFloat(args, 3));
    }
}

void F_ApplyAngularImpulse(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // Fetched only because BodyInWorld hands it out along with the check for a world; the impulse
    // itself is not scaled.
    float s = 0.0f;
    if (CPhysicsObject* body = BodyInWorld(self, &s)) body->ApplyAngularImpulse(Arg_GetFloat(args, 0));
}

// Asks for a body only and does not check for a world, unlike the other force calls.
void F_ApplyTorque(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CPhysicsObject* body = Body(self)) body->ApplyTorque(Arg_GetFloat(args, 0));
}

void F_MassProperties(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    float s = 0.0f;
    if (CPhysicsObject* body = BodyInWorld(self, &s)) {
        // Arguments 1 and 2 are lengths in pixels and are scaled. Arguments 0 and 3 go through as
        // given.
        body->SetMassProperties(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1) * s, Arg_GetFloat(args, 2) * s,
                                Arg_GetFloat(args, 3));
    }
}

void F_DrawDebug(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    CPhysicsWorld* world = World();
    if (world == nullptr) return;
    CInstance* instance = BuiltinSupport::AsInstance(self);
    if (instance != nullptr && instance->m_pPhysicsObject != nullptr) {
        // The inverse scale takes world units back to pixels: a scale of 0.1 gives a factor of 10.
        // An instance without a body is skipped without a message.
        instance->m_pPhysicsObject->DebugDraw(1.0f / world->m_Scale);
    }
}

void F_TestOverlap(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // Set first, so each early return below leaves the script with 0, meaning no overlap.
    SetNumber(result, 0.0);
    if (Body(self) == nullptr) return;
    CPhysicsWorld* world = World();
    if (world == nullptr) return;
    const float s = world->m_Scale;
    // The tested position is scaled like any length, and the angle goes from degrees to radians:
    // 90 becomes about 1.571.
    const float x = Arg_GetFloat(args, 0) * s;
    const float y = Arg_GetFloat(args, 1) * s;
    const float angle = Arg_GetFloat(args, 2) * kFunctionsPi / 180.0f;
    int32_t target = Arg_GetInt32(args, 3);
    CInstance* instance = BuiltinSupport::AsInstance(self);
    // Replaces the self target by the caller's own id. The instance can't be null at this point,
    // because Body has already found a physics object through it.
    if (target == -1) target = instance->m_ID;
    for (CInstance* candidate : ActiveTargets(self, other, target)) {
        // One overlap settles the answer, so the remaining candidates are not tested.
        if (world->TestOverlap(instance, candidate, x, y, angle)) {
            SetNumber(result, 1.0);
            return;
        }
    }
}

void F_RemoveFixture(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // -1 remains when there is no world or when no target has a body. Otherwise the last target
    // with a body decides between 1 and 0, even if the fixture was removed from an earlier one.
    SetNumber(result, -1.0);
    if (World(kNoBindWorld) == nullptr) return;
    // The target comes first and the fixture second, the reverse of F_FixtureBind.
    const int32_t target = Arg_GetInt32(args, 0);
    const int32_t id = Arg_GetInt32(args, 1);
    for (CInstance* instance : ActiveTargets(self, other, target)) {
        if (instance->m_pPhysicsObject == nullptr) continue;
        SetNumber(result, instance->m_pPhysicsObject->RemoveFixture(id) ? 1.0 : 0.0);
    }
}

// Shared by the friction, density and restitution getters, with the getter chosen at compile time.
// Without a body the script sees -1.
template <float (CPhysicsObject::*Get)(int32_t) const>
void F_GetFixtureValue(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(result, -1.0);
    if (CPhysicsObject* body = Body(self)) SetNumber(result, (body->*Get)(Arg_GetInt32(args, 0)));
}

// Shared by the three setters. NotBelowZero is true for friction alone, so a negative friction
// becomes 0 while negative density and restitution pass through. The result is 0 whether or not a
// value was set, so it tells the script nothing about success.
template <void (CPhysicsObject::*Set)(int32_t, float), bool NotBelowZero>
void F_SetFixtureValue(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    SetNumber(result, 0.0);
    CPhysicsObject* body = Body(self);
    if (body == nullptr) return;
    float value = Arg_GetFloat(args, 1);
    if (NotBelowZero) value = std::fmax(0.0f, value);
    (body->*Set)(Arg_GetInt32(args, 0), value);
}

// ---- ray casts and assertion reporting ------------------------------------------------------------------

void AppendHit(RValue& result, const PhysicsRayHit& hit, double x1, double y1, double x2, double y2, int32_t id)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return;
    ScopedRValue element;
    element.v.InitObject(object);
    ZQObjectBase_InitAsStruct(&element.v);
    // Holds the object for the rest of the function, while its fields are added and until it has
    // been stored in the result array.
    GCRootsGuard root(object);
    object->AddReal("normalX", hit.normalX, 0);
    object->AddReal("normalY", hit.normalY, 0);
    // The hit point is interpolated between the script's own end points, so it is in pixels
    // without any use of the scale: from 100 to 300 with fraction 0.25 it is 150.
    object->AddReal("hitpointX", x1 + (x2 - x1) * hit.fraction, 0);
    object->AddReal("hitpointY", y1 + (y2 - y1) * hit.fraction, 0);
    object->AddReal("fraction", hit.fraction, 0);
    object->AddReal("instance", id, 0);
    // The first hit makes the result an array of one element.
    const int32_t index = result.Kind() == KIND_ARRAY && result.pArray != nullptr ? result.pArray->length : 0;
    // Writing at the current length appends: the first hit goes to index 0, the next to 1.
    RValue_SetIndexed(&result, &element.v, nullptr, index);
}

void F_Raycast(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (World(nullptr) == nullptr) {
        ReportRuntimeError("physics_raycast() %s", kNoWorld);
        return;
    }
    if (argc < 5) {
        ReportRuntimeError("physics_raycast() :: must have at least 5 parameters");
        return;
    }
    const double x1 = Arg_GetReal(args, 0);
    const double y1 = Arg_GetReal(args, 1);
    const double x2 = Arg_GetReal(args, 2);
    const double y2 = Arg_GetReal(args, 3);
    // An optional argument passed as undefined counts as left out, so a script can give the
    // largest fraction in args[6] without also choosing all hits.
    const bool allHits = argc >= 6 && args[5].Kind() != KIND_UNDEFINED && Arg_GetBool(args, 5);
    // 1.0 stands for the whole line, since a fraction of 1 is the end point x2, y2.
    const double maxFraction = argc >= 7 && args[6].Kind() != KIND_UNDEFINED ? Arg_GetReal(args, 6) : 1.0;

    std::vector<int32_t> targets;
    if (args[4].Kind() == KIND_ARRAY) {
        const RValueArray* array = args[4].pArray;
        // An array without elements ends the call with the result untouched, the same as a cast
        // that hits nothing.
        if (array == nullptr || array->elements == nullptr) return;
        for (int32_t i = 0; i < array->length; ++i) targets.push_back(RValue_ToInt32(&array->elements[i]));
    } else {
        targets.push_back(Arg_GetInt32(args, 4));
    }

    bool found = false;
    // Holds a real hit only once found is true, so it is compared and used only together with that
    // flag.
    PhysicsRayHit best;
    int32_t bestId = -1;
    // Targets are collected one by one and not compared with each other, so an instance reached
    // through two of them is cast against twice and, when all hits are wanted, listed twice.
    for (const int32_t target : targets) {
        std::vector<CInstance*> instances;
        Instance_CollectTargets(self, other, target, &instances);
        for (CInstance* instance : instances) {
            constexpr uint32_t gone = INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED;
            if ((instance->m_Instflags & gone) == gone || instance->m_pPhysicsObject == nullptr) continue;
            const PhysicsRayHit hit = instance->m_pPhysicsObject->RayCast(x1, y1, x2, y2, maxFraction);
            if (!hit.hit) continue;
            // All hits are appended in the order the targets were visited, not by distance. For
            // the nearest hit the comparison is strict, so of two equal fractions the one found
            // first wins.
            if (allHits) {
                AppendHit(result, hit, x1, y1, x2, y2, instance->m_ID);
            } else if (!found || hit.fraction < best.fraction) {
                found = true;
                best = hit;
                bestId = instance->m_ID;
            }
        }
    }
    // The nearest hit is known only after all targets have been tried. It too comes back as an
    // array, with a single element, so scripts read both modes alike.
    if (!allHits && found) AppendHit(result, best, x1, y1, x2, y2, bestId);
}

void F_Debug(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Physics_SetAssertReporting(Arg_GetBool(args, 0));
}

} // namespace

namespace physics_builtins {

void RegisterWorldAndBodies()
{
    // The number beside each handler is the exact argument count enforced before it runs, and the
    // handlers index args without checks of their own. It must cover the highest index read:
    // F_FixtureSetEdgeShape reads args[4] and therefore needs 5.
    Add<F_WorldCreate, 1>("physics_world_create");
    Add<F_WorldGravity, 2>("physics_world_gravity");
    Add<F_WorldUpdateSpeed, 1>("physics_world_update_speed");
    Add<F_WorldUpdateIterations, 1>("physics_world_update_iterations");
    Add<F_WorldDrawDebug, 1>("physics_world_draw_debug");
    Add<F_PauseEnable, 1>("physics_pause_enable");

    Add<F_FixtureCreate, 0>("physics_fixture_create");
    Add<F_FixtureSetKinematic, 1>("physics_fixture_set_kinematic");
    Add<F_FixtureSetAwake, 2>("physics_fixture_set_awake");
    Add<F_FixtureSetDensity, 2>("physics_fixture_set_density");
    Add<F_FixtureSetRestitution, 2>("physics_fixture_set_restitution");
    Add<F_FixtureSetFriction, 2>("physics_fixture_set_friction");
    Add<F_FixtureSetCollisionGroup, 2>("physics_fixture_set_collision_group");
    Add<F_FixtureSetSensor, 2>("physics_fixture_set_sensor");
    Add<F_FixtureSetLinearDamping, 2>("physics_fixture_set_linear_damping");
    Add<F_FixtureSetAngularDamping, 2>("physics_fixture_set_angular_damping");
    Add<F_FixtureSetCircleShape, 2>("physics_fixture_set_circle_shape");
    Add<F_FixtureSetBoxShape, 3>("physics_fixture_set_box_shape");
    Add<F_FixtureSetEdgeShape, 5>("physics_fixture_set_edge_shape");
    Add<F_FixtureSetPolygonShape, 1>("physics_fixture_set_polygon_shape");
    Add<F_FixtureSetChainShape, 2>("physics_fixture_set_chain_shape");
    Add<F_FixtureAddPoint, 3>("physics_fixture_add_point");
    Add<F_FixtureBind, 2>("physics_fixture_bind");
    Add<F_FixtureBindExt, 4>("physics_fixture_bind_ext");
    Add<F_FixtureDelete, 1>("physics_fixture_delete");

    // The four calls differ only in the member function they name. The angular impulse and the
    // torque take a single value and have handlers of their own.
    Add<F_ApplyAt<&CPhysicsObject::ApplyForce>, 4>("physics_apply_force");
    Add<F_ApplyAt<&CPhysicsObject::ApplyImpulse>, 4>("physics_apply_impulse");
    Add<F_ApplyAngularImpulse, 1>("physics_apply_angular_impulse");
    Add<F_ApplyAt<&CPhysicsObject::ApplyLocalForce>, 4>("physics_apply_local_force");
    Add<F_ApplyAt<&CPhysicsObject::ApplyLocalImpulse>, 4>("physics_apply_local_impulse");
    Add<F_ApplyTorque, 1>("physics_apply_torque");
    Add<F_MassProperties, 4>("physics_mass_properties");
    Add<F_DrawDebug, 0>("physics_draw_debug");
    Add<F_TestOverlap, 4>("physics_test_overlap");
    Add<F_RemoveFixture, 2>("physics_remove_fixture");
    Add<F_GetFixtureValue<&CPhysicsObject::GetFixtureFriction>, 1>("physics_get_friction");
    Add<F_GetFixtureValue<&CPhysicsObject::GetFixtureDensity>, 1>("physics_get_density");
    Add<F_GetFixtureValue<&CPhysicsObject::GetFixtureRestitution>, 1>("physics_get_restitution");
    Add<F_SetFixtureValue<&CPhysicsObject::SetFixtureFriction, true>, 2>("physics_set_friction");
    Add<F_SetFixtureValue<&CPhysicsObject::SetFixtureDensity, false>, 2>("physics_set_density");
    Add<F_SetFixtureValue<&CPhysicsObject::SetFixtureRestitution, false>, 2>("physics_set_restitution");
}

void RegisterQueries()
{
    // Two further arguments may follow the five: all hits and the largest fraction.
    Function_Add("physics_raycast", F_Raycast, 5, true);
    Add<F_Debug, 1>("physics_debug");
}

} // namespace physics_builtins

// Brings the four families together and then binds the built-in variables. A built-in added to one
// of the families needs no change here; a new family does.
void Function_Physics_Register()
{
    RegisterWorldAndBodies();
    RegisterJoints();
    RegisterParticles();
    RegisterQueries();
    Physics_BindBuiltinVariables();
}
