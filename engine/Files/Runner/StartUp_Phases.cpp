#include "engine/Files/Runner/StartUp_Phases.h"

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Networking/NetworkManager.h"
#include "engine/Files/Window/SharedRunnerBlock.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Messages.h"

// The phases without a body have nothing to make on this system, or wait
// for their subsystem.

void StartUp_CreateErrorForm() {}

void StartUp_GetResolution()
{
    Display_Init();
}

StartUp_WindowDesc StartUp_GetWindowDesc()
{
    // The game data names no window size, and its rooms are read only in
    // "Do The Work", after the window exists.
    StartUp_WindowDesc desc;
    desc.caption = GameHeader_GetDisplayName();
    desc.width = StartUp_DefaultWindowWidth;
    desc.height = StartUp_DefaultWindowHeight;
    desc.fullscreen = false;
    return desc;
}

void StartUp_CreateWindow()
{
    const StartUp_WindowDesc desc = StartUp_GetWindowDesc();
    // A window the system refuses is logged by the window module, which then
    // keeps its state in memory; the game still runs.
    Window_CreateMain(desc.caption, desc.width, desc.height, desc.fullscreen);
    // Relaunched by game_change: the window goes where the last game's was.
    const SharedRunnerBlock& block = SharedRunnerBlock_Get();
    if (SharedRunnerBlock_Inherited() && block.clientWidth > 0 && block.clientHeight > 0) {
        Window_SetRectangle(block.clientLeft, block.clientTop, block.clientWidth, block.clientHeight);
        if (block.fullscreen != 0) Window_SetFullscreen(true);
    }
    const char* caption = Window_GetCaption();
    DebugConsole.Output("Window \"%s\" %d x %d\n", caption != nullptr ? caption : "", Window_GetWidth(),
                        Window_GetHeight());
}

void StartUp_InitGraphics()
{
    ApplyOptionsIniWindows();
    GR_D3D_Init(Window_GetHandle(), Window_GetWidth(), Window_GetHeight(), GameHeader_GetInfoFlags());
    Draw_Init();
    Sprite_InitTextures();
}

void StartUp_ProcessMessages()
{
    ProcessMessages();
}

void StartUp_StartFrame() {}

void StartUp_PartCreateTextures()
{
    Particle_CreateShapeTextures();
}

void StartUp_DebugInitRemoteInterface() { Debug_InitRemoteInterface(); }

void StartUp_WallpaperNetwork() { NetworkManager_Start(); }

void StartUp_CreateLoadForm() {}

void StartUp_CreateAssetTextures()
{
    Tileset_InitTextures();
}
