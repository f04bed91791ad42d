// Source operations: names, parameters, and the moves between the states
// initial, pending, playing, paused, stopping and stopped.

#include <algorithm>
#include <cmath>

#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/ZQOpenAL/ALconvert.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"

namespace {

// Comparisons that NaN fails.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }
// There is no upper bound, so positive infinity passes.
bool NotNegative(double value) { return value >= 0.0; }

// Rounds down to a whole frame: 0.5 s at 48000 Hz gives 24000. NaN and negative times give 0, and
// a product too large for 32 bits gives the largest value.
uint32_t FramesAt(const ALbuffer& buffer, double seconds)
{
    return AL_Truncate<uint32_t>(static_cast<double>(buffer.frequency) * seconds);
}

// A fresh or stopped source only becomes pending here; it does not join the playing set until
// BufferNewData lets it start. A paused source resumes at once. For a pending one only the goal
// changes, which undoes an earlier pause, and a source that is playing or fading out is left
// alone.
void PlayOne(ALCcontext& context, ALsource* source)
{
    const auto begin = [&] {
        // The mask is taken from the context at the moment of starting, so a mask meant for this
        // source alone has to be set after the play call or it is overwritten.
        source->listenerMask = context.listenerMask;
        source->playTime = Clock_TickTime();
        source->started = true;
        source->blockFrames = 0;
    };
    switch (source->state) {
    case AL_INITIAL:
    case AL_STOPPED:
        source->state = AL_PENDING;
        source->pendingState = AL_PLAYING;
        begin();
        break;
    case AL_PAUSED:
        source->state = AL_PLAYING;
        begin();
        context.JoinPlaying(source);
        break;
    case AL_PENDING: source->pendingState = AL_PLAYING; break;
    default: break; // playing or stopping
    }
}

// A pending source stays pending and only remembers that it should end up paused, so its data can
// still arrive before it takes that state.
void PauseOne(ALCcontext& context, ALsource* source)
{
    context.LeavePlaying(source);
    if (source->state == AL_PLAYING) source->state = AL_PAUSED;
    else if (source->state == AL_PENDING) source->pendingState = AL_PAUSED;
}

// Initial and stopped sources fall through to the default, so stopping twice does not put the name
// on the context's stopped list a second time.
void StopOne(ALCcontext& context, ALsource* source)
{
    context.LeavePlaying(source);
    switch (source->state) {
    case AL_PLAYING:
    case AL_PAUSED:
    case AL_PENDING:
    case AL_STOPPING: context.StopSource(source); break;
    default: break;
    }
}

// An audible playing source is not stopped here: it moves to stopping with a target gain of 0 and
// stays in the playing set so it can still be mixed while it fades. A silent, paused or pending
// source has nothing to fade and stops at once. The flag tells which happened, 0 for fading and 1
// for stopped; in other states it is not written, so the caller should give it a starting value.
void FadeStopOne(ALCcontext& context, ALsource* source, uint8_t* stopped)
{
    if (source->state == AL_PLAYING && source->currentGain != 0.0f) {
        source->state = AL_STOPPING;
        source->targetGain = 0.0f;
        if (stopped != nullptr) *stopped = 0;
        return;
    }
    if (source->state == AL_PLAYING || source->state == AL_PAUSED || source->state == AL_PENDING) {
        context.StopSource(source);
        if (stopped != nullptr) *stopped = 1;
    }
}

void SetSyncMaster(ALCcontext& context, ALsource* source, int32_t value)
{
    // The lookup comes first, so a name that finds nothing, such as -1 after the cast, reports an
    // error and keeps the existing link.
    ALsource* master = context.FindSource(static_cast<uint32_t>(value));
    if (master == nullptr) {
        context.SetError(AL_INVALID_VALUE);
        return;
    }
    if (ALsource* old = source->syncMaster) {
        auto& slaves = old->syncSlaves;
        slaves.erase(std::remove(slaves.begin(), slaves.end(), source), slaves.end());
        source->syncMaster = nullptr;
    }
    // Naming a source as its own master is the way to detach it: the old link is already gone at
    // this point and no new one is made.
    if (master == source) return;
    source->syncMaster = master;
    if (std::find(master->syncSlaves.begin(), master->syncSlaves.end(), source) == master->syncSlaves.end())
        master->syncSlaves.push_back(source);
}

// The play position in seconds, in stream time when the buffer carries a
// table of where its decoded chunks begin.
float SecondOffset(const ALsource& source)
{
    const ALbuffer* buffer = source.current;
    // The frequency test keeps the divisions below away from zero.
    if (buffer == nullptr || source.state == AL_INITIAL || source.state == AL_STOPPED ||
        source.state == AL_STOPPING || buffer->frequency <= 0)
        return 0.0f;
    const double rate = buffer->frequency;
    if (source.sourceType != AL_STATIC && buffer->positions != nullptr && !buffer->positions->empty()) {
        const ALpositionTable& table = *buffer->positions;
        const ALpositionEntry* entry = &table.front();
        // The last entry that starts at or before the offset wins, so the table has to be in
        // ascending bufferFrame order. With an entry of bufferFrame 1000 and streamFrame 50000, an
        // offset of 1400 is stream frame 50000 + 1400 - 1000 = 50400, or 1.05 s at 48000 Hz. An
        // offset before the first entry is measured from that first entry.
        for (const ALpositionEntry& e : table)
            if (e.bufferFrame <= static_cast<int64_t>(source.offset)) entry = &e;
        return static_cast<float>(
            static_cast<double>(entry->streamFrame + static_cast<int64_t>(source.offset) - entry->bufferFrame) /
            rate);
    }
    return static_cast<float>(source.offset / rate);
}

// Counts within the current buffer and ignores the position table, unlike SecondOffset. A pending
// source reads 0 here.
float SampleOffset(const ALsource& source)
{
    return source.state == AL_PLAYING || source.state == AL_PAUSED ? static_cast<float>(source.offset) : 0.0f;
}

// The source a getter reads, or null after setting the getter's error: a
// missing output comes before a name that names nothing.
const ALsource* SourceToRead(ALCcontext& context, uint32_t name, const void* out)
{
    if (out == nullptr) {
        context.SetError(AL_INVALID_VALUE);
        return nullptr;
    }
    const ALsource* source = context.FindSource(name);
    if (source == nullptr) context.SetError(AL_INVALID_NAME);
    return source;
}

// Holds the lock over the whole list, so the mixer cannot run between two entries and sources
// named together change state together. Names that find nothing are skipped without an error, yet
// the index passed to the operation still counts them, which keeps it in step with arrays parallel
// to the names.
template <class Op>
void ForEachListed(int32_t count, const uint32_t* names, Op op)
{
    ALlockedContext context;
    if (!context || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i)
        if (ALsource* source = context->FindSource(names[i])) op(*context.get(), source, i);
}

} // namespace

