#pragma once
// One frame of the game, and the step and draw inside it. Every call into
// another subsystem goes through the frame stage table (FrameStages.h).
//
// Run_Frame:
//   the collector step GC_Collect(-1) in the marker "Garbage Collector" (with
//   a room change pending, only the marker opens and closes); the render
//   states are sent again; a pending saved-game load; the graphics frame
//   starts; the input poll ("IO&Zoquin"); Run_Update ("Update"); Run_Draw
//   ("Draw") unless a room change is pending.
//
// Run_Update runs these stages in order. After each, Run_FlushPending runs,
// and the step returns when a room change was requested:
//    1  previous positions and animation (noting whether a timeline runs and
//       whether an instance follows a path), the layer animation, the
//       sequences' Begin Step methods (3, 1), the Begin Step events
//    2  network and asynchronous socket events
//    3  timelines (only when an instance runs one)
//    4  time sources
//    5  alarms
//    6  keyboard events   } while the window
//    7  joystick events   } is visible
//    8  mouse events      }
//    9  layer effects' step, sequence update, the sequences' Step methods
//       (3, 0), the Step events
//   10  broadcast messages (dispatched, then cleared)
//   11  the physics world's step when the room has one (frames per second
//       truncated, whether an instance follows a path), else motion
//       (profiler stage "HandleInstanceMovement")
//   12  boundary and view events
//   13  HTTP events
//   14  collision events (only without a physics world)
//   15  the sequences' End Step methods (3, 2), the End Step events
//   16  particles, then in live-wallpaper mode the wallpaper link
// Before stage 1, when a window resize is pending (the flag is cleared):
// destroyed instances are removed, the Draw event 65 runs on every instance,
// the flush runs and destroyed instances are removed again.
//
// Main thread only.

#include <cstdint>

enum class ProfileStage : int32_t; // Debug/Profiler.h

// A frame-timing marker held open for one scope.
class Run_TimingMarker {
public:
    Run_TimingMarker(const char* name, uint32_t colour);
    ~Run_TimingMarker();
    Run_TimingMarker(const Run_TimingMarker&) = delete;
    Run_TimingMarker& operator=(const Run_TimingMarker&) = delete;
};

// A profiler stage of the frame for one scope, through the stage table's
// entries, opened only while the profiler is active.
class Run_ProfilerStage {
public:
    explicit Run_ProfilerStage(ProfileStage stage);
    ~Run_ProfilerStage();
    Run_ProfilerStage(const Run_ProfilerStage&) = delete;
    Run_ProfilerStage& operator=(const Run_ProfilerStage&) = delete;

private:
    bool open_;
};

// The draw pass runs only while this is on (draw_enable_drawevent); on at start.
extern bool Run_DrawEnabled;
// The frame counter of the game: 1 is added after every Draw; saved games
// keep it.
extern int32_t Run_FrameCounter;
// Set when the window's size changed; the next step raises the resize Draw
// event (subkind 65) before anything else.
extern bool Run_WindowResizePending;

// True while a room change (or the end, a restart, a load or an abort of the
// game) is pending.
bool Run_RoomChangePending();

// Runs one frame; true when it was drawn. While a frame hook is installed
// the hook runs in place of the frame's own body.
bool Run_Frame();

// A frame body of another module (a rollback session drives its own
// frames); answers whether the frame was drawn. Null removes the hook.
using Run_FrameHookFn = bool (*)();
void Run_SetFrameHook(Run_FrameHookFn hook);
Run_FrameHookFn Run_GetFrameHook();
// The pieces of the frame a hook runs: the start of the frame without the
// collection ("Garbage Collector" marker, render states sent again, a
// pending saved-game load, the graphics frame start); the input poll
// ("IO&Zoquin"); the collector step ("Garbage Collector", only while no
// room change is pending).
void Run_FramePrologue();
void Run_PollInput();
void Run_CollectStep();
void Run_Update();
// The deferred work of a stage, in the profiler stage "UpdateActiveLists":
// activation changes, object changes, depth changes, element removals,
// queued particle-system depths, then the audio sub-tick.
void Run_FlushPending();
// The draw of the frame (nothing, and false, while a room change is
// pending): asynchronous jobs completed, destroyed instances removed, texture
// loads, the draw pass (while Run_DrawEnabled), the flush, video; then the
// frame counter.
bool Run_Draw();
