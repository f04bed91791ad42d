#pragma once
// The game data's code entries and the debug information, as the loader
// hands them over: the CODE chunk reader installs the entry table before any
// code object is built, and the debug-information file (<game>.zqdebug), when
// present, its DBGI and SCPT tables. Code objects read both when they are
// constructed.
//
// Every entry and record is checked when it is installed, so construction
// never reads outside the image: a corrupt table is refused with a runtime
// error naming the chunk and the offset.
//
// Code entry (offsets are u32 image offsets; little-endian):
//   offset  size  version >= 15                     older
//   0       4     name (string offset, 0 = none)    same
//   4       4     length of the words in bytes      same
//   8       2     locals count                      the words start here
//   10      2     argument field: bits 0-12 argument count, bits 13-15 flags
//   12      4     signed offset of the words from this field's own address
//   16      4     start offset of the unit inside those words
// The length and the start offset are multiples of 4, the start offset lies
// within the words, and the words are 4-byte aligned. Several entries may
// share one block of words.
//
// Debug information (all u32, offsets from the start of the debug file):
//   DBGI: m, m debug indices (one per code index), n, n record offsets
//         (0 = none); record: word count w, then w words holding the pairs
//         {i32 bytecode offset, i32 character position}, 4-byte aligned.
//   SCPT: k, k record offsets (one per code index, 0 = none); record: u32
//         offset of the unit's NUL-terminated source text (0 = none).
// Main thread only.

#include <cstdint>

// The decoded code entry of a code index.
struct CodeEntryInfo {
    const char* name;   // "" when the entry names none
    uint32_t* words;    // inside the game-data image
    int32_t length;     // bytes
    uint16_t locals;    // 0 below version 15
    uint16_t argField;  // 0 below version 15
    int32_t startOffset; // 0 below version 15
};

// Installs the entry table: count u32 entry offsets at image offset
// tableOffset; version15: the bytecode version is at least 15. Checks every
// entry; on the first bad one reports it and returns false with no entries
// installed.
bool Code_SetEntries(uint64_t tableOffset, uint32_t count, bool version15);
void Code_ClearEntries();
int32_t Code_EntryCount();
bool Code_EntriesVersion15();
// False for an index outside the table.
bool Code_GetEntry(int32_t index, CodeEntryInfo* out);

// Installs the debug information: the whole file held in memory (kept by the
// caller for the run) and the payload positions of its DBGI and SCPT chunks
// (a size of 0 = the chunk is absent). Checks every record; on a bad one
// reports it and returns false with no debug information installed.
bool Code_SetDebugInfo(const uint8_t* file, uint64_t fileSize, uint64_t dbgiOffset, uint64_t dbgiSize,
                       uint64_t scptOffset, uint64_t scptSize);
// Forgets the debug information and the source-line tables built from it.
void Code_ClearDebugInfo();
bool Code_HasDebugInfo();
// The whole debug-information file as installed (null and 0 when none).
const uint8_t* Code_GetDebugFile(uint64_t* size);
// The debug words of a code index (word count, then pairs); false when the
// index has no record.
bool Code_GetDebugRecord(int32_t codeIndex, uint32_t** words, uint32_t* wordCount);
// True when the SCPT table of the debug information was loaded.
bool Code_HasDebugSourceTable();
// The source text of a code index, or null.
const char* Code_GetDebugSourceText(int32_t codeIndex);
