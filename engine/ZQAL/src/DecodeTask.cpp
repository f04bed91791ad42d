// Decode tasks and the four workers that run them.

#include "engine/ZQAL/src/DecodeTask.h"

#include <chrono>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/VorbisStream.h"
#include "engine/ZQAL/src/WavStream.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"

namespace {

// Each task advances about this often.
constexpr auto Cadence = std::chrono::milliseconds(16);

// No step moves a task out of these two states, so Pass can take it off the active list for good.
bool IsDone(int32_t state) { return state == DecodeTask_Finished || state == DecodeTask_Failed; }

} // namespace

// ---- DecodeTask ------------------------------------------------------------------------------

DecodeTask::DecodeTask(const AudioAsset& asset, const AudioNoise& voice) : m_voiceId(static_cast<int32_t>(voice.voiceId))
{
    // Without a context both the stream and the queue stay null; the first pass then moves the
    // failed task straight to the finished list.
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) {
        SetState(DecodeTask_Failed);
        return;
    }
    m_queue = context->GetBufferQueue();
    if (m_queue != nullptr) {
        m_queue->AttachAsset(asset.name.c_str());
        // Flushes made before this task existed count as heard; otherwise a queue with earlier
        // flushes would refuse the task's blocks.
        m_flushesHeard = m_queue->Flushes();
    }
    if (!asset.streamed) {
        // Only this kind of stream reads the asset's memory, so only here is m_memory set for
        // ReadsMemory to find.
        m_stream = Audio_New<VorbisMemoryStream>(asset.pendingData, asset.pendingLength);
        m_memory = asset.pendingData;
    } else if (asset.compressed) {
        m_stream = Audio_New<VorbisFileStream>(asset.path.c_str());
    } else {
        m_stream = Audio_New<WavFileStream>(asset.path.c_str());
    }
    ZQOpenAL::SourceSetPointer(voice.SourceName(), AL_SOURCE_BUFFER_QUEUE, m_queue);

    // These wait in m_messages until Run finds the stream open. Before that its rate and total are
    // 0, and each loop point would be clamped to frame 0.
    Post(DecodeMessage::Looping(voice.loop));
    Post(DecodeMessage::Seconds(DecodeMessage_LoopStart, voice.loopStart));
    Post(DecodeMessage::Seconds(DecodeMessage_LoopEnd, voice.loopEnd));
    // Exactly -1 asks for the asset's own default position. An offset of 0 posts no seek, so the
    // sound plays from its beginning.
    if (voice.startOffset == -1.0f) {
        if (asset.defaultPosition > 0.0f) Post(DecodeMessage::Seconds(DecodeMessage_Seek, asset.defaultPosition));
    } else if (voice.startOffset > 0.0f) {
        Post(DecodeMessage::Seconds(DecodeMessage_Seek, voice.startOffset));
    }
}

// Destroys the stream only; the queue came from the stream context and is not released here.
DecodeTask::~DecodeTask() { Audio_Delete(m_stream); }

// The text belongs to the stream, so the pointer must not be used after the task is destroyed.
const char* DecodeTask::GetErrorText() const
{
    return m_stream != nullptr ? m_stream->GetError() : "Stream was not created\n";
}

// The queue is told before the state is published, so whoever sees the failed state finds the flag
// already set.
void DecodeTask::Fail()
{
    if (m_queue != nullptr) m_queue->SetFlags(BufferQueue_ProducerFinished);
    SetState(DecodeTask_Failed);
}

// Opening may complete later on another thread, so its outcome is not read here but polled by
// CheckOpen. A null stream is left for CheckOpen to fail.
void DecodeTask::Start()
{
    SetState(DecodeTask_Opening);
    if (m_stream != nullptr) m_stream->Open();
}

// Any other stream state leaves the task opening, to be asked again on the next pass.
void DecodeTask::CheckOpen()
{
    const int32_t stream = m_stream != nullptr ? m_stream->GetState() : Stream_Failed;
    if (stream == Stream_Ready) SetState(DecodeTask_Running);
    else if (stream == Stream_Failed) Fail();
}

// Run calls this only while the stream exists and is open.
void DecodeTask::Apply(const DecodeMessage& message)
{
    switch (message.kind) {
    case DecodeMessage_Looping: m_stream->SetLooping(message.value.flag != 0); break;
    case DecodeMessage_LoopStart: m_stream->SetLoopStart(message.value.seconds); break;
    case DecodeMessage_LoopEnd: m_stream->SetLoopEnd(message.value.seconds); break;
    case DecodeMessage_Seek:
        m_stream->Seek(message.value.seconds);
        // Counted after the seek, so blocks decoded from here on belong to the new place. With two
        // flushes and only the first seek applied, one is still unheard and blocks are still
        // refused.
        if (message.afterFlush != 0) ++m_flushesHeard;
        break;
    case DecodeMessage_Close: m_stream->Close(); break;
    default: break;
    }
}

