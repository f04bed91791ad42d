/*
 * Checks and serves two sets of tables that stay in the memory they were loaded into: the code
 * entries of the game-data image and the debug tables of a separate file. Each install function
 * clears the old state, checks the new tables and publishes them only if the checks pass, so a
 * refusal leaves nothing installed. The getters then turn a code index into pointers into that
 * memory and copy neither words nor texts. Both the image and the debug file must therefore
 * outlive what the getters hand out. Debug lookups lean on the install checks and repeat only the
 * index bounds, while an entry is decoded and checked anew at each request.
 */
#include "engine/Files/Code/VM/Code_Entries.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/VM/Code_DebugLines.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/GameDataImage.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kEntriesTag = "Files/Code/Code_Entries";

// Assembles the value byte by byte, so p needs no alignment and the host's byte order does not
// matter: the bytes 10 27 00 00 (hex) give 0x2710 = 10000.
uint32_t LoadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Same scheme for two bytes: 02 20 (hex) gives 0x2002, which as an argument field means 2
// arguments with bit 13 set.
uint16_t LoadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Tests the address in memory, not the offset in the file. The two agree only when the block
// itself starts on a 4-byte boundary.
bool Aligned4(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % 4 == 0;
}

void ReportFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text is composed here and handed over as the message, never as a format.
void ReportFormatted(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    // A message longer than 511 characters is cut, and the text stays NUL-terminated.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ReportRuntimeError("%s", text);
}

// ---- code entries -----------------------------------------------------------

uint32_t* EntryOffsets = nullptr;
int32_t EntryCount = 0;
bool Version15 = false;

// Decodes the entry at an image offset; false with the reason when any part
// of it lies outside the image or does not fit its words.
bool DecodeEntry(uint32_t at, bool version15, CodeEntryInfo* out, char* why, size_t whyBytes)
{
    uint8_t* image = GameData_Base();
    // The whole fixed header is checked once here, so the field reads below need no range checks
    // of their own.
    if (!GameData_RangeInside(at, version15 ? 20 : 8)) {
        std::snprintf(why, whyBytes, "the entry lies outside the game data (%" PRIu64 " bytes)", GameData_Size());
        return false;
    }
    const uint8_t* entry = image + at;
    const uint32_t nameOffset = LoadU32(entry);
    // Offset 0 means no name and becomes "", which keeps it apart from the null that marks a bad
    // offset.
    const char* name = nameOffset != 0 ? GameData_TextAt(nameOffset) : "";
    if (name == nullptr) {
        std::snprintf(why, whyBytes, "name offset %" PRIu32 " is not a text inside the game data", nameOffset);
        return false;
    }
    const uint32_t length = LoadU32(entry + 4);
    // The upper bound keeps the cast to the signed length field from turning negative.
    if (length % 4 != 0 || length > INT32_MAX) {
        std::snprintf(why, whyBytes, "length %" PRIu32 " is not a whole number of words", length);
        return false;
    }
    // Filled locally and copied to *out at the end, so a failed decode leaves the caller's
    // structure untouched.
    CodeEntryInfo info{};
    info.name = name;
    info.length = static_cast<int32_t>(length);
    // In the older layout the words follow the two-field header directly. The sum is 64-bit and
    // signed so that the relative offset below can neither wrap nor hide a negative result.
    int64_t wordsAt = int64_t{at} + 8;
    if (version15) {
        info.locals = LoadU16(entry + 8);
        info.argField = LoadU16(entry + 10);
        const auto relative = static_cast<int32_t>(LoadU32(entry + 12));
        // The offset counts from its own field at byte 12 and may point backwards: an entry at
        // 1000 with -212 has its words at 1000 + 12 - 212 = 800.
        wordsAt = int64_t{at} + 12 + relative;
        const uint32_t start = LoadU32(entry + 16);
        // A start equal to the length passes: with 40 bytes of words, 40 is accepted while 42 and
        // 44 are refused.
        if (start > length || start % 4 != 0) {
            std::snprintf(why, whyBytes, "start offset %" PRIu32 " lies outside its %" PRIu32 " bytes of words",
                          start, length);
            return false;
        }
        info.startOffset = static_cast<int32_t>(start);
    }
    // The sign is tested first, because a negative position cast to unsigned would become a huge
    // offset.
    if (wordsAt < 0 || !GameData_RangeInside(static_cast<uint64_t>(wordsAt), length)) {
        std::snprintf(why, whyBytes, "its %" PRIu32 " bytes of words at offset %" PRId64 " lie outside the game data",
                      length, wordsAt);
        return false;
    }
    // The words are handed out as a uint32_t pointer and read in place, which requires an aligned
    // address.
    if (!Aligned4(image + wordsAt)) {
        std::snprintf(why, whyBytes, "its words at offset %" PRId64 " are not 4-byte aligned", wordsAt);
        return false;
    }
    info.words = reinterpret_cast<uint32_t*>(image + wordsAt);
    *out = info;
    return true;
}

