#pragma once
// Instances on layers. Every instance of the running room stands on one
// layer through one instance element, which the room's instance-element
// index finds by instance id. Placing, binding room-data elements at room
// start, following depth changes, keeping the element order in step with
// deactivation, and taking instances off. Instance flags used: bit 1
// deactivated, 10 on a layer, 19 in the room's deactivated list, 25 on a
// layer of a UI kind, 26 on a layer of kind 4. Main thread only.

#include <cstdint>

class CInstance;
class CRoom;
struct CLayer;
struct CLayerInstanceElement;

// Puts an instance that is on no layer onto the layer its layer id names,
// else onto the first dynamic layer at its depth (made when missing).
void Layer_AddInstance(CRoom* room, CInstance* instance);
// Puts an instance on a given layer, reusing the room-data element of its id
// when there is one.
void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance, int32_t orderKey);
// Binds a room-data instance element to the instance its id names.
void Layer_BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element);
// Follows a change of the instance's depth.
void Layer_UpdateInstanceDepth(CRoom* room, CInstance* instance);
void Layer_RemoveInstance(CRoom* room, CInstance* instance);
void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance);
// Moves the instance's element to the end of its kind-1 layer when it is
// deactivated, to the front otherwise.
void Layer_ReorderInstanceElement(CRoom* room, CInstance* instance);

// ---- pending depth changes ------------------------------------------------------------

// Notes an instance whose depth was set (at most once).
void Layer_QueueDepthChange(CInstance* instance);
// Forgets an instance (it is being freed).
void Layer_ForgetDepthChange(const CInstance* instance);
int32_t Layer_PendingDepthChangeCount();
// The flush step: each noted instance follows its depth in the current room.
void Layer_UpdateInstanceDepths();
