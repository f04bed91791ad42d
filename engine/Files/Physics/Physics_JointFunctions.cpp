// The joint built-ins: one creation built-in per kind, motors, values and
// deletion. Arguments 0 and 1 name the two instances; 0 gives body A.
#include <box2d/b2_math.h>

#include <cstdio>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Physics/PhysicsJoint.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Physics/Physics_FunctionSupport.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

using namespace physics_builtins;

namespace {

// Builds, tunes and removes the joints that tie two physics bodies together, on behalf of script
// calls. A creation built-in first puts -1 in the result, then lets FindPair turn arguments 0 and
// 1 into two bodies and the current world; only then does it convert the remaining arguments and
// hand them to the world, whose answer replaces the -1. Positions and lengths are multiplied by
// the world's scale and angles go from degrees to radians, while other numbers pass through as
// given. The motor and value built-ins find an existing joint by its id through Joint instead.
// RegisterJoints ties the functions to their script names.
constexpr float kJointFunctionsPi = 3.1415927f;
// The dividing line is strict: 99999 is still looked up as an object index, while 100000 is
// already an instance id.
constexpr int32_t kFirstInstanceId = 100000;

// -1 self, -2 other, an object index names its oldest instance (its own or
// a descendant's), anything else an instance id.
CInstance* JointInstance(CInstance* self, CInstance* other, int32_t value)
{
    // The two negative codes have to be tested before the range check below, because they are also
    // less than kFirstInstanceId and would otherwise be looked up as object indices.
    if (value == -1) return BuiltinSupport::AsInstance(self);
    if (value == -2) return BuiltinSupport::AsInstance(other);
    if (value < kFirstInstanceId) {
        const CObject* object = Object_Find(value);
        // An object that exists but has no instances gives null, just like an unknown index, and
        // FindPair reports both with the same message.
        return object != nullptr && object->m_InstancesRecursive.head != nullptr
                   ? object->m_InstancesRecursive.head->instance
                   : nullptr;
    }
    return FindInstanceById(value);
}

// The two bodies of a creation built-in and the world they are in, with the
// kind's own message when a body is missing; false after a report.
struct JoinedPair {
    // The pointers are borrowed and nothing here frees them. All three are certain to be non-null
    // only after FindPair has returned true; after a false return some may already be filled in.
    CPhysicsObject* a = nullptr;
    CPhysicsObject* b = nullptr;
    CPhysicsWorld* world = nullptr;
};

// Resolves both instances before it touches either body, so a bad instance is reported ahead of a
// missing body or world. It reports at most one error per call, and callers return at once on
// false, which leaves their -1 in the result.
bool FindPair(CInstance* self, CInstance* other, const RValue* args, const char* missingBody, JoinedPair* pair)
{
    CInstance* instances[2] = {};
    for (int i = 0; i < 2; ++i) {
        const int32_t value = Arg_GetInt32(args, i);
        instances[i] = JointInstance(self, other, value);
        if (instances[i] == nullptr) {
            // The fixed text takes 25 characters and a 32-bit number at most 11, so the message
            // fits in the buffer with room to spare.
            char text[256];
            std::snprintf(text, sizeof text, "Unable to find instance: %d", value);
            ReportRuntimeErrorText(text);
            return false;
        }
    }
    pair->a = instances[0]->m_pPhysicsObject;
    pair->b = instances[1]->m_pPhysicsObject;
    // Fetched before the bodies are tested because the choice of message depends on it: with a
    // world the fault lies with the instance and missingBody is used, without one the missing
    // world is named.
    pair->world = PhysicsWorld_Current();
    if (pair->a == nullptr || pair->b == nullptr) {
        ReportRuntimeErrorText(pair->world != nullptr ? missingBody : kNoWorld);
        return false;
    }
    // Reached when both bodies exist but there is no current world. Callers read m_Scale through
    // this pointer without a test of their own, so this check has to stay.
    if (pair->world == nullptr) {
        ReportRuntimeErrorText(kNoWorld);
        return false;
    }
    return true;
}

// A point in pixels, in metres.
b2Vec2 Metres(const RValue* args, int i, float s)
{
    return b2Vec2(Arg_GetFloat(args, i) * s, Arg_GetFloat(args, i + 1) * s);
}

// Same pairing as Metres but without the scale, for pairs that must reach the world exactly as the
// script gave them.
b2Vec2 Raw(const RValue* args, int i)
{
    return b2Vec2(Arg_GetFloat(args, i), Arg_GetFloat(args, i + 1));
}

const char* const kPulleyMessage =
    "physics_joint_pulley_create: An instance does not have an associated physics representation";

void F_Distance(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args,
                  "physics_joint_distance_create: An instance does not have an associated physics representation", &p))
        return;
    const float s = p.world->m_Scale;
    // Arguments 2 and 3 form the first point, 4 and 5 the second.
    SetNumber(result, p.world->CreateDistanceJoint(p.a, p.b, Metres(args, 2, s), Metres(args, 4, s), Arg_GetBool(args, 6)));
}