// ---- debug information -----------------------------------------------------------

const uint8_t* DebugFile = nullptr;
uint64_t DebugFileSize = 0;
const uint8_t* Dbgi = nullptr; // DBGI payload, null when absent
const uint8_t* DebugScpt = nullptr; // SCPT payload, null when absent

// Compares by subtraction because offset + length could wrap. In a file of 100 bytes, offset 96
// with length 4 passes (4 <= 4), and offset 97 fails (4 > 3).
bool DebugInside(uint64_t offset, uint64_t length)
{
    return offset <= DebugFileSize && length <= DebugFileSize - offset;
}

// Checks a DBGI payload against the file; false after reporting the fault.
bool CheckDbgi(const uint8_t* payload, uint64_t size, uint64_t at)
{
    if (size < 4) {
        ReportFormatted("DBGI chunk of the debug information: payload at offset %" PRIu64 " is too short", at);
        return false;
    }
    const uint64_t mapCount = LoadU32(payload);
    // The 8 bytes are the two count fields. With a size of 20, a map count of 3 just fits (3 * 4 +
    // 8 = 20) and 4 does not. The 64-bit arithmetic keeps a huge count from wrapping into a small
    // product.
    if (mapCount * 4 + 8 > size) {
        ReportFormatted("DBGI chunk of the debug information: map count %" PRIu64 " at offset %" PRIu64
                        " does not fit its %" PRIu64 " bytes",
                        mapCount, at, size);
        return false;
    }
    const uint64_t recordCountAt = 4 + mapCount * 4;
    const uint64_t recordCount = LoadU32(payload + recordCountAt);
    // The subtraction cannot go below zero, since the check above left room for both counts. With
    // a size of 20 and 2 map entries, the record count sits at 12 and 20 - 12 - 4 = 4 bytes
    // remain, enough for one record.
    if (recordCount * 4 > size - recordCountAt - 4) {
        ReportFormatted("DBGI chunk of the debug information: record count %" PRIu64 " at offset %" PRIu64
                        " does not fit its %" PRIu64 " bytes",
                        recordCount, at + recordCountAt, size);
        return false;
    }
    for (uint64_t i = 0; i < recordCount; ++i) {
        const uint64_t entryAt = recordCountAt + 4 + i * 4;
        const uint32_t record = LoadU32(payload + entryAt);
        if (record == 0) continue;
        // The word count must lie inside the file before it is read, hence the two stages.
        bool ok = DebugInside(record, 4);
        if (ok) {
            const uint64_t words = LoadU32(DebugFile + record);
            // Code_GetDebugRecord hands these words out without checking them again, so their
            // range, their signed 32-bit byte length and their alignment are all settled here.
            ok = DebugInside(uint64_t{record} + 4, words * 4) && words * 4 <= INT32_MAX &&
                 Aligned4(DebugFile + record + 4);
        }
        if (!ok) {
            ReportFormatted("DBGI chunk of the debug information: record %" PRIu64 " at offset %" PRIu64
                            ": record offset %" PRIu32 " does not hold aligned words inside the file (%" PRIu64
                            " bytes)",
                            i, at + entryAt, record, DebugFileSize);
            return false;
        }
    }
    return true;
}

