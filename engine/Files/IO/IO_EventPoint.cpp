/*
 * Maps a window point once into room, GUI and view positions, so that one point can be tested
 * against many instances, each test picking the pair that the instance's flags select.
 */
#include "engine/Files/IO/IO_EventPoint.h"

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Window/Window_Mouse.h"

IO_EventPoint IO_MakeEventPoint(int32_t windowX, int32_t windowY, float roomX, float roomY)
{
    IO_EventPoint point{roomX, roomY, 0.0f, 0.0f, roomX, roomY};
    Window_DeviceToGUI(windowX, windowY, &point.guiX, &point.guiY);
    if (CurrentRoom != nullptr && CurrentRoom->m_EnableViews) {
        // The camera's view position is the room area the view shows.
        const WindowViewPort* view = Window_FindViewAtDevicePoint(windowX, windowY);
        // A view without a camera leaves the room position set above. Otherwise, with the view at
        // 320, room x 500 becomes view x 180.
        if (view != nullptr && view->camera >= 0) {
            point.viewX = roomX - view->viewX;
            point.viewY = roomY - view->viewY;
        }
    }
    return point;
}

IO_EventPoint IO_MakeEventPoint(int32_t windowX, int32_t windowY)
{
    float roomX = static_cast<float>(windowX);
    float roomY = static_cast<float>(windowY);
    Window_DeviceToRoom(windowX, windowY, &roomX, &roomY);
    return IO_MakeEventPoint(windowX, windowY, roomX, roomY);
}

bool IO_InstanceAtPoint(CInstance* instance, const IO_EventPoint& point)
{
    const uint32_t flags = instance->m_Instflags;
    // The GUI flag is tested first, so an instance with both flags set is tested in GUI space.
    if ((flags & INSTANCE_FLAG_COLLISION_SPACE_2) != 0) return instance->CollisionPoint(point.guiX, point.guiY, true);
    if ((flags & INSTANCE_FLAG_COLLISION_SPACE_1) != 0) return instance->CollisionPoint(point.viewX, point.viewY, true);
    return instance->CollisionPoint(point.roomX, point.roomY, true);
}
