/*
 * Drives the audio library once per frame and turns what it reports into asynchronous script
 * events. Audio_Tick first advances the library, then drains ended voices, finished queue buffers,
 * loaded groups and recorded input, each becoming a map posted under its own event kind. Draining
 * queue events also drops the buffer references taken by Audio_QueueBuffer, so skipping it would
 * keep those buffers in use. Audio_Quit ends this cycle and frees the group data left over.
 */
#include "engine/Files/Sound/Audio_Frame.h"

#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Sound/Audio_Data.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"

namespace {

// A map entry whose value is its number.
constexpr const char* NoText = nullptr;

// Asynchronous "Other" subkinds posted by audio.
constexpr int kAsyncAudioGroupLoaded = 72;
constexpr int kAsyncAudioRecording = 73;
constexpr int kAsyncAudioQueue = 74;
constexpr int kAsyncSystem = 75;
constexpr int kAsyncPlaybackEnded = 80;

void GenerateEndOfPlaybackEvents()
{
    if (!AudioState_Allow("Audio_GenerateEndOfPlaybackEvents")) return;
    ZQAL_EndedEvent ended{};
    while (Audio_CheckResult(ZQAL_AudioGetNextEndedEvent(&ended)) == ZQAL_RESULT_OK) {
        // The first argument counts the entries that follow, each a key, a number and a text. It
        // must match the list: three entries here make nine further arguments.
        const int map = CreateDsMap(3, "sound_id", static_cast<double>(ended.voiceId), NoText, "asset_id",
                                    static_cast<double>(ended.soundId), NoText, "was_stopped",
                                    ended.stopped != 0 ? 1.0 : 0.0, NoText);
        AsyncEvent_Post(map, kAsyncPlaybackEnded);
    }
}

void TickGroups()
{
    if (!AudioState_Allow("Audio_TickGroups")) return;
    // Waiting files go in first, so a group that becomes ready at once can be announced in this
    // same frame.
    Audio_LoadPendingGroups();
    int32_t group = -1;
    while (Audio_CheckResult(ZQAL_GroupGetNextLoaded(&group)) == ZQAL_RESULT_OK) {
        // The "type" entry carries a text, so its 0.0 only fills the number's place.
        const int map = CreateDsMap(2, "type", 0.0, "audiogroup_load", "group_id", static_cast<double>(group), NoText);
        AsyncEvent_Post(map, kAsyncAudioGroupLoaded);
    }
    Audio_FreeReleasedGroupData();
}

void TickInputs()
{
    if (!AudioState_Allow("Audio_TickInputs")) return;
    int32_t active = 0;
    if (Audio_CheckResult(ZQAL_InputGetNumActive(&active)) != ZQAL_RESULT_OK || active <= 0) return;
    // Recording handles are reused in the order they were released, so the
    // active ones are asked for rather than counted from 0.
    std::vector<int32_t> handles(static_cast<size_t>(active));
    int32_t listed = 0;
    if (Audio_CheckResult(ZQAL_InputGetActiveHandles(handles.data(), active, &listed)) != ZQAL_RESULT_OK) return;
    // Goes by the number of handles actually written, not by the number asked for.
    for (int32_t i = 0; i < listed; ++i) {
        const int32_t handle = handles[static_cast<size_t>(i)];
        int32_t bytes = 0;
        if (ZQAL_InputGetAvailable(handle, &bytes) != ZQAL_RESULT_OK || bytes <= 0) continue;
        const int32_t index = Buffer_Create(bytes, eBuffer_Fast, 0);
        // Creation is judged by looking the index up again; without a buffer the remaining inputs
        // are left for a later frame.
        IBuffer* buffer = Buffer_GetByIndex(index);
        if (buffer == nullptr) return;
        if (ZQAL_InputGetData(handle, buffer->m_pData, bytes) != ZQAL_RESULT_OK) {
            DebugConsole.Output("Error: Failed to fetch data for audio input handle %d\n", handle);
            // No event will carry this buffer, so it has to be freed here.
            Buffer_Free(index);
            return;
        }
        // The library wrote straight into the block, so the used size is set by hand, capped at
        // the buffer's own size.
        buffer->m_UsedSize = static_cast<uint32_t>(bytes) < buffer->m_Size ? static_cast<uint32_t>(bytes)
                                                                             : buffer->m_Size;
        const int map = CreateDsMap(3, "buffer_id", static_cast<double>(index), NoText, "channel_index",
                                    static_cast<double>(handle), NoText, "data_len", static_cast<double>(bytes),
                                    NoText);
        // The buffer travels with the event and is not freed here once posted.
        AsyncEvent_PostWithBuffer(map, index, kAsyncAudioRecording);
    }
}

} // namespace