// Checks the debug SCPT payload against the file; false after reporting.
bool CheckDebugScpt(const uint8_t* payload, uint64_t size, uint64_t at)
{
    if (size < 4) {
        ReportFormatted("SCPT chunk of the debug information: payload at offset %" PRIu64 " is too short", at);
        return false;
    }
    const uint64_t count = LoadU32(payload);
    if (count * 4 > size - 4) {
        ReportFormatted("SCPT chunk of the debug information: count %" PRIu64 " at offset %" PRIu64
                        " does not fit its %" PRIu64 " bytes",
                        count, at, size);
        return false;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t record = LoadU32(payload + 4 + i * 4);
        if (record == 0) continue;
        bool ok = DebugInside(record, 4);
        if (ok) {
            const uint32_t textAt = LoadU32(DebugFile + record);
            // A text needs at least one byte inside the file and a NUL before the file's end, so
            // that later string reads stop within it. Offset 0 is valid and means no text.
            ok = textAt == 0 || (DebugInside(textAt, 1) &&
                                 std::memchr(DebugFile + textAt, 0, DebugFileSize - textAt) != nullptr);
        }
        if (!ok) {
            ReportFormatted("SCPT chunk of the debug information: entry %" PRIu64 " at offset %" PRIu64
                            ": record offset %" PRIu32 " does not lead to a text inside the file (%" PRIu64
                            " bytes)",
                            i, at + 4 + i * 4, record, DebugFileSize);
            return false;
        }
    }
    return true;
}

} // namespace

// ---- code entries ---------------------------------------------------------------------

bool Code_SetEntries(uint64_t tableOffset, uint32_t count, bool version15)
{
    // Clearing first means that each failing return below leaves an empty table, not the previous
    // one.
    Code_ClearEntries();
    if (count > INT32_MAX || !GameData_RangeInside(tableOffset, uint64_t{count} * 4)) {
        ReportFormatted("CODE chunk: the table of %" PRIu32 " entries at offset %" PRIu64
                        " lies outside the game data (%" PRIu64 " bytes)",
                        count, tableOffset, GameData_Size());
        return false;
    }
    const uint8_t* table = GameData_Base() + tableOffset;
    // A first pass decodes each entry before anything is allocated, so a bad entry needs no
    // cleanup. The decoded results are dropped, as only the offsets are kept.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = LoadU32(table + uint64_t{i} * 4);
        CodeEntryInfo info;
        char why[256];
        if (!DecodeEntry(at, version15, &info, why, sizeof why)) {
            ReportFormatted("CODE chunk: entry %" PRIu32 " at offset %" PRIu32 ": %s", i, at, why);
            return false;
        }
    }
    // An empty table is a success without an allocation: EntryCount stays 0 and Code_GetEntry then
    // refuses any index.
    if (count > 0) {
        EntryOffsets = static_cast<uint32_t*>(MemoryManager_Alloc(uint64_t{count} * 4, kEntriesTag, __LINE__, false));
        for (uint32_t i = 0; i < count; ++i) EntryOffsets[i] = LoadU32(table + uint64_t{i} * 4);
    }
    EntryCount = static_cast<int32_t>(count);
    Version15 = version15;
    return true;
}

void Code_ClearEntries()
{
    MemoryManager_Free(EntryOffsets);
    EntryOffsets = nullptr;
    EntryCount = 0;
    Version15 = false;
}

int32_t Code_EntryCount()
{
    return EntryCount;
}

bool Code_EntriesVersion15()
{
    return Version15;
}

bool Code_GetEntry(int32_t index, CodeEntryInfo* out)
{
    if (index < 0 || index >= EntryCount) return false;
    // The reason is discarded here: a failed decode is reported to the caller only as false.
    char why[256];
    // Checked when installed; checked again in case the image was replaced.
    return DecodeEntry(EntryOffsets[index], Version15, out, why, sizeof why);
}

// ---- debug information -----------------------------------------------------------------

