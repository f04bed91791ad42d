// The curve table and the curve readers.

#include "engine/Files/Sequence/AnimCurveManager.h"

#include <cinttypes>
#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Arrays.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "engine/Files/Sequence/Sequence_Reader.h"

namespace {

// Keeps the table that gives curve assets their index, and reads curves from chunk data. Placing a
// curve fills the lowest empty slot and adds the curve to the root container; TakeOut undoes both.
// The chunk loader gathers its curves in a side list and swaps them in once the last one has
// parsed, while the embedded reader works at its caller's cursor and takes a slot on request. Both
// get channels and points through ReadChannels and ReadChannel. All of it shares one unlocked
// Table, which is why it must stay on the main thread.
constexpr uint64_t ChannelHeaderBytes = 16;
// Six floats of four bytes each, in the order ReadChannel lists them. A field added to the record
// must raise this too, because the point loop relies on the size check made with it.
constexpr uint64_t PointBytes = 24;

// capacity is the length of curves, and a slot below it holds a curve or null. Place relies on a
// count below capacity meaning that a null slot exists.
struct CurveTable {
    int32_t count = 0;
    int32_t capacity = 0;
    CAnimCurve** curves = nullptr;
};
CurveTable Table;

bool Inside(int32_t index)
{
    // Tested against capacity, not count: with capacity 4 and only slot 3 in use, count is 1 but
    // index 3 is valid.
    return index >= 0 && index < Table.capacity;
}

// Slot bookkeeping shared by destruction and the collector's unregistration.
bool TakeOut(CAnimCurve* curve)
{
    // A curve keeps its index after leaving, and another curve may hold that slot by then, so the
    // pointer must match too. A second call for the same curve fails here, so Destroy followed by
    // Forget lowers count once.
    if (curve == nullptr || !Inside(curve->index) || Table.curves[curve->index] != curve) return false;
    Table.curves[curve->index] = nullptr;
    --Table.count;
    ObjectContainer_Remove(curve);
    return true;
}

CAnimCurveChannel* ReadChannel(SequenceReader& r)
{
    if (!r.Has(ChannelHeaderBytes)) {
        r.Fail(r.Position(), "curve channel runs past the chunk's end");
        return nullptr;
    }
    const char* name = nullptr;
    int32_t type = 0, iterations = 0, count = 0;
    // Count also checks that 24 bytes per point remain, so 10 points need 240 bytes, before any
    // array is reserved for them.
    if (!r.Text(&name, "curve channel name") || !r.I32(&type, "curve channel type") ||
        !r.I32(&iterations, "curve channel iterations") || !r.Count(&count, PointBytes, "curve point"))
        return nullptr;
    auto* channel = new CAnimCurveChannel();
    channel->SetName(name);
    channel->type = type;
    channel->iterations = iterations;
    if (!SequenceArray_Reserve(channel->points, channel->pointCapacity, count)) {
        r.Fail(r.Position(), "curve point count %" PRId32 " is too large", count);
        return nullptr;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto* point = new CCurvePoint();
        float* fields[6] = {&point->posx, &point->value, &point->inX, &point->inY, &point->outX, &point->outY};
        for (float* field : fields) r.F32(field, "curve point"); // the count check covered every field
        // The slot is written before pointCount covers it, so the count never includes an unset
        // entry.
        channel->points[channel->pointCount++] = point;
        GC_WriteBarrier(channel, point);
        point->MarkChanged();
    }
    // Marked after its points, so none of them looks newer than the channel. The cache is still
    // empty, and the first Evaluate builds it.
    channel->MarkChanged();
    return channel;
}

// The channel list of a curve record, after its name and unread word.
bool ReadChannels(SequenceReader& r, CAnimCurve* curve)
{
    int32_t count = 0;
    // A channel without points still takes 16 bytes, so a count of 3 is refused unless 48 bytes
    // remain.
    if (!r.Count(&count, ChannelHeaderBytes, "curve channel")) return false;
    if (!SequenceArray_Reserve(curve->channels, curve->channelCapacity, count)) {
        // The cursor has already passed the four-byte count; stepping back reports the offset of
        // the count itself.
        return r.Fail(r.Position() - 4, "curve channel count %" PRId32 " is too large", count);
    }
    for (int32_t i = 0; i < count; ++i) {
        CAnimCurveChannel* channel = ReadChannel(r);
        if (channel == nullptr) return false;
        curve->channels[curve->channelCount++] = channel;
        GC_WriteBarrier(curve, channel);
    }
    curve->MarkChanged();
    return true;
}

} // namespace

// ---- the table -----------------------------------------------------------------------------

void CAnimCurveManager::Place(CAnimCurve* curve)
{
    if (curve == nullptr) return;
    if (Table.count == Table.capacity) {
        const int32_t old = Table.capacity;
        // When the array cannot grow, the curve stays out of the table and its index is unchanged.
        if (!SequenceArray_Reserve(Table.curves, Table.capacity, int64_t{Table.capacity} + 1)) return;
        // The reservation may add more than one slot, and the search below takes null as free, so
        // the new part must be cleared first.
        for (int32_t i = old; i < Table.capacity; ++i) Table.curves[i] = nullptr;
    }
    for (int32_t i = 0; i < Table.capacity; ++i) {
        if (Table.curves[i] != nullptr) continue;
        Table.curves[i] = curve;
        curve->index = i;
        ++Table.count;
        ObjectContainer_Add(curve);
        Asset_NamesChanged(); // the slot may have held another name
        return;
    }
}