void DecodeTask::Run()
{
    if (m_stream == nullptr || m_queue == nullptr) {
        Fail();
        return;
    }
    // Stops as soon as a message closes the stream or makes it fail; the messages left over are
    // not applied, and the switch below acts on the new state.
    while (!m_messages.empty() && m_stream->IsOpen()) {
        const DecodeMessage message = m_messages.front();
        m_messages.pop_front();
        Apply(message);
    }
    // With nobody left to consume, the stream is closed here and the switch below finishes the
    // task in the same pass.
    if (m_stream->IsOpen() && (m_queue->GetFlags() & BufferQueue_ConsumerLeft) != 0) m_stream->Close();

    switch (m_stream->GetState()) {
    case Stream_Closed:
        m_queue->SetFlags(BufferQueue_ProducerFinished);
        SetState(DecodeTask_Finished);
        break;
    case Stream_Ready:
        // A seek or loop change just applied may have brought the stream back from its end, so an
        // end reported earlier no longer holds.
        m_queue->ClearEndFlag();
        while (StreamBlock* block = m_queue->TakeFree()) {
            m_stream->Decode(*block);
            const int32_t state = m_stream->GetState();
            // A seek made while this block was decoding flushed the queue:
            // the block is of the old place and is refused, and decoding
            // waits for the seek's message.
            if (state == Stream_Ready) {
                m_queue->ClearEndFlag();
                if (!m_queue->SubmitHeard(block, m_flushesHeard)) break;
                continue;
            }
            if (state == Stream_AtEnd) {
                // The end can fall exactly on a block boundary, leaving an empty block that goes
                // back unused; a partly filled one is still submitted. The end is marked only
                // after that, so it cannot overtake the last samples, and not at all when the
                // block was refused, since a seek is on its way.
                if (block->written == 0) m_queue->ReturnFree(block);
                else if (!m_queue->SubmitHeard(block, m_flushesHeard)) break;
                m_queue->SetEndedHeard(m_flushesHeard);
            } else if (state == Stream_Failed) {
                // Whatever was decoded into this block before the error is dropped with it.
                m_queue->ReturnFree(block);
                Fail();
            } else {
                m_queue->ReturnFree(block);
            }
            break;
        }
        break;
    case Stream_AtEnd:
        // Still running: a seek or a loop change can make more to decode.
        m_queue->SetEndedHeard(m_flushesHeard);
        break;
    case Stream_Failed: Fail(); break;
    default: break;
    }
}

// ---- DecodePool ------------------------------------------------------------------------------

struct DecodePool::Worker {
    // ThreadProc receives only the worker, and reaches the pool through this.
    DecodePool* pool = nullptr;
    AudioThread thread;
    AudioMutex mutex; // guards the lists and the inbox
    // Held through a pass: the worker's own thread may be in one when the
    // mixing turns stepped and the game's frames start passing.
    std::mutex passing;
    // Changed only with both passing and mutex held, so holding either one is enough to read it.
    AudioVector<DecodeTask*> active;
    // Added by AddTask and moved to active at the start of the next pass.
    AudioVector<DecodeTask*> incoming;
    // Still owned by the pool until CollectFinished takes them.
    AudioVector<DecodeTask*> finished;
    AudioDeque<std::pair<int32_t, DecodeMessage>> inbox;

    // The lock is released on return, so the count may be out of date by the time AddTask compares
    // it; that costs balance, not correctness.
    size_t Load()
    {
        AudioLock hold(mutex);
        return active.size() + incoming.size();
    }
};

namespace {

// The caller must hold the lock of the worker whose list this is.
bool Holds(const AudioVector<DecodeTask*>& tasks, int32_t voiceId)
{
    for (const DecodeTask* task : tasks)
        if (task->GetVoiceId() == voiceId) return true;
    return false;
}

} // namespace

DecodePool::DecodePool()
{
    for (Worker*& worker : m_workers) {
        worker = Audio_New<Worker>();
        worker->pool = this;
    }
    // Started only once pool is set, because the new thread reads it at once.
    for (Worker* worker : m_workers) worker->thread.Start(&DecodePool::ThreadProc, worker);
}

DecodePool::~DecodePool()
{
    {
        // Setting the flag under the wait lock keeps it from falling between a worker's check and
        // its sleep, where the notification would be missed.
        std::lock_guard<std::mutex> hold(m_waitLock);
        m_stopping.store(true);
    }
    m_wake.notify_all();
    // Once all threads are joined nothing else walks the lists, so they are emptied without their
    // locks.
    for (Worker* worker : m_workers) worker->thread.Join();
    for (Worker* worker : m_workers) {
        for (auto* list : {&worker->active, &worker->incoming, &worker->finished})
            for (DecodeTask* task : *list) Audio_Delete(task);
        Audio_Delete(worker);
    }
}

uint32_t DecodePool::ThreadProc(void* argument)
{
    auto* worker = static_cast<Worker*>(argument);
    worker->pool->RunWorker(*worker);
    return 0;
}

