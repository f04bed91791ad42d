#pragma once
// The debugger's helper instance (null until the debugger link makes one).
// The collector keeps it alive as a root while a room is loaded.

class ZQObjectBase;

ZQObjectBase* Debugger_GetInstance();
void Debugger_SetInstance(ZQObjectBase* instance);
