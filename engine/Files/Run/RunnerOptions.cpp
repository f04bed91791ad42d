/*
 * Keeps command-line switches as process-wide state behind small setters and getters. On/off
 * switches are relaxed atomics, each read on its own without a lock, while the texts and the
 * profile dump's values share one mutex and are handed out as copies. The record and playback
 * setters also update a flag beside their text, which the audio query combines with its own
 * switch. The reset runs through the setters, here and in other subsystems, so it has to come
 * before any switch is applied.
 */
#include "engine/Files/Run/RunnerOptions.h"

#include <atomic>
#include <mutex>

#include "engine/Files/Debug/DebugOverlay_State.h"

namespace {

std::atomic<bool> NoAudio{false};
// Whether -record or -playback named a file: such a run keeps its audio
// library whatever -noaudio says.
std::atomic<bool> InputRecordGiven{false};
std::atomic<bool> InputPlaybackGiven{false};
std::atomic<bool> NoDirectInput{false};
std::atomic<bool> NetworkDebug{false};
std::atomic<bool> NormalPriority{false};
std::atomic<bool> SleepMarginGiven{false};

// The texts are set once at start-up and read rarely; one lock serves all.
std::mutex TextLock;
std::string ProfileDumpFile;
int32_t ProfileDumpSeconds = 0;
// Kept apart from the name because an empty but non-null name still counts as given.
bool ProfileDumpGiven = false;
std::string RecordFile;
std::string PlaybackFile;
std::string GameOption;
std::string DebugInfoPath;

// Constructing a std::string from a null pointer is undefined, so null becomes the empty text,
// which stands for "not given".
std::string Copy(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// Takes the stored text by reference so that its first read happens under the lock; callers must
// not hold TextLock already. On false, out is left untouched.
bool GetText(const std::string& text, std::string* out)
{
    std::lock_guard<std::mutex> lock(TextLock);
    if (text.empty()) return false;
    if (out != nullptr) *out = text;
    return true;
}

} // namespace

bool Runner_GetProfileDump(std::string* fileName, int32_t* seconds)
{
    std::lock_guard<std::mutex> lock(TextLock);
    if (fileName != nullptr) *fileName = ProfileDumpGiven ? ProfileDumpFile : std::string();
    if (seconds != nullptr) *seconds = ProfileDumpGiven ? ProfileDumpSeconds : 0;
    return ProfileDumpGiven;
}

// A null name switches the dump off and drops the seconds: (nullptr, 30) stores an empty name and
// 0.
void Runner_SetProfileDump(const char* fileName, int32_t seconds)
{
    std::lock_guard<std::mutex> lock(TextLock);
    ProfileDumpGiven = fileName != nullptr;
    ProfileDumpFile = Copy(fileName);
    ProfileDumpSeconds = ProfileDumpGiven ? seconds : 0;
}

bool Runner_GetInputRecordFile(std::string* fileName) { return GetText(RecordFile, fileName); }
bool Runner_GetInputPlaybackFile(std::string* fileName) { return GetText(PlaybackFile, fileName); }

void Runner_SetInputRecordFile(const char* fileName)
{
    std::lock_guard<std::mutex> lock(TextLock);
    RecordFile = Copy(fileName);
    // The same test for emptiness as in GetText, so flag and text agree: null and "" both mean not
    // given.
    InputRecordGiven.store(fileName != nullptr && *fileName != '\0', std::memory_order_relaxed);
}

void Runner_SetInputPlaybackFile(const char* fileName)
{
    std::lock_guard<std::mutex> lock(TextLock);
    PlaybackFile = Copy(fileName);
    InputPlaybackGiven.store(fileName != nullptr && *fileName != '\0', std::memory_order_relaxed);
}

bool Runner_NoAudio()
{
    // With -noaudio and -record both set this is false, while Runner_NoAudioOutput is still true.
    return NoAudio.load(std::memory_order_relaxed) && !InputRecordGiven.load(std::memory_order_relaxed) &&
           !InputPlaybackGiven.load(std::memory_order_relaxed);
}
bool Runner_NoAudioOutput() { return NoAudio.load(std::memory_order_relaxed); }
void Runner_SetNoAudio(bool noAudio) { NoAudio.store(noAudio, std::memory_order_relaxed); }
bool Runner_NoDirectInput() { return NoDirectInput.load(std::memory_order_relaxed); }
void Runner_SetNoDirectInput(bool noDirectInput) { NoDirectInput.store(noDirectInput, std::memory_order_relaxed); }
bool Runner_NetworkDebug() { return NetworkDebug.load(std::memory_order_relaxed); }
void Runner_SetNetworkDebug(bool on) { NetworkDebug.store(on, std::memory_order_relaxed); }

std::string Runner_GetGameOption()
{
    std::lock_guard<std::mutex> lock(TextLock);
    // The returned copy is made before the guard releases the lock, so a later set cannot change
    // it.
    return GameOption;
}

void Runner_SetGameOption(const char* path)
{
    std::lock_guard<std::mutex> lock(TextLock);
    GameOption = Copy(path);
}

std::string Runner_GetDebugInfoPath()
{
    std::lock_guard<std::mutex> lock(TextLock);
    return DebugInfoPath;
}

void Runner_SetDebugInfoPath(const char* path)
{
    std::lock_guard<std::mutex> lock(TextLock);
    DebugInfoPath = Copy(path);
}

bool Runner_NormalProcessPriority() { return NormalPriority.load(std::memory_order_relaxed); }
void Runner_SetNormalProcessPriority(bool normal) { NormalPriority.store(normal, std::memory_order_relaxed); }
bool Runner_SleepMarginGiven() { return SleepMarginGiven.load(std::memory_order_relaxed); }
void Runner_SetSleepMarginGiven(bool given) { SleepMarginGiven.store(given, std::memory_order_relaxed); }

// Each setter takes TextLock itself and the mutex is not recursive, so this must not be called
// with it held. The switches change one by one, so a concurrent reader can see a half-reset mix.
void Runner_ResetOptions()
{
    Runner_SetErrorDialogsEnabled(true);
    Runner_SetJsonErrors(false);
    Runner_SetOutputDebugString(false);
    Runner_SetConsoleFile(ConsoleFileSink_Output, nullptr);
    Runner_SetConsoleFile(ConsoleFileSink_Debug, nullptr);
    Runner_SetTrace(false);
    Runner_SetVMTrace(false);
    DebugOverlay_WindowMask = 0;
    DebugOverlay_CollapsedMask = 0;
    Runner_SetProfileDump(nullptr, 0);
    Runner_SetInputRecordFile(nullptr);
    Runner_SetInputPlaybackFile(nullptr);
    Runner_SetNoAudio(false);
    Runner_SetNoDirectInput(false);
    Runner_SetNetworkDebug(false);
    Runner_SetGameOption(nullptr);
    Runner_SetDebugInfoPath(nullptr);
    Runner_SetNormalProcessPriority(false);
    // Clears only the mark that a margin was given; the margin value itself is not touched here.
    Runner_SetSleepMarginGiven(false);
}
