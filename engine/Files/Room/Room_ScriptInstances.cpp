#include "engine/Files/Room/Room_ScriptInstances.h"

#include "engine/Files/Room/Room_Names.h"

namespace {

ZQObjectBase* LayerScriptInstance = nullptr;
ZQObjectBase* CameraScriptInstance = nullptr;

} // namespace

ZQObjectBase* Room_GetLayerScriptInstance() { return LayerScriptInstance; }
ZQObjectBase* Room_GetCameraScriptInstance() { return CameraScriptInstance; }
void Room_SetLayerScriptInstance(ZQObjectBase* instance) { LayerScriptInstance = instance; }
void Room_SetCameraScriptInstance(ZQObjectBase* instance) { CameraScriptInstance = instance; }

bool Room_IsLoaded() { return Room_GetCurrent() >= 0; }
