// The built-ins over elements of any kind and over the instances that layers
// hold: moving an element to another layer, an element's layer and kind,
// putting an instance on a layer, testing for instances, destroying,
// activating and deactivating a layer's instances, and whether a sequence is
// placed in the room.

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_List.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Code/Value/RefType.h"

using namespace layer_builtins;

namespace {

// The id returned in an instance reference when there is no instance to name.
constexpr int32_t kNoone = -4;
// Splits one argument into two meanings: 100003 is read as an instance id, 12 as an object index.
constexpr int32_t kFirstInstanceId = 100000;

// Null for elements of other kinds and also for an instance element that no instance has been
// bound to yet, so callers need just one test.
CInstance* BoundInstance(CLayerElement* element)
{
    return element->m_Kind == LayerElement_Instance ? static_cast<CLayerInstanceElement*>(element)->m_pInstance
                                                    : nullptr;
}

// Relinks the same element record, so its id stays valid for the script. The result is -1 on
// success as well as on failure.
void F_LayerElementMove(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 2, "layer_element_move() - takes two parameters")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) {
        ReportWarning("layer_element_move() - room is invalid\n");
        return;
    }
    CLayer* from = nullptr;
    CLayerElement* element = Layer_FindElement(room, Arg_GetInt32(args, 0), &from);
    if (element == nullptr) {
        ReportWarning("layer_element_move() - can't find specified element\n");
        return;
    }
    CLayer* to = Layer_FromArgument(room, args, 1);
    if (to == nullptr) {
        ReportWarning("layer_element_move() - can't find target layer\n");
        return;
    }
    // Moving to the layer it is already on changes nothing, not even its place in the order.
    if (element->m_pLayer == to) return;
    // An emptied dynamic layer stays: only removals delete those.
    if (element->m_pLayer != nullptr) Layer_UnlinkElement(element->m_pLayer, element);
    CInstance* instance = BoundInstance(element);
    if (instance != nullptr) {
        instance->m_LayerID = to->m_ID;
        instance->m_Instflags |= INSTANCE_FLAG_ON_LAYER;
        // Both bits are cleared before the target's kind sets them again, so an instance moved
        // from a GUI layer to a room layer ends with neither.
        instance->m_Instflags &= ~(INSTANCE_FLAG_UI_LAYER | INSTANCE_FLAG_GUI_LAYER);
        if (to->m_Kind != LayerKind_Room) instance->m_Instflags |= INSTANCE_FLAG_UI_LAYER;
        if (to->m_Kind == LayerKind_UIGui) instance->m_Instflags |= INSTANCE_FLAG_GUI_LAYER;
        // The layer's kind chose the collision space: the tree entry follows.
        instance->CollisionMarkDirty();
    }
    Layer_InsertElement(room, to, element, false);
    // Has to follow both the insertion and the new m_LayerID: the reorder finds the layer through
    // that id and does nothing if the element stands elsewhere. It puts a deactivated instance at
    // the end, and does nothing on a layer that is not of the room kind.
    if (instance != nullptr) Layer_ReorderInstanceElement(room, instance);
}

// Shared body of the two element queries: layerId picks the layer's id, otherwise the element's
// kind is returned. A wrong argument count is a runtime error, while a missing room, element or
// layer just warns and leaves -1.
void ElementQuery(RValue& result, int argc, Args args, const char* name, bool layerId)
{
    SetReal(result, -1.0);
    if (argc != 1) {
        ReportRuntimeError("%s() - takes a single parameter", name);
        return;
    }
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) {
        ReportWarning("%s() - room is invalid\n", name);
        return;
    }
    // The lookup covers elements of every kind, not only those holding instances.
    const CLayerElement* element = Layer_FindElement(room, Arg_GetInt32(args, 0), nullptr);
    if (element == nullptr) {
        ReportWarning("%s() - can't find specified element\n", name);
        return;
    }
    if (!layerId) {
        SetReal(result, static_cast<int32_t>(element->m_Kind));
    } else if (element->m_pLayer == nullptr) {
        ReportWarning("%s() - element is not on a valid layer\n", name);
    } else {
        SetReal(result, element->m_pLayer->m_ID);
    }
}

void F_LayerGetElementLayer(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    ElementQuery(r, n, a, "layer_get_element_layer", true);
}

void F_LayerGetElementType(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    ElementQuery(r, n, a, "layer_get_element_type", false);
}

// ---- instances on layers ----------------------------------------------------------------------

