#include "engine/Files/Physics/Physics_Frame.h"

void PhysicsWorld_Update(int32_t, bool) {}
