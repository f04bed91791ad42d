#pragma once
// The runner's shutdown sequence, run once after the main loop (and by the
// last stop of an uncaught exception). It frees the subsystems in a fixed
// order, each through its entry of the frame stage table (FrameStages.h):
//
//   input (IO_Shutdown, Gesture_Shutdown); fonts and text (Font_Shutdown,
//   GR_Text_Reset); Sprite_Shutdown; Audio_Quit; data structures, buffers,
//   the temporary folder and open files; sequences, sockets, particles, the
//   profiler and the flexible-panel configuration; the collector
//   (GC_ReleaseGlobalRoots, GC_CollectAll, GC_Reset, GC_Stop, which joins
//   its thread); the function, built-in variable, variable-name and script
//   tables (Function_FreeAll, Variable_BuiltIn_Free, Code_Variable_Free,
//   Script_Free); the game data and all made of it (GameData_FreeAll); the
//   job manager's workers (stopped and joined); vertex
//   formats and buffers, the graphics device and the displays; last the
//   window.
//
// A script exception thrown by a step goes to HandleUncaughtException, whose
// own call of ShutdownRunner goes on with the steps after the failing one, so
// the threads are still joined before the process ends. A call made while the
// sequence runs for any other reason returns at once. Main thread only.

void ShutdownRunner();

// Stops and joins the job manager's worker threads (none when there is no
// job manager); its main-thread jobs are dropped with them.
void Shutdown_JobManager();
