/*
 * Holds the score table in memory and moves it to and from its save file. Loading clears the
 * table, parses the bytes into a separate array through a bounds-checked reader and copies them
 * over only when the whole parse succeeds, so a damaged file cannot leave half a table. Adding
 * inserts by score and saves at once. HighScore_Save writes the very layout that Parse reads, so
 * the two must change together.
 */
#include "engine/Files/Run/HighScore.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

constinit RValueString g_HighScoreEmptyName = {"<nobody>", 1, 8};

namespace {

constexpr char kMagic[4] = {'L', 'H', 'H', 'S'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHighScoreHeaderBytes = 8;

struct Entry {
    std::string name;
    int32_t score = 0;
};

// Names are "" until HighScore_Clear or HighScore_Load has run; the "<nobody>" text comes from
// HighScore_Clear.
Entry Table[HighScore_EntryCount];

void Put32(std::string& out, uint32_t v)
{
    // Lowest byte first on any machine: 258 goes out as 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(v >> shift));
}

// A little-endian reader that refuses to read past the end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool U32(uint32_t* v)
    {
        if (size_ - pos_ < 4) return false;
        const uint8_t* p = data_ + pos_;
        *v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
             static_cast<uint32_t>(p[3]) << 24;
        pos_ += 4;
        return true;
    }
    bool Bytes(size_t n, const uint8_t** out)
    {
        // pos_ never passes size_, so the subtraction cannot wrap, whereas pos_ + n could overflow
        // for a huge n.
        if (size_ - pos_ < n) return false;
        *out = data_ + pos_;
        pos_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool Parse(const uint8_t* data, size_t size, Entry (&out)[HighScore_EntryCount])
{
    // The size test comes first: it keeps memcmp inside a short file and the reader's size below
    // from wrapping.
    if (size < kHighScoreHeaderBytes || std::memcmp(data, kMagic, sizeof(kMagic)) != 0) return false;
    Reader reader(data + sizeof(kMagic), size - sizeof(kMagic));
    uint32_t version = 0;
    if (!reader.U32(&version) || version != kVersion) return false;
    for (Entry& entry : out) {
        uint32_t score = 0;
        uint32_t length = 0;
        const uint8_t* name = nullptr;
        if (!reader.U32(&score) || !reader.U32(&length) || length > HighScore_MaxNameBytes ||
            !reader.Bytes(length, &name)) {
            return false;
        }
        // The score travels as its bit pattern, so -1 is stored as 0xFFFFFFFF and comes back as
        // -1.
        entry.score = static_cast<int32_t>(score);
        entry.name.assign(reinterpret_cast<const char*>(name), length);
    }
    return true;
}

} // namespace

void HighScore_Load()
{
    HighScore_Clear();
    int32_t size = 0;
    char* data = LoadSave_ReadSaveFile(HighScore_FileName, &size);
    if (data == nullptr) return;
    Entry loaded[HighScore_EntryCount];
    if (Parse(reinterpret_cast<const uint8_t*>(data), static_cast<size_t>(size), loaded)) {
        for (int32_t i = 0; i < HighScore_EntryCount; ++i) Table[i] = loaded[i];
    } else {
        DebugConsole.Output("%s is damaged or of another version; the high scores start empty\n",
                            HighScore_FileName);
    }
    MemoryManager_Free(data);
}

void HighScore_Add(const char* name, int32_t score)
{
    // The search passes equal scores, so an older entry stays ahead of a new one that ties with
    // it: with 50, 40, 40, 10 a new 40 lands at index 3. For the same reason a score of 0 finds no
    // place among ten empty entries.
    int32_t place = 0;
    while (place < HighScore_EntryCount && Table[place].score >= score) ++place;
    if (place == HighScore_EntryCount) return;
    // Runs from the bottom up, so each entry is copied before it is overwritten.
    for (int32_t i = HighScore_EntryCount - 1; i > place; --i) Table[i] = Table[i - 1];
    std::string text = name != nullptr ? name : "";
    // Parse rejects the whole file over one name longer than this, so the cut has to come before
    // the save.
    if (text.size() > HighScore_MaxNameBytes) text.resize(HighScore_MaxNameBytes);
    Table[place] = Entry{text, score};
    if (!HighScore_Save()) DebugConsole.Output("Unable to save the high scores to %s\n", HighScore_FileName);
}

void HighScore_Clear()
{
    for (Entry& entry : Table) entry = Entry{g_HighScoreEmptyName.text, 0};
}

const char* HighScore_GetName(int32_t i)
{
    return i >= 1 && i <= HighScore_EntryCount ? Table[i - 1].name.c_str() : "";
}

int32_t HighScore_GetValue(int32_t i) { return i >= 1 && i <= HighScore_EntryCount ? Table[i - 1].score : 0; }

bool HighScore_Save()
{
    std::string bytes(kMagic, sizeof(kMagic));
    Put32(bytes, kVersion);
    for (const Entry& entry : Table) {
        Put32(bytes, static_cast<uint32_t>(entry.score));
        Put32(bytes, static_cast<uint32_t>(entry.name.size()));
        bytes += entry.name;
    }
    return LoadSave_WriteSaveFile(HighScore_FileName, bytes.data(), bytes.size());
}

void HighScore_LayoutRows(int32_t y1, int32_t y2, HighScoreRow (&rows)[HighScore_EntryCount])
{
    // The difference is taken in 64 bits because y2 - y1 may not fit in 32. The division drops the
    // remainder: from 100 to 255 the step is 15 and the last row lies at 235.
    const int64_t step = (static_cast<int64_t>(y2) - y1) / HighScore_EntryCount;
    int64_t y = y1;
    for (int32_t i = 0; i < HighScore_EntryCount; ++i) {
        HighScoreRow& row = rows[i];
        // Points into the table, so the rows must be used before the table changes again.
        row.name = HighScore_GetName(i + 1);
        std::snprintf(row.score, sizeof(row.score), "%d", HighScore_GetValue(i + 1));
        row.y = static_cast<int32_t>(y);
        y += step;
    }
}
