#pragma once
// Which voices have ended. Every started voice other than a queue's gets a
// record under its source; a stop, a failed decode or the mixer finding the
// source finished marks one record of that source as ended (at most as many
// as there are records), and the library tick collects the ended records for
// the "sound ended" events. Its lock comes after the context's.

#include <cstdint>
#include <map>

#include "engine/ZQAL/src/Audio_Host.h"

struct PlaybackEndRecord {
    int32_t voiceId = 0;
    int32_t soundId = 0;
    uint8_t stopped = 0; // 1 stopped or flushed, 0 played to its end

    int32_t GetVoiceId() const { return voiceId; }
    int32_t GetSoundId() const { return soundId; }
    bool WasStopped() const { return stopped != 0; }
};

class EndOfPlaybackRegistry {
public:
    EndOfPlaybackRegistry() = default;
    EndOfPlaybackRegistry(const EndOfPlaybackRegistry&) = delete;
    EndOfPlaybackRegistry& operator=(const EndOfPlaybackRegistry&) = delete;

    // These two do nothing while the table of source names does not exist.
    void Register(int32_t sourceIndex, int32_t voiceId, int32_t soundId);
    void MarkStopped(int32_t sourceIndex);
    // The sources the mixer found finished; the list is emptied.
    void MarkFinished(AudioVector<uint32_t>& sourceNames);
    // Each ended source's oldest record moves to the output.
    void Collect();
    // Every record becomes stopped and moves to the output (the sources are
    // being rebuilt).
    void FlushAll();
    // The oldest collected record; false when there is none.
    bool TakeNext(PlaybackEndRecord* record);

private:
    // Whether one more ended record of the source fits: fewer pending than recorded.
    bool HasRoom(uint32_t name);

    AudioMutex m_mutex;
    std::map<uint32_t, AudioDeque<PlaybackEndRecord>, std::less<uint32_t>,
             AudioAllocator<std::pair<const uint32_t, AudioDeque<PlaybackEndRecord>>>>
        m_records;
    AudioDeque<uint32_t> m_pending;
    AudioDeque<PlaybackEndRecord> m_output;
};

// The library's registry, or null; made at start-up, destroyed at quit.
EndOfPlaybackRegistry* EndOfPlaybackRegistry_Get();
EndOfPlaybackRegistry* EndOfPlaybackRegistry_Create();
void EndOfPlaybackRegistry_Destroy();

// The mixer's hand-over of the sources it found stopped (the list is emptied
// either way). The mixer calls it holding the context's lock, so a voice
// stopped and replaced on the game thread in between cannot have the old
// voice's stop counted against the new one.
void EndOfPlayback_MarkFinished(AudioVector<uint32_t>& sourceNames);
