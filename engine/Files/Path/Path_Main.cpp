// The path table and its chunk reader.

#include "engine/Files/Path/Path_Main.h"

#include <cinttypes>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Run/Chunk_Support.h"

namespace {

// A null path marks an empty slot, which stays in the table so that the indices after it keep
// their meaning.
struct PathEntry {
    std::unique_ptr<CPath> path;
    std::string name;
};

// The paths are held by pointer, so a CPath keeps its address when the table grows. It is freed
// when a load replaces the table or Path_DeleteAll empties it.
std::vector<PathEntry> Table;

bool Inside(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < Table.size();
}

// A record that passed every check, still in the image.
struct CheckedRecord {
    // The name and the points refer to the chunk's bytes, so a record is usable only while the
    // image is in memory.
    const char* name = nullptr; // null: an empty slot
    int32_t kind = PathKind_Straight;
    bool closed = false;
    int32_t precision = 0;
    uint32_t count = 0;
    const uint8_t* points = nullptr;
};

// Checks one record. samples counts what the chunk's paths take so far.
bool CheckRecord(std::string* error, const FormChunk& chunk, uint64_t fieldAt, uint32_t offset, uint64_t* samples,
                 CheckedRecord* out)
{
    const uint8_t* record = nullptr;
    if (!Chunk_Record(error, chunk, fieldAt, "path record", offset, Path_RecordBytes, &record)) return false;
    const char* name = nullptr;
    if (!Chunk_Text(error, chunk, offset, "path name", Chunk_LoadU32(record), &name)) return false;
    const auto kind = static_cast<int32_t>(Chunk_LoadU32(record + 4));
    if (kind != PathKind_Straight && kind != PathKind_Smooth) {
        return Chunk_Fail(error, chunk, uint64_t{offset} + 4, "path kind %" PRId32 " (0 straight or 1 smooth)", kind);
    }
    const uint32_t precision = Chunk_LoadU32(record + 12);
    if (precision > static_cast<uint32_t>(Path_MaxPrecision)) {
        return Chunk_Fail(error, chunk, uint64_t{offset} + 12, "path precision %" PRIu32 " (at most %d)", precision,
                          Path_MaxPrecision);
    }
    uint32_t count = 0;
    const uint8_t* points = nullptr;
    if (!Chunk_List(error, chunk, uint64_t{offset} + 16, "path point", offset + 16, Path_PointBytes, &count,
                    &points)) {
        return false;
    }
    const bool closed = Chunk_LoadU32(record + 8) != 0;
    const uint64_t needed = CPath::SampleCount(kind, closed, static_cast<int32_t>(precision), count);
    // Compared by subtraction so that the sum cannot overflow. The total is raised only after a
    // record passes, so it never exceeds the limit and the difference never wraps.
    if (needed > Path_ChunkMaxSamples - *samples) {
        return Chunk_Fail(error, chunk, uint64_t{offset} + 16,
                          "path of %" PRIu32 " points takes %" PRIu64 " samples, past the %" PRIu64
                          " the chunk's paths may hold together",
                          count, needed, Path_ChunkMaxSamples);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* p = points + uint64_t{i} * Path_PointBytes;
        // A single NaN or infinite coordinate would spread through the running distances and spoil
        // the length and the search of the whole path.
        if (!std::isfinite(Chunk_LoadF32(p)) || !std::isfinite(Chunk_LoadF32(p + 4)) ||
            !std::isfinite(Chunk_LoadF32(p + 8))) {
            // The points begin 20 bytes into the record, after the 4-byte count at 16, so the
            // error names the place of the bad point itself.
            return Chunk_Fail(error, chunk, uint64_t{offset} + 20 + uint64_t{i} * Path_PointBytes,
                              "path point %" PRIu32 " is not a finite number", i);
        }
    }
    *samples += needed;
    *out = CheckedRecord{name, kind, closed, static_cast<int32_t>(precision), count, points};
    return true;
}

PathEntry Build(const CheckedRecord& record)
{
    std::vector<PathPoint> points(record.count);
    for (uint32_t i = 0; i < record.count; ++i) {
        const uint8_t* p = record.points + uint64_t{i} * Path_PointBytes;
        points[i] = PathPoint{Chunk_LoadF32(p), Chunk_LoadF32(p + 4), Chunk_LoadF32(p + 8)};
    }
    auto path = std::make_unique<CPath>();
    // These three calls each rebuild a path that still has no points, so they cost next to
    // nothing; the real sampling happens once below.
    path->SetKind(record.kind);
    path->SetClosed(record.closed);
    path->SetPrecision(record.precision);
    // Once, after the points: a rebuild per point would make a long list
    // (a damaged count) cost the square of its length.
    path->SetPoints(std::move(points));
    // The name is copied into the entry's string and the points were converted above, so the
    // finished entry no longer needs the image.
    return PathEntry{std::move(path), record.name};
}

} // namespace

void Path_RegisterAssetTable()
{
    AssetTable table;
    table.count = Path_Count;
    table.exists = [](int32_t index) { return Path_Data(index) != nullptr; };
    table.name = Path_GetName;
    Asset_RegisterTable(AssetKind_Path, table);
}

bool PATH_Load(const FormChunk& chunk, std::string* error)
{
    // Registered before anything is checked, so the table is known to the registry even when the
    // chunk is refused. The registered functions read the table at the time of the call and follow
    // later changes.
    Path_RegisterAssetTable();
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "path", &count)) return false;
    // Every record is checked before any curve is built, so a refused chunk
    // costs no more than its reading.
    std::vector<CheckedRecord> records(count);
    uint64_t samples = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t fieldAt = chunk.offset + 4 + uint64_t{i} * 4;
        // The offsets follow the 4-byte count, 4 bytes each: entry 2 is read at payload + 12.
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        // An offset of 0 is an empty slot. Its record keeps the null name, by which the build loop
        // below leaves the entry without a path.
        if (offset != 0 && !CheckRecord(error, chunk, fieldAt, offset, &samples, &records[i])) return false;
    }
    std::vector<PathEntry> loaded(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (records[i].name != nullptr) loaded[i] = Build(records[i]);
    }
    // The table is replaced only after all records have passed and been built, so a failed load
    // leaves the earlier paths in place.
    Table = std::move(loaded);
    return true;
}

CPath* Path_Data(int32_t index)
{
    return Inside(index) ? Table[static_cast<size_t>(index)].path.get() : nullptr;
}

int32_t Path_Count()
{
    return static_cast<int32_t>(Table.size());
}

const char* Path_GetName(int32_t index)
{
    // The text belongs to the table entry. Path_Add may move the entries, so the pointer should
    // not be kept across it, unlike a CPath pointer.
    return Path_Data(index) != nullptr ? Table[static_cast<size_t>(index)].name.c_str() : "<undefined>";
}

int32_t Path_Find(const char* name)
{
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Table.size(); ++i) {
        // The comparison is exact, including case. Names need not be unique, and the lowest
        // matching index wins.
        if (Table[i].path != nullptr && Table[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t Path_Add(const char* name)
{
    // The new path goes to the end even when there are empty slots, so existing indices never
    // change. It starts without points, and a null name is stored as an empty one.
    Table.push_back(PathEntry{std::make_unique<CPath>(), name != nullptr ? name : ""});
    return static_cast<int32_t>(Table.size()) - 1;
}

void Path_DeleteAll()
{
    // Every CPath pointer handed out before is invalid after this, and the next path added gets
    // index 0.
    Table.clear();
}
