// The buffer table: stable entries in segments that double, the
// "Buffer_Alloc" lock, and the engine functions over indices.

#include "engine/Files/Buffer/Buffer_Manager.h"

#include <atomic>
#include <bit>
#include <mutex>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/Mutex.h"

namespace {

constexpr int32_t kFirstCapacity = 32;
// Segment 0 holds 32 entries and segment k (k >= 1) the 32 << (k - 1) after
// them, so the capacity after k + 1 segments is 32 << k (at most 2^30
// entries, so the capacity stays a positive int).
constexpr int kSegmentCount = 26;

using Entry = std::atomic<IBuffer*>;

// Segment pointers go from null to an array once, and nothing here replaces or frees one, so an
// Entry* taken from a segment stays good while the table grows around it.
struct Table {
    std::atomic<Entry*> segments[kSegmentCount] = {};
    std::atomic<int32_t> capacity{0};
};

Table& TheTable()
{
    static Table table;
    return table;
}

// "Buffer_Alloc": slot reservation, filling and deletion.
Mutex* AllocLock()
{
    static Mutex holder;
    static std::once_flag made;
    std::call_once(made, [] { Mutex_Create(&holder, "Buffer_Alloc"); });
    return &holder;
}

// Marks an entry reserved while its buffer is being made; never read through.
char ReservedMarker;
// The address of a private char differs from null and from any real buffer. Code that loads an
// entry has to compare with it before using the pointer, as lookup and deletion do below.
IBuffer* const kReserved = reinterpret_cast<IBuffer*>(&ReservedMarker);

// Index 20 lies in segment 0. Index 100 gives 100 / 32 = 3, which is two bits wide, so segment 2;
// that segment starts at 32 << 1 = 64, and within becomes 36.
int SegmentOf(int32_t index, int32_t* within)
{
    if (index < kFirstCapacity) {
        *within = index;
        return 0;
    }
    const int segment = std::bit_width(static_cast<uint32_t>(index / kFirstCapacity));
    *within = index - (kFirstCapacity << (segment - 1));
    return segment;
}

int32_t SegmentLength(int segment)
{
    return segment == 0 ? kFirstCapacity : kFirstCapacity << (segment - 1);
}

Entry* EntryAt(int32_t index)
{
    Table& table = TheTable();
    // The acquire load pairs with the release store at the end of AllocSlot: a thread that sees an
    // index below the capacity also sees the segment pointer and its initialised entries.
    if (index < 0 || index >= table.capacity.load(std::memory_order_acquire)) return nullptr;
    int32_t within = 0;
    const int segment = SegmentOf(index, &within);
    Entry* entries = table.segments[segment].load(std::memory_order_acquire);
    return entries != nullptr ? &entries[within] : nullptr;
}

// Under "Buffer_Alloc": the lowest empty entry, reserved; -1 when the table
// cannot grow any more.
int32_t AllocSlot()
{
    // The scan starts at 0 each time, so the index of a deleted buffer is handed out again to a
    // later one, and an old handle with that index then names the new buffer.
    Table& table = TheTable();
    const int32_t capacity = table.capacity.load(std::memory_order_relaxed);
    for (int32_t index = 0; index < capacity; ++index) {
        Entry* entry = EntryAt(index);
        if (entry->load(std::memory_order_relaxed) == nullptr) {
            entry->store(kReserved, std::memory_order_relaxed);
            return index;
        }
    }
    int32_t within = 0;
    // In a full table the capacity is also the first index of the next segment: at 64 entries
    // SegmentOf gives segment 2, whose length is 64, and the capacity becomes 128.
    const int segment = capacity == 0 ? 0 : SegmentOf(capacity, &within);
    if (segment >= kSegmentCount) return -1;
    const int32_t length = SegmentLength(segment);
    auto* entries = new Entry[static_cast<size_t>(length)];
    for (int32_t i = 0; i < length; ++i) entries[i].store(nullptr, std::memory_order_relaxed);
    // The first new entry is taken before the segment is published, so the old capacity, returned
    // below, already belongs to this caller.
    entries[0].store(kReserved, std::memory_order_relaxed);
    // The segment is complete before the capacity that makes it reachable.
    table.segments[segment].store(entries, std::memory_order_release);
    table.capacity.store(capacity + length, std::memory_order_release);
    return capacity;
}

// Takes ownership of the buffer in both outcomes: with no entry left it is deleted here, so after
// -1 the caller must not touch it. The buffer is fully constructed before the lock is taken, and
// the release store lets a lookup that finds the pointer see its contents.
int32_t Enter(IBuffer* buffer)
{
    MutexGuard guard(AllocLock());
    const int32_t index = AllocSlot();
    if (index < 0) {
        delete buffer;
        return -1;
    }
    EntryAt(index)->store(buffer, std::memory_order_release);
    return index;
}

// A range check, which relies on the type codes running without gaps from eBuffer_Fixed to
// eBuffer_VBuffer.
bool KnownType(int32_t type)
{
    return type >= static_cast<int32_t>(eBuffer_Fixed) && type <= static_cast<int32_t>(eBuffer_VBuffer);
}

IBuffer* MakeBuffer(int32_t size, int32_t type, int32_t alignment)
{
    if (type == eBuffer_Fast) return new Buffer_Fast(size, type, alignment);
    return new Buffer_Standard(size, type, alignment);
}

void ReportUnknownType()
{
    ReportRuntimeError(
        "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, buffer_vbuffer");
}

} // namespace

