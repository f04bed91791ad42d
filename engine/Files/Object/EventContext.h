#pragma once
// The event being dispatched lives beneath the core, which names it in error
// texts; event dispatch and the event_* variables reach it from here.
#include "engine/Files/Base/EventContext.h"
