#pragma once
// Audio groups: sets of sound assets whose sample data comes from one group
// file. A group is unloaded, loading, loaded or unloading; loading prepares
// its assets on a loader thread of its own, and the library tick finishes
// loads and unloads. Group 0 is the default group: prepared when the library
// starts and loaded for good. A group's gain multiplies the gain of every
// voice of its assets.
//
// Everything here runs on the main thread except the loader, which prepares
// the assets and then sets the group's done flag; the tick polls that flag.

#include <atomic>
#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/GainRamp.h"

struct AudioAsset;

enum AudioGroupState : int32_t {
    AudioGroup_Unloaded = 0,
    AudioGroup_Loading = 1,
    AudioGroup_Loaded = 2,
    AudioGroup_Unloading = 3,
};

class AudioGroup {
public:
    AudioGroup(int32_t id, const char* name, const char* path);
    // Frees its assets' buffers, hands its data back, joins its loader.
    ~AudioGroup();
    AudioGroup(const AudioGroup&) = delete;
    AudioGroup& operator=(const AudioGroup&) = delete;

    int32_t GetId() const { return m_id; }
    int32_t GetState() const { return m_state; }
    // Logs the change; entering the loaded state joins the loader and
    // queues the id as loaded.
    void SetState(int32_t state);
    const AudioString& GetName() const { return m_name; }
    const AudioString& GetPath() const { return m_path; }
    int32_t GetProgress() const { return m_progress.load(std::memory_order_acquire); }

    // A loading or loaded group prepares the asset at once.
    void AddSound(AudioAsset* asset);
    const AudioVector<AudioAsset*>& GetSounds() const { return m_sounds; }

    void SetGain(float gain, int32_t milliseconds);
    float GetGain() const { return m_gain.GetCurrent(); }

    // False when the group has no sounds or is not unloaded.
    bool Load(void* data);
    // False unless loaded (group 0 never unloads).
    bool Unload();
    // Gain ramp, a finished unload, a finished load.
    void Tick();

private:
    static uint32_t LoaderThread(void* argument);
    // Frees every asset's buffer and queues the data for the host.
    void ReleaseData();

    int32_t m_state = AudioGroup_Unloaded;
    int32_t m_id;
    std::atomic<int32_t> m_progress{0};
    std::atomic<bool> m_done{false};
    void* m_data = nullptr;
    AudioString m_name;
    AudioString m_path;
    AudioThread m_loader;
    AudioVector<AudioAsset*> m_sounds;
    GainRamp m_gain{1.0f};
};

// ---- the registry (ids count up from 0 in creation order) ----

// A new group with the next id; null when that id is taken.
AudioGroup* AudioGroups_Create(const char* name, const char* path);
AudioGroup* AudioGroups_Find(int32_t groupId);
int32_t AudioGroups_Count();
bool AudioGroups_Exists(int32_t groupId);
// True for group 0, else for a group that exists and is loaded.
bool AudioGroups_IsLoaded(int32_t groupId);
// 100 for group 0 and loaded groups, the progress while loading, else 0.
double AudioGroups_GetLoadProgress(int32_t groupId);
// The current gain of the group's ramp; 1 for a missing group.
float AudioGroups_GetGain(int32_t groupId);
// The asset's group (when it exists) takes it into its list.
void AudioGroups_AddSound(AudioAsset* asset);
// Every group's tick (the library tick).
void AudioGroups_Tick();
// Ids of finished loads, and group data given up by unloads, oldest first.
bool AudioGroups_PopLoaded(int32_t* groupId);
bool AudioGroups_PopReleasedData(void** data);
// Destroys every group (library quit); data they still held stays queued
// for the host to take.
void AudioGroups_DestroyAll();
