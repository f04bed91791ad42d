// The context: its life, lookups by name, the playing set and the stop
// routine shared by every path that ends a source.

#include <algorithm>
#include <atomic>

#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

namespace {

// Read by the mixing thread, set by the main thread at start-up and quit.
std::atomic<ALCcontext*> Current{nullptr};

} // namespace

ALCcontext::ALCcontext()
{
    // The playing set and the stopped list are sized once, so the mixing
    // thread does not allocate while they stay within a device's worth.
    playing.reserve(256);
    stopped.reserve(256);
}

// Each source sits in exactly one of the two lists, live or free, so the two loops free every
// record once. Buffers are reached through the context's own list, not through the source queues.
ALCcontext::~ALCcontext()
{
    for (ALsource* source : sources) Audio_Delete(source);
    for (ALsource* source : freeSources) Audio_Delete(source);
    ALbuffer* buffer = bufferHead;
    while (buffer != nullptr) {
        ALbuffer* next = buffer->next;
        // Samples may belong to the caller, so only data flagged as owned is freed; the cast drops
        // the const of the shared pointer type.
        if (buffer->ownsData) Audio_Free(const_cast<void*>(buffer->data));
        Audio_Delete(buffer->positions);
        Audio_Delete(buffer);
        buffer = next;
    }
}

void ALCcontext::SetError(int32_t code)
{
    lastError = code;
    ALerror_Set(code);
}

ALsource* ALCcontext::FindSource(uint32_t name) const
{
    // Slot 0 stays null because names start at 1, and DeleteSources clears a slot, so both cases
    // give null just like a name past the end.
    return name < byName.size() ? byName[name] : nullptr;
}

ALbuffer* ALCcontext::FindBuffer(uint32_t name) const
{
    if (name == 0) return nullptr;
    for (ALbuffer* buffer = bufferHead; buffer != nullptr; buffer = buffer->next)
        if (buffer->name == name) return buffer;
    return nullptr;
}

void ALCcontext::JoinPlaying(ALsource* source)
{
    if (source->inPlayingSet) return;
    source->inPlayingSet = true;
    playing.push_back(source);
}

void ALCcontext::LeavePlaying(ALsource* source)
{
    if (!source->inPlayingSet) return;
    source->inPlayingSet = false;
    // The flag guarantees that find succeeds; erasing end() would be undefined. Later entries
    // shift down one place, so an index held across this call points elsewhere.
    playing.erase(std::find(playing.begin(), playing.end(), source));
}

void ALCcontext::UnqueueProcessed(ALsource* source)
{
    while (source->processed > 0 && source->queueHead != nullptr) {
        ALbuffer* buffer = source->queueHead;
        source->queueHead = buffer->queueNext;
        if (source->queueHead != nullptr) source->queueHead->queuePrevious = nullptr;
        else source->queueTail = nullptr;
        buffer->queueNext = nullptr;
        buffer->queuePrevious = nullptr;
        if (source->current == buffer) source->current = nullptr;
        --source->queued;
        --source->processed;
        // The block is released only once this source's queue links and current pointer no longer
        // refer to it.
        if (source->bufferQueue != nullptr) source->bufferQueue->ReleaseBlock(static_cast<int32_t>(buffer->name));
        if (source->notifications) notifications[source->name].push_back(buffer->name);
    }
    // A count that ran ahead of the queue (nothing left to unlink) is spent.
    if (source->queueHead == nullptr) source->processed = 0;
}

void ALCcontext::StopSource(ALsource* source)
{
    if (source->sourceType == AL_STREAMING) {
        // Counting every queued buffer as processed makes the next call empty the whole queue.
        // This must happen while bufferQueue is still set, since the blocks are released through
        // it.
        source->processed = source->queued;
        UnqueueProcessed(source);
        if (source->bufferQueue != nullptr) source->bufferQueue->SetFlags(BufferQueue_ConsumerLeft);
        source->bufferQueue = nullptr;
    } else {
        source->current = nullptr;
    }
    source->state = AL_STOPPED;
    source->pendingState = 0;
    source->offset = 0;
    source->fraction = 0;
    source->sourceType = AL_UNDETERMINED;
    source->bus = nullptr;

    // Both directions of the sync relation are undone, so no partner keeps a pointer to a stopped
    // source.
    if (ALsource* master = source->syncMaster) {
        auto& slaves = master->syncSlaves;
        slaves.erase(std::remove(slaves.begin(), slaves.end(), source), slaves.end());
        source->syncMaster = nullptr;
    }
    for (ALsource* slave : source->syncSlaves) slave->syncMaster = nullptr;
    source->syncSlaves.clear();

    LeavePlaying(source);
    stopped.push_back(source->name);
}

bool AL_StreamFinished(const ALsource& source)
{
    if (source.bufferQueue == nullptr) return true;
    return (source.bufferQueue->GetFlags() & (BufferQueue_StreamEnded | BufferQueue_ProducerFinished)) != 0;
}

ALCcontext* zqalcCreateContext(ALCdevice_struct* device)
{
    ALCcontext* context = Audio_New<ALCcontext>();
    context->device = device;
    return context;
}

void zqalcDestroyContext(ALCcontext* context)
{
    if (context == nullptr) return;
    // Cleared before the delete, so a later zqalcGetCurrentContext returns null instead of a freed
    // context.
    if (Current.load() == context) Current.store(nullptr);
    Audio_Delete(context);
}

void zqalcMakeContextCurrent(ALCcontext* context) { Current.store(context); }

// Acquire pairs with the store in zqalcMakeContextCurrent, so a thread that sees the pointer also
// sees the fully built context.
ALCcontext* zqalcGetCurrentContext() { return Current.load(std::memory_order_acquire); }
