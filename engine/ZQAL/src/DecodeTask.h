#pragma once
// Decoding while a sound plays: each voice of a compressed or streamed sound
// gets a decode task, whose stream fills a buffer queue that the voice's
// source consumes. Tasks run on four worker threads, each advancing its tasks
// about every 16 ms (while the mixing is stepped, on the game's frames); the
// game thread reaches a task only by posting messages keyed by the voice id.
//
// Each worker's task lists and inbox are guarded by its own lock; a task's
// state, messages and stream belong to the worker that runs it.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/DecodeMessage.h"

class AudioNoise;
class BufferQueue;
class CompressedAudioStream;
struct AudioAsset;

enum DecodeTaskState : int32_t {
    DecodeTask_New = 0,
    DecodeTask_Opening = 1,
    DecodeTask_Running = 2,
    DecodeTask_Finished = 3,
    DecodeTask_Failed = 4,
};

class DecodeTask {
public:
    // Game thread: takes a queue from the stream context, gives it to the
    // voice's source and queues the voice's loop settings and start. Without
    // a stream context the task is born failed.
    DecodeTask(const AudioAsset& asset, const AudioNoise& voice);
    ~DecodeTask();
    DecodeTask(const DecodeTask&) = delete;
    DecodeTask& operator=(const DecodeTask&) = delete;

    int32_t GetVoiceId() const { return m_voiceId; }
    int32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    // The stream's last error, or a text saying there is no stream.
    const char* GetErrorText() const;
    // The compressed sound a memory stream reads, or null.
    const void* GetMemory() const { return m_memory; }

    // The worker's steps.
    void Post(const DecodeMessage& message) { m_messages.push_back(message); }
    void Start();
    void CheckOpen();
    void Run();

private:
    void SetState(int32_t state) { m_state.store(state, std::memory_order_release); }
    void Apply(const DecodeMessage& message);
    void Fail();

    CompressedAudioStream* m_stream = nullptr;
    BufferQueue* m_queue = nullptr;
    std::atomic<int32_t> m_state{DecodeTask_New};
    AudioDeque<DecodeMessage> m_messages;
    int32_t m_voiceId;
    const void* m_memory = nullptr;
    // The queue's flushes this task has heard of through their seeks; its
    // blocks are refused while a flush is still unheard.
    uint32_t m_flushesHeard = 0;
};

class DecodePool {
public:
    static constexpr int32_t WorkerCount = 4;

    // Starts the workers.
    DecodePool();
    // Stops and joins the workers, then destroys every task they hold.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // To the worker with the fewest tasks (the first of equals).
    void AddTask(DecodeTask* task);
    // To the worker that runs the voice's task; logged when none does.
    void PostMessage(int32_t voiceId, const DecodeMessage& message);
    // Moves every worker's finished tasks into out.
    void CollectFinished(AudioVector<DecodeTask*>& out);
    // Whether a task not yet finished reads compressed data inside [begin, end).
    bool ReadsMemory(const void* begin, const void* end);
    // While the mixing is stepped (a recorded or played-back run) the
    // workers leave their tasks alone and the game's frame advances each
    // task once here, before it mixes: when a stream opens and how far it
    // has decoded are then the same in every playback, not a matter of the
    // workers' timing. Nothing otherwise.
    void RunInline();

private:
    struct Worker;
    static uint32_t ThreadProc(void* argument);
    void RunWorker(Worker& worker);
    // One advance of every task of the worker.
    void Pass(Worker& worker);

    Worker* m_workers[WorkerCount] = {};
    std::mutex m_waitLock;
    std::condition_variable m_wake;
    std::atomic<bool> m_stopping{false};
};
