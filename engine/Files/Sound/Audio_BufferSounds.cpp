// Sounds made from engine buffers, play queues fed with buffers, and sounds
// streamed from files: the argument checks and the buffers' use counts.
// A buffer in use by a sound or a queue cannot be deleted or resized: the
// library reads its bytes in place.

#include <cstdint>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// Both ends count as accepted: 8000 and 48000 pass, 7999 and 48001 do not.
bool RateAccepted(int32_t rate) { return rate >= 8000 && rate <= 48000; }
// The value is a layout code, not a channel count: 0, 1 and 2 stand for the three layouts the
// callers' error texts list.
bool ChannelsAccepted(int32_t channels) { return channels >= 0 && channels <= 2; }
bool FormatAccepted(int32_t format) { return format == eBuffer_U8 || format == eBuffer_S16; }
// The library's sample format: 1 8-bit unsigned, 2 16-bit signed.
int32_t LibraryFormat(int32_t format) { return format == eBuffer_U8 ? 1 : 2; }

// The first checks of a buffer the library is to read: live, not growing
// (its block could move), not empty. The first that fails reports its text.
IBuffer* CheckedBuffer(const char* name, int32_t index)
{
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        Audio_ReportError("%s: invalid buffer id: %d\n", name, index);
        return nullptr;
    }
    if (buffer->m_Type == eBuffer_Grow) {
        Audio_ReportError("%s: unsupported buffer type (buffer_grow)\n", name);
        return nullptr;
    }
    if (buffer->m_UsedSize == 0) {
        Audio_ReportError("%s: buffer with index %d is empty\n", name, index);
        return nullptr;
    }
    return buffer;
}

// Must run before RangeFits, which looks only at the sum: offset -10 with length 20 gives 10 and
// would fit a 10-byte buffer, though the read would start before its block.
bool OffsetAccepted(const char* name, int32_t offset)
{
    if (offset >= 0) return true;
    Audio_ReportError("%s: offset cannot be a negative value\n", name);
    return false;
}

// offset + length in 64 bits, so large values cannot wrap past the check.
bool RangeFits(const IBuffer* buffer, int32_t offset, int32_t length)
{
    // The end may touch the used size: in a buffer with 100 used bytes, offset 60 takes length 40
    // but not 41. A zero or negative length also passes, so both callers test the length
    // themselves.
    return int64_t{offset} + int64_t{length} <= int64_t{buffer->m_UsedSize};
}

} // namespace

// Returns the new sound's id, or -1. The checks run in a fixed order and stop at the first
// failure, so a call with several bad arguments reports just one of them.
int32_t Audio_BufferSoundCreate(int32_t index, int32_t format, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels)
{
    if (!AudioState_Allow("Audio_BufferSoundCreate")) return -1;
    const char* name = "audio_create_buffer_sound";
    IBuffer* buffer = CheckedBuffer(name, index);
    if (buffer == nullptr) return -1;
    if (!FormatAccepted(format)) {
        Audio_ReportError("%s: unsupported format (use buffer_u8 or buffer_s16)\n", name);
        return -1;
    }
    if (!RateAccepted(rate)) {
        Audio_ReportError("%s: unsupported sample rate (use a value between 8kHz and 48kHz)\n", name);
        return -1;
    }
    if (!OffsetAccepted(name, offset)) return -1;
    if (!RangeFits(buffer, offset, length)) {
        Audio_ReportError("%s: not enough data in buffer to create sound with offset %d length %d\n", name, offset,
                          length);
        return -1;
    }
    if (!ChannelsAccepted(channels)) {
        Audio_ReportError("%s: channels should be audio_mono, audio_stereo, or audio_3d\n", name);
        return -1;
    }
    // Needed although the range was checked above, because RangeFits lets a length of 0 or less
    // through.
    if (length <= 0) {
        Audio_ReportError("%s: length must be greater than zero\n", name);
        return -1;
    }
    int32_t sound = -1;
    // The buffer's index goes along as an identifier: Audio_BufferSoundFree gets it back from the
    // library and finds the buffer to release by it.
    Audio_CheckResult(ZQAL_BufferSoundCreate(buffer->m_pData, static_cast<uint32_t>(index), LibraryFormat(format), rate,
                                             offset, length, channels, &sound));
    if (sound == -1) return -1;
    // The use count rises only once the library has given out an id, so none of the earlier
    // returns has a reference to undo.
    Buffer_AddRef(buffer);
    return sound;
}

bool Audio_BufferSoundFree(int32_t sound)
{
    if (!AudioState_Allow("Audio_BufferSoundFree")) return false;
    // Stays at this value when the library names no buffer, which marks the free as failed. Buffer
    // indices start out as int32_t, so a real one cannot collide with it.
    uint32_t index = UINT32_MAX;
    Audio_CheckResult(ZQAL_BufferSoundFree(sound, &index));
    if (index == UINT32_MAX) return false;
    // Drops the reference taken by Audio_BufferSoundCreate. If the index no longer leads to a
    // buffer, the sound still counts as freed.
    if (IBuffer* buffer = Buffer_GetByIndex(static_cast<int32_t>(index))) Buffer_ReleaseRef(buffer);
    return true;
}

