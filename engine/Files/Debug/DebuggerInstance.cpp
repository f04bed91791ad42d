#include "engine/Files/Debug/DebuggerInstance.h"

namespace {

ZQObjectBase* Instance = nullptr;

} // namespace

ZQObjectBase* Debugger_GetInstance() { return Instance; }
void Debugger_SetInstance(ZQObjectBase* instance) { Instance = instance; }
