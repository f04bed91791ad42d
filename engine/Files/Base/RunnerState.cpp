#include "engine/Files/Base/RunnerState.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Files/Code/Error/Console.h"

namespace RunnerStateWords {

std::atomic<uint64_t> GameOptionsWord{0};

} // namespace RunnerStateWords

namespace {

// The main-thread mark. std::thread::id is trivially copyable, so the atomic
// lets any thread ask while start-up (or a test) moves the mark.
std::atomic<std::thread::id>& MainThreadMark()
{
    static std::atomic<std::thread::id> mark{std::this_thread::get_id()};
    return mark;
}

// Marks the process's initial thread while static objects are built, so that
// the mark does not depend on which thread happens to ask first.
const bool InitialThreadMarked = (MainThreadMark(), true);

std::atomic<bool> Headless{false};
std::atomic<bool> ErrorDialogs{true};
std::atomic<bool> JsonErrors{false};
std::atomic<bool> OutputDebugStringMirror{false};

// Console lines are written from any thread, so the names are read under a
// lock; the flags let a console without a file skip the lock entirely.
std::mutex ConsoleFileLock;
std::string ConsoleFileNames[2];
std::atomic<bool> ConsoleFileGiven[2] = {false, false};

std::atomic<bool> Trace{false};
std::atomic<bool> VMTrace{false};
using RunnerStateWords::GameOptionsWord;
std::atomic<bool> MainLoopRunning{false};
std::atomic<bool> QuitRequested{false};
std::atomic<double> TargetFPS{0.0};
std::atomic<int64_t> FrameStart{0};
std::atomic<int64_t> LastFrameDuration{0};

} // namespace

std::atomic<int32_t> NewRoomCode{NewRoomCode_None};
int64_t MainLoop_FrameCounter = 0;
int32_t ExitCode = 0;

bool IsMainThread()
{
    return MainThreadMark().load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void RunnerState_MarkMainThread()
{
    MainThreadMark().store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void ThreadSafety_Check(const char* text)
{
    if (IsMainThread()) return;
    DebugConsole.Output("THREAD SAFETY ERROR, this code can only be executed on the main thread:\n%s\n",
                        text != nullptr ? text : "");
}

bool Runner_IsHeadless() { return Headless.load(std::memory_order_relaxed); }
void Runner_SetHeadless(bool headless) { Headless.store(headless, std::memory_order_relaxed); }

bool Runner_ErrorDialogsEnabled() { return ErrorDialogs.load(std::memory_order_relaxed); }
void Runner_SetErrorDialogsEnabled(bool enabled) { ErrorDialogs.store(enabled, std::memory_order_relaxed); }

bool Runner_JsonErrors() { return JsonErrors.load(std::memory_order_relaxed); }
void Runner_SetJsonErrors(bool json) { JsonErrors.store(json, std::memory_order_relaxed); }

bool Runner_OutputDebugString() { return OutputDebugStringMirror.load(std::memory_order_relaxed); }
void Runner_SetOutputDebugString(bool mirror) { OutputDebugStringMirror.store(mirror, std::memory_order_relaxed); }

void Runner_SetConsoleFile(unsigned char sink, const char* utf8Name)
{
    if (sink > ConsoleFileSink_Debug) return;
    std::lock_guard<std::mutex> lock(ConsoleFileLock);
    const bool given = utf8Name != nullptr && utf8Name[0] != '\0';
    ConsoleFileNames[sink] = given ? utf8Name : "";
    ConsoleFileGiven[sink].store(given, std::memory_order_release);
}

bool Runner_GetConsoleFile(unsigned char sink, std::string* utf8Name)
{
    if (sink > ConsoleFileSink_Debug) return false;
    if (!ConsoleFileGiven[sink].load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(ConsoleFileLock);
    if (ConsoleFileNames[sink].empty()) return false;
    if (utf8Name != nullptr) *utf8Name = ConsoleFileNames[sink];
    return true;
}

bool Runner_Trace() { return Trace.load(std::memory_order_relaxed); }
void Runner_SetTrace(bool trace) { Trace.store(trace, std::memory_order_relaxed); }
bool Runner_VMTrace() { return VMTrace.load(std::memory_order_relaxed); }
void Runner_SetVMTrace(bool trace) { VMTrace.store(trace, std::memory_order_relaxed); }

void GameOptions_Set(uint64_t options) { GameOptionsWord.store(options, std::memory_order_relaxed); }

static bool OptionBit(int bit) { return ((GameOptions_Get() >> bit) & 1u) != 0; }

bool GameOptions_ArrayCopyOnWrite() { return OptionBit(29); }
bool GameOptions_StrictNumberParsing() { return !OptionBit(31); }
bool GameOptions_MethodOtherIsCaller() { return !OptionBit(32); }
bool GameOptions_AllErrorsFatal() { return OptionBit(21); }

bool MainLoop_IsRunning() { return MainLoopRunning.load(std::memory_order_relaxed); }
void MainLoop_SetRunning(bool running) { MainLoopRunning.store(running, std::memory_order_relaxed); }

int64_t MainLoop_GetFrameStartTime() { return FrameStart.load(std::memory_order_relaxed); }
int64_t MainLoop_GetLastFrameDuration() { return LastFrameDuration.load(std::memory_order_relaxed); }

void MainLoop_SetFrameTimes(int64_t frameStart, int64_t lastFrameDuration)
{
    FrameStart.store(frameStart, std::memory_order_relaxed);
    LastFrameDuration.store(lastFrameDuration, std::memory_order_relaxed);
}

void Runner_RequestQuit() { QuitRequested.store(true, std::memory_order_relaxed); }
bool Runner_QuitRequested() { return QuitRequested.load(std::memory_order_relaxed); }

double GameSpeed::GetFPS()
{
    const double target = TargetFPS.load(std::memory_order_relaxed);
    if (target > 0.0) return target;
    // Without a target the game runs as fast as its frames take.
    const int64_t lastFrame = MainLoop_GetLastFrameDuration();
    return lastFrame >= 1 ? 1000000.0 / static_cast<double>(lastFrame) : GameSpeed::DefaultFPS;
}

void GameSpeed::SetFPS(double fps)
{
    // NaN and non-positive rates would make every frame-time division
    // meaningless; they clear the target instead.
    TargetFPS.store(fps > 0.0 ? fps : 0.0, std::memory_order_relaxed);
}

bool GameSpeed::HasTarget()
{
    return TargetFPS.load(std::memory_order_relaxed) > 0.0;
}
