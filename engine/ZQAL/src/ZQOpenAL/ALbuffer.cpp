// Buffer operations, and the hand-over of newly decoded blocks to the source
// that plays them.

#include <algorithm>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

namespace {

// Keeps the context's buffers in a linked list, attaches sample data to them and sets the
// listener's values. For streams, BufferNewData takes filled blocks from a source's BufferQueue,
// passes them through BufferData and SourceQueueBuffers, and then decides whether the source, or
// its whole sync group, may leave the pending state. A buffer carries two pairs of links, one for
// the context's list and one for a source's queue, and deletion has to undo both. Errors are
// mostly recorded in the context rather than returned.
bool AcceptedFormat(int32_t format)
{
    switch (format) {
    case AL_FORMAT_MONO8:
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
    case AL_FORMAT_STEREO16:
    case AL_FORMAT_MONO_FLOAT32:
    case AL_FORMAT_STEREO_FLOAT32:
    case AL_FORMAT_MONO_DOUBLE:
    case AL_FORMAT_STEREO_DOUBLE: return true;
    default: return false;
    }
}

// Walks from the head instead of looking at the buffer's own links, because a buffer alone in a
// queue has both links null, just like one in no queue.
bool InQueue(const ALsource& source, const ALbuffer* buffer)
{
    for (const ALbuffer* b = source.queueHead; b != nullptr; b = b->queueNext)
        if (b == buffer) return true;
    return false;
}

// A buffer that goes away while sources still use it would be read by the
// mixer after it was freed: those sources are stopped and let go of it.
void ReleaseUsers(ALCcontext& context, ALbuffer* buffer)
{
    for (ALsource* source : context.sources) {
        const bool queued = InQueue(*source, buffer);
        if (source->current != buffer && !queued) continue;
        context.LeavePlaying(source);
        if (source->state != AL_INITIAL && source->state != AL_STOPPED) context.StopSource(source);
        if (source->current == buffer) source->current = nullptr;
        // The queue is walked again rather than trusting the earlier answer, since the source may
        // have been stopped in between.
        if (!InQueue(*source, buffer)) continue;
        if (buffer->queuePrevious != nullptr) buffer->queuePrevious->queueNext = buffer->queueNext;
        else source->queueHead = buffer->queueNext;
        if (buffer->queueNext != nullptr) buffer->queueNext->queuePrevious = buffer->queuePrevious;
        else source->queueTail = buffer->queuePrevious;
        buffer->queueNext = buffer->queuePrevious = nullptr;
        --source->queued;
        // Keeps processed from exceeding queued: with 3 of 3 processed, removing one leaves 2 of
        // 2.
        source->processed = std::min(source->processed, source->queued);
    }
}

// Leaving the pending state for the state it was waiting to enter.
void LeavePending(ALCcontext& context, ALsource* source)
{
    if (source->state != AL_PENDING) return;
    source->state = source->pendingState;
    source->pendingState = 0;
    // Only a source that was playing goes back among the playing ones; a paused one just gets its
    // state back.
    if (source->state == AL_PLAYING) context.JoinPlaying(source);
}

void EnterPending(ALCcontext& context, ALsource* source)
{
    // A source already pending is turned away here; otherwise pendingState would be overwritten
    // with AL_PENDING and the state to return to would be lost.
    if (source->state != AL_PLAYING && source->state != AL_PAUSED) return;
    context.LeavePlaying(source);
    source->pendingState = source->state;
    source->state = AL_PENDING;
}

// Sources tied to one master start together, once every one of them has data.
void DecideForGroup(ALCcontext& context, ALsource* master)
{
    // One member without a current buffer holds back the rest: with a master and two slaves, a
    // single empty slave sends whichever of the three are playing or paused into pending. Once it
    // has a buffer, the next decision releases them all.
    bool allReady = master->current != nullptr;
    for (ALsource* slave : master->syncSlaves) allReady = allReady && slave->current != nullptr;
    const auto apply = [&](ALsource* source) {
        if (allReady) LeavePending(context, source);
        else EnterPending(context, source);
    };
    apply(master);
    for (ALsource* slave : master->syncSlaves) apply(slave);
}

} // namespace

