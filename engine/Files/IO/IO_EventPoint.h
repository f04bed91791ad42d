#pragma once
// Where a window point lies for an instance: mouse events and gestures test
// each instance at the point taken in the instance's collision space.
//   GUI space (flag bit 26): the point in GUI coordinates;
//   view space (flag bit 25): its room position minus the position of the
//     view under it (the topmost visible view without a target surface,
//     when the room has views enabled and the view has a camera);
//   room space: its room position.
// The mappings are made once per point; the choice is per instance.
//
// Main thread only.

#include <cstdint>

class CInstance;

struct IO_EventPoint {
    float roomX, roomY;
    float guiX, guiY;
    float viewX, viewY; // view space; the room position when no view applies
};

// The point's positions; room is its room position as the caller took it.
IO_EventPoint IO_MakeEventPoint(int32_t windowX, int32_t windowY, float roomX, float roomY);
// A window point whose room position is its mapping through the views.
IO_EventPoint IO_MakeEventPoint(int32_t windowX, int32_t windowY);
// A precise point test of the instance at the point of its collision space.
bool IO_InstanceAtPoint(CInstance* instance, const IO_EventPoint& point);
