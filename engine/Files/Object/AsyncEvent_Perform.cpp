#include "engine/Files/Object/AsyncEvent_Perform.h"

#include "engine/Files/Object/Instance_System.h"

void PerformAsyncEvent(int32_t kind)
{
    Instance_PerformEventAll(EventKind_Other, kind);
}