RValue Buffer_MakeHandle(int32_t index)
{
    RValue handle;
    handle.flags = 0;
    handle.kind = KIND_REF;
    // The index passes through uint32_t so that a negative one cannot spread its sign bits over
    // the tag in the upper half. Index 5 gives 0x0800000100000005, and -1 fills just the lower
    // half with ones.
    handle.v64 = static_cast<int64_t>((static_cast<uint64_t>(REFTYPE_BUFFER) << 32) | static_cast<uint32_t>(index));
    return handle;
}

int32_t Buffer_Create(int32_t size, int32_t type, int32_t alignment)
{
    if (!KnownType(type)) {
        ReportUnknownType();
        return -1;
    }
    return Enter(MakeBuffer(size, type, alignment));
}

// When the type is refused the block stays with the caller, whatever owns says. Once a non-fast
// buffer has been made with owns set, the block goes with it, even if the table turns out to be
// full.
int32_t Buffer_CreateFromMemory(void* block, int32_t size, bool owns, int32_t type, int32_t alignment)
{
    if (!KnownType(type)) {
        ReportUnknownType();
        return -1;
    }
    IBuffer* buffer;
    // The fast case takes a copy and does not look at owns, so the block remains the caller's to
    // free.
    if (type == eBuffer_Fast) {
        buffer = new Buffer_Fast(size, type, alignment);
        buffer->WriteArray(eBuffer_U8, static_cast<const uint8_t*>(block), size);
    } else {
        buffer = new Buffer_Standard(block, size, type, alignment, owns);
    }
    buffer->m_UsedSize = buffer->m_Size;
    return Enter(buffer);
}

int32_t Buffer_Insert(IBuffer* buffer)
{
    return buffer != nullptr ? Enter(buffer) : -1;
}

// The pointer comes without a reference. A reserved entry reads as null, so a buffer still being
// entered cannot be seen early.
IBuffer* Buffer_GetByIndex(int32_t index)
{
    Entry* entry = EntryAt(index);
    if (entry == nullptr) return nullptr;
    IBuffer* buffer = entry->load(std::memory_order_acquire);
    return buffer == kReserved ? nullptr : buffer;
}

// Raised under the lock after the entry is emptied and before the buffer is destroyed.
std::atomic<uint64_t> g_BuffersDeleted{0};

