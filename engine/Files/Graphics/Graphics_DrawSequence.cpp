// Sequence elements.

#include "engine/Files/Graphics/Graphics_DrawSequence.h"

#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"

void DrawPass_DrawSequenceElement(const DrawRect&, CLayer*, CLayerSequenceElement* element)
{
    // An element a script changed since the step is brought up to date
    // before it is drawn.
    CSequenceManager::UpdateElement(element, true);
    // Without its sequence asset an instance has nothing evaluated to draw.
    CSequenceInstance* instance = CSequenceManager::GetInstance(element->m_InstanceID);
    if (instance == nullptr || CSequenceManager::GetSequence(instance->sequence) == nullptr) return;
}
