/*
 * Keeps two process-wide script instance pointers behind plain getters and setters, and hands the
 * getters, with the room-loaded test, to the collector's context during static initialisation. A
 * setter stores the pointer as given and neither inspects nor frees the previous one, so releasing
 * it stays with the caller.
 */
#include "engine/Files/Room/Room_ScriptInstances.h"

#include "engine/Files/Code/Collector/GC_Context.h"
#include "engine/Files/Room/Room_Names.h"

namespace {

ZQObjectBase* LayerScriptInstance = nullptr;
ZQObjectBase* CameraScriptInstance = nullptr;

} // namespace

ZQObjectBase* Room_GetLayerScriptInstance() { return LayerScriptInstance; }
ZQObjectBase* Room_GetCameraScriptInstance() { return CameraScriptInstance; }
void Room_SetLayerScriptInstance(ZQObjectBase* instance) { LayerScriptInstance = instance; }
void Room_SetCameraScriptInstance(ZQObjectBase* instance) { CameraScriptInstance = instance; }

// Room index 0 counts as loaded; a negative index does not.
bool Room_IsLoaded() { return Room_GetCurrent() >= 0; }

namespace {

// The collector keeps the helpers alive through its own table, filled here as
// the program starts.
const bool CollectorRoomRootsFilled = (g_CollectorContext.roomLoaded = Room_IsLoaded,
                                       g_CollectorContext.layerScriptInstance = Room_GetLayerScriptInstance,
                                       g_CollectorContext.cameraScriptInstance = Room_GetCameraScriptInstance, true);

} // namespace
