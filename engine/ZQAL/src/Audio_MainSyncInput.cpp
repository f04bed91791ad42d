// The flat interface's sync-group and audio-input families.

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/AudioInput.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/SyncGroup.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_capture.h"

namespace {

// Serves two families of calls by number: sync groups, which play several assets together, and
// capture devices. Sync-group calls other than creation go through one helper that finds the
// stream context and then the group, and runs the operation only when both exist. Input calls name
// a device by its index in a freshly refreshed list until capture starts; from then on they use
// the pool handle that starting returned. That handle serves for reading and stopping while the
// device captures, and a successful stop gives it back to the pool.
template <class Op>
int32_t WithSyncGroup(int32_t id, Op op)
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    SyncGroup* group = context->GetSyncGroup(id);
    if (group == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio sync group");
    return static_cast<int32_t>(op(*context, *group));
}

// Used both for a handle the pool does not know and for an entry that is not capturing, so the
// caller sees one error for the two cases.
int32_t FailNoInput() { return Audio_FailInvalidIndex("Handle did not map to an active audio input"); }

} // namespace

// ---- sync groups --------------------------------------------------------------------------------

int32_t ZQAL_SyncGroupCreate(int32_t loop, int32_t* id)
{
    if (id == nullptr) return Audio_FailNullParameter();
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    *id = context->CreateSyncGroup(loop);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_SyncGroupFree(int32_t id)
{
    // The group parameter is left unnamed because the context frees by id; nothing may touch the
    // reference after that.
    return WithSyncGroup(id, [&](StreamContext& context, SyncGroup&) {
        context.FreeSyncGroup(id);
        return ZQAL_RESULT_OK;
    });
}

int32_t ZQAL_SyncGroupAddSound(int32_t id, int32_t assetId, int32_t* position)
{
    if (position == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&, SyncGroup& group) {
        // The range is tested before the lookup, so a voice id or a negative number ends up as
        // null and is reported like a missing asset.
        const AudioAsset* asset =
            assetId >= 0 && assetId < AudioId_TableSpan ? Audio_FindSound(assetId) : nullptr;
        if (asset == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio asset");
        // A track is refused until its asset's group has loaded, so the caller has to load the
        // group first.
        if (!AudioGroups_IsLoaded(static_cast<int32_t>(asset->groupId)))
            return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Audio group for asset has not been loaded");
        // The position is read back after the add: the first track of an empty group gets 0, the
        // third gets 2.
        group.AddAsset(assetId);
        *position = group.GetTrackCount() - 1;
        // A lambda without a stated return type needs its return statements to agree on one type,
        // hence the cast to match the failures above.
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_SyncGroupPlay(int32_t id)
{
    // The comma expression runs the call, drops whatever it returns and yields OK; pause, resume
    // and stop below follow the same pattern.
    return WithSyncGroup(id, [](StreamContext&, SyncGroup& group) { return (group.Play(), ZQAL_RESULT_OK); });
}

int32_t ZQAL_SyncGroupPause(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&, SyncGroup& group) { return (group.Pause(), ZQAL_RESULT_OK); });
}

int32_t ZQAL_SyncGroupResume(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&, SyncGroup& group) { return (group.Resume(), ZQAL_RESULT_OK); });
}

int32_t ZQAL_SyncGroupStop(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&, SyncGroup& group) { return (group.Stop(), ZQAL_RESULT_OK); });
}

int32_t ZQAL_SyncGroupGetPlaybackPosition(int32_t id, float* seconds)
{
    if (seconds == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&, SyncGroup& group) {
        *seconds = group.GetPlaybackPosition();
        return ZQAL_RESULT_OK;
    });
}

int32_t ZQAL_SyncGroupIsPaused(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&, SyncGroup& group) {
        *flag = group.GetState() == SyncGroup::Paused ? 1 : 0;
        return ZQAL_RESULT_OK;
    });
}

int32_t ZQAL_SyncGroupIsPlaying(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&, SyncGroup& group) {
        // A paused group counts as playing too, so for it both this call and
        // ZQAL_SyncGroupIsPaused report 1. The state is read once so that both comparisons see the
        // same value.
        const int32_t state = group.GetState();
        *flag = state == SyncGroup::Playing || state == SyncGroup::Paused ? 1 : 0;
        return ZQAL_RESULT_OK;
    });
}

