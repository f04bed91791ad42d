// The stream context: its life, its pools and its sync-group slots.

#include "engine/ZQAL/src/StreamContext.h"

#include <algorithm>
#include <utility>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/DecodeTask.h"
#include "engine/ZQAL/src/FileService.h"
#include "engine/ZQAL/src/SyncGroup.h"

namespace {

// Read by the library's threads (file streams, the mixer's debug signal).
std::atomic<StreamContext*> Context{nullptr};

} // namespace

// The new context is published but not started. The release store pairs with the acquire load in
// Get, so a thread that sees the pointer also sees the constructed object.
bool StreamContext::Create()
{
    if (Context.load() != nullptr) return false;
    Context.store(Audio_New<StreamContext>(), std::memory_order_release);
    return true;
}

void StreamContext::Destroy()
{
    StreamContext* context = Context.load();
    if (context == nullptr) return;
    // Stops while the context is still published, so threads being wound down can still reach it
    // through Get.
    context->Stop();
    Context.store(nullptr);
    Audio_Delete(context);
}

StreamContext* StreamContext::Get() { return Context.load(std::memory_order_acquire); }

StreamContext::~StreamContext()
{
    for (SyncGroup* group : m_syncGroups) Audio_Delete(group);
}

// The pools and the file service exist before the decode pool, whose workers use them. Calling it
// while running does nothing.
void StreamContext::Start()
{
    if (IsRunning()) return;
    m_bufferQueues = Audio_New<BufferQueuePool>();
    m_fileService.store(Audio_New<FileService>(), std::memory_order_release);
    m_decoders = Audio_New<DecodePool>();
    m_state.store(Running);
}

void StreamContext::Stop()
{
    // The workers go first: they read through the file service and fill the queues.
    Audio_Delete(std::exchange(m_decoders, nullptr));
    Audio_Delete(m_fileService.exchange(nullptr));
    Audio_Delete(std::exchange(m_bufferQueues, nullptr));
    m_state.store(NotRunning);
}

// Gives 20 for 20 voices, 32 for 40, 32 for 64 and 64 for 128. The flat stretch keeps the size
// from dipping, as half of 63 would be 31. The cap keeps the cast in range.
int32_t StreamContext_QueuesFor(uint64_t voices)
{
    if (voices >= 64) return static_cast<int32_t>(std::min<uint64_t>(voices / 2, INT32_MAX));
    if (voices <= 32) return static_cast<int32_t>(voices);
    return 32;
}

// The workers must be gone before the queues they fill are resized. Tasks in the old decode pool
// are destroyed with it and do not move to the new one, which is made only if there was one
// before.
void StreamContext::SetMaxVoices(uint64_t n)
{
    const bool running = m_decoders != nullptr;
    Audio_Delete(std::exchange(m_decoders, nullptr));
    if (m_bufferQueues != nullptr) m_bufferQueues->Resize(StreamContext_QueuesFor(n));
    if (running) m_decoders = Audio_New<DecodePool>();
    m_maxVoices = n;
}

void StreamContext::ProcessInline()
{
    if (m_decoders != nullptr) m_decoders->RunInline();
}

BufferQueue* StreamContext::GetBufferQueue()
{
    return m_bufferQueues != nullptr ? m_bufferQueues->Acquire() : nullptr;
}

void StreamContext::AddTask(DecodeTask* task)
{
    if (m_decoders != nullptr) m_decoders->AddTask(task);
    else Audio_Delete(task);
}

// Without a decode pool the message is dropped and logged.
void StreamContext::PostMessage(int32_t voiceId, const DecodeMessage& message)
{
    if (m_decoders != nullptr) m_decoders->PostMessage(voiceId, message);
    else Audio_Log(AudioLog_Error, "Error: Could not find decoding task for sound with id %d\n", voiceId);
}

void StreamContext::CollectFinished(AudioVector<DecodeTask*>& out)
{
    if (m_decoders != nullptr) m_decoders->CollectFinished(out);
}

bool StreamContext::ReadsMemory(const void* begin, const void* end)
{
    return m_decoders != nullptr && m_decoders->ReadsMemory(begin, end);
}

// Slots are reused, so an index is unique only among live groups: with groups 0, 1 and 2, freeing
// 1 makes the next group 1 and the one after it 3.
int32_t StreamContext::CreateSyncGroup(int32_t loop)
{
    SyncGroup* group = Audio_New<SyncGroup>(loop);
    for (size_t i = 0; i < m_syncGroups.size(); ++i) {
        if (m_syncGroups[i] != nullptr) continue;
        m_syncGroups[i] = group;
        return static_cast<int32_t>(i);
    }
    m_syncGroups.push_back(group);
    return static_cast<int32_t>(m_syncGroups.size() - 1);
}

SyncGroup* StreamContext::GetSyncGroup(int32_t index)
{
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= m_syncGroups.size()) return nullptr;
    return m_syncGroups[static_cast<size_t>(index)];
}

bool StreamContext::FreeSyncGroup(int32_t index)
{
    SyncGroup* group = GetSyncGroup(index);
    if (group == nullptr) return false;
    Audio_Delete(group);
    // The slot is emptied rather than erased, so the indices of later groups stay valid. Freeing
    // the same index again returns false until the slot is refilled.
    m_syncGroups[static_cast<size_t>(index)] = nullptr;
    return true;
}

void StreamContext::TickSyncGroups()
{
    for (SyncGroup* group : m_syncGroups)
        if (group != nullptr) group->CheckFinished();
}
