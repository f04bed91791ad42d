// Virtual keys: the slot table, the frame's pass over the touch snapshot and
// the rectangles drawn over the finished frame.

#include "engine/Files/IO/IO_VirtualKeys.h"

#include <cstring>

#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/IO/IO_Frame.h"
#include "engine/Files/IO/IO_State.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/IO/IO_VirtualKeys";
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kDepth = 0.5f;

VirtualKey* Table = nullptr;
// Slots in use; the frame's pass has nothing to do while there are none.
int32_t InUse = 0;
// The touch table as it stood when the frame began.
TouchSlot Snapshot[TouchSlot_Count];
// Bit i: slot i was touched in the previous frame.
uint32_t PreviousMask = 0;

// A GUI coordinate as a whole pixel; out-of-range values fall outside every key.
int32_t GuiPixel(float v)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too;
    // converting it or an oversized float to int32_t would be undefined.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Right and bottom are exclusive, so keys placed side by side share no pixel: left 10 and width 20
// cover x from 10 to 29.
bool Inside(const VirtualKey& key, int32_t x, int32_t y)
{
    return key.left <= x && x < key.right && key.top <= y && y < key.bottom;
}

// Returns a mask with bit i set when an active contact lies on slot i; one contact sets several
// bits where keys overlap. It uses up the snapshot, so a second call without a new
// IO_SnapshotTouchSlots returns 0.
uint32_t TouchedMask()
{
    uint32_t mask = 0;
    for (TouchSlot& contact : Snapshot) {
        if ((contact.state & TouchSlot_Active) == 0) continue;
        const int32_t sx = GuiPixel(Window_DeviceToGUIX(contact.x, contact.y));
        const int32_t sy = GuiPixel(Window_DeviceToGUIY(contact.x, contact.y));
        for (int32_t i = 0; i < VirtualKey_PressableCount; ++i) {
            const VirtualKey& key = Table[i];
            if ((key.flags & VirtualKey_InUse) != 0 && Inside(key, sx, sy)) mask |= 1u << i;
        }
        // A contact counts once per snapshot.
        contact.state = 0;
    }
    return mask;
}

// Writes one key's result into the step copy: touched and changed is a press, touched alone a
// hold, changed alone a release. With neither, nothing is written, so a real key with the same
// code keeps its state.
void ApplyToStep(const VirtualKey& key, bool touched, bool changed)
{
    IO_StepCopy& step = IO_State().step;
    // Key code 0 marks a slot that acts as a button of the mouse, device 0; button 1 lands in slot
    // 0 of the button arrays.
    if (key.keyCode == 0) {
        const int32_t b = key.mouseButton;
        if (!IO_ValidButton(b)) return;
        const int32_t i = IO_ButtonSlot(0, b);
        if (touched && changed) {
            step.buttonPressed[i] = 1;
        } else if (touched) {
            step.buttonDown[i] = 1;
        } else if (changed) {
            step.buttonReleased[i] = 1;
        }
        return;
    }
    const int32_t k = key.keyCode;
    if (k < 1 || k > 255) return;
    if (touched) {
        step.keys.down[k] = 1;
        if (changed) step.keys.pressed[k] = 1;
    } else if (changed) {
        step.keys.down[k] = 0;
        step.keys.released[k] = 1;
    }
}

} // namespace

void IO_VirtualKeys_Create()
{
    IO_VirtualKeys_Free();
    Table = static_cast<VirtualKey*>(
        MemoryManager_Alloc(sizeof(VirtualKey) * VirtualKey_SlotCount, kTag, __LINE__, true));
    if (Table == nullptr) return;
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) Table[i].index = static_cast<uint16_t>(i);
}

void IO_VirtualKeys_Free()
{
    MemoryManager_Free(Table);
    Table = nullptr;
    InUse = 0;
    PreviousMask = 0;
}

// Slots from count on are blanked, and records beyond the table's size are ignored. InUse is
// counted afresh from the flags, because the frame's pass relies on it to decide whether to run.
void IO_VirtualKeys_Restore(const VirtualKey* records, int32_t count)
{
    if (Table == nullptr) return;
    InUse = 0;
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) {
        if (i < count) {
            Table[i] = records[i];
        } else {
            Table[i] = VirtualKey{};
        }
        // A slot's index is its place in the table, whatever the file says.
        Table[i].index = static_cast<uint16_t>(i);
        if ((Table[i].flags & VirtualKey_InUse) != 0) ++InUse;
    }
}

void IO_VirtualKeys_ClearSnapshot()
{
    std::memset(Snapshot, 0, sizeof(Snapshot));
}

void IO_SnapshotTouchSlots()
{
    // A copy is needed because TouchedMask clears the state of the contacts it has counted, which
    // must not reach g_TouchSlots.
    std::memcpy(Snapshot, g_TouchSlots, sizeof(Snapshot));
}

// Finds the lowest free slot without claiming it: until the in-use flag is set, the next call
// returns the same one. Low slots going first matters, as only the first VirtualKey_PressableCount
// can be touched.
VirtualKey* IO_FindFreeVirtualKey()
{
    if (Table == nullptr) return nullptr;
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) {
        if ((Table[i].flags & VirtualKey_InUse) == 0) return &Table[i];
    }
    return nullptr;
}

int32_t IO_AddVirtualKey(int32_t x, int32_t y, int32_t width, int32_t height, int32_t keyCode)
{
    VirtualKey* key = IO_FindFreeVirtualKey();
    if (key == nullptr) return -1;
    // The reset below wipes the index, which must stay the slot's place in the table.
    const uint16_t index = key->index;
    *key = VirtualKey{};
    key->index = index;
    key->left = x;
    key->top = y;
    key->width = width;
    key->height = height;
    // Wrapped rather than overflowing: a rectangle past the edge of the
    // 32-bit range holds no point.
    key->right = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(width));
    // With y 2147483647 and height 1 the bottom wraps to -2147483648, and no point satisfies top
    // <= y < bottom.
    key->bottom = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(height));
    key->keyCode = keyCode;
    key->flags = VirtualKey_InUse;
    ++InUse;
    return index;
}

