#pragma once
// The rollback session driver: while a session exists the engine's frame
// runs Rollback_FrameHook in place of its own body. The hook services the
// session, runs the update as a rollback frame from synchronised inputs (with
// the managed objects read-only while the game has not started), draws with
// the managed objects read-only, and tears the session down when asked.
// Rollback frames draw random numbers from a state of their own, so what the
// draw and the engine draw never changes the simulation. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/Files/Code/Error/Console.h"

class RollbackSession;
class ZQObjectBase;

// The frame hook; true when the frame was drawn.
bool Rollback_FrameHook();
// One rollback frame: gather the inputs, latch them, run the update, change
// rooms when asked, advance the frame and end it with the session. False
// when the frame was not simulated. Also how a sync test runs a frame again.
bool Rollback_AdvanceFrame();
// The session is torn down at the next frame; the game stops running now.
void Rollback_RequestReset();
// The on-screen notice of a rollback message: this system shows none.
void Rollback_ShowEventNotice(const char* format, ...) LH_PRINTF_FORMAT(1, 2);
// A new plain script struct for an event's parameters.
ZQObjectBase* Rollback_NewStruct();
// Sets the event id and parameter struct and performs the other event of
// that number (77 start, 78 rollback event) on every instance.
void Rollback_PerformEvent(int32_t number, int64_t eventId, ZQObjectBase* param);
// The start event 7/77 with its parameters.
void Rollback_PerformStartEvent(bool firstStart, bool lateJoin);
// Installs a new session (a created game), keeping a replaced one alive
// until the next frame: it may be running the frame that replaces it.
void Rollback_InstallSession(std::unique_ptr<RollbackSession> session);

constexpr int32_t RollbackScriptEvent_Start = 77;
constexpr int32_t RollbackScriptEvent_Rollback = 78;
