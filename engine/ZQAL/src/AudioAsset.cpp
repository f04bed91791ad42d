// The four sound tables, asset registration, and turning a record's data
// into what its voices play.

#include "engine/ZQAL/src/AudioAsset.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/VorbisStream.h"
#include "engine/ZQAL/src/WavFormat.h"
#include "engine/ZQAL/src/WavMemory.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

struct NameHash {
    // Hashes the characters through a string_view, so two strings with equal text always land in
    // the same bucket, as the map's equality test requires.
    size_t operator()(const AudioString& s) const { return std::hash<std::string_view>()(std::string_view(s)); }
};

// One set of tables for the whole library. A slot number is part of a sound id, so freeing a
// single record leaves a null in its place; erasing the entry would shift the ids of all later
// records.
struct SoundTables {
    AudioVector<AudioAsset*> tables[AudioTable_Count];
    // Parallel to the asset table.
    AudioVector<AudioString> names;
    std::unordered_map<AudioString, int32_t, NameHash, std::equal_to<AudioString>,
                       AudioAllocator<std::pair<const AudioString, int32_t>>>
        byName;
};

SoundTables& Tables()
{
    // Built on the first call, so a caller that runs during static initialisation still finds
    // constructed tables.
    static SoundTables tables;
    return tables;
}

// The u32 length word of a record's data and the bytes after it.
const uint8_t* Payload(const AudioAsset& asset, uint32_t* length)
{
    *length = Wav_U32(asset.data);
    // The data pointer must not be null here; Prepare tests it before calling. With a length word
    // of 10, the payload is bytes 4 to 13 of the record's data.
    return asset.data + 4;
}

} // namespace

AudioAsset::~AudioAsset()
{
    // The buffer is the record's own and goes with it. The queue voice and the sample data are
    // only referred to, so neither is deleted here.
    FreeALBuffer(*this);
    queueVoice = nullptr;
    gain.Release();
}

void AudioAsset_ApplyKind(AudioAsset& asset, int32_t kind)
{
    // Flags are only ever set, so the record should be a fresh one. A code outside these cases,
    // such as 0 or 101, sets none, and Prepare then reads the data as a WAV image.
    if (kind >= 1 && kind <= 100) {
        asset.streamed = true;
        asset.compressed = true;
    } else if (kind == 102) {
        asset.compressed = true;
    } else if (kind == 103) {
        asset.decompressOnLoad = true;
    } else if (kind == 104) {
        asset.placeholder = true;
    }
}

