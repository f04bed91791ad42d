// Audio groups and their registry.

#include "engine/ZQAL/src/AudioGroups.h"

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Playback.h"

namespace {

// Runs groups through unloaded, loading, loaded and unloading, and keeps them by id beside two
// queues for the host: ids that finished loading and data that groups gave up. Load starts a
// thread that prepares the assets and raises a flag; Unload asks the voices to stop. The tick
// completes both, so the state changes stay on the main thread. Queued results wait until the pop
// functions take them.
struct Registry {
    AudioVector<AudioGroup*> groups; // by id
    AudioDeque<int32_t> loaded;
    AudioDeque<void*> released;
};

Registry& Groups()
{
    static Registry registry;
    return registry;
}

const char* StateName(int32_t state)
{
    switch (state) {
    case AudioGroup_Unloaded: return "Unloaded";
    case AudioGroup_Loading: return "Loading...";
    case AudioGroup_Loaded: return "Loaded";
    case AudioGroup_Unloading: return "Unloading...";
    default: return "?";
    }
}

void LogState(int32_t id, int32_t state) { Audio_Log(AudioLog_Detail, "Audio group %d -> %s\n", id, StateName(state)); }

} // namespace

AudioGroup::AudioGroup(int32_t id, const char* name, const char* path)
    : m_id(id), m_name(name != nullptr ? name : ""), m_path(path != nullptr ? path : "")
{
}

AudioGroup::~AudioGroup()
{
    // The join comes first because the loader may still be preparing the assets whose buffers
    // ReleaseData frees.
    m_loader.Join();
    if (m_data != nullptr) ReleaseData();
    m_gain.Release();
}

void AudioGroup::SetState(int32_t state)
{
    // Setting the same state again does nothing, so a loaded group is not queued a second time.
    if (state == m_state) return;
    m_state = state;
    LogState(m_id, state);
    if (state == AudioGroup_Loaded) {
        m_loader.Join();
        Groups().loaded.push_back(m_id);
    }
}

void AudioGroup::AddSound(AudioAsset* asset)
{
    if (asset == nullptr) return;
    m_sounds.push_back(asset);
    if (m_state == AudioGroup_Loading || m_state == AudioGroup_Loaded) Prepare(*asset);
}

void AudioGroup::SetGain(float gain, int32_t milliseconds)
{
    // Written as a test for above 0 so that NaN, which fails it, becomes 0 just like a negative
    // gain. A negative time also becomes 0.
    m_gain.SetTarget(gain > 0.0f ? gain : 0.0f, milliseconds > 0 ? milliseconds : 0);
}

bool AudioGroup::Load(void* data)
{
    if (m_sounds.empty() || m_state != AudioGroup_Unloaded) return false;
    m_state = AudioGroup_Loading;
    LogState(m_id, m_state);
    m_data = data;
    m_progress.store(0, std::memory_order_release);
    // The flag is cleared before the thread starts. Left true from an earlier load, it would let
    // the next tick report this load as finished while the loader still works.
    m_done.store(false, std::memory_order_release);
    m_loader.Start(&AudioGroup::LoaderThread, this);
    return true;
}

uint32_t AudioGroup::LoaderThread(void* argument)
{
    auto* group = static_cast<AudioGroup*>(argument);
    // The group is joined before it is destroyed, so it outlives this thread.
    Audio_PrepareGroupAssets(group->m_id);
    // The release store pairs with the acquire load in Tick: once the tick sees true, it also sees
    // what the loader wrote to the assets.
    group->m_done.store(true, std::memory_order_release);
    return 0;
}

bool AudioGroup::Unload()
{
    if (m_id == 0 || m_state != AudioGroup_Loaded) return false;
    m_state = AudioGroup_Unloading;
    LogState(m_id, m_state);
    // The buffers stay for now, since voices may still be playing from them; Tick frees them once
    // the group is silent.
    Audio_StopGroup(m_id);
    return true;
}