CAnimCurve* CAnimCurveManager::Create()
{
    auto* curve = new CAnimCurve();
    Place(curve);
    return curve;
}

CAnimCurve* CAnimCurveManager::Get(int32_t index)
{
    // An index out of range and an empty slot both give null; Exists and GetName build on that.
    return Inside(index) ? Table.curves[index] : nullptr;
}

bool CAnimCurveManager::Exists(int32_t index)
{
    return Get(index) != nullptr;
}

const char* CAnimCurveManager::GetName(int32_t index)
{
    const CAnimCurve* curve = Get(index);
    return curve != nullptr ? curve->name : nullptr;
}

int32_t CAnimCurveManager::FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < Table.capacity; ++i) {
        const CAnimCurve* curve = Table.curves[i];
        if (curve != nullptr && curve->name != nullptr && std::strcmp(curve->name, name) == 0) return i;
    }
    return -1;
}

void CAnimCurveManager::GetIds(std::vector<int32_t>* out)
{
    // The whole capacity: destroys lower the count while later slots stay used.
    for (int32_t i = 0; i < Table.capacity; ++i) {
        if (Table.curves[i] != nullptr) out->push_back(i);
    }
}

bool CAnimCurveManager::Contains(const CAnimCurve* curve)
{
    return curve != nullptr && Inside(curve->index) && Table.curves[curve->index] == curve;
}

void CAnimCurveManager::Destroy(CAnimCurve* curve)
{
    TakeOut(curve);
}

void CAnimCurveManager::Forget(CAnimCurve* curve)
{
    TakeOut(curve);
}

void CAnimCurveManager::ForgetOwned(const CAnimCurve* curve)
{
    if (curve == nullptr) return;
    for (int32_t i = 0; i < Table.capacity; ++i) {
        // Only addresses are compared until one matches. A match is still in the table, so TakeOut
        // may then read its index.
        if (Table.curves[i] != curve) continue;
        TakeOut(Table.curves[i]);
        return;
    }
}

void CAnimCurveManager::Clear()
{
    for (int32_t i = 0; i < Table.capacity; ++i) {
        if (Table.curves[i] != nullptr) ObjectContainer_Remove(Table.curves[i]);
        Table.curves[i] = nullptr;
    }
    SequenceArray_Free(Table.curves, Table.count, Table.capacity);
}

int32_t CAnimCurveManager::Count()
{
    return Table.count;
}

int32_t CAnimCurveManager::Capacity()
{
    return Table.capacity;
}

// ---- readers -------------------------------------------------------------------------------

CAnimCurve* AnimCurve_ReadEmbedded(SequenceReader& r, bool registerInTable)
{
    uint32_t unused = 0;
    if (!r.U32(&unused, "embedded curve")) return nullptr;
    auto* curve = new CAnimCurve();
    if (!ReadChannels(r, curve)) return nullptr;
    // Placed only after its channels parsed, so a corrupt record never takes a slot.
    if (registerInTable) CAnimCurveManager::Place(curve);
    return curve;
}

bool AnimCurve_LoadChunk(const FormChunk& chunk, std::string* error)
{
    SequenceReader r(chunk, error, chunk.offset);
    uint32_t unused = 0;
    int32_t count = 0;
    if (!r.U32(&unused, "curve table") || !r.Count(&count, 4, "curve")) return false;
    std::vector<CAnimCurve*> loaded(static_cast<size_t>(count), nullptr);
    // Collections run only between frames, never during a load, so what is
    // read stays alive until it is installed; a failed load leaves it to the
    // collector.
    for (int32_t i = 0; i < count; ++i) {
        // Each entry gets its own reader, since Jump moves the cursor away from the offset list.
        // Entry 3 is read at chunk offset 8 + 3 * 4 = 20. The read needs no check because Count
        // covered four bytes per entry.
        SequenceReader slot(chunk, error, chunk.offset + 8 + uint64_t(i) * 4);
        uint32_t offset = 0;
        slot.U32(&offset, "curve record");
        if (offset == 0) continue;
        if (!slot.Jump(offset, "curve record")) return false;
        const char* name = nullptr;
        if (!slot.Text(&name, "curve name") || !slot.U32(&unused, "curve record")) return false;
        auto* curve = new CAnimCurve();
        loaded[static_cast<size_t>(i)] = curve;
        curve->SetName(name);
        if (!ReadChannels(slot, curve)) return false;
    }
    // Nothing below returns false, so the old table is given up only when the whole chunk has been
    // read.
    CAnimCurveManager::Clear();
    Table.capacity = count;
    // Empty slots are counted here as well, so the next Place grows the array before it searches,
    // and then still takes the lowest empty slot.
    Table.count = count;
    if (count > 0) {
        Table.curves = static_cast<CAnimCurve**>(
            MemoryManager_Alloc(sizeof(CAnimCurve*) * uint64_t(count), __FILE__, __LINE__, true));
    }
    for (int32_t i = 0; i < count; ++i) {
        CAnimCurve* curve = loaded[static_cast<size_t>(i)];
        // Nulls are stored too, which keeps the later curves at the indices the data gave them.
        Table.curves[i] = curve;
        if (curve == nullptr) continue;
        curve->index = i;
        curve->fromData = true;
        ObjectContainer_Add(curve);
    }
    Sequence_RegisterAssetTables();
    return true;
}
