// Relaunching the game as a new process for game_change.

#include "engine/Files/Run/GameChange.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/Files/Buffer/Async_Frame.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/os/Folders.h"
#include "host/os/Paths.h"

// posix_spawn below is handed this environment, so the block's handle put in with setenv is what
// the new process inherits.
extern char** environ;

namespace {

// The window flags as the window system names them.
constexpr uint32_t kFlagFullscreen = 0x1;
// Contains the 0x1 bit of kFlagFullscreen, so a test of that bit matches both kinds of full
// screen.
constexpr uint32_t kFlagFullscreenDesktop = 0x1001;
constexpr uint32_t kFlagBorderless = 0x10;

int32_t TakeoverDeadlineSeconds = 60;

// Records the window as it is now. While full screen, windowedWidth and windowedHeight keep what
// they held, as the client size is then not the windowed one. The flags are combined bit by bit:
// borderless full screen with the border hidden gives 0x1001 | 0x10 = 0x1011, from which
// styleFramed becomes 0x1001.
void FillBlock(SharedRunnerBlock& block)
{
    block.clientWidth = Window_GetWidth();
    block.clientHeight = Window_GetHeight();
    block.clientLeft = Window_GetX();
    block.clientTop = Window_GetY();
    const bool fullscreen = Window_GetFullscreen();
    const bool borderless = Window_GetBorderlessFullscreen();
    if (!fullscreen) {
        block.windowedWidth = block.clientWidth;
        block.windowedHeight = block.clientHeight;
    }
    uint32_t flags = 0;
    if (fullscreen) flags |= borderless ? kFlagFullscreenDesktop : kFlagFullscreen;
    if (!Window_GetShowBorder()) flags |= kFlagBorderless;
    block.windowFlags = flags;
    block.styleCurrent = flags;
    block.styleBorderless = flags | kFlagBorderless;
    block.styleFramed = flags & ~kFlagBorderless;
    block.hasFocus = Window_HasFocus() ? 1 : 0;
    block.fullscreen = fullscreen ? 1 : 0;
    block.borderlessFullscreen = borderless ? 1 : 0;
}

// Only the block reaches the new process: every other descriptor closes
// when it starts.
void CloseOthersOnExec(int keep)
{
    // Descriptors are marked close-on-exec rather than closed, because this process still uses
    // them, and goes on using them if the launch fails. Descriptors 0 to 2 are left as they are,
    // and so is the one that reads the folder, which closedir closes.
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) return;
    const int own = dirfd(folder);
    while (dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Entries that are not whole numbers, such as "." and "..", are passed over here.
        if (end == entry->d_name || *end != '\0' || fd < 3 || fd == keep || fd == own) continue;
        const int flags = fcntl(static_cast<int>(fd), F_GETFD);
        if (flags >= 0) fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    closedir(folder);
    const int flags = fcntl(keep, F_GETFD);
    // The kept descriptor loses the flag, or exec would close it and the handle in the environment
    // would name nothing.
    if (flags >= 0) fcntl(keep, F_SETFD, flags & ~FD_CLOEXEC);
}

// What the old game holds goes before the new one takes over the window.
void FreeSubsystems()
{
    const FrameStageTable& s = g_FrameStages;
    // Runs in the order listed: the collector's global roots are released before gcCollectAll, and
    // gcReset comes last.
    for (void (*step)() : {s.audioQuit, s.graphicsShutdown, s.displayShutdown, s.asyncWorkStop, s.buffersFreeAll,
                           s.gcReleaseGlobalRoots, s.dsFreeAll, s.gcCollectAll, s.gcReset}) {
        if (step != nullptr) step();
    }
}

// _exit runs no exit handlers or static destructors, which would otherwise work on subsystems
// already freed. It does not flush stdio either, so both streams are flushed first.
[[noreturn]] void End(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}

} // namespace

void GameChange_SetTakeoverDeadline(int32_t seconds)
{
    // Zero and negative values become one second.
    TakeoverDeadlineSeconds = seconds > 0 ? seconds : 1;
}

void GameChange_Launch(const char* programPath, const char* parameters, const char* workingFolder)
{
    std::string program = programPath != nullptr ? programPath : "";
    std::string folder = workingFolder != nullptr ? workingFolder : "";
    if (program.empty()) {
        program = HostFolders_ExecutablePath();
        // Without a path to this program nothing has been changed yet, so the game simply goes on.
        if (program.empty()) return;
        // As the game's home platform does: the folder text is appended to
        // the current directory as it stands.
        folder = HostPath_CurrentDirectory() + folder;
        DebugConsole.Output("Setting workingdir to %s\n", folder.c_str());
    }

    SharedRunnerBlock& block = SharedRunnerBlock_Get();
    FillBlock(block);
    const int descriptor = SharedRunnerBlock_Share();
    if (descriptor < 0) {
        DebugConsole.Output("CreateProcess() failed with error code: 0x%x\n", static_cast<unsigned>(errno));
        return;
    }
    // The block is fetched again after sharing, and everything from here on goes through this
    // reference.
    SharedRunnerBlock& shared = SharedRunnerBlock_Get();
    char handle[32];
    // Upper-case hexadecimal without a prefix: descriptor 26 is passed as "1A".
    std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(descriptor));
    setenv(SharedRunnerBlock_EnvName, handle, 1);
    // Read before the new process exists. Read later, it could already include the first frame,
    // and the wait below would never see a change.
    const int32_t counter = __atomic_load_n(&shared.firstPresentCounter, __ATOMIC_ACQUIRE);

    std::vector<std::string> arguments = CommandLine_Split(parameters);
    // These pointers lead into program and arguments, so neither may change until posix_spawn has
    // returned. The list starts with the program's path and must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(program.data());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    CloseOthersOnExec(descriptor);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the new process only, before the program is started, so a relative
    // programPath is looked up from there.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = -1;
    const int failure = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error code itself instead of setting errno. Nothing has been freed
    // at this point, so taking the variable out again lets the game continue.
    if (failure != 0) {
        DebugConsole.Output("CreateProcess() failed with error code: 0x%x\n", static_cast<unsigned>(failure));
        unsetenv(SharedRunnerBlock_EnvName);
        return;
    }

    shared.newProcessId = static_cast<uint32_t>(child);
    if (shared.fullscreen != 0 && shared.borderlessFullscreen == 0) {
        DebugConsole.Output("WARNING: game_change() called while in full-screen mode! This will not transition cleanly "
                            "due to mode switching. Use of windowed/borderless full-screen is suggested instead.\n");
        Window_SetFullscreen(false);
        // Set again after the window has left full screen, so that the new game still reads that
        // the old one was full screen.
        shared.fullscreen = 1;
    }
    // There is no return from here: each way out of the wait below ends the process.
    FreeSubsystems();

    // The new game raises the counter after its first frame. A game that
    // never does must not leave this one waiting for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TakeoverDeadlineSeconds);
    while (__atomic_load_n(&shared.firstPresentCounter, __ATOMIC_ACQUIRE) == counter) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            // The new game may present its first frame and exit between the loop's test and
            // waitpid. The second look at the counter makes that a takeover, with exit code 0,
            // instead of a failure.
            if (__atomic_load_n(&shared.firstPresentCounter, __ATOMIC_ACQUIRE) != counter) break;
            DebugConsole.Output("game_change: the new game ended before it took over\n");
            End(1);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            DebugConsole.Output("game_change: the new game did not take over within %d seconds\n",
                                TakeoverDeadlineSeconds);
            End(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    End(0);
}
