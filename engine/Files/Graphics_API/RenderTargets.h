#pragma once
// The device-level render-target stack: up to 9 entries of four colour
// targets and a depth target (native textures). The top entry is what the
// device draws into; entry 0 holds the frame buffer texture while a frame is
// drawn. Surfaces push and pop it; texture binding consults it so that a
// texture is never sampled while it is being drawn into. Main thread only.

#include <cstdint>

struct NativeTexture;

constexpr int32_t RenderTarget_Colours = 4;
constexpr int32_t RenderTarget_Entries = 9;

struct RenderTargetEntry {
    NativeTexture* colour[RenderTarget_Colours];
    NativeTexture* depth;
};

// Sets one colour slot (0-3) of the top entry; for stage 0 the depth slot
// too (the colour texture itself when no depth texture is given, which binds
// no depth buffer). Flushes the batch and applies the entry. False for a
// stage above 3.
bool GR_SetRenderTarget(int32_t stage, NativeTexture* colour, NativeTexture* depth);
// Copies the top entry one up; false when the stack is full.
bool GR_PushRenderTargets();
// Flushes the batch, drops the top entry (never below entry 0) and applies
// the new top; always true.
bool GR_PopRenderTargets();
// Makes the top entry's textures ready, unbinds them from every sampler
// stage and sets them on the device; with nothing to draw into, the window's
// back buffer.
void GR_ApplyRenderTargets();

// Entries above entry 0.
int32_t GR_RenderTargetDepth();
const RenderTargetEntry& GR_RenderTargetTop();
// Removes a texture from every slot of every entry.
void GR_RenderTargets_Forget(NativeTexture* texture);
// The texture is a colour target of some entry.
bool GR_RenderTargets_IsColourTarget(const NativeTexture* texture);
// Empties the stack (device start-up and recovery).
void GR_RenderTargets_Reset();
