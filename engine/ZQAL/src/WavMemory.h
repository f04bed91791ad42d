#pragma once
// Sample buffers straight from memory: a WAV file image held in memory, or
// raw PCM. Each returns the new buffer's name in the current context, or 0.

#include <cstdint>

uint32_t Buffer_CreateFromWavMemory(const void* data, uint64_t size);
// 8- or 16-bit, mono or stereo; the buffer refers to the bytes without copying.
uint32_t Buffer_CreateFromPCM(const void* data, uint64_t bytes, int32_t channels, int32_t bits, int32_t rate);
