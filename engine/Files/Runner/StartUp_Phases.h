#pragma once
// The window and graphics start-up phases, one function each, called by
// StartGame in this order between reading the game data's header and
// reading its chunks. The window module (engine/Files/Window) does the
// window's part; the graphics phases wait for the graphics device.

#include <cstdint>

// "Create Error Form": the error dialog's form (nothing to make here).
void StartUp_CreateErrorForm();
// "Get Resolution": the desktop size (Display_Init).
void StartUp_GetResolution();

// The main window as the game data asks for it: the header's display name as
// the caption, a client area of 640 x 480 (the data names no window size, and
// the rooms are read only after the window exists), windowed.
constexpr int32_t StartUp_DefaultWindowWidth = 640;
constexpr int32_t StartUp_DefaultWindowHeight = 480;
struct StartUp_WindowDesc {
    const char* caption; // valid until the header changes
    int32_t width;
    int32_t height;
    bool fullscreen;
};
StartUp_WindowDesc StartUp_GetWindowDesc();

// "Create Window": the game pad objects first, then the main window
// (Window_CreateMain; headless, it exists in memory only). Logs the window
// made as "Window \"<caption>\" <width> x <height>".
void StartUp_CreateWindow();
// "Init Graphics": the pre-graphics extension calls of options.ini first,
// then the graphics device.
void StartUp_InitGraphics();
// "Process Messages": pumps the window messages once (ProcessMessages).
void StartUp_ProcessMessages();
// "Start Frame": the first frame of the graphics device.
void StartUp_StartFrame();
// "Part Create Textures": the particle shape textures.
void StartUp_PartCreateTextures();
// "Debug Init Remote Interface": the debugger link's remote interface.
void StartUp_DebugInitRemoteInterface();
// "Wallpaper Network": the live-wallpaper link's network, in wallpaper mode only.
void StartUp_WallpaperNetwork();
// "Create Load Form": the loading form (nothing to make here).
void StartUp_CreateLoadForm();
// Right after "Do The Work": the textures of the assets just read.
void StartUp_CreateAssetTextures();
