#include "engine/Files/Runner/Runner_Main.h"

#include <cerrno>
#include <memory>
#include <sys/resource.h>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/VM/VM_ArrayWriteState.h"
#include "engine/Files/Graphics/Graphics_Video.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/IO/IO_Host.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/Minidump.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Run/Shutdown.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Sprite/BuiltinImages.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "host/audio/HostAudio.h"
#include "host/gfx/GfxSystem.h"
#include "host/input/KeyboardSystem.h"
#include "host/input/PadSystem.h"
#include "host/media/HostMedia.h"
#include "host/window/HostWindow.h"

namespace {

// "Above normal": a little ahead of ordinary processes without starving the
// rest of the desktop. Linux needs a privilege to lower the nice value, so
// an ordinary user keeps the normal priority.
constexpr int RaisedNiceValue = -5;

// The run's window system; the window module only borrows it.
std::unique_ptr<HostWindowSystem>& WindowSystem()
{
    static std::unique_ptr<HostWindowSystem> system;
    return system;
}

// The keyboard's own state (sided keys, num lock, text input) beside the
// window's key messages.
std::unique_ptr<HostKeyboard>& Keyboard()
{
    static std::unique_ptr<HostKeyboard> keyboard;
    return keyboard;
}

// Game controllers and joysticks; the gamepads start them in PrepareGame.
std::unique_ptr<HostPadSystem>& PadSystem()
{
    static std::unique_ptr<HostPadSystem> pads;
    return pads;
}

// The run's graphics system; the renderer only borrows it.
std::unique_ptr<HostAudioSystem>& AudioSystem()
{
    static std::unique_ptr<HostAudioSystem> system;
    return system;
}

std::unique_ptr<HostMediaSystem>& MediaSystem()
{
    static std::unique_ptr<HostMediaSystem> system;
    return system;
}

std::unique_ptr<HostGfxSystem>& GraphicsSystem()
{
    static std::unique_ptr<HostGfxSystem> system;
    return system;
}

} // namespace

void PlatformInit()
{
    MemoryManager_Init();
}

void InitRunner()
{
    VM_ReferenceCounter = static_cast<uint32_t>(Timing_GetMicroseconds());
    Variable_BuiltIn_Init();
    EmbeddedTextures_Init(BuiltinImages_Table());
    Particle_Init();
}

bool Runner_RaisePriority()
{
    if (Runner_NormalProcessPriority()) return false;
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (current == -1 && errno != 0) return false;
    if (current <= RaisedNiceValue) return false;
    return setpriority(PRIO_PROCESS, 0, RaisedNiceValue) == 0;
}

void Runner_End()
{
    GC_Stop();
    ShutdownRunner();
    RunnerLoadGame_Release();
}

bool Runner_OpenWindowSystem(std::string* error)
{
    Runner_CloseWindowSystem();
    std::string reason;
    std::unique_ptr<HostWindowSystem> system = HostWindow_CreateSystem(Runner_IsHeadless(), &reason);
    if (system == nullptr) {
        if (error != nullptr) *error = reason.empty() ? "the video system did not start" : reason;
        return false;
    }
    WindowSystem() = std::move(system);
    Window_SetHostSystem(WindowSystem().get());
    Keyboard() = HostKeyboard_Create(Runner_IsHeadless());
    IO_SetHostKeyboard(Keyboard().get());
    PadSystem() = HostPads_Create();
    IO_SetHostPads(PadSystem().get());
    // The window carries the renderer's OpenGL context; headless, the
    // graphics system draws offscreen.
    GraphicsSystem() = HostGfx_CreateSystem();
    GR_SetHostSystem(GraphicsSystem().get());
    Window_SetOpenGLRequested(!Runner_IsHeadless());
    MediaSystem() = HostMedia_CreateSystem();
    Video_SetHostMedia(MediaSystem().get());
    // Without the system's audio the library plays into its silent output.
    if (!Runner_NoAudioOutput()) {
        AudioSystem() = HostAudio_CreateSystem();
        zqalcSetHostAudio(AudioSystem().get());
    }
    return true;
}

void Runner_CloseWindowSystem()
{
    // The window and the displays are already gone with the shutdown
    // sequence; a dialog still queued would reach for the system.
    Dialog_Reset();
    zqalcSetHostAudio(nullptr);
    AudioSystem().reset();
    IO_SetHostKeyboard(nullptr);
    Keyboard().reset();
    IO_SetHostPads(nullptr);
    PadSystem().reset();
    Video_SetHostMedia(nullptr);
    MediaSystem().reset();
    GR_SetHostSystem(nullptr);
    GraphicsSystem().reset();
    Window_SetHostSystem(nullptr);
    WindowSystem().reset();
}

int Runner_Main(int argc, char** argv)
{
    RunnerState_MarkMainThread();
    PlatformInit();
    Timing_Init();
    ParseCommandLine(argc, argv);
    // A game started by game_change takes over the window state it was given.
    SharedRunnerBlock_MapInherited();
    // As early as the options are known, so that a crash in any later step
    // still leaves its report.
    Minidump_Install();
    Runner_RaisePriority();

    ExitCode = 0;
    std::string error;
    if (!Runner_OpenWindowSystem(&error)) {
        OutputConsole.Output("Cannot open a window: %s\nRun with -headless to play without one.\n", error.c_str());
        return 1;
    }
    InitRunner();

    if (StartGame()) Run_Start();
    Runner_End();
    Runner_CloseWindowSystem();
    return ExitCode;
}
