/*
 * Maps bytecode offsets to source positions, line numbers and line texts. Code_GetDebugPair finds
 * the pair for an offset; Code_GetSourceLine looks its position up in a cached line table, while
 * Code_GetSourceLineText scans the text directly. Positions count code points, not bytes, so both
 * walk the text with DecodeNext to stay in step. The tables stay in a map keyed by the text's
 * address until Code_ClearLineTables frees them. The map and the line buffer are unguarded
 * statics, so calls must not overlap across threads.
 */
#include "engine/Files/Code/VM/Code_DebugLines.h"

#include <cstring>

#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/RobinHoodMap.h"

namespace {

constexpr const char* kTag = "Files/Code/Code_DebugLines";
constexpr char kLineMarker[] = "#line ";
constexpr size_t kLineMarkerLength = sizeof kLineMarker - 1;

struct LineEntry {
    int32_t position; // code point index where the line starts (its newline)
    int32_t line;
    const char* file; // "#line" file in force, or null; owned by the table
};

struct LineTable {
    int32_t lineCount;
    size_t byteLength;
    int32_t entryCount;
    LineEntry* entries;
};

struct TextAddressPolicy {
    static uint32_t Hash(const char* key)
    {
        // Addresses within one 256-byte block share a hash; Equal tells them apart.
        return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(key) >> 8) + 1);
    }
    static bool Equal(const char* a, const char* b) { return a == b; }
    static constexpr bool TrackLongestProbe = true;
};
using LineTableMap = RobinHoodMap<const char*, LineTable*, TextAddressPolicy>;

LineTableMap* Tables = nullptr;

// Decodes the code point at byte i of a text of len bytes; returns the byte
// index after it. An ill-formed or cut sequence counts as one byte.
size_t DecodeNext(const unsigned char* s, size_t len, size_t i, uint32_t* codePoint)
{
    const unsigned char lead = s[i];
    size_t n = 1;
    uint32_t value = lead;
    // Bytes 0x80 to 0xBF and 0xF8 to 0xFF cannot start a sequence: n ends up as 1 and the code
    // point reads 0xFFFD.
    if (lead >= 0xF0 && lead <= 0xF7) {
        n = 4;
        value = lead & 0x07;
    } else if (lead >= 0xE0) {
        n = lead <= 0xEF ? 3 : 1;
        value = lead & 0x0F;
    } else if (lead >= 0xC0) {
        n = 2;
        value = lead & 0x1F;
    }
    if (n == 1 || n > len - i) {
        *codePoint = lead < 0x80 ? lead : 0xFFFD;
        return i + 1;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            *codePoint = 0xFFFD;
            return i + 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = value << 6 | (s[i + k] & 0x3F);
    }
    *codePoint = value;
    return i + n;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The line number written in a "#line" marker; parsing stops at the first
// non-digit and saturates instead of overflowing.
int32_t ParseLineNumber(const char* p, const char* end)
{
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    int64_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Clamping after each digit keeps the next multiplication within 64 bits and the negated
        // result within 32.
        if (value > INT32_MAX) value = INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void FreeTable(LineTable* table)
{
    if (table == nullptr) return;
    // Each marker owns its copy; later entries repeat the pointer.
    const char* last = nullptr;
    // Entries sharing a copy are adjacent, so remembering the last pointer is enough to free each
    // copy once.
    for (int32_t i = 0; i < table->entryCount; ++i) {
        const char* file = table->entries[i].file;
        if (file != nullptr && file != last) MemoryManager_Free(const_cast<char*>(file));
        if (file != nullptr) last = file;
    }
    MemoryManager_Free(table->entries);
    MemoryManager_Free(table);
}

LineTable* BuildTable(const char* text, size_t length)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // A first pass counts newlines to size the array: one entry for the start, one per newline and
    // one for the end.
    int32_t newlines = 0;
    for (size_t i = 0; i < length;) {
        uint32_t cp = 0;
        i = DecodeNext(bytes, length, i, &cp);
        if (cp == '\n') ++newlines;
    }

    auto* table = static_cast<LineTable*>(MemoryManager_Alloc(sizeof(LineTable), kTag, __LINE__, true));
    table->byteLength = length;
    table->lineCount = newlines + 1;
    table->entries = static_cast<LineEntry*>(
        MemoryManager_Alloc(sizeof(LineEntry) * (static_cast<uint64_t>(newlines) + 2), kTag, __LINE__, true));
    // For "a\nb" the entries become {0, 1}, {1, 2} and the end entry {3, 2}.
    table->entries[0] = {0, 1, nullptr};
    int32_t count = 1;
    int32_t line = 1;
    const char* file = nullptr;
    int32_t index = 0; // code points read so far
    const char* end = text + length;
    for (size_t i = 0; i < length; ++index) {
        uint32_t cp = 0;
        const size_t after = DecodeNext(bytes, length, i, &cp);
        if (cp == '\n') {
            // A marker opens the following line; a "\n\r" line end puts it
            // one byte further.
            size_t at = after;
            if (at < length && text[at] == '\r') ++at;
            if (length - at >= kLineMarkerLength && std::strncmp(text + at, kLineMarker, kLineMarkerLength) == 0) {
                const char* name = text + at + kLineMarkerLength;
                const char* nameEnd = name;
                while (nameEnd < end && !IsBlank(*nameEnd)) ++nameEnd;
                const size_t nameLength = static_cast<size_t>(nameEnd - name);
                char* copy = static_cast<char*>(MemoryManager_Alloc(nameLength + 1, kTag, __LINE__, false));
                std::memcpy(copy, name, nameLength);
                copy[nameLength] = 0;
                file = copy;
                const char* number = nameEnd;
                while (number < end && (*number == ' ' || *number == '\t')) ++number;
                // One less, because the increment below also applies to the marker's own line:
                // "#line a 10" gives that line number 10.
                line = ParseLineNumber(number, end) - 1;
            }
            if (line < INT32_MAX) ++line;
            table->entries[count++] = {index, line, file};
        }
        i = after;
    }
    // The end entry has no file, so a position at or past the end gets the last line number
    // without a file name.
    table->entries[count++] = {index, line, nullptr};
    table->entryCount = count;
    return table;
}

// The table of a text, built on first use. A text at an address seen before
// with another length is a different text: its table is rebuilt.
LineTable* TableFor(const char* text)
{
    if (Tables == nullptr) Tables = new LineTableMap();
    const size_t length = std::strlen(text);
    if (LineTableMap::Cell* cell = Tables->Find(text)) {
        // Contents are not compared: a text changed in place at equal length needs
        // Code_ClearLineTables first.
        if (cell->value->byteLength == length) return cell->value;
        FreeTable(cell->value);
        cell->value = BuildTable(text, length);
        return cell->value;
    }
    LineTable* table = BuildTable(text, length);
    Tables->Insert(text, table);
    return table;
}

} // namespace