bool Code_SetDebugInfo(const uint8_t* file, uint64_t fileSize, uint64_t dbgiOffset, uint64_t dbgiSize,
                       uint64_t scptOffset, uint64_t scptSize)
{
    Code_ClearDebugInfo();
    // A null file is a valid way to say that there is no debug information, so it succeeds with
    // everything cleared.
    if (file == nullptr) return true;
    // Set before the checks because DebugInside and both check functions measure against these two
    // values.
    DebugFile = file;
    DebugFileSize = fileSize;
    bool ok = true;
    if (dbgiSize != 0) {
        if (!DebugInside(dbgiOffset, dbgiSize)) {
            ReportFormatted("DBGI chunk of the debug information: payload at offset %" PRIu64 " (%" PRIu64
                            " bytes) lies outside the file (%" PRIu64 " bytes)",
                            dbgiOffset, dbgiSize, fileSize);
            ok = false;
        } else {
            ok = CheckDbgi(file + dbgiOffset, dbgiSize, dbgiOffset);
        }
    }
    if (ok && scptSize != 0) {
        if (!DebugInside(scptOffset, scptSize)) {
            ReportFormatted("SCPT chunk of the debug information: payload at offset %" PRIu64 " (%" PRIu64
                            " bytes) lies outside the file (%" PRIu64 " bytes)",
                            scptOffset, scptSize, fileSize);
            ok = false;
        } else {
            ok = CheckDebugScpt(file + scptOffset, scptSize, scptOffset);
        }
    }
    // Takes back the file pointer and size set above, so a refused file is not visible through
    // Code_GetDebugFile.
    if (!ok) {
        Code_ClearDebugInfo();
        return false;
    }
    // Published only after both chunks pass. An absent chunk leaves its pointer null, which the
    // getters take as having no such table.
    Dbgi = dbgiSize != 0 ? file + dbgiOffset : nullptr;
    DebugScpt = scptSize != 0 ? file + scptOffset : nullptr;
    return true;
}

void Code_ClearDebugInfo()
{
    DebugFile = nullptr;
    DebugFileSize = 0;
    Dbgi = nullptr;
    DebugScpt = nullptr;
    // Line tables are found by text address, so one left behind could be matched to a different
    // text loaded later at the same address.
    Code_ClearLineTables();
}

bool Code_HasDebugInfo()
{
    return Dbgi != nullptr;
}

// Goes from code index to debug index to record. With 3 map entries, code index 1 reads its debug
// index at payload byte 8, the record count sits at byte 16 and the record offsets begin at byte
// 20.
bool Code_GetDebugRecord(int32_t codeIndex, uint32_t** words, uint32_t* wordCount)
{
    if (Dbgi == nullptr || codeIndex < 0) return false;
    const uint32_t mapCount = LoadU32(Dbgi);
    if (static_cast<uint32_t>(codeIndex) >= mapCount) return false;
    const uint32_t debugIndex = LoadU32(Dbgi + 4 + uint64_t(codeIndex) * 4);
    const uint8_t* records = Dbgi + 4 + uint64_t{mapCount} * 4;
    // Debug indices are bounded here at lookup, while the record offsets they select were checked
    // at installation.
    if (debugIndex >= LoadU32(records)) return false;
    const uint32_t record = LoadU32(records + 4 + uint64_t{debugIndex} * 4);
    if (record == 0) return false;
    *wordCount = LoadU32(DebugFile + record);
    // The pairs are only read; the buffer type is shared with the words.
    *words = const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(DebugFile + record + 4));
    return true;
}

bool Code_HasDebugSourceTable()
{
    return DebugScpt != nullptr;
}

// Unlike the DBGI lookup there is no map in between: the code index selects the record directly,
// and the record holds the offset of the text.
const char* Code_GetDebugSourceText(int32_t codeIndex)
{
    if (DebugScpt == nullptr || codeIndex < 0) return nullptr;
    if (static_cast<uint32_t>(codeIndex) >= LoadU32(DebugScpt)) return nullptr;
    const uint32_t record = LoadU32(DebugScpt + 4 + uint64_t(codeIndex) * 4);
    if (record == 0) return nullptr;
    const uint32_t textAt = LoadU32(DebugFile + record);
    return textAt != 0 ? reinterpret_cast<const char*>(DebugFile + textAt) : nullptr;
}

const uint8_t* Code_GetDebugFile(uint64_t* size)
{
    // The size is optional, and a caller who passes null gets just the pointer.
    if (size != nullptr) *size = DebugFile != nullptr ? DebugFileSize : 0;
    return DebugFile;
}