// Another room than the current one knows its instances only as ids: the
// element of the id moves to the layer and is bound when the room starts.
void AddInstanceIdToRoom(CRoom* room, CLayer* layer, int32_t instanceId)
{
    CLayerInstanceElement* old = Layer_FindInstanceElement(room, instanceId);
    if (old != nullptr) {
        // The layer is looked up again by its id, which tells an element on a layer of this room
        // from one whose layer the room does not know. The second case is reported and nothing is
        // changed.
        CLayer* oldLayer = old->m_pLayer != nullptr ? Layer_FindById(room, old->m_pLayer->m_ID) : nullptr;
        if (oldLayer != nullptr) {
            if (oldLayer == layer) return; // already there: nothing moves
            // The index entries go while the element still has its id; returning the record to the
            // pool resets it.
            room->m_ElementIndex.Remove(old->m_ID);
            room->m_InstanceElementMap.Remove(instanceId);
            if (room->m_pElementCache == old) room->m_pElementCache = nullptr;
            Layer_UnlinkElement(oldLayer, old);
            old->m_InstanceID = -1;
            old->m_pLayer = nullptr;
            LayerPool_GiveElement(old);
            // This cannot destroy the target layer, because the case where the old layer is the
            // target has already returned.
            if (oldLayer->m_Dynamic && oldLayer->m_pFirst == nullptr) Layer_Destroy(room, oldLayer->m_ID);
        } else if (old->m_pLayer != nullptr) {
            ReportWarning("Layer system integrity compromised, instance %d not on layer %d\n", instanceId,
                          old->m_pLayer->m_ID);
            return;
        }
    }
    // The new element carries just the instance id, with no instance pointer. The id is not
    // checked against existing instances here.
    auto* element = static_cast<CLayerInstanceElement*>(LayerPool_TakeElement(LayerElement_Instance));
    element->m_InstanceID = instanceId;
    element->m_ID = Layer_NextElementId();
    Layer_InsertElement(room, layer, element, false);
}

// Handles two cases: in the current room the live instance is moved, in another target room only
// an element naming its id. The result stays -1 either way.
void F_LayerAddInstance(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_add_instance")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer =
        LayerOrError(room, args, 0, "layer_add_instance() - could not find specified layer in current room");
    if (layer == nullptr) return;
    const int32_t id = Arg_GetInt32(args, 1);
    // The id lookup below finds live instances, so it is of use only for the room that is running.
    if (room != CurrentRoom) {
        AddInstanceIdToRoom(room, layer, id);
        return;
    }
    CInstance* instance = FindInstanceById(id);
    if (instance == nullptr) {
        ReportRuntimeErrorText("layer_add_instance() - could not find specified instance");
        return;
    }
    // Taking the instance off the dynamic layer it alone stands on would
    // delete the very layer it is to go on: it stays where it is. On any
    // other layer it already stands on, it is taken off and put back at the
    // front, as onto any layer.
    if ((instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0 && instance->m_LayerID == layer->m_ID &&
        layer->m_Dynamic && layer->m_ElementCount == 1) {
        return;
    }
    // Removal comes first because Layer_AddInstanceToLayer refuses an instance that is still on a
    // layer. It also drops the old element from the map, so a fresh one is made on the layer asked
    // for instead of the old one being reused where it stood. For an instance on no layer this
    // does nothing.
    Layer_RemoveInstance(room, instance);
    Layer_AddInstanceToLayer(room, layer, instance, 0);
}

// Answers for one instance or for an object, depending on the size of the second argument. A
// missing layer or instance warns and gives false.
void F_LayerHasInstance(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetBool(result, false);
    if (!CountIs(argc, 2, "layer_has_instance")) return;
    CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_has_instance() - could not find specified layer in current room\n");
        return;
    }
    const int32_t v = Arg_GetInt32(args, 1);
    if (v >= kFirstInstanceId) {
        const CInstance* instance = FindInstanceById(v);
        if (instance == nullptr) {
            ReportWarning("layer_has_instance() - could not find specified instance\n");
            return;
        }
        // The instance's own marks answer this without walking the layer. The flag is tested too,
        // since m_LayerID may name a layer before the instance has been placed on it.
        SetBool(result, (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) != 0 && instance->m_LayerID == layer->m_ID);
        return;
    }
    // With an object index such as 12, the first bound instance whose object is 12 or descends
    // from 12 gives true. Deactivated instances count as well, since their flag is not looked at.
    for (CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        const CInstance* instance = BoundInstance(e);
        if (instance == nullptr) continue;
        if (instance->i_objectindex == v || (instance->m_pObject != nullptr && instance->m_pObject->IsDescendantOf(v))) {
            SetBool(result, true);
            return;
        }
    }
}

// Gives the noone reference when the room or element is missing or the element is of another kind,
// without a warning.
void F_LayerInstanceGetInstance(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    Result_SetRef(result, REFTYPE_INSTANCE, kNoone);
    if (!CountIs(argc, 1, "layer_instance_get_instance")) return;
    const int32_t id = Arg_GetInt32(args, 0);
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    const CLayerElement* element = Layer_FindElement(room, id, nullptr);
    if (element != nullptr && element->m_Kind == LayerElement_Instance) {
        // Taken from the element's stored id and not from a bound instance, so it also works for a
        // room whose instances do not exist yet.
        Result_SetRef(result, REFTYPE_INSTANCE, static_cast<const CLayerInstanceElement*>(element)->m_InstanceID);
    }
}