void DecodePool::RunWorker(Worker& worker)
{
    while (!worker.thread.StopRequested() && !m_stopping.load()) {
        // Taken before the pass, so decoding time counts towards the cadence: a 5 ms pass is
        // followed by an 11 ms wait, and one longer than 16 ms by none.
        const auto deadline = std::chrono::steady_clock::now() + Cadence;
        // While the mixing is stepped, the game's frames decode (RunInline).
        if (!SteppedMix_IsOn()) Pass(worker);
        std::unique_lock<std::mutex> wait(m_waitLock);
        // The predicate sends a spurious wake back to waiting; only stopping or the deadline ends
        // the wait.
        m_wake.wait_until(wait, deadline, [&] { return m_stopping.load(); });
    }
}

void DecodePool::Pass(Worker& worker)
{
    const std::lock_guard<std::mutex> pass(worker.passing);
    {
        AudioLock hold(worker.mutex);
        // New tasks join before the inbox is handed out, so a message posted right after AddTask
        // still finds its task.
        worker.active.insert(worker.active.end(), worker.incoming.begin(), worker.incoming.end());
        worker.incoming.clear();
        for (const auto& [voiceId, message] : worker.inbox)
            for (DecodeTask* task : worker.active)
                if (task->GetVoiceId() == voiceId) task->Post(message);
        // A message whose task finished after it was posted matched nothing above and is dropped
        // here.
        worker.inbox.clear();
    }
    // Only one thread passes over a worker's tasks at a time (its own, or
    // while the mixing is stepped the game's), so the active list is walked
    // without the list lock.
    for (size_t i = 0; i < worker.active.size();) {
        DecodeTask* task = worker.active[i];
        // These are separate tests, not a chain of else: a task whose stream opens at once goes
        // from new to decoding within one pass.
        if (task->GetState() == DecodeTask_New) task->Start();
        if (task->GetState() == DecodeTask_Opening) task->CheckOpen();
        if (task->GetState() == DecodeTask_Running) task->Run();
        if (!IsDone(task->GetState())) {
            ++i;
            continue;
        }
        // Both lists change under one lock, so PostMessage sees the task in exactly one of them.
        // The index stays put because the next task slides into its place.
        AudioLock hold(worker.mutex);
        worker.active.erase(worker.active.begin() + static_cast<ptrdiff_t>(i));
        worker.finished.push_back(task);
    }
}

void DecodePool::RunInline()
{
    if (!SteppedMix_IsOn()) return;
    for (Worker* worker : m_workers) Pass(*worker);
}

// The pool owns the task from here until CollectFinished hands it out. With loads of 3, 1, 1 and 2
// the second worker gets it.
void DecodePool::AddTask(DecodeTask* task)
{
    Worker* chosen = m_workers[0];
    size_t least = chosen->Load();
    for (Worker* worker : m_workers) {
        const size_t load = worker->Load();
        if (load < least) {
            chosen = worker;
            least = load;
        }
    }
    AudioLock hold(chosen->mutex);
    chosen->incoming.push_back(task);
}

void DecodePool::PostMessage(int32_t voiceId, const DecodeMessage& message)
{
    for (Worker* worker : m_workers) {
        AudioLock hold(worker->mutex);
        // Incoming is searched too, since a new task sits there until its worker's next pass.
        if (Holds(worker->active, voiceId) || Holds(worker->incoming, voiceId)) {
            worker->inbox.emplace_back(voiceId, message);
            return;
        }
        if (Holds(worker->finished, voiceId)) {
            Audio_Log(AudioLog_Warning,
                      "Warning: Message for sound with id %d was rejected as it has finished and is waiting to "
                      "deinitialise\n",
                      voiceId);
            return;
        }
    }
    Audio_Log(AudioLog_Error, "Error: Could not find decoding task for sound with id %d\n", voiceId);
}

// Appends to out without clearing it. The pool forgets these tasks, so destroying them falls to
// the caller.
void DecodePool::CollectFinished(AudioVector<DecodeTask*>& out)
{
    for (Worker* worker : m_workers) {
        AudioLock hold(worker->mutex);
        out.insert(out.end(), worker->finished.begin(), worker->finished.end());
        worker->finished.clear();
    }
}

bool DecodePool::ReadsMemory(const void* begin, const void* end)
{
    // Compared as integers, because ordering pointers into unrelated blocks is not defined by the
    // language. Only the start of a task's data is tested against the range.
    const auto low = reinterpret_cast<uintptr_t>(begin);
    const auto high = reinterpret_cast<uintptr_t>(end);
    const auto inside = [&](const DecodeTask* task) {
        const auto memory = reinterpret_cast<uintptr_t>(task->GetMemory());
        return memory != 0 && memory >= low && memory < high;
    };
    for (Worker* worker : m_workers) {
        AudioLock hold(worker->mutex);
        for (const auto* list : {&worker->active, &worker->incoming})
            for (const DecodeTask* task : *list)
                if (inside(task)) return true;
    }
    return false;
}