const VMDebugPair* Code_GetDebugPair(const VMBuffer* debugInfo, int32_t pc)
{
    if (debugInfo == nullptr || debugInfo->code == nullptr || debugInfo->size < 8) return nullptr;
    const auto* pairs = reinterpret_cast<const VMDebugPair*>(debugInfo->code);
    const int32_t count = debugInfo->size / 8;
    const VMDebugPair* found = nullptr;
    // Pairs must be in ascending offset order, since the scan stops at the first one past pc. With
    // offsets 0, 8 and 20, pc 12 gives the second; a pc before the first gives null.
    for (int32_t i = 0; i < count && pairs[i].offset <= pc; ++i) found = &pairs[i];
    return found;
}

int32_t Code_GetSourceLine(const VMDebugPair* pair, const char* text, char** fileOut)
{
    if (pair == nullptr) return -1;
    if (text == nullptr) text = "";
    const LineTable* table = TableFor(text);
    // The last entry whose position is <= the pair's.
    int32_t low = 0;
    int32_t high = table->entryCount - 1;
    while (low < high) {
        // Rounds up so that setting low to mid makes progress; with low 0 and high 1, rounding
        // down could repeat mid 0 forever.
        const int32_t mid = low + (high - low + 1) / 2;
        if (table->entries[mid].position <= pair->position) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    const LineEntry& entry = table->entries[low];
    // The caller's pointer is left unwritten when no file is in force, so it must be set
    // beforehand. The copy is the caller's to free and outlives the table.
    if (fileOut != nullptr && entry.file != nullptr) {
        const size_t length = std::strlen(entry.file);
        char* copy = static_cast<char*>(MemoryManager_Alloc(length + 1, kTag, __LINE__, false));
        std::memcpy(copy, entry.file, length + 1);
        *fileOut = copy;
    }
    return entry.line;
}

const char* Code_GetSourceLineText(const VMDebugPair* pair, const char* text)
{
    // The next call overwrites this buffer, so a caller copies the text if it must last.
    static char buffer[255];
    if (pair == nullptr || text == nullptr) return "<unknown source line>";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);

    int64_t total = 0;
    for (size_t i = 0; i < length; ++total) {
        uint32_t cp = 0;
        i = DecodeNext(bytes, length, i, &cp);
    }
    int64_t position = pair->position;
    // A position beyond the end moves to the last code point; the check after it turns the -1 of
    // an empty text into 0.
    if (position > total) position = total - 1;
    if (position < 0) position = 0;

    size_t lineStart = 0;
    size_t i = 0;
    for (int64_t k = 0; k < position && i < length; ++k) {
        uint32_t cp = 0;
        i = DecodeNext(bytes, length, i, &cp);
        if (cp == '\n') lineStart = i;
    }

    size_t used = 0;
    for (size_t at = lineStart; at < length;) {
        uint32_t cp = 0;
        const size_t after = DecodeNext(bytes, length, at, &cp);
        if (cp == '\n') break;
        const size_t n = after - at;
        // Stops before a code point that would not fit whole, keeping one byte for the NUL.
        if (used + n > sizeof buffer - 1) break;
        std::memcpy(buffer + used, text + at, n);
        used += n;
        at = after;
    }
    buffer[used] = 0;
    return buffer;
}

void Code_ClearLineTables()
{
    if (Tables == nullptr) return;
    for (int32_t i = 0; i < Tables->Capacity(); ++i) {
        LineTableMap::Cell* cell = Tables->CellAt(i);
        if (LineTableMap::IsUsed(*cell)) FreeTable(cell->value);
    }
    // The tables are freed first because the map holds them as bare pointers; the map itself stays
    // for reuse.
    Tables->Clear();
}