int32_t Buffer_GetCapacity()
{
    return TheTable().capacity.load(std::memory_order_acquire);
}

// Emptying the entry comes before the delete, so a lookup that starts afterwards gets null and not
// a dying buffer. An index outside the table, empty or reserved is ignored.
void Buffer_Free(int32_t index)
{
    MutexGuard guard(AllocLock());
    Entry* entry = EntryAt(index);
    if (entry == nullptr) return;
    IBuffer* buffer = entry->load(std::memory_order_relaxed);
    if (buffer == nullptr || buffer == kReserved) return;
    entry->store(nullptr, std::memory_order_release);
    g_BuffersDeleted.fetch_add(1, std::memory_order_relaxed);
    delete buffer;
}

void Buffer_FreeAll()
{
    MutexGuard guard(AllocLock());
    // The capacity can be read once because growth needs the same lock; for the same reason
    // EntryAt cannot give null inside the loop.
    const int32_t capacity = Buffer_GetCapacity();
    for (int32_t index = 0; index < capacity; ++index) {
        Entry* entry = EntryAt(index);
        IBuffer* buffer = entry->load(std::memory_order_relaxed);
        if (buffer == nullptr || buffer == kReserved) continue;
        entry->store(nullptr, std::memory_order_release);
        g_BuffersDeleted.fetch_add(1, std::memory_order_relaxed);
        delete buffer;
    }
}

bool Buffer_DeleteUnlessInUse(int32_t index, int32_t* users)
{
    MutexGuard guard(AllocLock());
    Entry* entry = EntryAt(index);
    if (entry == nullptr) return true;
    IBuffer* buffer = entry->load(std::memory_order_relaxed);
    if (buffer == nullptr || buffer == kReserved) return true;
    // The acquire load pairs with the release half of Buffer_ReleaseRef, so what the last
    // asynchronous user did to the buffer is finished before it is deleted.
    const int32_t count = buffer->m_RefCount.load(std::memory_order_acquire);
    if (count > 0) {
        if (users != nullptr) *users = count;
        return false;
    }
    entry->store(nullptr, std::memory_order_release);
    g_BuffersDeleted.fetch_add(1, std::memory_order_relaxed);
    delete buffer;
    return true;
}

int Buffer_Write(int32_t index, int32_t dataType, const RValue* value)
{
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        ReportRuntimeError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->Write(dataType, value);
}

// Goes in at the buffer's position through WriteArray, whose result code is returned.
int Buffer_WriteBytes(int32_t index, const void* bytes, int32_t count)
{
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        ReportRuntimeError("Illegal Buffer Index %d", index);
        return -1;
    }
    return buffer->WriteArray(eBuffer_U8, static_cast<const uint8_t*>(bytes), count);
}

// Runs without the lock, so while other threads create or delete buffers the figures describe no
// single moment. Reserved entries are not counted as live.
int32_t Buffer_GetStats(int32_t* highestIndex, int32_t* capacity)
{
    const int32_t entries = Buffer_GetCapacity();
    int32_t live = 0;
    int32_t highest = -1;
    for (int32_t index = 0; index < entries; ++index) {
        if (Buffer_GetByIndex(index) == nullptr) continue;
        ++live;
        highest = index;
    }
    if (highestIndex != nullptr) *highestIndex = highest;
    if (capacity != nullptr) *capacity = entries;
    return live;
}

void Buffer_AddRef(IBuffer* buffer)
{
    if (buffer != nullptr) buffer->m_RefCount.fetch_add(1, std::memory_order_acq_rel);
}

void Buffer_ReleaseRef(IBuffer* buffer)
{
    if (buffer == nullptr) return;
    // fetch_sub gives the count before the subtraction, so taking 1 off yields the new one: a
    // release at 0 makes -1 and logs. Reaching 0 deletes nothing, as the table owns the buffer.
    if (buffer->m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1 < 0) {
        DebugConsole.Output("Decrementing buffer ref count to less than zero\n");
    }
}
