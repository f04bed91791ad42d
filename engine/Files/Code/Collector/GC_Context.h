#pragma once
// What the collector asks of the layers above it: whether the game clock is
// stepped (an input recording is made or played back; the collector then
// counts its own work instead of the time, leaves its thread out and marks
// in table order) and how long a stepped frame is, whether frames are paced
// by the game-speed timer (the budget then fits the frame's time left), and
// the helper instances that rooms and the debugger hold, which stay alive as
// roots while a room is loaded.
//
// Each owner puts its functions in as the program starts, beside the state
// they read (Run/GameClock.cpp, Run/MainLoop_Timing.cpp,
// Room/Room_ScriptInstances.cpp, Debug/DebuggerInstance.cpp), so any program
// that can change that state fills its entries. Until then the entries
// answer as the owners do before anything changes them: the clock runs in
// real time, frames are paced, no room is loaded and no helper exists. Main
// thread only.

#include <cstdint>

class ZQObjectBase;

struct CollectorContextTable {
    bool (*clockStepped)();                  // GameClock_IsStepped
    int64_t (*stepMicros)();                 // GameClock_StepMicros
    bool (*framesPacedByTimer)();            // Display_FramesPacedByTimer
    bool (*roomLoaded)();                    // Room_IsLoaded
    ZQObjectBase* (*layerScriptInstance)();  // Room_GetLayerScriptInstance
    ZQObjectBase* (*cameraScriptInstance)(); // Room_GetCameraScriptInstance
    ZQObjectBase* (*debuggerInstance)();     // Debugger_GetInstance
};

extern CollectorContextTable g_CollectorContext;
