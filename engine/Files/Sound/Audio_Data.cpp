/*
 * Registers the sounds, sound data and audio groups of the game data with the audio library, and
 * loads further group files on request. Each chunk reader walks its offset table twice, first to
 * check every entry and then to register, so a malformed chunk is refused before anything from it
 * is registered. A group file goes from Audio_GroupLoad onto the Pending list, and
 * Audio_LoadPendingGroups checks it and hands its block to the library. Blocks the library gives
 * back are freed by Audio_FreeReleasedGroupData. The list has no lock, so its users must share one
 * thread.
 */
#include "engine/Files/Sound/Audio_Data.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

constexpr const char* kTag = "Files/Sound/Audio_Interface";
constexpr uint32_t kStreamedKind = 100;

// A group file read and waiting to be handed to the library.
struct PendingGroup {
    PendingGroup* next;
    const char* fileName; // the library's text
    // Audio_LoadPendingGroups passes over a record with any other value and leaves it in the list.
    int32_t state;        // 2: read, waiting
    // Belongs to the record until the library accepts the group; on every other path it is freed
    // together with the record.
    uint8_t* data;
    uint64_t size;
    int32_t group;
};

// Head of a singly linked list; new records go in at the front, so the newest is handled first.
PendingGroup* Pending = nullptr;

// The entry at a u32 offset field: its u32 length and its bytes must lie
// inside [begin, end) of the block.
bool EntryInside(uint64_t offset, uint64_t begin, uint64_t end, const uint8_t* base)
{
    // The order matters: once offset is known not to exceed end, the unsigned subtraction cannot
    // wrap, and four bytes must remain before the length is read. With end 100 and offset 90, ten
    // bytes remain, so a length of up to 6 is accepted.
    if (offset < begin || offset > end || end - offset < 4) return false;
    return Chunk_LoadU32(base + offset) <= end - offset - 4;
}

// fieldAt is the position of the table slot in the game data, while offset is the value found in
// that slot.
bool FailEntry(std::string* error, const FormChunk& chunk, uint32_t index, uint64_t fieldAt, uint32_t offset)
{
    return Chunk_Fail(error, chunk, fieldAt,
                      "sound data %" PRIu32 ": entry at offset %" PRIu32 " does not lie inside the chunk", index,
                      offset);
}

} // namespace

// ---- the chunks -----------------------------------------------------------------------------------

void Audio_RegisterChunkReaders()
{
    // The chunk readers call the library while the game data loads, which is before Audio_Init, so
    // the hooks have to be in place by now.
    Audio_InstallHostHooks();
    ChunkTable_Register("SOND", SOND_Load);
    ChunkTable_Register("AGRP", AGRP_Load);
    ChunkTable_Register("AUDO", AUDO_Load);
}

bool SOND_Load(const FormChunk& chunk, std::string* error)
{
    // Comes before the switched-off test so that the asset registry has its sound table even when
    // the chunk is not read.
    Sound_RegisterAssetTable();
    if (Audio_IsSwitchedOff()) return true;
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "sound", &count)) return false;
    // Every record is checked before any sound is registered.
    for (uint32_t i = 0; i < count; ++i) {
        // Position of slot i, past the four-byte count: for a chunk at 1000, slot 3 lies at 1000 +
        // 4 + 12 = 1016. It is used for error texts; the value itself is read through payload.
        const uint64_t tableAt = chunk.offset + 4 + uint64_t{i} * 4;
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (offset == 0) continue;
        const uint8_t* record = nullptr;
        const char* text = nullptr;
        // The text pointers are thrown away here; what counts is that both string offsets are
        // known to be good before the second pass uses them.
        if (!Chunk_Record(error, chunk, tableAt, "sound record", offset, Sond_RecordBytes, &record) ||
            !Chunk_Text(error, chunk, offset, "sound name", Chunk_LoadU32(record), &text) ||
            !Chunk_Text(error, chunk, offset + 0x0C, "sound file name", Chunk_LoadU32(record + 0x0C), &text))
            return false;
    }
    // The first pass has already accepted every record and text, so the results of Chunk_Text are
    // not looked at again.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        // These values are what an empty slot registers. For a filled slot the record replaces
        // them, except that path stays null unless the sound is streamed and has a file name.
        ZQAL_SoundDescription description{"unused", nullptr, 104, 1.0f, -1, -1, -1.0f};
        // description.path may point into this array, so it must live until ZQAL_SoundAdd has
        // returned.
        char path[1024] = {};
        if (offset != 0) {
            // Record offsets count from the start of the game data, not of the chunk: offset 1200
            // in a chunk at 1000 is payload + 200.
            const uint8_t* record = chunk.payload + (offset - chunk.offset);
            const char* name = nullptr;
            const char* fileName = nullptr;
            Chunk_Text(error, chunk, offset, "sound name", Chunk_LoadU32(record), &name);
            Chunk_Text(error, chunk, offset + 0x0C, "sound file name", Chunk_LoadU32(record + 0x0C), &fileName);
            const uint32_t kind = Chunk_LoadU32(record + 0x04);
            description.name = name;
            description.kind = static_cast<int32_t>(kind);
            if (kind == kStreamedKind && fileName[0] != '\0') {
                LoadSave_ResolveBundlePath(path, sizeof path, fileName);
                description.path = path;
            }
            description.gain = Chunk_LoadF32(record + 0x14);
            description.groupId = static_cast<int32_t>(Chunk_LoadU32(record + 0x1C));
            description.indexInGroup = static_cast<int32_t>(Chunk_LoadU32(record + 0x20));
            description.duration = Chunk_LoadF32(record + 0x24);
        }
        int32_t index = -1;
        // Runs for every slot, in table order. A failed add does not stop the loop, and the index
        // handed back is not used.
        Audio_CheckResult(ZQAL_SoundAdd(&description, &index));
    }
    return true;
}