namespace ZQOpenAL {

void SetDistanceModel(int32_t model)
{
    ALlockedContext context;
    if (!context) return;
    // The range test relies on the distance model constants being consecutive values. Only the
    // context's model changes; each source has a distanceModel of its own.
    if (model == AL_NONE || (model >= AL_INVERSE_DISTANCE && model <= AL_EXPONENT_DISTANCE_SCALED))
        context->distanceModel = model;
    else
        context->SetError(AL_INVALID_VALUE);
}

// Reuses the most recently deleted record together with its name before making a new one. After
// sources 1, 2 and 3 are made and 2 then 3 are deleted, the next three names are 3, 2 and 4.
void GenSources(int32_t count, uint32_t* names)
{
    ALlockedContext context;
    if (!context || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        ALsource* source;
        if (!context->freeSources.empty()) {
            source = context->freeSources.back();
            context->freeSources.pop_back();
        } else {
            source = Audio_New<ALsource>();
            source->name = context->nextSourceName++;
        }
        context->sources.push_back(source);
        // The name is used directly as an index, so name 5 needs at least 6 slots; slots added on
        // the way are null.
        if (context->byName.size() <= source->name) context->byName.resize(source->name + 1, nullptr);
        context->byName[source->name] = source;
        names[i] = source->name;
    }
}

void DeleteSources(int32_t count, const uint32_t* names)
{
    ALlockedContext context;
    if (!context || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        ALsource* source = context->FindSource(names[i]);
        // Also covers a name listed twice: the first pass cleared its slot, so the record cannot
        // enter the free list again.
        if (source == nullptr) continue;
        auto& live = context->sources;
        // Stopped first, so a deleted source is never mixed again and comes
        // back from GenSources as a source that can be played.
        StopOne(*context.get(), source);
        live.erase(std::find(live.begin(), live.end(), source));
        context->byName[source->name] = nullptr;
        // The record is kept rather than freed, and its memory lasts until the context is
        // destroyed.
        context->freeSources.push_back(source);
    }
}

void SourceSetFloat(uint32_t name, int32_t code, float value)
{
    ALlockedContext context;
    if (!context) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) return;
    // A rejected value leaves the field as it was and sets the error. An unknown source name is
    // silently ignored by this setter.
    const auto set = [&](bool valid, float& field) {
        if (valid) field = value;
        else context->SetError(AL_INVALID_VALUE);
    };
    switch (code) {
    case AL_CONE_INNER_ANGLE: set(InRange(value, 0, 360), source->coneInnerAngle); break;
    case AL_CONE_OUTER_ANGLE: set(InRange(value, 0, 360), source->coneOuterAngle); break;
    case AL_PITCH: set(NotNegative(value), source->pitch); break;
    case AL_GAIN:
        if (!NotNegative(value)) context->SetError(AL_INVALID_VALUE);
        else if (source->state != AL_STOPPING) source->targetGain = value;
        break;
    case AL_MIN_GAIN: set(InRange(value, 0, 1), source->minGain); break;
    case AL_MAX_GAIN: set(InRange(value, 0, 1), source->maxGain); break;
    case AL_REFERENCE_DISTANCE: set(NotNegative(value), source->referenceDistance); break;
    case AL_ROLLOFF_FACTOR: set(NotNegative(value), source->rolloffFactor); break;
    case AL_CONE_OUTER_GAIN: set(InRange(value, 0, 1), source->coneOuterGain); break;
    case AL_MAX_DISTANCE: set(NotNegative(value), source->maxDistance); break;
    case AL_DOPPLER_FACTOR: set(InRange(value, 0, 1), source->dopplerFactor); break;
    case AL_SEC_OFFSET:
    case AL_SAMPLE_OFFSET:
        if (!NotNegative(value)) {
            context->SetError(AL_INVALID_VALUE);
        } else if (const ALbuffer* buffer = source->current) {
            const uint32_t frames = code == AL_SEC_OFFSET ? FramesAt(*buffer, value) : AL_Truncate<uint32_t>(value);
            // The offset may equal the length but not pass it: 10 s at 48000 Hz is 480000 frames,
            // which a buffer of 96000 frames cuts to 96000. Without a current buffer there is
            // nothing to measure against, and the request is ignored without an error.
            source->offset = std::min(buffer->length, frames);
        }
        break;
    case AL_BYTE_OFFSET:
        if (!NotNegative(value)) context->SetError(AL_INVALID_VALUE);
        break;
    default: context->SetError(AL_INVALID_ENUM); break;
    }
}