// ---- audio input --------------------------------------------------------------------------------

int32_t ZQAL_InputGetCount(int32_t* count)
{
    // Counting refreshes the device list, so the result reflects the devices present now.
    if (count == nullptr) return Audio_FailNullParameter();
    *count = AudioInput_RefreshDevices();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetName(int32_t index, const char** name)
{
    if (name == nullptr) return Audio_FailNullParameter();
    // The index is looked up in the list as it stands after this refresh, so an index remembered
    // from before may name another device if the list has changed.
    AudioInput_RefreshDevices();
    const AudioString* found = AudioInput_DeviceName(index);
    if (found == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio input device");
    *name = found->c_str();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputStart(int32_t index, int32_t* handle)
{
    if (handle == nullptr) return Audio_FailNullParameter();
    AudioInput_RefreshDevices();
    const AudioString* name = AudioInput_DeviceName(index);
    if (name == nullptr) return Audio_FailInvalidIndex("Index does not map to an existing audio input device");
    AudioInputPool& pool = AudioInput_Pool();
    // The pool is searched by name, not index, so a device that already has an entry keeps its
    // handle even when its place in the list moves.
    int32_t found = pool.FindByName(*name);
    if (found < 0) {
        found = pool.Allocate();
        auto* input = Audio_New<AudioInput>(name->c_str());
        pool.Insert(found, input);
        // Whether the device opened is known only after construction. The input is already in its
        // slot by then, so releasing the slot is the whole cleanup.
        if (!input->HasDevice()) {
            pool.Release(found);
            return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to open audio input device");
        }
    }
    AudioInput* input = pool.Find(found);
    // An entry found by name may already be capturing; a second start is refused and the handle is
    // not written.
    if (input->IsCapturing())
        return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Audio input device is already active");
    if (!input->StartCapture()) return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to start audio input device");
    *handle = found;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputStop(int32_t handle)
{
    AudioInputPool& pool = AudioInput_Pool();
    AudioInput* input = pool.Find(handle);
    if (input == nullptr || !input->IsCapturing()) return FailNoInput();
    // The slot is released only after a successful stop. If stopping fails, the handle stays in
    // the pool.
    if (!input->StopCapture()) return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to close audio input device");
    pool.Release(handle);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetNumActive(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    *count = AudioInput_Pool().CountCapturing();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetActiveHandles(int32_t* handles, int32_t capacity, int32_t* written)
{
    if (handles == nullptr || written == nullptr) return Audio_FailNullParameter();
    const AudioVector<int32_t> capturing = AudioInput_Pool().CapturingHandles();
    int32_t n = 0;
    for (const int32_t handle : capturing) {
        // Handles beyond the capacity are dropped without an error: with three capturing and a
        // capacity of 2, two are written and the count is 2. A capacity of zero or less writes
        // none.
        if (n >= capacity) break;
        handles[n++] = handle;
    }
    *written = n;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetAvailable(int32_t handle, int32_t* bytes)
{
    if (bytes == nullptr) return Audio_FailNullParameter();
    AudioInput* input = AudioInput_Pool().Find(handle);
    if (input == nullptr || !input->IsCapturing()) return FailNoInput();
    // Starts at zero so that a query that writes nothing is reported as no data. The device counts
    // samples of two bytes, so 480 samples become 960 bytes.
    int32_t samples = 0;
    zqalcGetIntegerv(input->GetDevice(), ALC_CAPTURE_SAMPLES, 1, &samples);
    *bytes = samples * 2;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetData(int32_t handle, void* destination, int32_t bytes)
{
    if (destination == nullptr) return Audio_FailNullParameter();
    if (bytes < 0)
        return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Requested audio input data size cannot be less than 0");
    // An odd size would split a sample. Zero passes both checks and asks for no samples.
    if (bytes % 2 != 0)
        return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Requested audio input data size must be a multiple of 2");
    AudioInput* input = AudioInput_Pool().Find(handle);
    if (input == nullptr || !input->IsCapturing()) return FailNoInput();
    // The device wants a sample count, the reverse of the conversion in ZQAL_InputGetAvailable:
    // 960 bytes ask for 480 samples.
    zqalcCaptureSamples(input->GetDevice(), destination, bytes / 2);
    return ZQAL_RESULT_OK;
}
