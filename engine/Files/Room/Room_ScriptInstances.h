#pragma once
// The engine-held instances that run layer begin/end scripts and camera
// scripts. Either may be null. The collector keeps them alive as roots while
// a room is loaded. The layer and camera code create and clear them.

class ZQObjectBase;

ZQObjectBase* Room_GetLayerScriptInstance();
ZQObjectBase* Room_GetCameraScriptInstance();
void Room_SetLayerScriptInstance(ZQObjectBase* instance);
void Room_SetCameraScriptInstance(ZQObjectBase* instance);

// True while a room is loaded (from the first room's start on).
bool Room_IsLoaded();
