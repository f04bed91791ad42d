/*
 * Ties instances to room layers, unties them, and moves them when their depth changes. The tie is
 * held in three places that have to agree: the flags and m_LayerID on the instance, m_pInstance on
 * its element, and the room's map from instance id to element. Depth changes are queued as bare
 * pointers and applied later in one pass, which either shifts the layer itself or takes the
 * instance off and places it on a dynamic layer at the new depth. An instance about to be freed
 * must be dropped from that queue first.
 */
#include "engine/Files/Room/Layer_Instances.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// A dynamic layer that holds nothing but this one instance follows it when
// its depth moves by less than this; farther moves re-place the instance.
constexpr float kLayerFollowDistance = 20.0f;

// The flags that mean something only while an instance is on a layer; removal clears them together
// so no UI or GUI bit outlives the layer.
constexpr uint32_t kLayerFlags = INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_UI_LAYER | INSTANCE_FLAG_GUI_LAYER;

std::vector<CInstance*> PendingDepth;

// Layer depths are whole numbers while instance depths are floats. The fraction is cut toward
// zero, so 99.7 gives 99 and -0.5 gives 0. NaN gives 0, and values outside the 32-bit range are
// clamped first, because converting them directly is undefined in C++.
int32_t DepthOf(const CInstance* instance)
{
    const float d = instance->i_depth;
    if (!(d == d)) return 0;
    if (d >= 2147483647.0f) return INT32_MAX;
    if (d <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(d);
}

// The first dynamic layer at depth d, made when missing. The walk stops at
// the first layer deeper than d, the UI layers at the front included.
CLayer* DynamicLayerAt(CRoom* room, int32_t d)
{
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        if (layer->m_Depth > d) break;
        // Several layers can share a depth: one at d that is not dynamic is passed over, and the
        // walk goes on to the next.
        if (layer->m_Dynamic && layer->m_Depth == d) return layer;
    }
    return Layer_CreateDynamic(room, d);
}

// Writes both ends of the tie, but neither links the element into the layer nor touches the
// instance's depth; the callers do that. A UIGui layer sets both the UI and the GUI bit, another
// non-room kind just the UI bit, and a room layer clears both, so nothing is left over from an
// earlier layer.
void Bind(CLayer* layer, CLayerInstanceElement* element, CInstance* instance)
{
    element->m_pInstance = instance;
    instance->m_Instflags |= INSTANCE_FLAG_ON_LAYER;
    instance->m_LayerID = layer->m_ID;
    if (layer->m_Kind != LayerKind_Room) {
        instance->m_Instflags |= INSTANCE_FLAG_UI_LAYER;
    } else {
        instance->m_Instflags &= ~INSTANCE_FLAG_UI_LAYER;
    }
    if (layer->m_Kind == LayerKind_UIGui) {
        instance->m_Instflags |= INSTANCE_FLAG_GUI_LAYER;
    } else {
        instance->m_Instflags &= ~INSTANCE_FLAG_GUI_LAYER;
    }
    // The layer's kind chose the collision space: the tree entry follows.
    instance->CollisionMarkDirty();
    element->m_RuntimeCreated = true;
}

} // namespace

void Layer_AddInstance(CRoom* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0) return;
    // A layer id set beforehand wins over the depth; when it names no layer of this room, the
    // depth decides.
    CLayer* layer = instance->m_LayerID != -1 ? Layer_FindById(room, instance->m_LayerID) : nullptr;
    if (layer == nullptr) layer = DynamicLayerAt(room, DepthOf(instance));
    Layer_AddInstanceToLayer(room, layer, instance, 0);
}