void SourceSetInt(uint32_t name, int32_t code, int32_t value)
{
    ALlockedContext context;
    if (!context) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) return;
    const auto setFlag = [&](bool& field) {
        if (value == 0 || value == 1) field = value == 1;
        else context->SetError(AL_INVALID_VALUE);
    };
    switch (code) {
    case AL_SOURCE_RELATIVE: setFlag(source->relative); break;
    case AL_LOOPING: setFlag(source->looping); break;
    case AL_BUFFER_NOTIFICATIONS: setFlag(source->notifications); break;
    case AL_BUFFER:
        // The buffer may be swapped only while the source is initial or stopped, so a source that
        // is playing or about to play keeps the one it has.
        if (source->state != AL_INITIAL && source->state != AL_STOPPED) {
            context->SetError(AL_INVALID_VALUE);
        } else if (ALbuffer* buffer = context->FindBuffer(static_cast<uint32_t>(value))) {
            source->current = buffer;
            source->offset = 0;
        } else {
            // Name 0 detaches the buffer, since FindBuffer gives null for it; an unknown name has
            // the same effect and sets no error.
            source->current = nullptr;
            source->offset = 0;
            source->processed = 0;
        }
        break;
    case AL_SOURCE_TYPE:
        if (value == AL_STATIC || value == AL_STREAMING || value == AL_UNDETERMINED) source->sourceType = value;
        else context->SetError(AL_INVALID_VALUE);
        break;
    case AL_SYNC_MASTER: SetSyncMaster(*context.get(), source, value); break;
    case AL_DISTANCE_MODEL: source->distanceModel = value; break;
    // Any non-zero value counts as true here, while the flags set through setFlag accept just 0
    // and 1.
    case AL_DIRECT: source->direct = value != 0; break;
    default: context->SetError(AL_INVALID_ENUM); break;
    }
}

