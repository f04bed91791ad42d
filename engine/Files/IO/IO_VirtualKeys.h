#pragma once
// Virtual keys: screen rectangles in GUI coordinates that act as keyboard
// keys (or a mouse button) while a touch contact or the left mouse button is
// inside them. Every frame, after the step copy of the input state has been
// derived, the frame's touch snapshot is tested against the rectangles and
// the keys are pressed, held and released in the step copy; visible keys are
// drawn as white rectangles over the finished frame. Keys last for one room.
//
// Only slots 0..31 have a bit in the touched mask, so slots 32..127 can be
// added, shown and drawn but never press anything.
//
// Main thread only.

#include <cstdint>

constexpr int32_t VirtualKey_SlotCount = 128;
constexpr int32_t VirtualKey_PressableCount = 32;
constexpr uint16_t VirtualKey_InUse = 1u << 0;
constexpr uint16_t VirtualKey_Visible = 1u << 1;

struct VirtualKey {
    uint16_t flags;
    uint16_t index; // the slot's own index
    int32_t left;   // GUI pixels; right = left + width, bottom = top + height
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t width;
    int32_t height;
    int32_t reserved[2];
    int32_t keyCode;     // 0: the slot is mouse button mouseButton of device 0
    int32_t mouseButton; // 0 when added
};

// The table of 128 slots (IO_Init makes it, IO_Shutdown frees it).
void IO_VirtualKeys_Create();
void IO_VirtualKeys_Free();
// A loaded game's keys: slot i takes record i for i below count (its own
// index kept), the other slots are emptied, and the in-use count follows.
// Nothing without a table.
void IO_VirtualKeys_Restore(const VirtualKey* records, int32_t count);
// Forgets the touch snapshot.
void IO_VirtualKeys_ClearSnapshot();

// The first slot not in use; null when all are (or there is no table).
VirtualKey* IO_FindFreeVirtualKey();
// Fills the first free slot: the rectangle, the key code, in use but not
// visible, every other field 0. The slot's index, or -1 when none is free.
int32_t IO_AddVirtualKey(int32_t x, int32_t y, int32_t width, int32_t height, int32_t keyCode);
// Slot 0..127, null outside or without a table.
VirtualKey* IO_GetVirtualKey(int32_t index);
// Clears the flags of a slot 0..127.
void IO_DeleteVirtualKey(int32_t index);
// Sets or clears the visible bit of a slot 0..127.
void IO_SetVirtualKeyVisible(int32_t index, bool visible);
// The frame's pass over the snapshot (inside IO_Update).
void IO_UpdateVirtualKeys();

// One vertex of the drawn rectangles: the batch's 24-byte textured layout.
struct VirtualKeyVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
static_assert(sizeof(VirtualKeyVertex) == 24);
// The triangles of the visible keys in window pixels: 6 vertices per key,
// written to out (room for 6 * 128); returns the count. The GUI size is
// mapped onto the back buffer (backW x backH) inside the application
// surface's offset (ox, oy).
int32_t IO_BuildVirtualKeyVertices(VirtualKeyVertex* out, float guiW, float guiH, int32_t backW, int32_t backH,
                                   int32_t ox, int32_t oy);
