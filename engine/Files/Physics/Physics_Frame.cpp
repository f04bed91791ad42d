/*
 * Passes the frame's step to the current physics world, if one exists.
 */
#include "engine/Files/Physics/Physics_Frame.h"

#include "engine/Files/Physics/PhysicsWorld_Class.h"

void PhysicsWorld_Update(int32_t fps, bool anyPath)
{
    if (CPhysicsWorld* world = PhysicsWorld_Current()) world->Update(fps, anyPath);
}
