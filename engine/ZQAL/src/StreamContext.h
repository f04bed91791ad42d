#pragma once
// The library's stream context: what decoding while playing hangs off (the
// decode pool, the buffer-queue pool, the file service file streams read
// through), the voice limit, the sync-group slots, and the debug mode and
// signal through which the mixer shows its output to the debug overlay.
// Its existence is what "the audio engine is initialised" means.

#include <atomic>
#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/DecodeMessage.h"
#include "engine/ZQAL/src/ZQOpenAL/DebugSignal.h"

class BufferQueue;
class BufferQueuePool;
class DecodePool;
class DecodeTask;
class FileService;
class SyncGroup;

class StreamContext {
public:
    static constexpr uint64_t DefaultMaxVoices = 128;

    // False when a context exists already.
    static bool Create();
    // Stops everything, frees the sync groups and the context.
    static void Destroy();
    static StreamContext* Get();

    // Makes the buffer-queue pool, the file service and the decode pool.
    void Start();
    // Joins the decode workers and destroys their tasks, the file service
    // and the buffer-queue pool.
    void Stop();
    bool IsRunning() const { return m_state.load() == Running; }

    // Rebuilds the workers around a buffer-queue pool sized for n voices.
    void SetMaxVoices(uint64_t n);
    uint64_t GetMaxVoices() const { return m_maxVoices; }
    int32_t GetDebugMode() const { return m_debugMode.load(std::memory_order_relaxed); }
    void SetDebugMode(int32_t mode) { m_debugMode.store(mode, std::memory_order_relaxed); }
    DebugSignal& GetDebugSignal() { return m_debugSignal; }

    // A queue from the pool (a new one when none is free); null when stopped.
    BufferQueue* GetBufferQueue();
    BufferQueuePool* GetBufferQueuePool() { return m_bufferQueues; }
    FileService* GetFileService() { return m_fileService.load(std::memory_order_acquire); }

    // Hands a new task to the decode pool; without one the task is destroyed.
    void AddTask(DecodeTask* task);
    void PostMessage(int32_t voiceId, const DecodeMessage& message);
    // Moves every finished task into out; the caller destroys them.
    void CollectFinished(AudioVector<DecodeTask*>& out);
    // While the mixing is stepped, the decode tasks' advance for this frame
    // (DecodePool::RunInline); otherwise they run on the workers' threads
    // and this does nothing.
    void ProcessInline();
    // Whether a running task still reads compressed data inside [begin, end).
    bool ReadsMemory(const void* begin, const void* end);

    // The first empty slot (else a new one) takes a new group.
    int32_t CreateSyncGroup(int32_t loop);
    // The group in the slot, or null (also for an index outside the list).
    SyncGroup* GetSyncGroup(int32_t index);
    bool FreeSyncGroup(int32_t index);
    // Each group's per-tick check, in slot order.
    void TickSyncGroups();
    template <class Op>
    void ForEachSyncGroup(Op op)
    {
        for (SyncGroup* group : m_syncGroups)
            if (group != nullptr) op(*group);
    }

private:
    static constexpr int32_t NotRunning = 0;
    static constexpr int32_t Running = 2;

    template <class T, class... Args>
    friend T* Audio_New(Args&&... args);
    template <class T>
    friend void Audio_Delete(T* object);
    StreamContext() = default;
    ~StreamContext();

    uint64_t m_maxVoices = DefaultMaxVoices;
    BufferQueuePool* m_bufferQueues = nullptr;
    DecodePool* m_decoders = nullptr;
    std::atomic<FileService*> m_fileService{nullptr};
    AudioVector<SyncGroup*> m_syncGroups;
    std::atomic<int32_t> m_state{NotRunning};
    DebugSignal m_debugSignal;
    std::atomic<int32_t> m_debugMode{0};
};

// The buffer-queue pool's size for a voice limit: half from 64 voices up,
// all up to 32, else 32.
int32_t StreamContext_QueuesFor(uint64_t voices);
