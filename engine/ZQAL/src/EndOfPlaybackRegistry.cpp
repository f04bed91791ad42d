// Which voices have ended, for the "sound ended" events.

#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"

#include <algorithm>
#include <atomic>

#include "engine/ZQAL/src/AudioVoices.h"

namespace {

// Records wait in m_records under their source's name until that name is put in m_pending. Collect
// then pairs each pending name with a record and moves it to m_output, where TakeNext hands it
// out. One mutex guards all three containers. The global pointer is published with release and
// read with acquire, so a thread that sees the registry sees it fully built.
std::atomic<EndOfPlaybackRegistry*> Registry{nullptr};

} // namespace

// The caller must hold m_mutex. With two records and one pending mark there is room (1 < 2); a
// second mark fills it, and a third is refused until Register adds a record.
bool EndOfPlaybackRegistry::HasRoom(uint32_t name)
{
    const auto pending = static_cast<size_t>(std::count(m_pending.begin(), m_pending.end(), name));
    auto found = m_records.find(name);
    return found != m_records.end() && pending < found->second.size();
}

void EndOfPlaybackRegistry::Register(int32_t sourceIndex, int32_t voiceId, int32_t soundId)
{
    if (!Audio_HasSourceNames()) return;
    AudioLock hold(m_mutex);
    m_records[Audio_SourceName(sourceIndex)].push_back({voiceId, soundId, 0});
}

void EndOfPlaybackRegistry::MarkStopped(int32_t sourceIndex)
{
    if (!Audio_HasSourceNames()) return;
    const uint32_t name = Audio_SourceName(sourceIndex);
    AudioLock hold(m_mutex);
    // Room implies at least one record, so back() below is valid.
    if (!HasRoom(name)) return;
    m_records[name].back().stopped = 1;
    m_pending.push_back(name);
}

void EndOfPlaybackRegistry::MarkFinished(AudioVector<uint32_t>& sourceNames)
{
    AudioLock hold(m_mutex);
    // A name listed twice is tested twice, and the first push already counts in the second test.
    for (uint32_t name : sourceNames)
        if (HasRoom(name)) m_pending.push_back(name);
    sourceNames.clear();
}

void EndOfPlaybackRegistry::Collect()
{
    AudioLock hold(m_mutex);
    // A name pending twice takes two records, oldest first.
    for (uint32_t name : m_pending) {
        auto found = m_records.find(name);
        if (found == m_records.end() || found->second.empty()) continue;
        m_output.push_back(found->second.front());
        found->second.pop_front();
    }
    m_pending.clear();
}

void EndOfPlaybackRegistry::FlushAll()
{
    AudioLock hold(m_mutex);
    for (auto& [name, records] : m_records) {
        // Each record is copied, so those marked finished but not yet collected also come out as
        // stopped.
        for (PlaybackEndRecord record : records) {
            record.stopped = 1;
            m_output.push_back(record);
        }
    }
    m_records.clear();
    // The pending names refer to records that are now gone; left in place, they would use up the
    // room of new ones.
    m_pending.clear();
}

bool EndOfPlaybackRegistry::TakeNext(PlaybackEndRecord* record)
{
    AudioLock hold(m_mutex);
    if (m_output.empty()) return false;
    // A null record drops the entry and still returns true.
    if (record != nullptr) *record = m_output.front();
    m_output.pop_front();
    return true;
}

EndOfPlaybackRegistry* EndOfPlaybackRegistry_Get() { return Registry.load(std::memory_order_acquire); }

EndOfPlaybackRegistry* EndOfPlaybackRegistry_Create()
{
    if (EndOfPlaybackRegistry* existing = EndOfPlaybackRegistry_Get()) return existing;
    EndOfPlaybackRegistry* registry = Audio_New<EndOfPlaybackRegistry>();
    Registry.store(registry, std::memory_order_release);
    return registry;
}

void EndOfPlaybackRegistry_Destroy() { Audio_Delete(Registry.exchange(nullptr)); }

void EndOfPlayback_MarkFinished(AudioVector<uint32_t>& sourceNames)
{
    if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get()) registry->MarkFinished(sourceNames);
    // Needed when there is no registry, where nothing else empties the list.
    sourceNames.clear();
}