bool AUDO_Load(const FormChunk& chunk, std::string* error)
{
    if (Audio_IsSwitchedOff()) return true;
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "sound data", &count)) return false;
    // Steps back from the chunk to the start of the game data, so the offsets in the table can be
    // added to it directly.
    const uint8_t* image = chunk.payload - chunk.offset;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        // The bounds are those of this chunk, so an entry that lies elsewhere in the game data is
        // refused too.
        if (offset != 0 && !EntryInside(offset, chunk.offset, chunk.offset + chunk.size, image))
            return FailEntry(error, chunk, i, chunk.offset + 4 + uint64_t{i} * 4, offset);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        // A data index that no sound of group 0 has is reported and skipped.
        Audio_CheckResult(ZQAL_GroupSetAssetData(0, static_cast<int32_t>(i), offset != 0 ? image + offset : nullptr));
    }
    return true;
}

// Follows the same two passes as SOND_Load: every record and both of its texts are checked before
// the first group is created.
bool AGRP_Load(const FormChunk& chunk, std::string* error)
{
    if (Audio_IsSwitchedOff()) return true;
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "audio group", &count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t tableAt = chunk.offset + 4 + uint64_t{i} * 4;
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (offset == 0) continue;
        const uint8_t* record = nullptr;
        const char* text = nullptr;
        if (!Chunk_Record(error, chunk, tableAt, "audio group record", offset, 8, &record) ||
            !Chunk_Text(error, chunk, offset, "audio group name", Chunk_LoadU32(record), &text) ||
            !Chunk_Text(error, chunk, offset + 4, "audio group file name", Chunk_LoadU32(record + 4), &text))
            return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        // Placeholders for an empty slot. A group is created for it all the same, so that the
        // groups after it keep their ids.
        const char* name = "unused";
        const char* fileName = "unused.dat";
        if (offset != 0) {
            const uint8_t* record = chunk.payload + (offset - chunk.offset);
            Chunk_Text(error, chunk, offset, "audio group name", Chunk_LoadU32(record), &name);
            Chunk_Text(error, chunk, offset + 4, "audio group file name", Chunk_LoadU32(record + 4), &fileName);
        }
        int32_t group = -1;
        Audio_CheckResult(ZQAL_GroupCreate(name, fileName, &group));
    }
    return true;
}

const char* Sound_AssetName(int32_t index)
{
    // An index outside 0 to 99999 is answered here without asking the library.
    if (index < 0 || index >= 100000) return nullptr;
    const char* name = nullptr;
    // The result skips Audio_CheckResult because a missing name is an ordinary answer: the asset
    // registry calls this just to learn whether an index exists.
    return ZQAL_AudioGetName(index, &name) == ZQAL_RESULT_OK ? name : nullptr;
}

void Sound_RegisterAssetTable()
{
    AssetTable table;
    // With -noaudio the library holds no names, so the table is empty.
    table.count = Audio_GetAssetNameCount;
    // Built on the same function as name below, so the two cannot disagree about an index.
    table.exists = [](int32_t index) { return Sound_AssetName(index) != nullptr; };
    table.name = Sound_AssetName;
    Asset_RegisterTable(AssetKind_Sound, table);
}

int32_t Sound_FindAsset(const char* name)
{
    int32_t index = -1;
    // The null test must come first, as it keeps a null name from reaching the library.
    return name != nullptr && ZQAL_AudioFind(name, &index) == ZQAL_RESULT_OK ? index : -1;
}

// ---- audio-group files ----------------------------------------------------------------------------

bool AudioGroupFile_Check(const uint8_t* data, uint64_t size, uint32_t* tag, uint32_t* chunkSize, std::string* why)
{
    *tag = size >= 12 ? Chunk_LoadU32(data + 8) : 0;
    *chunkSize = size >= 16 ? Chunk_LoadU32(data + 12) : 0;
    // From here on at least 20 bytes are present, which covers the reads at 8, 12 and 16. The tag
    // and chunk size were filled in beforehand so that the caller can print them even when the
    // check fails.
    if (size < AudioGroupFile_HeaderBytes) {
        *why = "the file is too short for its header";
        return false;
    }
    // The chunk size only has to be non-zero; the bounds below are taken from the file's real
    // size.
    if (std::memcmp(data + 8, "AUDO", 4) != 0 || *chunkSize == 0) {
        *why = "the file does not start with a sound data chunk";
        return false;
    }
    const uint64_t count = Chunk_LoadU32(data + 16);
    // Dividing the space left avoids multiplying the count: a 100-byte file has 80 bytes after the
    // header, so 20 entries fit and 21 are refused.
    if (count > (size - AudioGroupFile_HeaderBytes) / 4) {
        *why = "its entry count runs past the end of the file";
        return false;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(data + AudioGroupFile_HeaderBytes + i * 4);
        if (offset != 0 && !EntryInside(offset, 0, size, data)) {
            *why = "entry " + std::to_string(i) + " does not lie inside the file";
            return false;
        }
    }
    return true;
}

