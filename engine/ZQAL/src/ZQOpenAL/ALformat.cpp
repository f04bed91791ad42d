// Format codes and the layer's error word.

#include <atomic>

#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Written by the main thread and by the mixer thread (while it buffers newly
// decoded data), read and cleared by whichever checks next.
std::atomic<int32_t> ProcessError{AL_NO_ERROR};

} // namespace

// Holds a single code, so a newer error replaces one that nobody has read yet. Relaxed order is
// enough because no other data is published through it.
void ALerror_Set(int32_t code) { ProcessError.store(code, std::memory_order_relaxed); }

namespace ZQOpenAL {

// Gives 0 for an unknown format, so test the result before dividing by it. Channels times
// BufferFormatBytes is the frame size: AL_FORMAT_STEREO16 gives 2 * 2 = 4 bytes, so 4800 bytes
// hold 1200 frames.
int32_t BufferFormatChannels(int32_t format)
{
    switch (format) {
    case AL_FORMAT_MONO8:
    case AL_FORMAT_MONO16:
    case AL_FORMAT_MONO_FLOAT32:
    case AL_FORMAT_MONO_DOUBLE: return 1;
    case AL_FORMAT_STEREO8:
    case AL_FORMAT_STEREO16:
    case AL_FORMAT_STEREO_FLOAT32:
    case AL_FORMAT_STEREO_DOUBLE: return 2;
    case AL_FORMAT_QUAD8:
    case AL_FORMAT_QUAD16:
    case AL_FORMAT_QUAD32:
    case AL_FORMAT_QUAD8_LOKI:
    case AL_FORMAT_QUAD16_LOKI: return 4;
    case AL_FORMAT_51CHN8:
    case AL_FORMAT_51CHN16:
    case AL_FORMAT_51CHN32: return 6;
    case AL_FORMAT_61CHN8:
    case AL_FORMAT_61CHN16:
    case AL_FORMAT_61CHN32: return 7;
    case AL_FORMAT_71CHN8:
    case AL_FORMAT_71CHN16:
    case AL_FORMAT_71CHN32: return 8;
    default: return 0;
    }
}

// Counts one sample of one channel, not a whole frame: AL_FORMAT_51CHN16 gives 2, while its frame
// takes 6 * 2 = 12. Unknown formats give 0 here as well.
int32_t BufferFormatBytes(int32_t format)
{
    switch (format) {
    case AL_FORMAT_MONO8:
    case AL_FORMAT_STEREO8:
    case AL_FORMAT_QUAD8:
    case AL_FORMAT_51CHN8:
    case AL_FORMAT_61CHN8:
    case AL_FORMAT_71CHN8:
    case AL_FORMAT_QUAD8_LOKI: return 1;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO16:
    case AL_FORMAT_QUAD16:
    case AL_FORMAT_51CHN16:
    case AL_FORMAT_61CHN16:
    case AL_FORMAT_71CHN16:
    case AL_FORMAT_QUAD16_LOKI: return 2;
    case AL_FORMAT_QUAD32:
    case AL_FORMAT_51CHN32:
    case AL_FORMAT_61CHN32:
    case AL_FORMAT_71CHN32:
    case AL_FORMAT_MONO_FLOAT32:
    case AL_FORMAT_STEREO_FLOAT32: return 4;
    case AL_FORMAT_MONO_DOUBLE:
    case AL_FORMAT_STEREO_DOUBLE: return 8;
    default: return 0;
    }
}

// Reads and clears in one atomic step, so an error stored meanwhile by another thread is either
// returned or kept for the next call. A context's lastError is not reset.
int32_t GetError() { return ProcessError.exchange(AL_NO_ERROR, std::memory_order_relaxed); }

const char* GetErrorName(int32_t code)
{
    switch (code) {
    case AL_NO_ERROR: return "No error";
    case AL_INVALID_NAME: return "Invalid name";
    case AL_INVALID_ENUM: return "Invalid enum";
    case AL_INVALID_VALUE: return "Invalid value";
    case AL_INVALID_OPERATION: return "Invalid operation";
    case AL_OUT_OF_MEMORY: return "Out of memory";
    default: return "Unknown error";
    }
}

} // namespace ZQOpenAL
