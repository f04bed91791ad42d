#pragma once
// The high-score table: ten entries of a name and a score, kept in
// "hiscore.dat" in the save area. An empty entry has the name "<nobody>" and
// score 0.
//
// "hiscore.dat" (little-endian):
//   offset 0   4 bytes   "LHHS"
//   4          u32       version, 1
//   8          10 entries, best first: i32 score, u32 n (at most 1,024),
//              n bytes of UTF-8 name
// A file that is missing, of another version, or whose counts run past its
// end loads as the empty table (the file is left as it is). Every change
// is written at once, through a temporary file that replaces the old one.
//
// Main thread only.

#include <cstdint>

struct RValueString;

constexpr int32_t HighScore_EntryCount = 10;
constexpr int32_t HighScore_MaxNameBytes = 1024;
constexpr const char* HighScore_FileName = "hiscore.dat";

// The empty entry's name as a string value body: "<nobody>", count 1, length 8.
extern constinit RValueString g_HighScoreEmptyName;

// Reads the table from the file (the empty table when it cannot be read).
void HighScore_Load();
// Inserts before the first entry whose score is lower, moving the rest down
// and dropping the last; nothing when there is no such entry. The table is
// then saved.
void HighScore_Add(const char* name, int32_t score);
// Every entry empty.
void HighScore_Clear();
// Entry i of 1..10; "" and 0 outside.
const char* HighScore_GetName(int32_t i);
int32_t HighScore_GetValue(int32_t i);
// Writes the table; false when the file could not be written.
bool HighScore_Save();

// One row of the drawn table: the name at (x1, y), the score at x2 minus
// its width.
struct HighScoreRow {
    const char* name;
    char score[12]; // "%d"
    int32_t y;
};
// The ten rows between y1 and y2: y starts at y1 and grows by
// (y2 - y1) / 10, in whole pixels, per row.
void HighScore_LayoutRows(int32_t y1, int32_t y2, HighScoreRow (&rows)[HighScore_EntryCount]);
