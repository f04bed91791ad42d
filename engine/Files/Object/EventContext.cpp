/*
 * Holds the one shared event state and resets it to defaults.
 */
#include "engine/Files/Object/EventContext.h"

EventContextState EventContext;

void EventContext_Reset() { EventContext = EventContextState{}; }
