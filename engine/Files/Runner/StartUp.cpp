/*
 * Takes the game from its data to the running main loop in two steps: StartGame loads and
 * prepares, Run_Start plays. RunPhases walks a table of window phase functions with the same index
 * it uses for the phase names, then runs the remaining phases by hand with that index still
 * counting. A load or prepare step that fails reports its text through StartUp_Fail, which sets
 * ExitCode, and false travels back to the caller, which then skips Run_Start. Both steps pass an
 * escaping ZQQVLException to HandleUncaughtException.
 */
#include "engine/Files/Runner/StartUp.h"

#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Sequence/Sequence_Frame.h"
#include "engine/Files/IO/Gamepad_Frame.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Runner/StartUp_Phases.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/MessageBox.h"

// The position of a name ties it to its phase: a name added among the window phases needs its
// function at the same place in WindowPhases, or the log names the wrong step.
const char* const StartUp_PhaseNames[] = {
    "Create Error Form",
    "Get Resolution",
    "Create Window",
    "Init Graphics",
    "Process Messages",
    "Start Frame",
    "Part Create Textures",
    "Debug Init Remote Interface",
    "Wallpaper Network",
    "Create Load Form",
    "Do The Work",
    "Variable_Global_Init()",
    "PrepareGame()",
    "Run_Start",
};
const size_t StartUp_PhaseCount = sizeof(StartUp_PhaseNames) / sizeof(StartUp_PhaseNames[0]);

namespace {

// The phase functions in StartUp_PhaseNames' order, up to "Create Load Form".
void (*const WindowPhases[])() = {
    &StartUp_CreateErrorForm,   &StartUp_GetResolution,   &StartUp_CreateWindow,
    &StartUp_InitGraphics,      &StartUp_ProcessMessages, &StartUp_StartFrame,
    &StartUp_PartCreateTextures, &StartUp_DebugInitRemoteInterface, &StartUp_WallpaperNetwork,
    &StartUp_CreateLoadForm,
};
// Ten functions against fourteen names, so the loop in RunPhases ends with phase at 10, the index
// of "Do The Work".
constexpr size_t WindowPhaseCount = sizeof(WindowPhases) / sizeof(WindowPhases[0]);

// Always returns false, so a failed load can be reported and left in one statement.
bool LoadFailed(const std::string& error)
{
    StartUp_Fail(error.c_str());
    return false;
}

bool RunPhases()
{
    // The data file is opened and its header read (built-ins registered,
    // extensions loaded) before any window exists.
    std::string error;
    if (!RunnerLoadGame(&error)) return LoadFailed(error);

    size_t phase = 0;
    for (; phase < WindowPhaseCount; ++phase) {
        StartUp_LogPhase(StartUp_PhaseNames[phase]);
        WindowPhases[phase]();
    }

    StartUp_LogPhase(StartUp_PhaseNames[phase++]); // "Do The Work"
    if (!ProcessChunks(&error)) return LoadFailed(error);
    // Has to follow ProcessChunks, which reads the assets, and "Init Graphics", which starts the
    // device.
    StartUp_CreateAssetTextures();

    StartUp_LogPhase(StartUp_PhaseNames[phase++]); // "Variable_Global_Init()"
    Variable_Global_Init();

    StartUp_LogPhase(StartUp_PhaseNames[phase++]); // "PrepareGame()"
    // PrepareGame has already reported its own failure; going through LoadFailed here would show a
    // second message.
    if (!PrepareGame()) return false;

    // Index 13, the last name. Only the log line belongs here; the phase itself is Run_Start,
    // called after StartGame returned true.
    StartUp_LogPhase(StartUp_PhaseNames[phase]); // "Run_Start"
    return true;
}

} // namespace

void StartUp_LogPhase(const char* name)
{
    DebugConsole.Output("%s\n", name);
}

void StartUp_Fail(const char* text)
{
    // Runner_Main returns ExitCode after its clean-up, so setting it here is enough to make the
    // process report failure.
    ExitCode = 1;
    OutputConsole.Output("%s\n", text);
    if (!Runner_IsHeadless() && Runner_ErrorDialogsEnabled()) {
        Host_ShowErrorBox(GameHeader_GetDisplayName(), text, false);
    }
}

bool StartGame()
{
    try {
        // Pools on again: a restart comes back here after the shutdown
        // switched them off.
        MemoryManager_Init();
        IO_Init();
        Debug_ResetBreakpoints();
        return RunPhases();
    } catch (const ZQQVLException& exception) {
        // Nothing is returned after this call because the handler ends the process.
        HandleUncaughtException(exception);
    }
}

bool PrepareGame()
{
    // The scripts' global initialisation comes after the audio's set-up: a
    // script file's body may play, list or shape sounds (the sound library
    // starts there), and before Audio_Init every audio call is refused.
    Audio_Init();
    Gamepad_Init();
    if (!Script_Prepare()) {
        StartUp_Fail("Failed to compile the scripts.");
        return false;
    }
    // The base render state the first room restores.
    RenderStateManager::PushState();
    DebugConsole.Puts("Room_Prepare() \n");
    Room_Prepare();
    Sequence_BindScripts();
    if (!TimeLine_Prepare()) {
        StartUp_Fail("Failed to compile the actions in the time lines.");
        return false;
    }
    return true;
}

void Run_Start()
{
    try {
        DebugConsole.Puts("Entering main loop.\n");
        // The profiler is started only when this header bit is clear. Without a dump request it
        // still starts, but with a null file name.
        if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0) {
            std::string dumpFile;
            int32_t dumpSeconds = 0;
            const bool dump = Runner_GetProfileDump(&dumpFile, &dumpSeconds);
            Profiler::Init(dump ? dumpFile.c_str() : nullptr, dumpSeconds);
        }
        Audio_PostSystemStatusEvent();
        // When the first room does not start, the main loop is skipped and control still reaches
        // the profiler's exit step and returns normally.
        if (Run_StartFirstRoom()) MainLoop_Run();
        Profiler::DumpAtExit();
    } catch (const ZQQVLException& exception) {
        HandleUncaughtException(exception);
    }
}