void F_Rope(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args,
                  "physics_rope_distance_create: An instance does not have an associated physics representation", &p))
        return;
    const float s = p.world->m_Scale;
    // Argument 6 is a length and is scaled like the points; leaving it in pixels would mix two
    // units in one joint.
    SetNumber(result, p.world->CreateRopeJoint(p.a, p.b, Metres(args, 2, s), Metres(args, 4, s),
                                               Arg_GetFloat(args, 6) * s, Arg_GetBool(args, 7)));
}

void F_Revolute(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args,
                  "physics_joint_revolute_create: An instance does not have an associated physics representation", &p))
        return;
    const float s = p.world->m_Scale;
    // Arguments 4 and 5 are degrees: 90 becomes 90 * 3.1415927 / 180, about 1.5708. Arguments 7
    // and 8 are passed on with no conversion.
    SetNumber(result, p.world->CreateRevoluteJoint(p.a, p.b, Metres(args, 2, s), Arg_GetFloat(args, 4) * kJointFunctionsPi / 180.0f,
                                                   Arg_GetFloat(args, 5) * kJointFunctionsPi / 180.0f, Arg_GetBool(args, 6),
                                                   Arg_GetFloat(args, 7), Arg_GetFloat(args, 8), Arg_GetBool(args, 9),
                                                   Arg_GetBool(args, 10)));
}

void F_Prismatic(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args,
                  "physics_joint_prismatic_create: An instance does not have an associated physics representation", &p))
        return;
    const float s = p.world->m_Scale;
    // Arguments 4 and 5 are a direction, so they stay unscaled, while 6 and 7 are distances along
    // it and are scaled: with a scale of 0.1, 50 becomes 5. Arguments 9 and 10 go in unchanged.
    SetNumber(result, p.world->CreatePrismaticJoint(p.a, p.b, Metres(args, 2, s), Raw(args, 4), Arg_GetFloat(args, 6) * s,
                                                    Arg_GetFloat(args, 7) * s, Arg_GetBool(args, 8),
                                                    Arg_GetFloat(args, 9), Arg_GetFloat(args, 10),
                                                    Arg_GetBool(args, 11), Arg_GetBool(args, 12)));
}

void F_Pulley(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args, kPulleyMessage, &p)) return;
    const float s = p.world->m_Scale;
    // The local anchors enter unscaled, unlike the ground anchors.
    SetNumber(result, p.world->CreatePulleyJoint(p.a, p.b, Metres(args, 2, s), Metres(args, 4, s), Raw(args, 6),
                                                 Raw(args, 8), Arg_GetFloat(args, 10), Arg_GetBool(args, 11)));
}

void F_Wheel(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args, kPulleyMessage, &p)) return;
    const float s = p.world->m_Scale;
    // Only the point in arguments 2 and 3 is scaled; the pair in 4 and 5 and the four numbers from
    // 7 to 10 are passed as given.
    SetNumber(result, p.world->CreateWheelJoint(p.a, p.b, Metres(args, 2, s), Raw(args, 4), Arg_GetBool(args, 6),
                                                Arg_GetFloat(args, 7), Arg_GetFloat(args, 8), Arg_GetFloat(args, 9),
                                                Arg_GetFloat(args, 10), Arg_GetBool(args, 11)));
}