namespace ZQOpenAL {

void GenBuffers(int32_t count, uint32_t* names)
{
    ALlockedContext context;
    if (!context || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        ALbuffer* buffer = Audio_New<ALbuffer>();
        buffer->name = context->nextBufferName++;
        buffer->previous = context->bufferTail;
        if (context->bufferTail != nullptr) context->bufferTail->next = buffer;
        else context->bufferHead = buffer;
        context->bufferTail = buffer;
        names[i] = buffer->name;
    }
}

void DeleteBuffers(int32_t count, const uint32_t* names)
{
    ALlockedContext context;
    if (!context || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        ALbuffer* buffer = context->FindBuffer(names[i]);
        if (buffer == nullptr) continue;
        ReleaseUsers(*context.get(), buffer);
        if (buffer->previous != nullptr) buffer->previous->next = buffer->next;
        else context->bufferHead = buffer->next;
        if (buffer->next != nullptr) buffer->next->previous = buffer->previous;
        else context->bufferTail = buffer->previous;
        // Memory the buffer does not own stays with whoever supplied it. Owned memory must come
        // from the Audio_Alloc family, as it is released with Audio_Free.
        if (buffer->ownsData) Audio_Free(const_cast<void*>(buffer->data));
        Audio_Delete(buffer->positions);
        Audio_Delete(buffer);
    }
}

bool IsBuffer(uint32_t name)
{
    ALlockedContext context;
    return context && context->FindBuffer(name) != nullptr;
}

void BufferData(uint32_t name, int32_t format, const void* data, int32_t size, int32_t frequency)
{
    ALlockedContext context;
    if (!context) return;
    ALbuffer* buffer = context->FindBuffer(name);
    if (buffer == nullptr || size <= 0) {
        context->SetError(AL_INVALID_VALUE);
        return;
    }
    if (!AcceptedFormat(format)) {
        context->SetError(AL_INVALID_ENUM);
        return;
    }
    // Partial frames are refused: 16-bit stereo has 4-byte frames, so 4096 bytes make a length of
    // 1024, while 4098 bytes set AL_INVALID_VALUE and leave the buffer as it was.
    const int32_t frameBytes = BufferFormatChannels(format) * BufferFormatBytes(format);
    if (size % frameBytes != 0) {
        context->SetError(AL_INVALID_VALUE);
        return;
    }
    // Only the pointer is stored, so the samples must outlive their use by the buffer.
    buffer->data = data;
    buffer->size = static_cast<uint32_t>(size);
    buffer->format = format;
    buffer->frequency = frequency;
    buffer->length = static_cast<uint32_t>(size / frameBytes);
    buffer->loopStart = 0;
    // The loop end is one past the last frame, so the default loop spans the whole buffer.
    buffer->loopEnd = buffer->length;
}

void BufferSetLabel(uint32_t name, const char* label)
{
    ALlockedContext context;
    if (!context) return;
    if (ALbuffer* buffer = context->FindBuffer(name)) buffer->label = label != nullptr ? label : "";
}

void BufferTakeOwnership(uint32_t name)
{
    ALlockedContext context;
    if (!context) return;
    if (ALbuffer* buffer = context->FindBuffer(name)) buffer->ownsData = true;
}

void BufferNewData(ALsource* source)
{
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr || source == nullptr) return;

    // Drains whatever is ready now; with no filled block the loop ends without waiting, and the
    // pending decision below still runs.
    while (BufferQueue* queue = source->bufferQueue) {
        StreamBlock* block = queue->TakeFilled();
        if (block == nullptr) break;
        const auto bufferName = static_cast<uint32_t>(block->bufferId);
        if (block->data == nullptr) {
            AudioLock hold(context->lock);
            context->SetError(AL_INVALID_VALUE);
        } else {
            // Capped at 2147483647, so a larger 64-bit count cannot turn negative in the cast.
            const auto bytes = static_cast<int32_t>(std::min<uint64_t>(block->written, INT32_MAX));
            BufferData(bufferName, block->format, block->data, bytes, block->sampleRate);
        }
        Audio_CheckALError("Buffering data", AudioSource_ALsource, "BufferNewData", __LINE__);
        {
            // The markers are replaced and the buffer queued under one hold of the lock, so nobody
            // else taking it finds the buffer newly queued with the markers of its previous fill.
            AudioLock hold(context->lock);
            if (ALbuffer* buffer = context->FindBuffer(bufferName)) {
                if (buffer->positions == nullptr) buffer->positions = Audio_New<ALpositionTable>();
                buffer->positions->clear();
                for (const StreamBlock::Marker& m : block->markers)
                    buffer->positions->push_back({m.blockFrame, m.streamFrame});
            }
            SourceQueueBuffers(source->name, 1, &bufferName);
        }
        Audio_CheckALError("Queueing buffer", AudioSource_ALsource, "BufferNewData", __LINE__);
    }

    AudioLock hold(context->lock);
    // Decided after queueing, as it depends on which sources now have a current buffer. A slave's
    // call decides for its master's whole group, so new data for any member can release the
    // others.
    if (source->syncMaster != nullptr) {
        DecideForGroup(*context, source->syncMaster);
    } else if (!source->syncSlaves.empty()) {
        DecideForGroup(*context, source);
    } else if (source->state == AL_PENDING) {
        if (source->current == nullptr) {
            // Having no buffer ends playback only when the stream is finished; otherwise the
            // source stays pending until a later call brings data.
            if (AL_StreamFinished(*source)) context->StopSource(source);
        } else {
            LeavePending(*context, source);
        }
    }
}

void ListenerSet3Float(int32_t code, float x, float y, float z)
{
    ALlockedContext context;
    if (!context) return;
    float* target = code == AL_POSITION ? context->listenerPosition
                    : code == AL_VELOCITY ? context->listenerVelocity
                                          : nullptr;
    if (target == nullptr) {
        context->SetError(AL_INVALID_ENUM);
        return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

void ListenerSetFloat(int32_t code, float value)
{
    ALlockedContext context;
    if (!context) return;
    // The negated comparison refuses NaN along with negative gains, since NaN compares false; zero
    // is accepted.
    if (code != AL_GAIN) context->SetError(AL_INVALID_ENUM);
    else if (!(value >= 0.0f)) context->SetError(AL_INVALID_VALUE);
    else context->listenerGain = value;
}

void ListenerSetVector(int32_t code, const float* values)
{
    ALlockedContext context;
    if (!context) return;
    if (values == nullptr) {
        context->SetError(AL_INVALID_VALUE);
        return;
    }
    // The caller's array must match the code: three floats for position or velocity, one for gain,
    // six for orientation, the at vector before the up vector. The setters called here lock the
    // context again on the same thread.
    switch (code) {
    case AL_POSITION:
    case AL_VELOCITY: ListenerSet3Float(code, values[0], values[1], values[2]); break;
    case AL_GAIN: ListenerSetFloat(code, values[0]); break;
    case AL_ORIENTATION:
        std::copy(values, values + 3, context->listenerAt);
        std::copy(values + 3, values + 6, context->listenerUp);
        break;
    default: context->SetError(AL_INVALID_ENUM); break;
    }
}

} // namespace ZQOpenAL