int32_t ZQAL_SoundAdd(const ZQAL_SoundDescription* description, int32_t* index)
{
    // Both pointers are tested before anything is allocated. The index is written only on success,
    // so a failing call leaves the caller's value as it was.
    if (description == nullptr || index == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = Audio_New<AudioAsset>();
    asset->name = description->name != nullptr ? description->name : "";
    asset->path = description->path != nullptr ? description->path : "";
    asset->gain.SetTarget(description->gain, 0);
    asset->indexInGroup = static_cast<uint32_t>(description->indexInGroup);
    asset->groupId = static_cast<uint32_t>(description->groupId);
    // Zero, like the default of -1, means no buffer: FreeALBuffer ignores both.
    asset->alBuffer = 0;
    asset->info.duration = description->duration;
    AudioAsset_ApplyKind(*asset, description->kind);

    SoundTables& t = Tables();
    AudioVector<AudioAsset*>& assets = t.tables[AudioTable_Assets];
    int32_t slot = -1;
    for (size_t i = 0; i < assets.size(); ++i) {
        if (assets[i] != nullptr) continue;
        if (i < t.names.size() && !t.names[i].empty()) {
            // No table holds the new record yet, so this path has to delete it itself.
            Audio_Delete(asset);
            return Audio_SetLastError(ZQAL_RESULT_FAILED, "Audio index already contains asset data");
        }
        slot = static_cast<int32_t>(i);
        break;
    }
    if (slot < 0) {
        slot = static_cast<int32_t>(assets.size());
        assets.push_back(nullptr);
    }
    assets[static_cast<size_t>(slot)] = asset;
    // The name list must reach the slot before it is written; a slot just appended to the table
    // has no entry there yet.
    if (t.names.size() <= static_cast<size_t>(slot)) t.names.resize(static_cast<size_t>(slot) + 1);
    t.names[static_cast<size_t>(slot)] = asset->name;
    // emplace leaves an existing entry alone: if slots 2 and 5 share a name, the name keeps
    // finding 2, and 5 is reached by its id.
    t.byName.emplace(asset->name, slot);

    AudioGroups_AddSound(asset);
    *index = slot;
    return ZQAL_RESULT_OK;
}

// The table number is not checked and must be below AudioTable_Count. The reference is to the live
// table, so changes made through it take effect at once.
AudioVector<AudioAsset*>& Audio_SoundTable(int32_t table) { return Tables().tables[table]; }

AudioAsset* Audio_FindSound(int32_t id)
{
    // These bounds also keep the division below within the four tables: 200,003 gives table 2,
    // slot 3, and the highest accepted id, 399,999, gives table 3.
    if (id < 0 || id >= AudioId_FirstVoice) return nullptr;
    const AudioVector<AudioAsset*>& table = Tables().tables[id / AudioId_TableSpan];
    const auto slot = static_cast<size_t>(id % AudioId_TableSpan);
    return slot < table.size() ? table[slot] : nullptr;
}

int32_t Audio_FindAssetByName(const char* name)
{
    if (name == nullptr) return -1;
    const auto& byName = Tables().byName;
    auto found = byName.find(AudioString(name));
    return found != byName.end() ? found->second : -1;
}

const char* Audio_GetAssetName(int32_t index)
{
    const auto& names = Tables().names;
    if (index < 0 || static_cast<size_t>(index) >= names.size() || names[static_cast<size_t>(index)].empty())
        return nullptr;
    // The pointer leads into the list's own string, so it holds only until the list grows or is
    // cleared; copy the text to keep it longer.
    return names[static_cast<size_t>(index)].c_str();
}

int32_t Audio_GetAssetNameCount()
{
    return static_cast<int32_t>(Tables().names.size());
}

int32_t Audio_TakeSoundSlot(int32_t table)
{
    // The slot stays null until the caller stores a record in it, so a second call before that
    // returns the same slot.
    AudioVector<AudioAsset*>& records = Tables().tables[table];
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i] == nullptr) return static_cast<int32_t>(i);
    records.push_back(nullptr);
    return static_cast<int32_t>(records.size() - 1);
}

void Audio_FreeSoundSlot(int32_t table, int32_t slot)
{
    AudioVector<AudioAsset*>& records = Tables().tables[table];
    if (slot < 0 || static_cast<size_t>(slot) >= records.size()) return;
    // The slot is emptied before the record is destroyed, so a lookup during the destruction
    // cannot return a half-destroyed record.
    Audio_Delete(std::exchange(records[static_cast<size_t>(slot)], nullptr));
}

void Audio_DestroySounds()
{
    SoundTables& t = Tables();
    for (AudioVector<AudioAsset*>& table : t.tables) {
        for (AudioAsset* asset : table) Audio_Delete(asset);
        table.clear();
    }
    t.names.clear();
    t.byName.clear();
}

// ---- sample data ------------------------------------------------------------------------------

void FreeALBuffer(AudioAsset& asset)
{
    // Resetting the field to -1 at the end makes a repeated call stop here.
    if (asset.alBuffer <= 0) return;
    const auto name = static_cast<uint32_t>(asset.alBuffer);
    if (!ZQOpenAL::IsBuffer(name)) return;
    ZQOpenAL::DeleteBuffers(1, &name);
    Audio_CheckALError("Deleting buffer", AudioSource_Main, "FreeALBuffer", __LINE__);
    asset.alBuffer = -1;
}

