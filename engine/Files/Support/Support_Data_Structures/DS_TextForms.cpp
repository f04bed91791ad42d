// The text forms of the six containers: writers and two-pass readers.

#include "engine/Files/Support/Support_Data_Structures/DS_Common.h"
#include "engine/Files/Support/Support_Data_Structures/DS_GCProxy.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Text.h"
#include "engine/Files/Support/Support_Data_Structures/DS_TextLegacyMap.h"
#include "engine/Files/Support/Support_Data_Structures/DS_TextValue.h"
#include "engine/Files/Support/Support_Stream.h"

namespace {

constexpr uint32_t kWrittenLayout = DS_LAYOUT_CURRENT;

// A stream for writing, freed however the writer ends.
struct TextWriter {
    SupportStream stream;
    explicit TextWriter(uint32_t version)
    {
        stream.Init(64);
        stream.WriteInt32(version);
    }
    ~TextWriter() { stream.Free(); }
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void Values(const RValue* values, int64_t first, int64_t end)
    {
        for (int64_t i = first; i < end; ++i) WriteValue(&stream, values[i]);
    }
    char* Finish()
    {
        char* text = nullptr;
        stream.ToHex(&text);
        return text;
    }
};

// The decoded bytes of a text.
struct DecodedText {
    SupportStream stream;
    explicit DecodedText(const char* text)
    {
        stream.Init(0);
        stream.FromHex(text);
        stream.position = 0;
    }
    ~DecodedText() { stream.Free(); }
    DecodedText(const DecodedText&) = delete;
    DecodedText& operator=(const DecodedText&) = delete;
};

// The value layout for a text whose version should be base + 1 .. base + 3;
// 0 for any other version.
int32_t LayoutOf(SupportStream& stream, uint32_t base, bool legacy)
{
    const uint32_t version = stream.ReadInt32();
    if (version <= base || version > base + 3) return 0;
    return legacy ? DS_LAYOUT_LEGACY : static_cast<int32_t>(version - base);
}

// The course of every reader: the version decides the layout (an unknown
// one changes nothing); the body runs once without building anything, which
// tells whether the whole text is accepted; the container is emptied; and
// only an accepted text is read again, building. body(reader, layout) reads
// what follows the version; empty(accepted) empties the container.
template <class Body, class Empty>
bool ReadText(const char* text, uint32_t base, bool legacy, Body&& body, Empty&& empty)
{
    DecodedText decoded(text);
    const int32_t layout = LayoutOf(decoded.stream, base, legacy);
    if (layout == 0) return false;
    const int64_t start = decoded.stream.position;
    bool accepted = false;
    {
        DsTextReader check(decoded.stream, false);
        accepted = body(check, layout);
    }
    decoded.stream.position = start;
    empty(accepted);
    if (!accepted) return false;
    DsTextReader build(decoded.stream, true);
    body(build, layout);
    return true;
}

// Stores a value just read into a container slot and lets go of the
// reader's copy.
void StoreRead(RValue& slot, RValue& read, DS_GCProxy** proxy, DsKind kind, void* container)
{
    {
        DsStoreScope store(proxy, kind, container, DS_IsCollectable(read));
        slot.AssignValue(read);
    }
    read.Free();
}

// Reads a record and stores it in slots[index] (building), or only checks
// it (the slots are then not the ones being read into, and are not touched).
bool ReadInto(DsTextReader& reader, int32_t layout, RValue* slots, int64_t index, DS_GCProxy** proxy, DsKind kind,
              void* container)
{
    if (!reader.Building()) return reader.Value(nullptr, layout);
    RValue read{};
    const bool accepted = reader.Value(&read, layout);
    StoreRead(slots[index], read, proxy, kind, container);
    return accepted;
}

// Reads a record and throws it away (queue slots outside head .. tail).
bool Skip(DsTextReader& reader, int32_t layout)
{
    if (!reader.Building()) return reader.Value(nullptr, layout);
    RValue read{};
    const bool accepted = reader.Value(&read, layout);
    read.Free();
    return accepted;
}

bool CountFits(DsTextReader& reader, uint64_t records)
{
    return records <= static_cast<uint64_t>(DS_MAX_VALUES) && reader.RecordsFit(records);
}

// A u32 count and that many values, into storage of exactly that many
// slots (lists and stacks).
bool ReadCountedValues(DsTextReader& reader, int32_t layout, RValue** items, int32_t* capacity, int32_t* count,
                       DS_GCProxy** proxy, DsKind kind, void* container)
{
    const uint32_t n = reader.U32();
    if (!CountFits(reader, n)) return false;
    if (reader.Building()) DS_ResizeSlots(items, capacity, static_cast<int32_t>(n));
    for (uint32_t i = 0; i < n; ++i) {
        if (reader.Building()) *count = static_cast<int32_t>(i) + 1;
        if (!ReadInto(reader, layout, *items, i, proxy, kind, container)) return false;
    }
    return true;
}

} // namespace

