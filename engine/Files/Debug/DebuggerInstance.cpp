#include "engine/Files/Debug/DebuggerInstance.h"

#include "engine/Files/Code/Collector/GC_Context.h"

namespace {

ZQObjectBase* Instance = nullptr;

} // namespace

ZQObjectBase* Debugger_GetInstance() { return Instance; }
void Debugger_SetInstance(ZQObjectBase* instance) { Instance = instance; }

namespace {

// The collector keeps the helper alive through its own table, filled here as
// the program starts.
const bool CollectorDebuggerRootFilled = (g_CollectorContext.debuggerInstance = Debugger_GetInstance, true);

} // namespace
