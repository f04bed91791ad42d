#pragma once
// The runner's process-wide state that the runtime core and script execution
// read: which thread is the main thread, the command-line switches they test,
// the game-options word of the game data, the main-loop flag and frame times,
// the game-speed timer and the process exit code. Start-up, the command line and the main
// loop own this state and grow it; this file holds the least of it.

#include <atomic>
#include <cstdint>
#include <string>

// ---- main thread ---------------------------------------------------------

// True when the calling thread carries the main-thread mark. The mark is set
// by RunnerState_MarkMainThread; until something marks a thread explicitly,
// the first thread that asks (in practice the process's initial thread, since
// this module marks it while static objects are built) is taken as main.
bool IsMainThread();

// Moves the main-thread mark to the calling thread (start-up calls it once;
// tests call it to make their own thread the main one).
void RunnerState_MarkMainThread();

// Code that must only run on the main thread calls this: off the main thread
// it logs "THREAD SAFETY ERROR, ..." with the given text on the DebugConsole.
// It never stops the caller.
void ThreadSafety_Check(const char* text);

// ---- command-line switches -----------------------------------------------

// "-headless": no dialogs on the error path, full collections do nothing.
bool Runner_IsHeadless();
void Runner_SetHeadless(bool headless);

// "-noerrors" turns the error dialogs off; "-jsonErrors" writes uncaught
// exceptions as JSON to standard error; "-outputdebugstring" mirrors console
// output to the debugger output.
bool Runner_ErrorDialogsEnabled();
void Runner_SetErrorDialogsEnabled(bool enabled);

bool Runner_JsonErrors();
void Runner_SetJsonErrors(bool json);

bool Runner_OutputDebugString();
void Runner_SetOutputDebugString(bool mirror);

// The file sinks of the two line consoles, selected by the console's sink
// byte: 0 the OutputConsole ("-output"), 1 the DebugConsole ("-debugoutput").
constexpr unsigned char ConsoleFileSink_Output = 0;
constexpr unsigned char ConsoleFileSink_Debug = 1;

// Gives the sink a file by its UTF-8 name; null or "" takes the file away.
// Other sink values are ignored.
void Runner_SetConsoleFile(unsigned char sink, const char* utf8Name);
// True with the name when the sink has a file.
bool Runner_GetConsoleFile(unsigned char sink, std::string* utf8Name);

// ---- interpreter tracing ----------------------------------------------------

// The trace flag that code execution and script calls read ("-trace", or the
// "Trace" key of options.ini).
bool Runner_Trace();
void Runner_SetTrace(bool trace);
// "-vmtrace"; nothing reads it.
bool Runner_VMTrace();
void Runner_SetVMTrace(bool trace);

// ---- game-options word -----------------------------------------------------

namespace RunnerStateWords {
// The options word itself, read in line by GameOptions_Get, which every
// bounding box asks.
extern std::atomic<uint64_t> GameOptionsWord;
} // namespace RunnerStateWords

// The 64-bit game-options word read from the game data's options chunk.
inline uint64_t GameOptions_Get()
{
    return RunnerStateWords::GameOptionsWord.load(std::memory_order_relaxed);
}
void GameOptions_Set(uint64_t options);

// Bit 29: arrays are copied on write.
bool GameOptions_ArrayCopyOnWrite();
// Strict number parsing is on exactly when bit 31 is clear.
bool GameOptions_StrictNumberParsing();
// A bound method's "other" becomes the caller's self exactly when bit 32 is clear.
bool GameOptions_MethodOtherIsCaller();
// Bit 21: every runtime error is fatal.
bool GameOptions_AllErrorsFatal();

// ---- main loop -----------------------------------------------------------

// Set while the main loop runs (dispose calls and the debugger poll need it).
bool MainLoop_IsRunning();
void MainLoop_SetRunning(bool running);

// Pending room change, applied by the main loop after the frame (and checked
// after every stage of the step): -1 none, 0 or more the index of the room to
// go to, or one of the codes below. Writing -1 cancels a requested change.
extern std::atomic<int32_t> NewRoomCode;
constexpr int32_t NewRoomCode_None = -1;
constexpr int32_t NewRoomCode_EndGame = -100;
constexpr int32_t NewRoomCode_Restart = -200;
// Loads a saved game by the file name given with the request (RoomChange.h).
constexpr int32_t NewRoomCode_LoadGame = -300;
constexpr int32_t NewRoomCode_Abort = -400;

// The main loop's frame count: 1 is added per frame run. The vector-sprite
// cache ages its entries in these frames and the job manager picks the
// worker it reaps with it.
extern int64_t MainLoop_FrameCounter;

// Clock reading (Timing_GetMicroseconds) at the start of the current frame;
// 0 before the first frame.
int64_t MainLoop_GetFrameStartTime();
// Duration of the previous frame in microseconds; 0 before the second frame.
int64_t MainLoop_GetLastFrameDuration();
// Called by the main loop at the start of each frame.
void MainLoop_SetFrameTimes(int64_t frameStart, int64_t lastFrameDuration);

// Asks the runner to end: the main loop stops at its next check.
void Runner_RequestQuit();
bool Runner_QuitRequested();

// ---- game speed ----------------------------------------------------------

struct GameSpeed {
    // The speed of a game that sets none.
    static constexpr double DefaultFPS = 30.0;
    // Frames per second of the game-speed timer: the target when one is set,
    // else 1,000,000 / the last frame's duration in microseconds (30 before
    // a frame has been measured).
    static double GetFPS();
    // Sets the game-speed target (0 or less removes it).
    static void SetFPS(double fps);
    // True while a target is set.
    static bool HasTarget();
};

inline double GameSpeed_GetFPS() { return GameSpeed::GetFPS(); }

// ---- exit code -----------------------------------------------------------

// The process exit code that the process entry returns.
extern int32_t ExitCode;
