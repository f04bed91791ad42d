// The background table and its chunk reader.
//
// Loaded records stay in their own array so that texture groups can take a
// table entry away and put it back; a run-time record (added after the
// load) is destroyed when deleted, a loaded one is only taken out of the
// table until it is restored.

#include "engine/Files/Background/Background_Main.h"

#include <cinttypes>
#include <cstring>

#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// entries and names run in parallel by index and can grow; loaded and loadedNames keep the size
// given at load, so a loaded record can be in both arrays or, once deleted, only in loaded.
struct BackgroundTable {
    std::vector<CBackground*> entries;
    std::vector<char*> names;          // heap texts
    std::vector<CBackground*> loaded;  // records as loaded (owned)
    std::vector<const char*> loadedNames; // inside the image
    int32_t loadedCount = 0;
};

BackgroundTable Table;

// The sign test comes first because a negative index cast to size_t would become huge.
bool Inside(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < Table.entries.size();
}

// Tells who frees a record: true means the loaded array owns it. Callers pass an index already
// known to be non-negative, as only the upper bound is tested here.
bool IsLoadedRecord(int32_t index, const CBackground* record)
{
    return index < Table.loadedCount && Table.loaded[static_cast<size_t>(index)] == record;
}

void FreeEverything(bool releaseTexturesFirst)
{
    // This pass frees only run-time records; loaded ones are left to the second loop, so a record
    // present in both arrays is deleted once.
    for (size_t i = 0; i < Table.entries.size(); ++i) {
        CBackground* record = Table.entries[i];
        if (record != nullptr && !IsLoadedRecord(static_cast<int32_t>(i), record)) {
            if (releaseTexturesFirst) record->Reset();
            delete record;
        }
        MemoryManager_Free(Table.names[i]);
    }
    // Walks the loaded array rather than the entries, so records taken out of the table and never
    // restored are freed too.
    for (CBackground* record : Table.loaded) {
        if (record != nullptr && releaseTexturesFirst) record->Reset();
        delete record;
    }
    Table = BackgroundTable{};
}

// Checks one record of the chunk; its place stays in *recordOut.
bool CheckRecord(std::string* error, const FormChunk& chunk, uint64_t fieldAt, uint32_t offset, const char** name)
{
    const uint8_t* record = nullptr;
    if (!Chunk_Record(error, chunk, fieldAt, "background record", offset, Bgnd_RecordBytesV1, &record)) return false;
    if (!Chunk_Text(error, chunk, offset, "background name", Chunk_LoadU32(record), name)) return false;
    // The entry offset counts from the image start, not the chunk, hence the image range check. In
    // a 1000-byte image 978 is the last offset that passes; 0 means no entry and skips the test.
    const uint32_t entry = Chunk_LoadU32(record + 16);
    if (entry != 0 && (!GameData_RangeInside(entry, 22) || entry % 2 != 0)) {
        return Chunk_Fail(error, chunk, uint64_t{offset} + 16,
                          "texture-page entry offset %" PRIu32 " is not a 22-byte record inside the data", entry);
    }
    const auto version = static_cast<int32_t>(Chunk_LoadU32(record + 20));
    // Older records end after 24 bytes, so there are no tile fields to check.
    if (version < 2) return true;
    // The first check covered only 24 bytes; the longer length must be proven before offsets 52
    // and 56 are read.
    if (!Chunk_Record(error, chunk, fieldAt, "background record", offset, Bgnd_RecordBytesV2, &record)) return false;
    const uint32_t frames = Chunk_LoadU32(record + 52);
    const uint32_t tiles = Chunk_LoadU32(record + 56);
    if (frames > INT32_MAX || tiles > INT32_MAX) {
        return Chunk_Fail(error, chunk, uint64_t{offset} + 52,
                          "%" PRIu32 " frames per tile and %" PRIu32 " tiles (each at most %d)", frames, tiles,
                          INT32_MAX);
    }
    // With both factors at most INT32_MAX the product stays below 2^64, so it cannot wrap.
    // Example: 3 frames and 10 tiles need 120 bytes, from offset + 72 up to offset + 192.
    const uint64_t tableBytes = uint64_t{frames} * tiles * 4;
    if (!Chunk_Contains(chunk, uint64_t{offset} + Bgnd_RecordBytesV2, tableBytes)) {
        return Chunk_Fail(error, chunk, uint64_t{offset} + 52,
                          "frame table of %" PRIu32 " x %" PRIu32 " entries runs past the chunk", tiles, frames);
    }
    return true;
}

} // namespace

bool BGND_Load(const FormChunk& chunk, std::string* error)
{
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "background", &count)) return false;
    std::vector<const char*> names(count, nullptr);
    // Every record is checked before the table is touched, so a failure returns with the previous
    // backgrounds still in place. The collected names serve only the check.
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t fieldAt = chunk.offset + 4 + uint64_t{i} * 4;
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (offset != 0 && !CheckRecord(error, chunk, fieldAt, offset, &names[i])) return false;
    }
    Background_LoadChunk(chunk.payload, GameData_Base());
    return true;
}

