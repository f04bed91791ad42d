/*
 * Passes room start and room end on to CCameraSet, marking the current room's view cameras before
 * the end call.
 */
#include "engine/Files/Room/Room_Frame.h"

#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

void Camera_RoomStart()
{
    CCameraSet::RoomStart();
}

void Camera_DestroyRoomCameras()
{
    // A persistent room keeps its view cameras with its live record.
    if (CurrentRoom != nullptr) {
        for (const RoomView* view : CurrentRoom->m_Views) {
            CViewCamera* camera = view != nullptr ? CCameraSet::FindCamera(view->cameraID) : nullptr;
            if (camera != nullptr) camera->m_Keep = CurrentRoom->m_Persistent;
        }
    }
    // Runs after the loop, since the m_Keep marks must be set before cameras are destroyed.
    CCameraSet::DestroyRoomCameras();
}