// ---- list ------------------------------------------------------------------------------------

char* CDS_List::Write() const
{
    TextWriter writer(DS_TEXT_LIST + kWrittenLayout);
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Count));
    writer.Values(m_Items, 0, m_Count);
    return writer.Finish();
}

bool CDS_List::Read(const char* text, bool legacy)
{
    return ReadText(
        text, DS_TEXT_LIST, legacy,
        [&](DsTextReader& reader, int32_t layout) {
            return ReadCountedValues(reader, layout, &m_Items, &m_Capacity, &m_Count, &m_Proxy, DS_KIND_LIST, this);
        },
        [&](bool) { Clear(); });
}

// ---- stack -----------------------------------------------------------------------------------

char* CDS_Stack::Write() const
{
    TextWriter writer(DS_TEXT_STACK + kWrittenLayout);
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Count));
    writer.Values(m_Items, 0, m_Count);
    return writer.Finish();
}

bool CDS_Stack::Read(const char* text, bool legacy)
{
    return ReadText(
        text, DS_TEXT_STACK, legacy,
        [&](DsTextReader& reader, int32_t layout) {
            return ReadCountedValues(reader, layout, &m_Items, &m_Capacity, &m_Count, &m_Proxy, DS_KIND_STACK, this);
        },
        [&](bool) { Clear(); });
}

// ---- queue -----------------------------------------------------------------------------------

char* CDS_Queue::Write() const
{
    TextWriter writer(DS_TEXT_QUEUE + kWrittenLayout);
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Tail));
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Head));
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Capacity));
    writer.Values(m_Items, 0, m_Capacity);
    return writer.Finish();
}

bool CDS_Queue::Read(const char* text, bool legacy)
{
    auto body = [&](DsTextReader& reader, int32_t layout) {
        const uint32_t tail = reader.U32();
        const uint32_t head = reader.U32();
        const uint32_t capacity = reader.U32();
        if (head > tail || tail > capacity || !CountFits(reader, capacity)) return false;
        if (reader.Building()) DS_ResizeSlots(&m_Items, &m_Capacity, static_cast<int32_t>(capacity));
        for (uint32_t i = 0; i < capacity; ++i) {
            // Only head .. tail - 1 hold values; the other slots stay 0 so
            // that nothing outside the queue keeps a reference.
            const bool held = i >= head && i < tail;
            if (!(held ? ReadInto(reader, layout, m_Items, i, &m_Proxy, DS_KIND_QUEUE, this) : Skip(reader, layout)))
                return false;
        }
        if (reader.Building()) {
            m_Head = static_cast<int32_t>(head);
            m_Tail = static_cast<int32_t>(tail);
        }
        return true;
    };
    return ReadText(text, DS_TEXT_QUEUE, legacy, body, [&](bool) { Clear(); });
}

// ---- priority queue --------------------------------------------------------------------------

char* CDS_Priority::Write() const
{
    TextWriter writer(DS_TEXT_PRIORITY + kWrittenLayout);
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Count));
    writer.Values(m_Priorities, 0, m_Count);
    writer.Values(m_Values, 0, m_Count);
    return writer.Finish();
}

