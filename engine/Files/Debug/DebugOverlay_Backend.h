#pragma once
// The overlay's own backend for the UI library: one-time set-up, the input of
// each frame, fonts that scripts add, the font texture, and drawing the
// library's draw data through the engine's 2D batch. Main thread only.

#include <cstdint>

struct ImDrawData;
struct NativeTexture;

// Creates the library context with the overlay's backend identity and
// installs the log capture as the console's output hook.
void DebugOverlay_Init();
bool DebugOverlay_IsInitialised();
// Merges queued fonts, makes the font texture when there is none and feeds
// this frame's input; before the library's frame is started.
void DebugOverlay_PrepareFrame();
void DebugOverlay_FeedInput();
// Queues a font to merge into the default one; the bytes become the
// overlay's (allocated with new[]). Range kinds: 0 Greek, 1 Korean,
// 2 Japanese, 3 Chinese full, 4 Chinese simplified common, 5 Cyrillic,
// 6 Thai, 7 Vietnamese, else the default range.
void DebugOverlay_AddFontGlyphs(uint8_t* bytes, int32_t byteCount, int32_t pixelSize, int32_t rangeKind);
void DebugOverlay_CreateFontTexture();
NativeTexture* DebugOverlay_FontTexture();

void DebugOverlay_RenderDrawData(ImDrawData* drawData);
void DebugOverlay_SetupRenderState();
// Screen-drawing texture (made at graphics start-up).
void DebugOverlay_CreateScreenTexture();

// Answers of the last rendered frame (the library's capture requests).
void DebugOverlay_NoteCaptureRequests();

// Test hook: the library's settings file (null: none); before the first frame.
void DebugOverlay_SetSettingsFile(const char* name);
