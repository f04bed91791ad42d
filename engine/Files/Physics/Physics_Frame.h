#pragma once
// The physics world's step in the frame.

#include <cstdint>

// Steps the current room's physics world at fps frames per second; anyPath
// says whether some instance of the room follows a path.
void PhysicsWorld_Update(int32_t fps, bool anyPath);
