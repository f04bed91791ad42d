#pragma once
// Layers and layer elements of a room: lookups, creation, the ordering rules,
// layer values, depth changes with merging, and removal (one element, a whole
// layer, or deferred to the next flush).
//
// Ordering. A room's layers run by increasing depth, layers of the UI kinds
// (2, 4) ahead of every kind-1 layer and ordered among themselves by depth; a
// new layer goes after existing layers of equal depth. Drawing walks the list
// from the last layer to the first (Room_VisitLayersInDrawOrder), so the
// deepest layer is drawn first and, of equal depths, the newer layer first.
// On a kind-1 layer the elements run: active instances (newest first), the
// other elements (newest first), then the instances of the room's
// deactivated list. On the UI kinds elements run by decreasing order key.
//
// Ids. Layer and element ids come from process-wide counters that are never
// reset, so an id names at most one layer or element for the life of the
// process; room data brings its own layer ids and new layers take ids above
// the highest one seen. Every operation does nothing (null, -1) for a null
// room, layer or element. Main thread only.

#include <cstdint>

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Main.h"

class CRoom;

// ---- lookups ------------------------------------------------------------------------

CLayer* Layer_FindById(CRoom* room, int32_t id);
// The first layer, in list order, whose name equals name ignoring case;
// layers without a name never match.
CLayer* Layer_FindByName(CRoom* room, const char* name);
// The first layer with that depth (dynamic only when asked); the walk stops at
// the first deeper layer.
CLayer* Layer_FindAtDepth(CRoom* room, int32_t depth, bool dynamicOnly);
// Through the room's one-entry cache, then its element index; a hit is
// cached. outLayer (may be null) receives the element's layer.
CLayerElement* Layer_FindElement(CRoom* room, int32_t id, CLayer** outLayer);
CLayerInstanceElement* Layer_FindInstanceElement(CRoom* room, int32_t instanceId);
// Id of the layer holding the instance's element, -1 when none.
int32_t Layer_GetInstanceLayerId(CRoom* room, int32_t instanceId);

// Calls visit for each layer from the last to the first (the draw order);
// visit returns false to stop.
void Room_VisitLayersInDrawOrder(CRoom* room, bool (*visit)(CLayer* layer, void* context), void* context);

// ---- creation ---------------------------------------------------------------------------

// A layer with a new id, inserted by the ordering rule and indexed (when a
// room is given); the name is copied (none for null).
CLayer* Layer_Create(CRoom* room, int32_t depth, const char* name, uint32_t kind);
// A dynamic kind-1 layer without a name.
CLayer* Layer_CreateDynamic(CRoom* room, int32_t depth);
// Inserts a layer that has its id into the room's list by the ordering rule
// and indexes it.
void Layer_InsertIntoRoom(CRoom* room, CLayer* layer);
// Links the element by the element ordering rule (append: at the end),
// sets its layer and indexes it (instance elements also by instance id).
void Layer_InsertElement(CRoom* room, CLayer* layer, CLayerElement* element, bool append);
// Gives the element the next element id, inserts it and, when asked, makes
// its run-time part. The element id, -1 when an argument is null.
int32_t Layer_AddElement(CRoom* room, CLayer* layer, CLayerElement* element, bool createRuntime);
// The same on the first layer at that depth (dynamic only when asked, a
// missing dynamic layer being made); -1 when there is none.
int32_t Layer_AddElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool createRuntime,
                                bool dynamicOnly);
CLayerParticleElement* Layer_NewParticleElement();
CLayerSequenceElement* Layer_NewSequenceElement();
CLayerSpriteElement* Layer_NewSpriteElement();
CLayerTextElement* Layer_NewTextElement();

// ---- element lists -------------------------------------------------------------------

// Links an element into a layer's list before another (at the end for null).
void Layer_LinkElementBefore(CLayer* layer, CLayerElement* element, CLayerElement* before);
// Takes an element out of its layer's list (the layer's count drops).
void Layer_UnlinkElement(CLayer* layer, CLayerElement* element);
// Moves an element of the layer to the end of the list, or to the front.
void Layer_MoveElement(CLayer* layer, CLayerElement* element, bool toEnd);

