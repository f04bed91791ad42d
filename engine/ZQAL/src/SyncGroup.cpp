// Sync groups.

#include "engine/ZQAL/src/SyncGroup.h"

#include <cfloat>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/DecodeTask.h"
#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Plays several assets in step: each track gets a voice whose source follows the first track's
// source, and list calls start, pause and stop them together. Play leads from Stopped to Playing,
// Pause and Resume switch between Playing and Paused, and Stop ends in Stopped or, while sources
// still fade, in Stopping. CheckFinished brings the group back to Stopped once none of its voices
// is active for it any more. Play fills m_sources in track order, so an index names the same track
// in m_tracks, m_sources and m_stopped.
void Check(const char* step, const char* function, int32_t line)
{
    Audio_CheckALError(step, AudioSource_Main, function, line);
}

} // namespace

SyncGroup::~SyncGroup()
{
    // The state is tested first because ForceStop logs an error for a group that is already
    // stopped.
    if (m_state != Stopped) ForceStop();
}

void SyncGroup::AddAsset(int32_t asset)
{
    if (m_state == Playing || m_state == Paused) {
        Audio_Log(2, "Error: Cannot add assets to a sync group that isn't stopped\n");
        return;
    }
    m_tracks.push_back({asset});
    // One flag per track, as SourceFadeStopList gets this array alongside the sources.
    m_stopped.push_back(0);
}

void SyncGroup::Play()
{
    // Playing during a fade cuts it short. ForceStop ends in Stopped, so the check below then
    // passes.
    if (m_state == Stopping) ForceStop();
    if (m_state != Stopped) {
        Audio_Log(2, "Error: Cannot play a sync group that isn't stopped\n");
        return;
    }
    if (m_tracks.empty()) {
        Audio_Log(2, "Error: Cannot play a sync group that contains no tracks\n");
        return;
    }
    // Every track gets its voice before anything is handed to the decoders,
    // the end-of-playback registry or the mixer.
    for (Track& track : m_tracks) {
        const AudioPlayRequest request(track.asset, FLT_MAX, m_loop != 0);
        if (request.IsUnplayable()) {
            Audio_Log(2, "Error: Failed to play sync group - playback configuration was invalid\n");
            // Voices taken for earlier tracks must be given back; the state has not left Stopped,
            // so Play can be tried again.
            Unwind();
            return;
        }
        AudioNoise* voice = Audio_GetSoundSourceToPlay(track.asset, request.priority);
        if (voice == nullptr) {
            Audio_Log(2, "Error: Failed to play sync group - could not acquire voice for channel\n");
            Unwind();
            return;
        }
        const uint32_t source = voice->SourceName();
        m_sources.push_back(source);
        // The source is pushed first, so front() exists even for the first track, which becomes
        // its own master. Sources 5, 6 and 7 would get masters 5, 5 and 5.
        ZQOpenAL::SourceSetInt(source, AL_SYNC_MASTER, static_cast<int32_t>(m_sources.front()));
        Check("Setting source sync master", "SyncGroup::Play", __LINE__);
        voice->decoded = request.asset->IsStreamFed();
        voice->Setup(request);
        voice->active = true;
        track.voice = voice;
        // The id is kept beside the pointer because a voice can be handed to another sound later;
        // CheckFinished compares the two.
        track.voiceId = static_cast<int32_t>(voice->voiceId);
    }
    for (Track& track : m_tracks) {
        AudioAsset* asset = Audio_FindSound(track.asset);
        // Stream-fed voices get a decode task to supply their data, and the context takes
        // ownership of it. Other assets play from their own buffer, which is only labelled here.
        if (track.voice->decoded) {
            if (StreamContext* context = StreamContext::Get())
                context->AddTask(Audio_New<DecodeTask>(*asset, *track.voice));
        } else if (asset->alBuffer > 0) {
            ZQOpenAL::BufferSetLabel(static_cast<uint32_t>(asset->alBuffer), asset->name.c_str());
            Check("Setting source buffer name", "SyncGroup::Play", __LINE__);
        }
        if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get())
            registry->Register(track.voice->sourceIndex, track.voiceId, track.asset);
    }
    // One call for all sources, made after the decode tasks and registry entries are in place, so
    // the tracks start together.
    ZQOpenAL::SourcePlayList(static_cast<int32_t>(m_sources.size()), m_sources.data());
    Check("Playing sources", "SyncGroup::Play", __LINE__);
    m_state = Playing;
}

