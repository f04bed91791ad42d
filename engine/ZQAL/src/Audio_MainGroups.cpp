// The flat interface's audio-group family.

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/Audio_Playback.h"

namespace {

// Lets callers outside the library handle audio groups by number, turning pointers, booleans and
// lookups into result codes. Calls that return a value check the output pointer first and write
// through it on success. Most of the work is passed on to the AudioGroups functions or to the
// group object, while questions about membership are answered by scanning the asset table for
// records whose groupId matches. Loading and released data are followed by polling: the two calls
// at the end hand out one waiting item per call.
int32_t FailNoGroup() { return Audio_FailInvalidIndex("Index did not map to an existing audio group"); }

// Assets of the group in asset-table order.
template <class Op>
void ForEachGroupAsset(int32_t groupId, Op op)
{
    const AudioVector<AudioAsset*>& assets = Audio_SoundTable(AudioTable_Assets);
    // Empty slots are skipped, and the slot number itself is passed on, since that is the id
    // Audio_FindSound takes.
    for (size_t i = 0; i < assets.size(); ++i)
        if (assets[i] != nullptr && assets[i]->groupId == static_cast<uint32_t>(groupId)) op(static_cast<int32_t>(i));
}

} // namespace

int32_t ZQAL_GroupCreate(const char* name, const char* path, int32_t* groupId)
{
    if (groupId == nullptr) return Audio_FailNullParameter();
    AudioGroup* group = AudioGroups_Create(name, path);
    if (group == nullptr) return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to create audio group\n");
    // Records already in the table may carry this group's id, so they are joined to it here,
    // before the caller learns the id.
    ForEachGroupAsset(group->GetId(), [&](int32_t index) { group->AddSound(Audio_FindSound(index)); });
    *groupId = group->GetId();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupSetAssetData(int32_t groupId, int32_t indexInGroup, const uint8_t* data)
{
    // The pair of group id and index within the group picks the record; the search ends at the
    // first match. This index is not the asset id: it counts inside one group.
    for (AudioAsset* asset : Audio_SoundTable(AudioTable_Assets)) {
        if (asset == nullptr || asset->groupId != static_cast<uint32_t>(groupId) ||
            asset->indexInGroup != static_cast<uint32_t>(indexInGroup))
            continue;
        // The buffer is freed before the data pointer changes, so the record does not keep a
        // buffer alongside data it was not given with. The bytes are not copied here, so they must
        // outlive the record's use of them.
        FreeALBuffer(*asset);
        asset->data = data;
        return ZQAL_RESULT_OK;
    }
    return Audio_FailInvalidIndex("An audio asset from the given audio group with the given index could not be found");
}

int32_t ZQAL_GroupLoad(int32_t groupId, void* data)
{
    AudioGroup* group = AudioGroups_Find(groupId);
    // An unknown group and a load that is refused give the caller the same error.
    if (group == nullptr || !group->Load(data))
        return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Failed to load audio group");
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupUnload(int32_t groupId)
{
    AudioGroup* group = AudioGroups_Find(groupId);
    if (group == nullptr || !group->Unload())
        return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Failed to unload audio group");
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetCount(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    *count = AudioGroups_Count();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetState(int32_t groupId, int32_t* state)
{
    if (state == nullptr) return Audio_FailNullParameter();
    const AudioGroup* group = AudioGroups_Find(groupId);
    if (group == nullptr) return FailNoGroup();
    *state = group->GetState();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetLoadProgress(int32_t groupId, double* progress)
{
    // Unlike the state query, this one does not reject an unknown id; whatever
    // AudioGroups_GetLoadProgress answers is passed on with an OK result.
    if (progress == nullptr) return Audio_FailNullParameter();
    *progress = AudioGroups_GetLoadProgress(groupId);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetName(int32_t groupId, const char** text)
{
    if (text == nullptr) return Audio_FailNullParameter();
    // An unknown group gives an empty text and still returns OK, so the result code does not tell
    // whether the group exists. The text is not copied; it belongs to the group.
    const AudioGroup* group = AudioGroups_Find(groupId);
    *text = group != nullptr ? group->GetName().c_str() : "";
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetPath(int32_t groupId, const char** text)
{
    if (text == nullptr) return Audio_FailNullParameter();
    const AudioGroup* group = AudioGroups_Find(groupId);
    *text = group != nullptr ? group->GetPath().c_str() : "";
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetNumAssets(int32_t groupId, int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    // Without this check an unknown group would look like an existing group with no assets.
    if (!AudioGroups_Exists(groupId)) return FailNoGroup();
    int32_t n = 0;
    ForEachGroupAsset(groupId, [&](int32_t) { ++n; });
    *count = n;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetAssetIds(int32_t groupId, int32_t* ids)
{
    if (ids == nullptr) return Audio_FailNullParameter();
    // There is no capacity argument: the array needs room for the count ZQAL_GroupGetNumAssets
    // reports. If slots 2 and 5 belong to the group, ids[0] becomes 2 and ids[1] becomes 5. With
    // no match nothing is written and the result is still OK.
    int32_t n = 0;
    ForEachGroupAsset(groupId, [&](int32_t index) { ids[n++] = index; });
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetGain(int32_t groupId, float* gain)
{
    if (gain == nullptr) return Audio_FailNullParameter();
    const AudioGroup* group = AudioGroups_Find(groupId);
    if (group == nullptr) return FailNoGroup();
    *gain = group->GetGain();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupSetGain(int32_t groupId, float gain, int32_t milliseconds)
{
    AudioGroup* group = AudioGroups_Find(groupId);
    if (group == nullptr) return FailNoGroup();
    group->SetGain(gain, milliseconds);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupStopAll(int32_t groupId)
{
    // An id that matches no playing voice stops nothing and is not an error.
    Audio_StopGroup(groupId);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_GroupGetNextLoaded(int32_t* groupId)
{
    if (groupId == nullptr) return Audio_FailNullParameter();
    // NO_DATA says that nothing is waiting, so a caller can repeat the call until it appears.
    return AudioGroups_PopLoaded(groupId) ? ZQAL_RESULT_OK : ZQAL_RESULT_NO_DATA;
}

int32_t ZQAL_GroupGetNextReleasedData(void** data)
{
    if (data == nullptr) return Audio_FailNullParameter();
    return AudioGroups_PopReleasedData(data) ? ZQAL_RESULT_OK : ZQAL_RESULT_NO_DATA;
}