// ---- ids ----------------------------------------------------------------------------------

// The next layer id: max(last handed out, highest room-data id) + 1.
int32_t Layer_NextLayerId();
// The next element id (the first is 0).
int32_t Layer_NextElementId();
// Raises the highest room-data layer id seen.
void Layer_SetRoomDataMaxId(int32_t id);

// ---- layer values ---------------------------------------------------------------------

// The value must name a script (number, int32, int64, bool, method, script
// ref); anything else raises "<layer_script_begin> :: invalid script
// reference". A struct value gives the layer its collector proxy.
void Layer_SetScriptBegin(CLayer* layer, const RValue* value);
void Layer_SetScriptEnd(CLayer* layer, const RValue* value);
// True when the stored value names a script: a non-struct reading as an
// integer of 0 or more, or a method.
bool Layer_GetScriptBegin(const CLayer* layer);
bool Layer_GetScriptEnd(const CLayer* layer);
// Stores an effect value (the same proxy rule).
void Layer_SetEffect(CLayer* layer, const RValue* value);
// True when a script value names a script (as Layer_GetScriptBegin).
bool Layer_ValueNamesScript(const RValue* value);
// Moves the layer to a new depth; a dynamic layer may merge into a dynamic
// layer at that depth when mayMerge is set.
void Layer_SetDepth(CRoom* room, CLayer* layer, int32_t depth, bool mayMerge);

// ---- removal ----------------------------------------------------------------------------

// Removes one element: run-time part released, both indexes left, owned
// parts freed, back to its free list. destroyInstance destroys a bound
// instance element's instance (Destroy event included); erasePending takes it
// out of the deferred set.
void Layer_RemoveElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance, bool erasePending);
void Layer_RemoveElementById(CRoom* room, int32_t id, bool deleteEmptyDynamic, bool destroyInstance,
                             bool erasePending);
void Layer_RemoveElementPtr(CRoom* room, CLayerElement* element, bool deleteEmptyDynamic, bool destroyInstance,
                            bool erasePending);
// Destroys a layer and the instances standing on it; nothing while it is
// being destroyed already.
void Layer_Destroy(CRoom* room, int32_t layerId);
// What a script's layer_destroy does: Layer_Destroy, except that a layer of
// the current room waits for the next flush while a walk of the room's
// layers or of a layer's elements is under way (a Draw event, a layer
// script, a Destroy event run by layer_destroy_instances), since the walk
// may hold it.
void Layer_DestroyWhenSafe(CRoom* room, int32_t layerId);
int32_t Layer_PendingLayerDestroyCount();

// Marks a walk of the current room's layers or elements for as long as it lives.
class LayerWalkGuard {
public:
    LayerWalkGuard();
    ~LayerWalkGuard();
    LayerWalkGuard(const LayerWalkGuard&) = delete;
    LayerWalkGuard& operator=(const LayerWalkGuard&) = delete;
};
bool Layer_WalkUnderway();
// Frees what a layer owns (name, effect description, proxy); not its elements.
void Layer_FreeContents(CLayer* layer);
// Queues an element of the current room for removal at the next flush.
void Layer_QueueElementDelete(CLayerElement* element);
// Elements queued now.
int32_t Layer_PendingElementCount();
// The flush step: every queued element leaves the current room (a dynamic
// layer left empty is deleted), then every layer whose destruction waited.
void Layer_RemovePendingElements();

// ---- the target room of the layer built-ins --------------------------------------------

// -1: the current room.
void Layer_SetTargetRoom(int32_t roomIndex);
int32_t Layer_GetTargetRoomIndex();
// The current room for -1; else the live record of a persistent room that
// has one, else the room table's record, else the current room. Inline for
// the usual -1, since the layer built-ins ask on every call.
extern int32_t Layer_TargetRoomIndex;
CRoom* Layer_GetNamedTargetRoom();
inline CRoom* Layer_GetTargetRoom()
{
    return Layer_TargetRoomIndex == -1 ? CurrentRoom : Layer_GetNamedTargetRoom();
}