// Undoes a Play that failed partway. Tracks not reached yet, and the one that failed, have no
// voice and are skipped.
void SyncGroup::Unwind()
{
    for (Track& track : m_tracks) {
        if (track.voice == nullptr) continue;
        const uint32_t source = track.voice->SourceName();
        // A source that is its own master has none.
        ZQOpenAL::SourceSetInt(source, AL_SYNC_MASTER, static_cast<int32_t>(source));
        Audio_ReleaseNoise(track.voice);
        track.voice = nullptr;
        track.voiceId = -1;
    }
    m_sources.clear();
}

void SyncGroup::Pause()
{
    if (m_state != Playing) {
        Audio_Log(2, "Error: Cannot pause a sync group that isn't playing\n");
        return;
    }
    ZQOpenAL::SourcePauseList(static_cast<int32_t>(m_sources.size()), m_sources.data());
    Check("Pausing sources", "SyncGroup::Pause", __LINE__);
    m_state = Paused;
}

void SyncGroup::Resume()
{
    if (m_state != Paused) {
        Audio_Log(2, "Error: Cannot resume a sync group that isn't paused\n");
        return;
    }
    // Playing a paused OpenAL source continues from where it was paused, so no offsets need
    // restoring.
    ZQOpenAL::SourcePlayList(static_cast<int32_t>(m_sources.size()), m_sources.data());
    Check("Playing sources", "SyncGroup::Resume", __LINE__);
    m_state = Playing;
}

void SyncGroup::MarkStopped()
{
    EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get();
    if (registry == nullptr) return;
    for (const Track& track : m_tracks)
        if (track.voice != nullptr) registry->MarkStopped(track.voice->sourceIndex);
}

// Takes the voice out of use and off its emitter but leaves the track's pointer set; Reset clears
// that, so callers can still walk the tracks.
void SyncGroup::Release(Track& track)
{
    if (track.voice == nullptr) return;
    track.voice->active = false;
    track.voice->stopping = false;
    if (track.voice->emitter != nullptr) track.voice->emitter->RemoveVoice(track.voice);
}

void SyncGroup::Stop()
{
    if (m_state != Playing && m_state != Paused) {
        Audio_Log(2, "Error: Cannot stop a sync group that isn't playing\n");
        return;
    }
    // The registry is told before the sources are touched, while every track still has its voice.
    MarkStopped();
    ZQOpenAL::SourceFadeStopList(static_cast<int32_t>(m_sources.size()), m_sources.data(), m_stopped.data());
    Check("Fading sources", "SyncGroup::Stop", __LINE__);
    bool all = true;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        // A flag of 1 means the source has already stopped. With flags 1, 0, 1 the outer tracks
        // are released at once, the middle one keeps its voice, and the group waits in Stopping
        // for CheckFinished.
        if (m_stopped[i] == 1) Release(m_tracks[i]);
        else all = false;
    }
    if (all) Reset();
    else m_state = Stopping;
}

void SyncGroup::ForceStop()
{
    if (m_state == Stopped) {
        Audio_Log(2, "Error: Cannot force stop a sync group that is already stopped\n");
        return;
    }
    // A group in Stopping was already marked by Stop.
    if (m_state != Stopping) MarkStopped();
    ZQOpenAL::SourceStopList(static_cast<int32_t>(m_sources.size()), m_sources.data());
    Check("Stopping sources", "SyncGroup::ForceStop", __LINE__);
    for (Track& track : m_tracks) Release(track);
    Reset();
}

// Keeps the tracks, so the same group can be played again. The flags are cleared so that an old 1
// is not taken for a stopped source at the next Stop.
void SyncGroup::Reset()
{
    for (Track& track : m_tracks) {
        track.voice = nullptr;
        track.voiceId = -1;
    }
    for (uint8_t& flag : m_stopped) flag = 0;
    m_sources.clear();
    m_state = Stopped;
}

// One voice that is active and still carries the track's id keeps the group going. If a track
// stored id 12 and its voice now has id 15, the voice serves another sound and does not count.
void SyncGroup::CheckFinished()
{
    if (m_state == Stopped) return;
    for (const Track& track : m_tracks)
        if (track.voice != nullptr && track.voice->active &&
            static_cast<int32_t>(track.voice->voiceId) == track.voiceId)
            return;
    Reset();
}

// The first source speaks for the group because the others are synced to it. The result is in
// seconds, and 0 when the group is stopped or fading out.
float SyncGroup::GetPlaybackPosition() const
{
    if ((m_state != Playing && m_state != Paused) || m_sources.empty()) return 0.0f;
    float seconds = 0.0f;
    ZQOpenAL::SourceGetFloat(m_sources.front(), AL_SEC_OFFSET, &seconds);
    Check("Getting source offset", "SyncGroup::GetPlaybackPosition", __LINE__);
    return seconds;
}