void F_LayerDestroyInstances(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIsWorded(argc, 1, "layer_destroy_instances() - takes one argument")) return;
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        ReportWarning("layer_destroy_instances() - can't find specified layer\n");
        return;
    }
    // Destroy events run inside this walk: a layer_destroy they call waits
    // for the flush, so the layer stays ours until the walk ends.
    LayerWalkGuard walk;
    // Kept as a number so that the layer can be looked up afresh after each Destroy event instead
    // of relying on the old pointer.
    const int32_t layerId = layer->m_ID;
    for (CLayerElement* e = layer->m_pFirst; e != nullptr;) {
        if (e->m_Kind != LayerElement_Instance) {
            e = e->m_pNext;
            continue;
        }
        // The element before stays where it is; the one after may be gone by
        // the time the Destroy event returns.
        CLayerElement* before = e->m_pPrev;
        // Read before the event runs, because the record may be reused for another element
        // afterwards.
        const int32_t beforeId = before != nullptr ? before->m_ID : -1;
        Layer_RemoveElementById(room, e->m_ID, false, true, true);
        layer = Layer_FindById(room, layerId);
        if (layer == nullptr) return;
        // The pointer alone proves nothing, since pooled records are handed out again. Only if the
        // old id still leads to the same record, and that is still on this layer, does the walk go
        // on from it. With a background A followed by instances B and C, removing B continues at
        // whatever follows A, normally C.
        if (before != nullptr && Layer_FindElement(room, beforeId, nullptr) == before && before->m_pLayer == layer) {
            e = before->m_pNext;
        } else {
            // Starting over is harmless: elements of other kinds are skipped again, and destroyed
            // instances are no longer in the list.
            e = layer->m_pFirst;
        }
    }
}

// Shared body of both built-ins. The result is 0 in every case, and a missing layer is passed over
// without a warning here.
void ActivateLayer(RValue& result, int argc, Args args, const char* name, bool activate)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 1, name)) return;
    CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    // Deactivated instances stand at the end of a room layer, active ones at
    // the front: each walk stops where the other kind begins.
    for (CLayerElement* e = activate ? layer->m_pLast : layer->m_pFirst; e != nullptr;
         e = activate ? e->m_pPrev : e->m_pNext) {
        // Elements without an instance are stepped over and do not end the walk.
        CInstance* instance = BoundInstance(e);
        if (instance == nullptr) continue;
        const bool deactivated = (instance->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0;
        // Activating looks for deactivated instances and deactivating for active ones. With active
        // A followed by deactivated B and C, activation starts at C, then takes B, and stops at A.
        if (deactivated != activate) break;
        if (activate) {
            instance->Activate();
        } else {
            instance->Deactivate();
        }
    }
}

void F_InstanceActivateLayer(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    ActivateLayer(r, n, a, "instance_activate_layer", true);
}

void F_InstanceDeactivateLayer(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    ActivateLayer(r, n, a, "instance_deactivate_layer", false);
}

// Asks whether any sequence element of the target room plays the given sequence; the argument is
// compared with the element's sequence index, not with an element id.
void F_SequenceInstanceExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetBool(result, false);
    if (!CountIs(argc, 1, "sequence_instance_exists")) return;
    const int32_t sequence = Arg_GetInt32(args, 0);
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    for (int32_t i = 0; i < room->m_SequenceElements.count; ++i) {
        const CLayerElement* element = Layer_FindElement(room, room->m_SequenceElements.ids[i], nullptr);
        // An id that no longer leads to a sequence element is passed over.
        if (element != nullptr && element->Kind() == LayerElement_Sequence &&
            static_cast<const CLayerSequenceElement*>(element)->m_SequenceIndex == sequence) {
            SetBool(result, true);
            return;
        }
    }
}

// Ties script names to their functions; a built-in added above is found by name only once it has a
// row here.
constexpr NamedRoutine kMoveRoutines[] = {
    {"layer_element_move", F_LayerElementMove},
    {"layer_get_element_layer", F_LayerGetElementLayer},
    {"layer_get_element_type", F_LayerGetElementType},
    {"layer_add_instance", F_LayerAddInstance},
    {"layer_has_instance", F_LayerHasInstance},
    {"layer_instance_get_instance", F_LayerInstanceGetInstance},
    {"layer_destroy_instances", F_LayerDestroyInstances},
    {"instance_activate_layer", F_InstanceActivateLayer},
    {"instance_deactivate_layer", F_InstanceDeactivateLayer},
    {"sequence_instance_exists", F_SequenceInstanceExists},
};

} // namespace

TRoutine LayerMove_BuiltinRoutine(const char* name)
{
    return FindRoutine(kMoveRoutines, name);
}