void Background_RegisterAssetTable()
{
    // The lambdas ask the accessors at call time, so the registration stays valid when the table
    // is refilled.
    AssetTable table;
    table.count = [] { return Background_Count(); };
    table.exists = [](int32_t index) { return Background_Exists(index); };
    table.name = [](int32_t index) { return Background_GetName(index); };
    Asset_RegisterTable(AssetKind_TileSet, table);
}

void Background_LoadChunk(const uint8_t* payload, const uint8_t* imageBase)
{
    Background_RegisterAssetTable();
    // Drops the previous load and any run-time records before the arrays are sized anew.
    FreeEverything(false);
    const uint32_t count = Chunk_LoadU32(payload);
    Table.entries.assign(count, nullptr);
    Table.names.assign(count, nullptr);
    Table.loaded.assign(count, nullptr);
    Table.loadedNames.assign(count, nullptr);
    Table.loadedCount = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(payload + 4 + uint64_t{i} * 4);
        // An empty slot keeps its index, so later backgrounds are not renumbered.
        if (offset == 0) continue;
        const uint8_t* record = imageBase + offset;
        auto* background = new CBackground();
        background->LoadFromData(record);
        const char* name = reinterpret_cast<const char*>(imageBase + Chunk_LoadU32(record));
        Table.entries[i] = background;
        Table.loaded[i] = background;
        Table.loadedNames[i] = name;
        // The table's name is a heap copy because deletion frees it; the image text stays behind
        // for a restore.
        Table.names[i] = String_Duplicate(name);
    }
}

CBackground* Background_Get(int32_t index)
{
    return Inside(index) ? Table.entries[static_cast<size_t>(index)] : nullptr;
}

bool Background_Exists(int32_t index)
{
    return Background_Get(index) != nullptr;
}

int32_t Background_Count()
{
    // Counts slots, including emptied ones, so it is an upper bound for indices rather than the
    // number of existing backgrounds.
    return static_cast<int32_t>(Table.entries.size());
}

const char* Background_GetName(int32_t index)
{
    if (!Background_Exists(index) || Table.names[static_cast<size_t>(index)] == nullptr) return "<undefined>";
    return Table.names[static_cast<size_t>(index)];
}

int32_t Background_FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Table.entries.size(); ++i) {
        if (Table.entries[i] != nullptr && Table.names[i] != nullptr && std::strcmp(Table.names[i], name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void Background_ListIds(std::vector<int32_t>* out)
{
    for (size_t i = 0; i < Table.entries.size(); ++i) {
        // Appends to the caller's list without clearing it.
        if (Table.entries[i] != nullptr) out->push_back(static_cast<int32_t>(i));
    }
}

int32_t Background_GetLoadedCount()
{
    return Table.loadedCount;
}

bool Background_Delete(int32_t index)
{
    CBackground* record = Background_Get(index);
    if (record == nullptr) return false;
    // A loaded record waits for its restore; destroying it would leave the
    // restore a freed record.
    if (!IsLoadedRecord(index, record)) delete record;
    // The slot is emptied, not erased, so other indices stay valid. Clearing the name pointer
    // keeps a later clean-up from freeing it twice and tells a restore to copy it again.
    Table.entries[static_cast<size_t>(index)] = nullptr;
    MemoryManager_Free(Table.names[static_cast<size_t>(index)]);
    Table.names[static_cast<size_t>(index)] = nullptr;
    return true;
}

void Background_Restore(int32_t index)
{
    if (index < 0 || index >= Table.loadedCount) return;
    const auto i = static_cast<size_t>(index);
    CBackground* current = Table.entries[i];
    if (current != nullptr && current != Table.loaded[i]) delete current;
    // A slot that was empty in the data has a null loaded record and stays empty.
    Table.entries[i] = Table.loaded[i];
    // Copies the name only if it is gone, so restoring an entry that was never deleted leaks
    // nothing.
    if (Table.names[i] == nullptr && Table.loadedNames[i] != nullptr) Table.names[i] = String_Duplicate(Table.loadedNames[i]);
    // The name comes back at an index the registry may have seen empty.
    Asset_NamesChanged();
}

int32_t Background_Add(CBackground* background, const char* name)
{
    // Only entries and names grow, so the new index is at or above loadedCount, which marks the
    // record as run-time. With 5 loaded slots the first addition gets index 5, even if an earlier
    // slot was emptied.
    Table.entries.push_back(background);
    Table.names.push_back(String_Duplicate(name));
    return static_cast<int32_t>(Table.entries.size()) - 1;
}

void Tileset_InitTextures()
{
    // Loaded records currently taken out of the table are not visited.
    for (CBackground* record : Table.entries) {
        if (record != nullptr) record->InitTexture();
    }
}

void Background_FreeAll()
{
    FreeEverything(false);
}

void Background_Shutdown()
{
    // Passing true calls Reset on each record before its delete, including loaded ones outside the
    // table.
    FreeEverything(true);
}
