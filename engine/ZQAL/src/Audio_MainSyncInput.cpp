// The flat interface's sync-group and audio-input families. Sync groups
// keep their slots but cannot play their tracks yet, and no capture device
// is opened yet: the calls that would need either fail with a clear text.

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/StreamContext.h"

namespace {

template <class Op>
int32_t WithSyncGroup(int32_t id, Op op)
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    if (context->GetSyncGroup(id) == nullptr)
        return Audio_FailInvalidIndex("Index did not map to an existing audio sync group");
    return op(*context);
}

int32_t FailSyncPlayback()
{
    return Audio_SetLastError(ZQAL_RESULT_FAILED, "Audio sync groups cannot play sounds yet");
}

int32_t FailNoInputDevice() { return Audio_FailInvalidIndex("Index did not map to an existing audio input device"); }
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
    return WithSyncGroup(id, [&](StreamContext& context) {
        context.FreeSyncGroup(id);
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_SyncGroupAddSound(int32_t id, int32_t assetId, int32_t* position)
{
    if (position == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&) {
        const AudioAsset* asset =
            assetId >= 0 && assetId < AudioId_TableSpan ? Audio_FindSound(assetId) : nullptr;
        if (asset == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio asset");
        if (!AudioGroups_IsLoaded(static_cast<int32_t>(asset->groupId)))
            return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Audio group for asset has not been loaded");
        return FailSyncPlayback();
    });
}

int32_t ZQAL_SyncGroupPlay(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&) { return FailSyncPlayback(); });
}

int32_t ZQAL_SyncGroupPause(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&) { return FailSyncPlayback(); });
}

int32_t ZQAL_SyncGroupResume(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&) { return FailSyncPlayback(); });
}

int32_t ZQAL_SyncGroupStop(int32_t id)
{
    return WithSyncGroup(id, [](StreamContext&) { return FailSyncPlayback(); });
}

int32_t ZQAL_SyncGroupGetPlaybackPosition(int32_t id, float* seconds)
{
    if (seconds == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&) {
        *seconds = 0.0f;
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_SyncGroupIsPaused(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&) {
        *flag = 0;
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

int32_t ZQAL_SyncGroupIsPlaying(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    return WithSyncGroup(id, [&](StreamContext&) {
        *flag = 0;
        return static_cast<int32_t>(ZQAL_RESULT_OK);
    });
}

// ---- audio input --------------------------------------------------------------------------------

int32_t ZQAL_InputGetCount(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    *count = 0;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetName(int32_t, const char** name)
{
    if (name == nullptr) return Audio_FailNullParameter();
    return FailNoInputDevice();
}

int32_t ZQAL_InputStart(int32_t, int32_t* handle)
{
    if (handle == nullptr) return Audio_FailNullParameter();
    return FailNoInputDevice();
}

int32_t ZQAL_InputStop(int32_t) { return FailNoInput(); }

int32_t ZQAL_InputGetNumActive(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    *count = 0;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_InputGetAvailable(int32_t, int32_t* bytes)
{
    if (bytes == nullptr) return Audio_FailNullParameter();
    return FailNoInput();
}

int32_t ZQAL_InputGetData(int32_t, void* destination, int32_t)
{
    if (destination == nullptr) return Audio_FailNullParameter();
    return FailNoInput();
}
