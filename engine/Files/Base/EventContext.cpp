/*
 * Defines the shared event state; a reset assigns its default member values.
 */
#include "engine/Files/Base/EventContext.h"

EventContextState EventContext;

void EventContext_Reset() { EventContext = EventContextState{}; }
