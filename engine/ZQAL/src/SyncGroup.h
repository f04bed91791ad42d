#pragma once
// A group of sounds that play as sample-aligned tracks of one piece: every
// track starts in one call with one play time and one sync master, so the
// mixer starts them on the same sample; they pause, resume and stop
// together. Main thread only.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

class AudioNoise;

class SyncGroup {
public:
    enum State : int32_t { Stopped = 0, Playing = 1, Paused = 2, Stopping = 3 };

    explicit SyncGroup(int32_t loop) : m_loop(loop) {}
    ~SyncGroup();
    SyncGroup(const SyncGroup&) = delete;
    SyncGroup& operator=(const SyncGroup&) = delete;

    int32_t GetLoop() const { return m_loop; }
    int32_t GetState() const { return m_state; }
    int32_t GetTrackCount() const { return static_cast<int32_t>(m_tracks.size()); }

    // Refusals are logged and change nothing.
    void AddAsset(int32_t asset);
    void Play();
    void Pause();
    void Resume();
    // Fades the tracks out; a group with nothing left to fade stops at once.
    void Stop();
    void ForceStop();
    // Seconds into the first track while playing or paused, else 0.
    float GetPlaybackPosition() const;
    // Called once per library tick: a group whose voices all ended stops.
    void CheckFinished();

private:
    struct Track {
        int32_t asset;
        AudioNoise* voice = nullptr;
        int32_t voiceId = -1;
    };
    void MarkStopped();
    void Release(Track& track);
    void Reset();
    // Gives back the voices a failed Play took, so none is left marked active
    // without a started source.
    void Unwind();

    AudioVector<Track> m_tracks;
    AudioVector<uint32_t> m_sources; // the first is every other's sync master
    AudioVector<uint8_t> m_stopped;
    int32_t m_state = Stopped;
    int32_t m_loop;
};