void AudioGroup::ReleaseData()
{
    for (AudioAsset* asset : m_sounds) FreeALBuffer(*asset);
    if (m_data != nullptr) Groups().released.push_back(m_data);
    // Cleared so that the destructor does not queue the same data again.
    m_data = nullptr;
}

void AudioGroup::Tick()
{
    m_gain.Update();
    // The default group gets its gain ramp updated but takes no part in the loading and unloading
    // below.
    if (m_id == 0) return;
    if (m_state == AudioGroup_Unloading && Audio_GroupIsSilent(m_id)) {
        ReleaseData();
        SetState(AudioGroup_Unloaded);
    } else if (m_state == AudioGroup_Loading && m_done.load(std::memory_order_acquire)) {
        SetState(AudioGroup_Loaded);
    }
}

// ---- the registry -------------------------------------------------------------------------------

AudioGroup* AudioGroups_Create(const char* name, const char* path)
{
    Registry& r = Groups();
    // The id is the index the group is about to get, which lets AudioGroups_Find index directly.
    // Groups leave the list only when all are destroyed, so ids stay fixed, and the first group
    // created becomes group 0.
    const auto id = static_cast<int32_t>(r.groups.size());
    AudioGroup* group = Audio_New<AudioGroup>(id, name, path);
    r.groups.push_back(group);
    return group;
}

AudioGroup* AudioGroups_Find(int32_t groupId)
{
    const AudioVector<AudioGroup*>& groups = Groups().groups;
    return groupId >= 0 && static_cast<size_t>(groupId) < groups.size() ? groups[static_cast<size_t>(groupId)]
                                                                           : nullptr;
}

int32_t AudioGroups_Count() { return static_cast<int32_t>(Groups().groups.size()); }

bool AudioGroups_Exists(int32_t groupId) { return AudioGroups_Find(groupId) != nullptr; }

bool AudioGroups_IsLoaded(int32_t groupId)
{
    // Group 0 counts as loaded even before it is created, when AudioGroups_Exists(0) is still
    // false.
    if (groupId == 0) return true;
    const AudioGroup* group = AudioGroups_Find(groupId);
    return group != nullptr && group->GetState() == AudioGroup_Loaded;
}

double AudioGroups_GetLoadProgress(int32_t groupId)
{
    if (groupId == 0) return 100.0;
    const AudioGroup* group = AudioGroups_Find(groupId);
    if (group == nullptr) return 0.0;
    if (group->GetState() == AudioGroup_Loaded) return 100.0;
    if (group->GetState() == AudioGroup_Loading) return group->GetProgress();
    return 0.0;
}

float AudioGroups_GetGain(int32_t groupId)
{
    const AudioGroup* group = AudioGroups_Find(groupId);
    return group != nullptr ? group->GetGain() : 1.0f;
}

void AudioGroups_AddSound(AudioAsset* asset)
{
    if (asset == nullptr) return;
    if (AudioGroup* group = AudioGroups_Find(static_cast<int32_t>(asset->groupId))) group->AddSound(asset);
}

void AudioGroups_Tick()
{
    for (AudioGroup* group : Groups().groups) group->Tick();
}

bool AudioGroups_PopLoaded(int32_t* groupId)
{
    AudioDeque<int32_t>& loaded = Groups().loaded;
    // On an empty queue the output is left untouched, so the caller must test the result before
    // reading it.
    if (loaded.empty()) return false;
    *groupId = loaded.front();
    loaded.pop_front();
    return true;
}

bool AudioGroups_PopReleasedData(void** data)
{
    AudioDeque<void*>& released = Groups().released;
    if (released.empty()) return false;
    *data = released.front();
    released.pop_front();
    return true;
}

void AudioGroups_DestroyAll()
{
    Registry& r = Groups();
    // Deleting a group can still add its data to the released queue, whereas the loaded ids are
    // dropped because they no longer name a group.
    for (AudioGroup* group : r.groups) Audio_Delete(group);
    r.groups.clear();
    r.loaded.clear();
    // The released data stays queued for the host, which owns it.
}