// No buffer is involved yet, so no use count changes here; Audio_QueueBuffer takes a reference for
// each piece it queues.
int32_t Audio_QueueCreate(int32_t format, int32_t rate, int32_t channels, int32_t events)
{
    if (!AudioState_Allow("Audio_QueueCreate")) return -1;
    const char* name = "audio_create_play_queue";
    if (!ChannelsAccepted(channels)) {
        Audio_ReportError("%s: channels should be audio_mono, audio_stereo, or audio_3d\n", name);
        return -1;
    }
    if (!RateAccepted(rate)) {
        Audio_ReportError("%s: unsupported sample rate (use a value between 8kHz and 48kHz)\n", name);
        return -1;
    }
    if (!FormatAccepted(format)) {
        Audio_ReportError("%s: unsupported format (use buffer_u8 or buffer_s16)\n", name);
        return -1;
    }
    int32_t queue = -1;
    Audio_CheckResult(ZQAL_QueueCreate(LibraryFormat(format), rate, channels, events != 0 ? 1 : 0, &queue));
    return queue;
}

// Returns the id the library gives for the queued piece, or -1. Queuing the same buffer twice adds
// two references, and each is dropped by its own event in Audio_GenerateQueueEvents.
int32_t Audio_QueueBuffer(int32_t queue, int32_t index, int32_t offset, int32_t length)
{
    if (!AudioState_Allow("Audio_QueueBuffer")) return -1;
    const char* name = "audio_queue_sound";
    IBuffer* buffer = CheckedBuffer(name, index);
    if (buffer == nullptr || !OffsetAccepted(name, offset)) return -1;
    if (!RangeFits(buffer, offset, length)) {
        Audio_ReportError("%s: not enough data in buffer to queue sound with offset %d and length %d\n", name, offset,
                          length);
        return -1;
    }
    if (length <= 0) {
        Audio_ReportError("%s: length must be greater than zero\n", name);
        return -1;
    }
    int32_t voice = -1;
    Audio_CheckResult(
        ZQAL_QueueBuffer(queue, buffer->m_pData, static_cast<uint32_t>(index), offset, length, &voice));
    if (voice == -1) return -1;
    Buffer_AddRef(buffer);
    return voice;
}

bool Audio_QueueFree(int32_t queue)
{
    if (!AudioState_Allow("Audio_QueueFree")) return false;
    // The result is kept first, because the events are collected whether or not the free succeeded
    // and must not change what is returned.
    const bool freed = Audio_CheckResult(ZQAL_QueueFree(queue)) == ZQAL_RESULT_OK;
    // Buffers the library has already given back lose their references now, so a script need not
    // wait for the next Audio_Tick before it can delete them.
    Audio_GenerateQueueEvents();
    return freed;
}

int32_t Audio_QueueGetNumBuffers(int32_t queue)
{
    if (!AudioState_Allow("Audio_QueueGetNumBuffers")) return 0;
    // Also the answer when the call is not allowed, so a caller cannot tell that case from an
    // empty queue.
    int32_t count = 0;
    Audio_CheckResult(ZQAL_QueueGetNumBuffers(queue, &count));
    return count;
}

int32_t Audio_StreamCreate(const char* fileName)
{
    if (!AudioState_Allow("Audio_StreamCreate")) return -1;
    // Zeroed so that an empty first character afterwards means neither place had the file. The
    // save area is asked first, so a saved file hides a bundled one of the same name.
    char path[1024] = {};
    if (LoadSave_SaveFileExists(fileName))
        LoadSave_ResolveSavePath(path, sizeof path, fileName);
    else if (LoadSave_BundleFileExists(fileName))
        LoadSave_ResolveBundlePath(path, sizeof path, fileName);
    if (path[0] == '\0') {
        Audio_ReportError("audio_create_stream: could not find file '%s'\n", fileName);
        return -1;
    }
    int32_t sound = -1;
    // Only a stream that was really created is remembered; Audio_StreamFree or Audio_Quit forgets
    // it.
    if (Audio_CheckResult(ZQAL_StreamCreate(path, 1, &sound)) == ZQAL_RESULT_OK) AudioState_RememberStream(sound);
    return sound;
}

int32_t Audio_StreamFree(int32_t sound)
{
    if (!AudioState_Allow("Audio_StreamFree")) return -1;
    // On failure the stream stays remembered, since the library has not let go of it.
    if (Audio_CheckResult(ZQAL_StreamFree(sound, 0)) != ZQAL_RESULT_OK) return -1;
    AudioState_ForgetStream(sound);
    return 1;
}
