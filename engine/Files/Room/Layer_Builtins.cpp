/*
 * Carries out the lookup, create and destroy steps shared by the layer built-ins. Whether the room
 * is CurrentRoom decides if a removal waits for the flush and if a new element gets its run-time
 * part. The two searches walk a layer's own element list from m_pFirst.
 */
#include "engine/Files/Room/Layer_Builtins.h"

#include <strings.h>

#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"

namespace layer_builtins {

void DestroyElementArgument(Args args)
{
    CRoom* room = Layer_GetTargetRoom();
    const int32_t id = Arg_GetInt32(args, 0);
    if (room == nullptr) return;
    if (room == CurrentRoom) {
        // The engine may be walking this element's list now; it goes at the
        // flush and stops counting as its kind at once.
        Layer_QueueElementDelete(Layer_FindElement(room, id, nullptr));
    } else {
        Layer_RemoveElementById(room, id, true, false, true);
    }
}

int32_t AddCreatedElement(CRoom* room, CLayer* layer, CLayerElement* element)
{
    // The id is set before the insertion because the room's element index is keyed by it.
    element->m_ID = Layer_NextElementId();
    Layer_InsertElement(room, layer, element, false);
    if (room == CurrentRoom) Layer_CreateElementRuntime(room, layer, element);
    return element->m_ID;
}

CLayer* LayerOrError(CRoom* room, Args args, int i, const char* message)
{
    CLayer* layer = Layer_FromArgument(room, args, i);
    if (layer == nullptr && message != nullptr) ReportRuntimeErrorText(message);
    return layer;
}

bool LayerHoldsElementOfKind(const CLayer* layer, int32_t id, uint32_t kind)
{
    for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        // An element marked LayerElement_PendingDestroy has another kind word, so it gives false
        // here.
        if (e->m_ID == id) return e->m_Kind == kind;
    }
    return false;
}

int32_t ElementIdByName(const CLayer* layer, const char* name, uint32_t kind)
{
    for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
        // Nameless elements are passed over. A sprite "a" listed before a tile "A" makes a search
        // for the tile give -1.
        if (e->m_pName != nullptr && strcasecmp(e->m_pName, name) == 0) return e->m_Kind == kind ? e->m_ID : -1;
    }
    return -1;
}

} // namespace layer_builtins