void Layer_AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance, int32_t orderKey)
{
    if (room == nullptr || layer == nullptr || instance == nullptr) return;
    if ((instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0) return;
    CLayerInstanceElement* element = Layer_FindInstanceElement(room, instance->m_ID);
    // An element that is already bound means the id is placed, even though the instance's own flag
    // says otherwise. An unbound one is a room-data element still waiting for its instance.
    if (element != nullptr && element->m_pInstance != nullptr) {
        ReportWarning("Attempting to add instance %d multiple times to a layer\n", instance->m_ID);
        return;
    }
    const bool reused = element != nullptr;
    if (!reused) {
        element = static_cast<CLayerInstanceElement*>(LayerPool_TakeElement(LayerElement_Instance));
        element->m_ID = Layer_NextElementId();
        element->m_InstanceID = instance->m_ID;
        element->m_OrderKey = orderKey;
    }
    // A room-data element keeps its own layer.
    CLayer* home = reused && element->m_pLayer != nullptr ? element->m_pLayer : layer;
    Bind(home, element, instance);
    // The instance takes the depth of the layer it lands on, so a depth of 130.7 placed on a layer
    // at 130 becomes 130.
    instance->i_depth = static_cast<float>(home->m_Depth);
    if (!reused) {
        Layer_InsertElement(room, home, element, (instance->m_Instflags & INSTANCE_FLAG_KEEP_ACTIVE) != 0);
    } else if ((instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0 && home->m_Kind == LayerKind_Room) {
        Layer_MoveElement(home, element, true);
    }
}

void Layer_BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element)
{
    if (room == nullptr || layer == nullptr || element == nullptr || element->m_InstanceID < 0) return;
    CInstance* instance = FindInstanceById(element->m_InstanceID);
    if (instance == nullptr) return;
    if (instance->m_LayerID != -1 && (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0) {
        CLayer* old = Layer_FindById(room, instance->m_LayerID);
        // The instance may already stand on a layer through another element. That one is looked
        // for by its bound pointer, since both elements carry the same instance id.
        for (CLayerElement* e = old != nullptr ? old->m_pFirst : nullptr; e != nullptr; e = e->m_pNext) {
            if (e == element || e->Kind() != LayerElement_Instance) continue;
            auto* other = static_cast<CLayerInstanceElement*>(e);
            if (other->m_pInstance != instance) continue;
            // The older element goes; the index already names the room-data one.
            Layer_UnlinkElement(old, e);
            room->m_ElementIndex.Remove(e->m_ID);
            if (room->m_pElementCache == e) room->m_pElementCache = nullptr;
            MemoryManager_Free(e->m_pClipRect);
            e->m_pClipRect = nullptr;
            LayerPool_GiveElement(e);
            break;
        }
        room->m_InstanceElementMap.Insert(element->m_InstanceID, element);
    }
    // Unlike placing an instance on a layer, binding leaves the instance with its own depth, even
    // where it differs from the layer's.
    const float depth = instance->i_depth;
    Bind(layer, element, instance);
    instance->i_depth = depth;
}

void Layer_UpdateInstanceDepth(CRoom* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) return;
    CLayer* layer = Layer_FindById(room, instance->m_LayerID);
    if (layer == nullptr) return;
    const int32_t d = DepthOf(instance);
    // Compared as whole numbers: on a layer at 100, a new depth of 100.6 moves nothing.
    if (layer->m_Depth == d) return;
    // With the instance alone on a dynamic layer at 100, a new depth of 110 shifts that layer to
    // 110. A new depth of 130 is 30 away, so the instance is taken off and placed on a dynamic
    // layer at 130.
    if (std::fabs(instance->i_depth - static_cast<float>(layer->m_Depth)) < kLayerFollowDistance && layer->m_Dynamic &&
        layer->m_ElementCount == 1) {
        const CLayerElement* only = layer->m_pFirst;
        if (only->Kind() == LayerElement_Instance &&
            static_cast<const CLayerInstanceElement*>(only)->m_pInstance == instance) {
            Layer_SetDepth(room, layer, d, true);
        }
        return;
    }
    Layer_RemoveInstance(room, instance);
    instance->m_LayerID = -1;
    // Removal can give up and leave the flag set, for instance when the element stands on another
    // layer; the instance is then not placed again. The target layer is looked up only now,
    // because the removal may have destroyed the emptied old one.
    if ((instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) {
        Layer_AddInstanceToLayer(room, DynamicLayerAt(room, d), instance, 0);
    }
}

void Layer_RemoveInstance(CRoom* room, CInstance* instance)
{
    if (instance == nullptr || (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) return;
    CLayer* layer = Layer_FindById(room, instance->m_LayerID);
    // The id names no layer of this room any more, so only the instance's own marks are cleared.
    if (layer == nullptr) {
        instance->m_Instflags &= ~kLayerFlags;
        instance->m_LayerID = -1;
        return;
    }
    Layer_RemoveInstanceFromLayer(room, layer, instance);
}

void Layer_RemoveInstanceFromLayer(CRoom* room, CLayer* layer, CInstance* instance)
{
    if (room == nullptr || layer == nullptr || instance == nullptr) return;
    if ((instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) return;
    CLayerInstanceElement* element = Layer_FindInstanceElement(room, instance->m_ID);
    if (element == nullptr || element->m_pLayer == nullptr) return;
    if (element->m_pLayer != layer) {
        ReportWarning("Layer system integrity compromised, instance %d not on layer %d\n", instance->m_ID, layer->m_ID);
        return;
    }
    // Both index entries and the cached pointer go before the record returns to the pool, since a
    // later take may hand the same record out as a different element.
    room->m_ElementIndex.Remove(element->m_ID);
    room->m_InstanceElementMap.Remove(instance->m_ID);
    Layer_UnlinkElement(layer, element);
    if (room->m_pElementCache == element) room->m_pElementCache = nullptr;
    // Freed here because the pool makes the record anew and would lose the pointer.
    MemoryManager_Free(element->m_pClipRect);
    element->m_pClipRect = nullptr;
    LayerPool_GiveElement(element);
    instance->m_Instflags &= ~kLayerFlags;
    instance->m_LayerID = -1;
    // Must come last, as the layer may be gone afterwards. A dynamic layer lives only as long as
    // removals leave something on it.
    if (layer->m_Dynamic && layer->m_ElementCount == 0) Layer_Destroy(room, layer->m_ID);
}

void Layer_ReorderInstanceElement(CRoom* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) == 0) return;
    CLayerInstanceElement* element = Layer_FindInstanceElement(room, instance->m_ID);
    if (element == nullptr || element->m_pLayer == nullptr) return;
    CLayer* layer = Layer_FindById(room, instance->m_LayerID);
    if (layer == nullptr || layer->m_Kind != LayerKind_Room || element->m_pLayer != layer) return;
    Layer_MoveElement(layer, element, (instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0);
}

// ---- pending depth changes ------------------------------------------------------------

void Layer_QueueDepthChange(CInstance* instance)
{
    if (instance == nullptr) return;
    // A linear search keeps each instance in the queue once, in the order the changes were first
    // noted.
    if (std::find(PendingDepth.begin(), PendingDepth.end(), instance) == PendingDepth.end()) {
        PendingDepth.push_back(instance);
    }
}

// Has to run before the instance's memory goes, as the queue holds plain pointers.
void Layer_ForgetDepthChange(const CInstance* instance)
{
    PendingDepth.erase(std::remove(PendingDepth.begin(), PendingDepth.end(), instance), PendingDepth.end());
}

int32_t Layer_PendingDepthChangeCount()
{
    return static_cast<int32_t>(PendingDepth.size());
}

void Layer_UpdateInstanceDepths()
{
    // Taken whole first: following a depth may run nothing, but a layer
    // destroyed on the way could otherwise see a half-walked array.
    std::vector<CInstance*> pending;
    // The swap leaves the queue empty, so a depth change noted during the walk waits for the next
    // call. Without a current room the taken notes are dropped with no effect.
    pending.swap(PendingDepth);
    for (CInstance* instance : pending) Layer_UpdateInstanceDepth(CurrentRoom, instance);
}
