#pragma once
// What the physics built-ins share: the world of the current room, the
// caller's body, instance targets and the common messages.

#include <cstdint>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;

namespace physics_builtins {

inline constexpr const char* kNoWorld = "The current room does not have a physics world representation";
inline constexpr const char* kNoBody = "The instance does not have an associated physics representation";
inline constexpr const char* kNoFixture = "The physics fixture does not exist";
inline constexpr const char* kNoRoom = "No room is available to create a physics world for";
inline constexpr const char* kNoBindWorld = "Cannot bind a fixture if no physics world exists for the current room";
inline constexpr const char* kNoJoint = "A joint does not exist";

// The current room's world; reports message (when given) and gives null
// when there is none.
CPhysicsWorld* World(const char* message = kNoWorld);
// self's physics object; reports kNoBody and gives null when it has none.
CPhysicsObject* Body(CInstance* self);
// The instances a target names (-1 self, -2 other, -3 all, an object with
// its descendants, an instance id) that are neither removed, deactivated
// nor destroyed.
std::vector<CInstance*> ActiveTargets(CInstance* self, CInstance* other, int32_t target);

inline void SetNumber(RValue& result, double value)
{
    result.kind = KIND_NUMBER;
    result.val = value;
}

// Registers a built-in of a fixed argument count, checked before it runs.
template <void (*F)(RValue&, CInstance*, CInstance*, int, RValue*), int Count>
void Add(const char* name)
{
    Function_Add(name, Arg_Exactly<F, Count>, Count, true);
}

// Registration in the group's order, one family each.
void RegisterWorldAndBodies();
void RegisterJoints();
void RegisterParticles();
void RegisterQueries();

} // namespace physics_builtins
