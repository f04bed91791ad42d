// Decodes on the job manager's workers: the decoders keep no shared state,
// so each job runs one with its own buffers and hands the pixels to its callback.

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"

namespace {

using Decoder = uint8_t* (*)(const void*, uint32_t, int32_t*, int32_t*, bool);

// One queued decode. The source bytes are borrowed, not copied. The record belongs to Submit until
// the queue accepts it, then to RunJob, which frees it.
struct DecodeJob {
    const void* data;
    uint32_t size;
    bool halving;
    Decoder decoder;
    ImageDecodeCallback callback;
    void* user;
};

// The scale is applied on the worker, in place, so the callback receives the reduced sizes.
uint8_t* DecodePNG(const void* data, uint32_t size, int32_t* w, int32_t* h, bool halving)
{
    uint8_t* pixels = ReadPNG(data, size, w, h);
    if (pixels != nullptr) Image_HalveByGlobalScale(pixels, w, h, halving);
    return pixels;
}
// These three take the halving flag only to fit the Decoder signature: their images keep their
// full size. A GIF decoded as a job always gets its edges bled.
uint8_t* DecodeQOI(const void* data, uint32_t size, int32_t* w, int32_t* h, bool) { return ReadQOI(data, size, w, h); }
uint8_t* DecodeGIF(const void* data, uint32_t size, int32_t* w, int32_t* h, bool) { return ReadGIF(data, size, w, h, true); }
uint8_t* DecodeJPEG(const void* data, uint32_t size, int32_t* w, int32_t* h, bool) { return ReadJPEG(data, size, w, h); }

void RunJob(void* argument)
{
    auto* job = static_cast<DecodeJob*>(argument);
    int32_t w = -1;
    int32_t h = -1;
    uint8_t* pixels = job->decoder(job->data, job->size, &w, &h, job->halving);
    // A decoder may have set sizes before it failed; the callback is promised -1 for both along
    // with null.
    if (pixels == nullptr) w = h = -1;
    // After this call only the record itself is touched, so the callback may release the source
    // bytes.
    job->callback(pixels, w, h, job->user);
    MemoryManager_Free(job);
}

bool Submit(Decoder decoder, const void* data, uint32_t size, ImageDecodeCallback callback, void* user,
            int32_t worker, bool halving)
{
    // Tested before anything is allocated. A false result means the callback will never run, so
    // the caller keeps charge of whatever user points to.
    if (data == nullptr || size == 0 || callback == nullptr || g_pJobManager == nullptr) return false;
    auto* job = static_cast<DecodeJob*>(MemoryManager_Alloc(sizeof(DecodeJob), __FILE__, __LINE__, true));
    *job = DecodeJob{data, size, halving, decoder, callback, user};
    // The workers form one pool here, so any worker serves a choice of one.
    (void)worker;
    // Once the task is accepted a worker may already have run and freed the job, so it must not be
    // used after a successful submission. A negative answer means it was not queued and is still
    // ours to free.
    if (g_pJobManager->SubmitTask(RunJob, job) < 0) {
        MemoryManager_Free(job);
        return false;
    }
    return true;
}

} // namespace

bool SubmitDecodePNG(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                     bool halving)
{
    return Submit(DecodePNG, data, size, callback, user, worker, halving);
}
bool SubmitDecodeQOI(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                     bool halving)
{
    return Submit(DecodeQOI, data, size, callback, user, worker, halving);
}
bool SubmitDecodeGIF(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                     bool halving)
{
    return Submit(DecodeGIF, data, size, callback, user, worker, halving);
}
bool SubmitDecodeJPEG(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                      bool halving)
{
    return Submit(DecodeJPEG, data, size, callback, user, worker, halving);
}