uint32_t DecodeMemoryStream(AudioAsset& asset, const uint8_t* payload, uint32_t length)
{
    Audio_Log(AudioLog_Info, "Decoding %s...", asset.name.c_str());
    uint32_t name = 0;
    ZQOpenAL::GenBuffers(1, &name);
    Audio_CheckALError("Generating buffer", AudioSource_Main, "DecodeMemoryStream", __LINE__);
    StreamBlock* block = Vorbis_DecodeMemory(payload, length);
    if (block == nullptr) {
        ZQOpenAL::DeleteBuffers(1, &name);
        return 0;
    }
    ZQOpenAL::BufferData(name, block->format, block->data, static_cast<int32_t>(block->written), block->sampleRate);
    const bool buffered =
        Audio_CheckALError("Buffering data", AudioSource_Main, "DecodeMemoryStream", __LINE__) == AL_NO_ERROR;
    // The samples outlive the block that described them, so their address is saved before the
    // block goes. On success the new buffer still uses them; on failure they are freed here.
    void* samples = block->data;
    Audio_Delete(block);
    if (!buffered) {
        Audio_Free(samples);
        ZQOpenAL::DeleteBuffers(1, &name);
        return 0;
    }
    return name;
}

void Prepare(AudioAsset& asset)
{
    // This test has to precede the compressed one, because streamed kinds carry both flags.
    if (asset.data == nullptr || asset.streamed) return;
    uint32_t length = 0;
    const uint8_t* payload = Payload(asset, &length);
    if (asset.decompressOnLoad) {
        const uint32_t name = DecodeMemoryStream(asset, payload, length);
        asset.alBuffer = static_cast<int32_t>(name);
        // The buffer frees the decoded samples when it is deleted.
        ZQOpenAL::BufferTakeOwnership(name);
        Audio_CheckALError("Flagging buffer", AudioSource_Main, "Prepare", __LINE__);
        return;
    }
    if (asset.compressed) {
        // Nothing is copied: the pending pointer leads into the record's data, which must stay
        // valid while a voice can still decode from it. Audio_GroupIsSilent tells when a group has
        // reached that point.
        asset.pendingData = payload;
        asset.pendingLength = length;
        return;
    }
    const uint32_t name = Buffer_CreateFromWavMemory(payload, length);
    const int32_t error = Audio_CheckALError("Creating buffer from image", AudioSource_Main, "Prepare", __LINE__);
    if (error != AL_NO_ERROR || name == 0) {
        Audio_LogError("Error: Failed to create AL buffer from file image");
        return;
    }
    asset.alBuffer = static_cast<int32_t>(name);
}

void Audio_PrepareGroupAssets(int32_t groupId)
{
    if (!AudioGroups_Exists(groupId)) return;
    for (AudioAsset* asset : Tables().tables[AudioTable_Assets])
        if (asset != nullptr && asset->groupId == static_cast<uint32_t>(groupId)) Prepare(*asset);
}

bool Audio_GroupIsSilent(int32_t groupId)
{
    for (const AudioNoise* voice : Audio_Voices()) {
        if (!voice->active) continue;
        // The lookup covers all four tables, so a playing queue or file stream also counts if its
        // record carries this group. A voice whose sound no longer exists is passed over.
        const AudioAsset* asset = Audio_FindSound(voice->soundId);
        if (asset != nullptr && asset->groupId == static_cast<uint32_t>(groupId)) return false;
    }
    // A stopped voice's decode task may read its compressed sound until its
    // worker next runs; the group's data must outlive that read.
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return true;
    for (const AudioAsset* asset : Tables().tables[AudioTable_Assets]) {
        if (asset == nullptr || asset->groupId != static_cast<uint32_t>(groupId) || asset->pendingData == nullptr)
            continue;
        // The range ends one past the last payload byte.
        if (context->ReadsMemory(asset->pendingData, asset->pendingData + asset->pendingLength)) return false;
    }
    return true;
}