bool CDS_Priority::Read(const char* text, bool legacy)
{
    auto body = [&](DsTextReader& reader, int32_t layout) {
        const uint32_t count = reader.U32();
        if (!CountFits(reader, uint64_t{count} * 2)) return false;
        if (reader.Building()) {
            DS_ResizeSlots(&m_Values, &m_ValueCapacity, static_cast<int32_t>(count));
            DS_ResizeSlots(&m_Priorities, &m_PriorityCapacity, static_cast<int32_t>(count));
            m_Count = static_cast<int32_t>(count);
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (!ReadInto(reader, layout, m_Priorities, i, &m_Proxy, DS_KIND_PRIORITY, this)) return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (!ReadInto(reader, layout, m_Values, i, &m_Proxy, DS_KIND_PRIORITY, this)) return false;
        }
        return true;
    };
    return ReadText(text, DS_TEXT_PRIORITY, legacy, body, [&](bool) { Clear(); });
}

// ---- grid ------------------------------------------------------------------------------------

char* CDS_Grid::Write() const
{
    TextWriter writer(DS_TEXT_GRID + kWrittenLayout);
    writer.stream.WriteInt32(static_cast<uint32_t>(m_width));
    writer.stream.WriteInt32(static_cast<uint32_t>(m_height));
    if (m_cells != nullptr) {
        for (int32_t x = 0; x < m_width; ++x) {
            for (int32_t y = 0; y < m_height; ++y) WriteValue(&writer.stream, *Cell(x, y));
        }
    }
    return writer.Finish();
}

bool CDS_Grid::Read(const char* text, bool legacy)
{
    auto body = [&](DsTextReader& reader, int32_t layout) {
        const uint32_t wide = reader.U32();
        const uint32_t high = reader.U32();
        // The grid's sizes are signed: 2^31 and more would become negative
        // sizes of a grid without cells.
        if (wide > INT32_MAX || high > INT32_MAX) return false;
        const auto width = static_cast<int32_t>(wide);
        const auto height = static_cast<int32_t>(high);
        const uint64_t cells = width > 0 && height > 0 ? static_cast<uint64_t>(width) * static_cast<uint64_t>(height) : 0;
        if (!CountFits(reader, cells)) return false;
        // A grid is emptied by taking the text's size.
        if (reader.Building()) {
            SetSize(width, height);
            if (CellCount() != static_cast<int64_t>(cells)) return false;
        }
        for (int32_t x = 0; cells > 0 && x < width; ++x) {
            for (int32_t y = 0; y < height; ++y) {
                const int64_t cell = x + static_cast<int64_t>(y) * width;
                if (!ReadInto(reader, layout, m_cells, cell, &m_proxy, DS_KIND_GRID, this)) return false;
            }
        }
        return true;
    };
    return ReadText(text, DS_TEXT_GRID, legacy, body, [&](bool accepted) {
        if (accepted) return;
        SetSize(0, 0);
        DS_GCProxy_Detach(&m_proxy);
    });
}

// ---- map -------------------------------------------------------------------------------------

char* CDS_Map::Write() const
{
    TextWriter writer(DS_TEXT_MAP + kWrittenLayout);
    writer.stream.WriteInt32(static_cast<uint32_t>(m_Table.count));
    for (int32_t b = 0; b <= m_Table.mask; ++b) {
        for (const ChainedHashNode* node = m_Table.buckets[b].first; node != nullptr; node = node->next) {
            WriteValue(&writer.stream, node->entry.key);
            WriteValue(&writer.stream, node->entry.value);
        }
    }
    return writer.Finish();
}

bool CDS_Map::Read(const char* text)
{
    Clear();
    if (text == nullptr || text[0] == '\0' || text[1] == '\0') return false;
    if (text[1] == ':') return DsMapText_ReadLegacy(this, text);

    // The map is already empty: nothing to do when the text is refused.
    auto body = [&](DsTextReader& reader, int32_t layout) {
        const uint32_t count = reader.U32();
        if (!CountFits(reader, uint64_t{count} * 2)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!reader.Building()) {
                if (!reader.Value(nullptr, layout) || !reader.Value(nullptr, layout)) return false;
                continue;
            }
            RValue key{};
            RValue value{};
            reader.Value(&key, layout);
            reader.Value(&value, layout);
            // A repeated key keeps its first value.
            Add(key, value);
            key.Free();
            value.Free();
        }
        return true;
    };
    return ReadText(text, DS_TEXT_MAP, false, body, [](bool) {});
}