void F_Gear(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args,
                  "physics_joint_gear_create: An instance does not have an associated physics representation", &p))
        return;
    // A gear works on two joints that already exist, so their ids must come from earlier creation
    // calls. Both are looked up before the test, and one report covers either or both missing.
    CPhysicsJoint* joint1 = PhysicsJoint_Find(Arg_GetInt32(args, 2));
    CPhysicsJoint* joint2 = PhysicsJoint_Find(Arg_GetInt32(args, 3));
    if (joint1 == nullptr || joint2 == nullptr) {
        ReportRuntimeErrorText(kNoJoint);
        return;
    }
    SetNumber(result, p.world->CreateGearJoint(p.a, p.b, joint1, joint2, Arg_GetFloat(args, 4)));
}

void F_Weld(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args, kPulleyMessage, &p)) return;
    const float s = p.world->m_Scale;
    // The angle changes sign as well as unit, unlike those of the revolute joint: 90 degrees goes
    // in as about -1.5708.
    SetNumber(result, p.world->CreateWeldJoint(p.a, p.b, Metres(args, 2, s), -Arg_GetFloat(args, 4) * kJointFunctionsPi / 180.0f,
                                               Arg_GetFloat(args, 5), Arg_GetFloat(args, 6), Arg_GetBool(args, 7)));
}

void F_Friction(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    SetNumber(result, -1.0);
    JoinedPair p;
    if (!FindPair(self, other, args, kPulleyMessage, &p)) return;
    const float s = p.world->m_Scale;
    SetNumber(result, p.world->CreateFrictionJoint(p.a, p.b, Metres(args, 2, s), Arg_GetFloat(args, 4),
                                                   Arg_GetFloat(args, 5), Arg_GetBool(args, 6)));
}

// Shared lookup for built-ins whose argument 0 is a joint id. It reports a missing joint itself
// and still returns null, so callers just skip their work and must not report again.
CPhysicsJoint* Joint(const RValue* args)
{
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (joint == nullptr) ReportRuntimeErrorText(kNoJoint);
    return joint;
}

void F_EnableMotor(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsJoint* joint = Joint(args)) joint->EnableMotor(Arg_GetBool(args, 1));
}

void F_GetValue(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Set before the lookup, so an unknown joint reads as 0 here, not as the -1 of the creation
    // built-ins.
    SetNumber(result, 0.0);
    if (CPhysicsJoint* joint = Joint(args)) SetNumber(result, joint->GetValue(Arg_GetInt32(args, 1)));
}

void F_SetValue(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The value is handed over without scaling or degree conversion at this level, whatever field
    // argument 1 selects.
    if (CPhysicsJoint* joint = Joint(args)) joint->SetValue(Arg_GetInt32(args, 1), Arg_GetFloat(args, 2));
}

void F_Delete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = World();
    // The id goes straight to the world instead of through Joint, so this function makes no
    // missing-joint report of its own.
    if (world != nullptr) world->DeleteJoint(Arg_GetInt32(args, 0));
}

} // namespace

// The number beside each function is its argument count, one more than the highest index its body
// reads: F_Distance reads up to argument 6 and is registered with 7. Change both together when an
// argument is added or removed.
void physics_builtins::RegisterJoints()
{
    Add<F_Distance, 7>("physics_joint_distance_create");
    Add<F_Rope, 8>("physics_joint_rope_create");
    Add<F_Revolute, 11>("physics_joint_revolute_create");
    Add<F_Prismatic, 13>("physics_joint_prismatic_create");
    Add<F_Pulley, 12>("physics_joint_pulley_create");
    Add<F_Wheel, 12>("physics_joint_wheel_create");
    Add<F_Gear, 5>("physics_joint_gear_create");
    Add<F_Weld, 8>("physics_joint_weld_create");
    Add<F_Friction, 7>("physics_joint_friction_create");
    Add<F_EnableMotor, 2>("physics_joint_enable_motor");
    Add<F_GetValue, 2>("physics_joint_get_value");
    Add<F_SetValue, 3>("physics_joint_set_value");
    Add<F_Delete, 1>("physics_joint_delete");
}