void Audio_Tick()
{
    if (!AudioState_Allow("Audio_Tick")) return;
    // Microseconds become nanoseconds: a step of 16667 is passed as 16667000. The step precedes
    // the tick, so the events gathered below follow this frame's mixing.
    if (SteppedMix_IsOn()) Audio_CheckResult(ZQAL_StepFrame(GameClock_StepMicros() * 1000));
    Audio_CheckResult(ZQAL_Tick());
    GenerateEndOfPlaybackEvents();
    Audio_GenerateQueueEvents();
    TickGroups();
    TickInputs();
}

void Audio_SubTick()
{
    if (!AudioState_Allow("Audio_SubTick")) return;
    Audio_CheckResult(ZQAL_SubTick());
}

void Audio_GenerateQueueEvents()
{
    if (!AudioState_Allow("Audio_GenerateQueueEvents")) return;
    int32_t count = 0;
    if (Audio_CheckResult(ZQAL_QueueGetNumEvents(&count)) != ZQAL_RESULT_OK || count <= 0) return;
    // ZQAL_QueueGetEvents is given no size, so the array must hold the full count just read.
    std::vector<ZQAL_QueueEvent> events(static_cast<size_t>(count));
    if (Audio_CheckResult(ZQAL_QueueGetEvents(events.data())) != ZQAL_RESULT_OK) return;
    for (const ZQAL_QueueEvent& event : events) {
        // Undoes one Audio_QueueBuffer reference per event. If the buffer is no longer found, the
        // event is posted all the same.
        if (IBuffer* buffer = Buffer_GetByIndex(event.bufferId)) Buffer_ReleaseRef(buffer);
        const int map = CreateDsMap(3, "queue_id", static_cast<double>(event.queueId), NoText, "buffer_id",
                                    static_cast<double>(event.bufferId), NoText, "queue_shutdown",
                                    event.shutdown != 0 ? 1.0 : 0.0, NoText);
        AsyncEvent_Post(map, kAsyncAudioQueue);
    }
}

void Audio_Quit()
{
    // Tested before AudioState_Allow so that a second call, with the state already 2, returns
    // quietly.
    if (Audio_IsSwitchedOff() || AudioState_Get() == 2) return;
    if (!AudioState_Allow("Audio_Quit")) return;
    // The library stops first, because until then it may still be reading group blocks; only
    // afterwards are the returned and the waiting blocks freed.
    Audio_CheckResult(ZQAL_Quit());
    AudioState_Set(2);
    AudioState_ForgetStreams();
    Audio_FreeReleasedGroupData();
    Audio_DropPendingGroups();
}

void Audio_PostSystemStatusEvent()
{
    bool available = false;
    // The engine is asked only when audio is switched on; otherwise the status stays
    // "unavailable".
    if (!Audio_IsSwitchedOff()) available = Audio_EngineIsAvailable();
    const int map = CreateDsMap(2, "event_type", 0.0, "audio_system_status", "status", 0.0,
                                available ? "available" : "unavailable");
    AsyncEvent_Post(map, kAsyncSystem);
}