VirtualKey* IO_GetVirtualKey(int32_t index)
{
    if (Table == nullptr || index < 0 || index >= VirtualKey_SlotCount) return nullptr;
    return &Table[index];
}

void IO_DeleteVirtualKey(int32_t index)
{
    VirtualKey* key = IO_GetVirtualKey(index);
    if (key == nullptr) return;
    // Counted down only for a slot in use, so deleting twice does not push InUse below the real
    // number.
    if ((key->flags & VirtualKey_InUse) != 0) --InUse;
    key->flags = 0;
}

void IO_SetVirtualKeyVisible(int32_t index, bool visible)
{
    VirtualKey* key = IO_GetVirtualKey(index);
    if (key == nullptr) return;
    key->flags = visible ? static_cast<uint16_t>(key->flags | VirtualKey_Visible)
                         : static_cast<uint16_t>(key->flags & ~VirtualKey_Visible);
}

void IO_DeleteAllVirtualKeys()
{
    if (Table == nullptr) return;
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) Table[i].flags = 0;
    InUse = 0;
}

void IO_UpdateVirtualKeys()
{
    if (Table == nullptr) return;
    if (InUse == 0) {
        // No key to touch: the mask is empty, and so is every change.
        PreviousMask = 0;
        return;
    }
    const uint32_t mask = TouchedMask();
    // Exclusive or leaves the bits that differ. Previous 0101 and now 0110 give 0011: slot 0 was
    // released, slot 1 was pressed, and slot 2, set in both, is held.
    const uint32_t changedMask = mask ^ PreviousMask;
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) {
        const VirtualKey& key = Table[i];
        if ((key.flags & VirtualKey_InUse) == 0) continue;
        // Slots past the mask's 32 bits are never touched and never change.
        const bool pressable = i < VirtualKey_PressableCount;
        const bool touched = pressable && (mask >> i & 1u) != 0;
        const bool changed = pressable && (changedMask >> i & 1u) != 0;
        ApplyToStep(key, touched, changed);
    }
    PreviousMask = mask;
}

// Maps GUI pixels onto the back buffer inside a margin of ox and oy on each side and returns the
// vertex count; out needs room for six vertices per visible key. With guiW 320, backW 1920 and ox
// 160 the span is 1600, so x 32 lands at 32 / 320 * 1600 + 160 = 320.
int32_t IO_BuildVirtualKeyVertices(VirtualKeyVertex* out, float guiW, float guiH, int32_t backW, int32_t backH,
                                   int32_t ox, int32_t oy)
{
    if (Table == nullptr || !(guiW != 0.0f) || !(guiH != 0.0f)) return 0;
    const float spanX = static_cast<float>(backW - 2 * ox);
    const float spanY = static_cast<float>(backH - 2 * oy);
    const auto X = [&](int32_t v) { return static_cast<float>(v) / guiW * spanX + static_cast<float>(ox); };
    const auto Y = [&](int32_t v) { return static_cast<float>(v) / guiH * spanY + static_cast<float>(oy); };
    int32_t n = 0;
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) {
        const VirtualKey& key = Table[i];
        if ((key.flags & VirtualKey_Visible) == 0) continue;
        const float x1 = X(key.left);
        const float x2 = X(key.right);
        const float y1 = Y(key.top);
        const float y2 = Y(key.bottom);
        const float corners[6][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x2, y2}, {x1, y2}, {x1, y1}};
        for (const auto& c : corners) out[n++] = VirtualKeyVertex{0.0f, 0.0f, kWhite, c[0], c[1], kDepth};
    }
    return n;
}

void IO_DrawVirtualKeys()
{
    if (Table == nullptr) return;
    bool anyVisible = false;
    for (int32_t i = 0; i < VirtualKey_SlotCount && !anyVisible; ++i) {
        anyVisible = (Table[i].flags & VirtualKey_Visible) != 0;
    }
    if (!anyVisible) return;

    const GR_DeviceRecord& device = GR_Device();
    const int32_t backW = device.displayWidth;
    const int32_t backH = device.displayHeight;
    // A reported size of -1 makes the back buffer's own size the GUI size, so keys map one to one
    // when there is no margin.
    const int32_t guiW = Window_GetGUISizeWidth() != -1 ? Window_GetGUISizeWidth() : backW;
    const int32_t guiH = Window_GetGUISizeHeight() != -1 ? Window_GetGUISizeHeight() : backH;
    int32_t ox = 0;
    int32_t oy = 0;
    Window_GetAppSurfaceRect(&ox, &oy, nullptr, nullptr);

    static VirtualKeyVertex vertices[6 * VirtualKey_SlotCount];
    const int32_t n = IO_BuildVirtualKeyVertices(vertices, static_cast<float>(guiW), static_cast<float>(guiH), backW,
                                                 backH, ox, oy);
    if (n == 0) return;
    ScreenDraw_Begin();
    void* at = GR_Batch_AllocVertices(Primitive_TriangleList, nullptr, VertexFormat_Textured, n);
    // A null means no vertices were handed out; the copy is skipped, and ScreenDraw_End still runs
    // to match the begin.
    if (at != nullptr) std::memcpy(at, vertices, sizeof(VirtualKeyVertex) * static_cast<size_t>(n));
    ScreenDraw_End();
}