void SourceSet3Float(uint32_t name, int32_t code, float x, float y, float z)
{
    ALlockedContext context;
    if (!context) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) return;
    float* target = nullptr;
    switch (code) {
    case AL_POSITION: target = source->position; break;
    case AL_DIRECTION: target = source->direction; break;
    case AL_VELOCITY: target = source->velocity; break;
    // Returns rather than breaks, because target is still null and the writes below would go
    // through it.
    default: context->SetError(AL_INVALID_ENUM); return;
    }
    target[0] = x;
    target[1] = y;
    target[2] = z;
}

// Each loop point is clamped against the current value of the other, so the order of calls
// matters. With a loop of 0 to 1000, asking for start 5000 first gives 999; moving the end first
// lets the start through. To move a loop earlier, set the start first.
void SourceSetDouble(uint32_t name, int32_t code, double value)
{
    ALlockedContext context;
    if (!context) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) return;
    if (code != AL_LOOP_START && code != AL_LOOP_END) {
        context->SetError(AL_INVALID_ENUM);
        return;
    }
    // The loop points live on the buffer: every source playing it shares them.
    ALbuffer* buffer = source->current;
    if (buffer == nullptr) return;
    const uint32_t frames = FramesAt(*buffer, value);
    if (code == AL_LOOP_START) {
        // A loopEnd of 0 means that none was set, so the buffer's length stands in for it. The
        // start is held at least one frame before the end: with an end of 48000, a request for
        // 96000 gives 47999. The test for less than 2 also keeps end - 1 from wrapping when the
        // end is 0.
        const uint32_t end = buffer->loopEnd != 0 ? buffer->loopEnd : buffer->length;
        buffer->loopStart = std::min(end < 2 ? 0u : end - 1, frames);
    } else {
        // A time that comes to frame 0 asks for the whole buffer. Otherwise the end is raised to
        // at least one frame past the start, then cut to the length: with loopStart 24000 and
        // length 96000, a request for 12000 gives 24001.
        const uint32_t end = frames == 0 ? buffer->length : frames;
        const uint32_t floor = buffer->loopStart + 1;
        buffer->loopEnd = std::min(std::max(end, floor), buffer->length);
    }
}

// The code alone decides what the pointer is cast to, so the caller must pass the matching type.
// StopSource clears the bus, and for a streaming source the buffer queue too, so these have to be
// set again before the source is replayed.
void SourceSetPointer(uint32_t name, int32_t code, void* value)
{
    ALlockedContext context;
    if (!context) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) {
        context->SetError(AL_INVALID_NAME);
        return;
    }
    switch (code) {
    case AL_SOURCE_BUS: source->bus = static_cast<MixerBus*>(value); break;
    case AL_SOURCE_BUFFER_QUEUE: source->bufferQueue = static_cast<BufferQueue*>(value); break;
    default: context->SetError(AL_INVALID_ENUM); break;
    }
}

