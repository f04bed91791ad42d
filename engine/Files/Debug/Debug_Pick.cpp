// Picking an instance with the mouse while the debugger holds the game.

#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Links.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Window/Window_Mouse.h"

bool Debug_PrimaryButtonHeld() { return IO_ButtonDown(1, 0); }

int32_t Debug_InstanceAtMouse()
{
    if (CurrentRoom == nullptr) return -1;
    float x = 0.0f, y = 0.0f;
    // Outside every view the point comes back on the application surface.
    Window_DeviceToRoom(Window_GetMouseX(), Window_GetMouseY(), &x, &y);
    const InstanceLink* sentinel = &CurrentRoom->m_Active.sentinel;
    for (const InstanceLink* link = sentinel->next; link != sentinel; link = link->next) {
        CInstance* instance = link->instance;
        if (instance == nullptr || !instance->IsLive()) continue;
        if (instance->CollisionPoint(x, y, true)) return instance->m_ID;
    }
    return -1;
}
