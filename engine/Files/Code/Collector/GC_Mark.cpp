#include "engine/Files/Code/Collector/GC_Mark.h"

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

namespace {

struct MarkBitmap {
    uint32_t* words = nullptr;
    int32_t wordCount = 0;
    int32_t bitCount = 0;
};
MarkBitmap g_Bitmap;

int32_t g_ResumePosition = 0;

// The clock is read only every this many marks.
constexpr int32_t MarksBetweenClockReads = 32;

} // namespace

uint32_t GC_CollectionCounter = 0;
int32_t GC_CollectedGeneration = 0;
int32_t GC_MarkedCount = 0;
bool GC_MarkEntryForced = false;

namespace {

struct MarkList {
    GCMarkEntry* entries = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};
MarkList g_MarkList;

} // namespace

void GC_MarkList_Append(void* target, uint8_t kind, bool forced)
{
    if (g_MarkList.count == g_MarkList.capacity) {
        const int32_t grown = g_MarkList.capacity == 0 ? 1 : g_MarkList.capacity * 2;
        auto* resized = static_cast<GCMarkEntry*>(MemoryManager_Realloc(
            g_MarkList.entries, static_cast<uint64_t>(grown) * sizeof(GCMarkEntry), __FILE__, __LINE__, false));
        if (resized == nullptr) return; // the allocator has reported it
        g_MarkList.entries = resized;
        g_MarkList.capacity = grown;
    }
    g_MarkList.entries[g_MarkList.count++] = GCMarkEntry{target, kind, static_cast<uint8_t>(forced ? 1 : 0)};
}

int32_t GC_MarkList_Count()
{
    return g_MarkList.count;
}

GCMarkEntry* GC_MarkList_At(int32_t index)
{
    return index >= 0 && index < g_MarkList.count ? &g_MarkList.entries[index] : nullptr;
}

void GC_MarkList_Clear()
{
    for (int32_t i = 0; i < g_MarkList.count; ++i) {
        const GCMarkEntry& entry = g_MarkList.entries[i];
        if (entry.kind == GCMARK_ENTRY_OBJECT && entry.target != nullptr) {
            static_cast<ZQObjectBase*>(entry.target)->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
        }
    }
    g_MarkList.count = 0;
}

void RValue_QueueMark(const RValue* value)
{
    if (value == nullptr) return;
    switch (value->Kind()) {
    case KIND_STRUCT:
    case KIND_ACCESSOR:
        if (value->pObj != nullptr) value->pObj->QueueMark(false);
        break;
    case KIND_ARRAY:
        if (value->pArray != nullptr && value->pArray->holder != nullptr) value->pArray->holder->QueueMark(false);
        break;
    default:
        break;
    }
}

void GC_MarkList_Forget(ZQObjectBase* object)
{
    if (object == nullptr) return;
    const int32_t count = GC_MarkList_Count();
    for (int32_t i = 0; i < count; ++i) {
        GCMarkEntry* entry = GC_MarkList_At(i);
        if (entry->kind == GCMARK_ENTRY_OBJECT && entry->target == object) entry->target = nullptr;
    }
    object->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
}

// ---- bitmap -------------------------------------------------------------------

void GC_MarkBitmap_Prepare(bool newCollection)
{
    const int32_t capacity = g_ObjectTable.capacity;
    const int32_t words = (capacity + 31) / 32;
    if (words != g_Bitmap.wordCount) {
        auto* resized = static_cast<uint32_t*>(
            MemoryManager_Realloc(g_Bitmap.words, static_cast<uint64_t>(words) * sizeof(uint32_t), __FILE__,
                                  __LINE__, false));
        if (resized == nullptr && words != 0) return; // reported; the old bitmap stays
        if (!newCollection && words > g_Bitmap.wordCount) {
            for (int32_t w = g_Bitmap.wordCount; w < words; ++w) resized[w] = 0;
        }
        g_Bitmap.words = resized;
        g_Bitmap.wordCount = words;
    }
    g_Bitmap.bitCount = capacity;
    if (newCollection) {
        for (int32_t w = 0; w < g_Bitmap.wordCount; ++w) g_Bitmap.words[w] = 0;
    }
}

uint32_t* GC_MarkBitmap_Words()
{
    return g_Bitmap.words;
}

int32_t GC_MarkBitmap_WordCount()
{
    return g_Bitmap.wordCount;
}

int32_t GC_MarkBitmap_BitCount()
{
    return g_Bitmap.bitCount;
}

bool GC_MarkBitmap_Test(int32_t index)
{
    if (index < 0 || index >= g_Bitmap.bitCount) return false;
    return (g_Bitmap.words[index >> 5] >> (index & 31) & 1u) != 0;
}

void GC_MarkBitmap_Free()
{
    MemoryManager_Free(g_Bitmap.words);
    g_Bitmap = MarkBitmap{};
}

// ---- loop -----------------------------------------------------------------------

int32_t GC_MarkList_ResumePosition()
{
    return g_ResumePosition;
}

void GC_MarkList_SetResumePosition(int32_t position)
{
    g_ResumePosition = position;
}

bool GC_MarkLoop(bool complete, int64_t budget, int64_t stepStart, int32_t minMarks)
{
    int32_t marks = 0;
    while (g_ResumePosition < GC_MarkList_Count()) {
        // Copied: marking appends to the list, which may move it.
        const GCMarkEntry entry = *GC_MarkList_At(g_ResumePosition);
        ++g_ResumePosition;
        if (entry.target != nullptr) {
            if (entry.kind == GCMARK_ENTRY_OBJECT) {
                auto* object = static_cast<ZQObjectBase*>(entry.target);
                GC_MarkEntryForced = entry.forced != 0;
                object->Mark(g_Bitmap.words, g_Bitmap.bitCount);
                GC_MarkEntryForced = false;
                object->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
            } else {
                RValue_QueueMark(static_cast<const RValue*>(entry.target));
            }
        }
        ++marks;
        if (!complete && marks >= minMarks && marks % MarksBetweenClockReads == 0 &&
            Timing_GetMicroseconds() - stepStart >= budget) {
            return false;
        }
    }
    return true;
}