// On any error, including an unknown code, the output keeps its old contents.
void SourceGetFloat(uint32_t name, int32_t code, float* value)
{
    ALlockedContext context;
    if (!context) return;
    const ALsource* source = SourceToRead(*context.get(), name, value);
    if (source == nullptr) return;
    switch (code) {
    case AL_CONE_INNER_ANGLE: *value = source->coneInnerAngle; break;
    case AL_CONE_OUTER_ANGLE: *value = source->coneOuterAngle; break;
    case AL_PITCH: *value = source->pitch; break;
    case AL_GAIN: *value = source->currentGain; break;
    case AL_MIN_GAIN: *value = source->minGain; break;
    case AL_MAX_GAIN: *value = source->maxGain; break;
    case AL_REFERENCE_DISTANCE: *value = source->referenceDistance; break;
    case AL_ROLLOFF_FACTOR: *value = source->rolloffFactor; break;
    case AL_CONE_OUTER_GAIN: *value = source->coneOuterGain; break;
    case AL_MAX_DISTANCE: *value = source->maxDistance; break;
    case AL_SEC_OFFSET: *value = SecondOffset(*source); break;
    case AL_SAMPLE_OFFSET: *value = SampleOffset(*source); break;
    case AL_BYTE_OFFSET: *value = 0.0f; break;
    case AL_DOPPLER_FACTOR: *value = source->dopplerFactor; break;
    default: context->SetError(AL_INVALID_ENUM); break;
    }
}

// Float settings are cut toward zero, so an angle of 359.9 reads as 359. AL_Truncate also bounds
// them: the default maxDistance of FLT_MAX reads as 2147483647.
void SourceGetInt(uint32_t name, int32_t code, int32_t* value)
{
    ALlockedContext context;
    if (!context) return;
    const ALsource* source = SourceToRead(*context.get(), name, value);
    if (source == nullptr) return;
    switch (code) {
    case AL_SOURCE_RELATIVE: *value = source->relative ? 1 : 0; break;
    case AL_CONE_INNER_ANGLE: *value = AL_Truncate<int32_t>(source->coneInnerAngle); break;
    case AL_CONE_OUTER_ANGLE: *value = AL_Truncate<int32_t>(source->coneOuterAngle); break;
    case AL_LOOPING: *value = source->looping ? 1 : 0; break;
    // Answers whether a buffer is attached, not which one.
    case AL_BUFFER: *value = source->current != nullptr ? 1 : 0; break;
    case AL_SOURCE_STATE: *value = source->state; break;
    case AL_BUFFERS_QUEUED: *value = source->queued; break;
    case AL_BUFFERS_PROCESSED: *value = source->processed; break;
    case AL_PENDING_STATE: *value = source->pendingState; break;
    case AL_REFERENCE_DISTANCE: *value = AL_Truncate<int32_t>(source->referenceDistance); break;
    case AL_ROLLOFF_FACTOR: *value = AL_Truncate<int32_t>(source->rolloffFactor); break;
    case AL_MAX_DISTANCE: *value = AL_Truncate<int32_t>(source->maxDistance); break;
    case AL_SEC_OFFSET: *value = AL_Truncate<int32_t>(SecondOffset(*source)); break;
    case AL_SAMPLE_OFFSET: *value = AL_Truncate<int32_t>(SampleOffset(*source)); break;
    case AL_BYTE_OFFSET: *value = 0; break;
    case AL_SOURCE_TYPE: *value = source->sourceType; break;
    // No master reads as -1, which cannot be mistaken for a low source name.
    case AL_SYNC_MASTER:
        *value = source->syncMaster != nullptr ? static_cast<int32_t>(source->syncMaster->name) : -1;
        break;
    case AL_BUFFER_NOTIFICATIONS: *value = source->notifications ? 1 : 0; break;
    case AL_DOPPLER_FACTOR: *value = AL_Truncate<int32_t>(source->dopplerFactor); break;
    case AL_DISTANCE_MODEL: *value = source->distanceModel; break;
    default: context->SetError(AL_INVALID_ENUM); break;
    }
}

