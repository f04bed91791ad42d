#pragma once
// Game code run from a benchmark's own set-up, as an instance's event would
// run it: in that instance's scope, under a named frame of the stack trace
// that errors report.

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "game/kit/Kit.h"

template <class Body>
void RunAs(CInstance* self, const char* unit, const Body& body)
{
    StackTraceFrameGuard frame(unit, 1);
    kit::ScopeGuard scope(self, self, &frame.frame, nullptr);
    body();
}
