#pragma once
// The renderer's part in the frame, in room switches and at shutdown. The
// device, the frame's start and present, render states and the device reset
// are the device layer's (engine/Files/Graphics_API); the draw pass is
// Graphics_DrawPass.cpp's, texture loading TextureLoadManager.cpp's, the
// layer-effects manager Shader/EffectsManager.cpp's, video playback
// Graphics_Video.cpp's. Main thread only.

#include <cstdint>

// ---- the frame -----------------------------------------------------------------

// The display reset counter asks for these (Display_ResetCounter): a device
// reset when it is 1 (all surfaces freed, the display reset, every render
// state sent again; the counter then goes back to 0), the pending window
// size while it counts down.
bool GR_ResetDevice();
void GR_ApplyPendingWindowSize();
// Sends every render state again at the start of a frame.
void RenderStateManager_ResendAll();
// Restores the render-state stack to its base (the first room's start).
void RenderStateManager_PopPushState();
bool GR_StartFrame();
// Presents the frame; drawn says whether the draw pass ran.
bool GR_EndFrame(bool drawn);
// The frame time the device measured (microseconds), or -1 when it has none;
// a value of 0 or more replaces the main loop's own measurement.
int64_t GR_GetMeasuredFrameTime();
// Texture loads waiting to be stepped (TextureLoadManager.h).
void TextureLoadManager_Update();
// The draw pass: views, layers with their instances' Draw events, the GUI pass.
void DrawPass_Run();
// Advances video playback by the frame's delta time.
void Video_Update();

// ---- layer effects -------------------------------------------------------------

void EffectsManager_Init();
void EffectsManager_Step();
// The effects' "room_start" and "room_end" methods.
void EffectsManager_RoomStart();
void EffectsManager_RoomEnd();
void EffectsManager_Shutdown();

// ---- rooms and the end of the game -----------------------------------------------

// Sizes the application surface for the room that starts.
void Room_SizeCanvas();

// ---- shutdown ------------------------------------------------------------------

void VertexFormat_FreeAll();
void VertexBuffer_ReleaseAllGPU();
// Frees the white texture's slot, every surface and frozen vertex buffer,
// then the device.
void GR_Shutdown();