void SourceSetListenerMask(uint32_t name, int32_t mask)
{
    ALlockedContext context;
    if (!context) return;
    if (ALsource* source = context->FindSource(name)) source->listenerMask = mask;
}

// Running sources keep the mask they have; PlayOne copies the new one when a source next starts or
// resumes.
void ContextSetListenerMask(int32_t mask)
{
    ALlockedContext context;
    if (context) context->listenerMask = mask;
}

// Source names are reused, so a stop still waiting in the list could otherwise be taken for one of
// the next source given the same name. Every entry for the name is removed.
void SourceForgetStopped(uint32_t name)
{
    ALlockedContext context;
    if (!context) return;
    auto& stopped = context->stopped;
    stopped.erase(std::remove(stopped.begin(), stopped.end(), name), stopped.end());
}

void SourcePlay(uint32_t name) { SourcePlayList(1, &name); }

void SourcePlayList(int32_t count, const uint32_t* names)
{
    ForEachListed(count, names, [](ALCcontext& context, ALsource* source, int32_t) { PlayOne(context, source); });
}

void SourcePause(uint32_t name) { SourcePauseList(1, &name); }

void SourcePauseList(int32_t count, const uint32_t* names)
{
    ForEachListed(count, names, [](ALCcontext& context, ALsource* source, int32_t) { PauseOne(context, source); });
}

void SourceStop(uint32_t name) { SourceStopList(1, &name); }

void SourceStopList(int32_t count, const uint32_t* names)
{
    ForEachListed(count, names, [](ALCcontext& context, ALsource* source, int32_t) { StopOne(context, source); });
}

void SourceFadeStop(uint32_t name, uint8_t* stopped) { SourceFadeStopList(1, &name, stopped); }

// When given, the output array runs parallel to the names and needs count entries. An entry whose
// name finds no source is not written.
void SourceFadeStopList(int32_t count, const uint32_t* names, uint8_t* stopped)
{
    ForEachListed(count, names, [stopped](ALCcontext& context, ALsource* source, int32_t i) {
        FadeStopOne(context, source, stopped != nullptr ? stopped + i : nullptr);
    });
}

// Throws away everything queued but keeps the source attached to its stream, unlike StopSource. It
// then waits as pending: a playing source gets playing as its goal and can carry on when new data
// arrives, and one that is already pending keeps the goal it had.
void SourceFlushQueue(uint32_t name)
{
    ALlockedContext context;
    if (!context) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) {
        context->SetError(AL_INVALID_NAME);
        return;
    }
    if (source->bufferQueue != nullptr) source->bufferQueue->RecycleFilled();
    source->processed = source->queued;
    context->UnqueueProcessed(source);
    source->offset = 0;
    source->fraction = 0;
    if (source->state != AL_PENDING) {
        context->LeavePlaying(source);
        // The old state has to be saved as the goal before the next line overwrites it.
        source->pendingState = source->state;
        source->state = AL_PENDING;
    }
}

// The queue links live inside the buffer, so a buffer must not be in two queues, or twice in one,
// at the same time. Unknown names are skipped and not counted: three names with one unknown raise
// queued by 2.
void SourceQueueBuffers(uint32_t name, int32_t count, const uint32_t* buffers)
{
    ALlockedContext context;
    if (!context || buffers == nullptr) return;
    ALsource* source = context->FindSource(name);
    if (source == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        ALbuffer* buffer = context->FindBuffer(buffers[i]);
        if (buffer == nullptr) continue;
        buffer->queueNext = nullptr;
        buffer->queuePrevious = source->queueTail;
        if (source->queueTail != nullptr) source->queueTail->queueNext = buffer;
        else source->queueHead = buffer;
        source->queueTail = buffer;
        ++source->queued;
    }
    // A source that already has a current buffer keeps its place, and the new buffers wait behind
    // it.
    if (source->current == nullptr) source->current = source->queueHead;
}

} // namespace ZQOpenAL