// True means that the file was read and passed on. A format error found in Audio_LoadPendingGroups
// is reported there and does not change this result.
bool Audio_GroupLoad(int32_t group)
{
    if (!AudioState_Allow("Audio_GroupLoad")) return false;
    int32_t count = 0;
    Audio_CheckResult(ZQAL_GroupGetCount(&count));
    // Group 0 is refused because its data comes from the game data through AUDO_Load.
    if (group <= 0 || group >= count) return false;
    int32_t state = 0;
    if (Audio_CheckResult(ZQAL_GroupGetState(group, &state)) != ZQAL_RESULT_OK) return false;
    // Only a group in state 0 goes on; any other state is explained on the console and its file is
    // not read.
    if (state != 0) {
        const char* name = "";
        ZQAL_GroupGetName(group, &name);
        const char* words = state == 1   ? "currently loading"
                            : state == 2 ? "already loaded"
                            : state == 3 ? "currently unloading"
                                         : "in an unknown state";
        DebugConsole.Output("audio_group_load() -> Group '%s' is %s\n", name, words);
        return false;
    }
    const char* fileName = "";
    Audio_CheckResult(ZQAL_GroupGetPath(group, &fileName));
    int32_t size = 0;
    char* data = LoadSave_ReadBundleFile(fileName, &size);
    if (data == nullptr) {
        std::printf("Failed to load %s\n", fileName);
        std::fflush(stdout);
        return false;
    }
    // The record takes over the block just read. Its file name is the library's own text and is
    // not freed with it.
    auto* record = static_cast<PendingGroup*>(MemoryManager_Alloc(sizeof(PendingGroup), kTag, __LINE__, true));
    *record = {Pending, fileName, 2, reinterpret_cast<uint8_t*>(data), static_cast<uint64_t>(size), group};
    Pending = record;
    // The new record is already in state 2, so it is handled before this function returns.
    Audio_LoadPendingGroups();
    return true;
}

void Audio_LoadPendingGroups()
{
    // link is the address of the pointer that leads to the current record, so the first record and
    // a later one are unlinked in the same way. After an unlink it already leads to the next
    // record and is not advanced.
    for (PendingGroup** link = &Pending; *link != nullptr;) {
        PendingGroup* record = *link;
        if (record->state != 2) {
            link = &record->next;
            continue;
        }
        uint32_t tag = 0;
        uint32_t chunkSize = 0;
        std::string why;
        if (AudioGroupFile_Check(record->data, record->size, &tag, &chunkSize, &why)) {
            const uint32_t count = Chunk_LoadU32(record->data + 16);
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t offset = Chunk_LoadU32(record->data + AudioGroupFile_HeaderBytes + uint64_t{i} * 4);
                // The library receives pointers into the file's block, not separate pieces, so the
                // block must stay whole until the group is unloaded. An offset of 0 clears the
                // slot with null.
                Audio_CheckResult(ZQAL_GroupSetAssetData(record->group, static_cast<int32_t>(i),
                                                         offset != 0 ? record->data + offset : nullptr));
            }
            // The library owns the block now and gives it back when the group unloads.
            if (Audio_CheckResult(ZQAL_GroupLoad(record->group, record->data)) != ZQAL_RESULT_OK)
                MemoryManager_Free(record->data);
        } else {
            // The tag is printed as a little-endian number, so a correct "AUDO" shows as 4f445541.
            std::printf("Format error loading %s, id=%08x, size=%08x\n", record->fileName, tag, chunkSize);
            std::fflush(stdout);
            DebugConsole.Output("Audio group file %s: %s\n", record->fileName, why.c_str());
            MemoryManager_Free(record->data);
        }
        *link = record->next;
        // Frees the list record alone; by now its data has either gone to the library or been
        // freed.
        MemoryManager_Free(record);
    }
}

void Audio_FreeReleasedGroupData()
{
    // Each successful call yields one block, and the loop ends when the library has no more to
    // give.
    void* data = nullptr;
    while (ZQAL_GroupGetNextReleasedData(&data) == ZQAL_RESULT_OK) MemoryManager_Free(data);
}

void Audio_DropPendingGroups()
{
    while (Pending != nullptr) {
        PendingGroup* record = Pending;
        // The head moves on before the record is freed, since its next pointer cannot be read
        // afterwards.
        Pending = record->next;
        // A record still in the list was not handed to the library, so its block has to be freed
        // here.
        MemoryManager_Free(record->data);
        MemoryManager_Free(record);
    }
}
