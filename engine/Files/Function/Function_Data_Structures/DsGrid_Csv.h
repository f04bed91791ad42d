#pragma once
// The CSV reader behind load_csv: comma-separated fields, double quotes around
// fields that hold commas, quotes or line breaks ("" inside quotes is one
// quote), rows ended by CR, LF or CR LF, empty lines skipped.

#include <cstdint>

// Number of rows in length bytes of text (stopping early at a NUL byte).
int64_t Csv_CountRows(const char* text, int64_t length);

// Splits the text in place: each line break outside quotes becomes a NUL, so
// every row is a NUL-terminated text inside the caller's buffer, except a last
// row that reaches the end of the text without a line break, which ends at
// text + length (or at the text's own NUL). Returns a new memory-manager array
// of rows entries, each a row start or null (rows that do not exist); null for
// a null or empty text or rows <= 0. Splitting stops once rows rows ended.
char** Csv_SplitRows(char* text, int rows, int64_t length);

// Reads the file (save area first, then the bundle area) into a new grid and
// returns its index; -1 when neither area has the file or it has no rows.
int Csv_LoadToGrid(const char* name);

// The same for text already in memory (skipping a UTF-8 byte-order mark); the
// text is split in place and stays the caller's. Every read stays within length.
int Csv_LoadTextToGrid(char* text, int64_t length);
