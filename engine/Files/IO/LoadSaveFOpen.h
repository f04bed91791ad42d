#pragma once
// Buffer-backed files: a file read whole into a grow buffer when opened,
// read and written in memory, and written back whole (atomically, into the
// save area) when closed. The text-file, binary-file and secure-map
// built-ins are built on it. A handle belongs to the thread that opened it.

#include <cstdint>

class IBuffer;

struct LoadSaveFile {
    IBuffer* buffer;        // the whole file; owned
    bool textMode;          // the mode held 't'
    char* saveName;         // the name written on close (memory manager), or null
    bool write;             // saved on close
};

// Opens path (a name resolved through the bundle area, then the save area)
// by the letters of mode: 'r' or 'a' read the file, 'w', 'a' or '+' save on
// close ('a' positioned at the end), 't' skips a UTF-8 byte-order mark.
// Null when a reading-only mode finds no file.
LoadSaveFile* LoadSave_FOpen(const char* path, const char* mode);
// Writes the used bytes back when the handle saves; true when it was
// written. Always frees the handle.
bool LoadSave_FClose(LoadSaveFile* file);

// The next byte, or 0xFF at the end (where the position still moves one on).
int LoadSave_FGetC(LoadSaveFile* file);
// size x count raw bytes; the counts the buffer reports.
int LoadSave_FRead(void* data, int size, int count, LoadSaveFile* file);
int LoadSave_FWrite(const void* data, int size, int count, LoadSaveFile* file);
// Writes text, each line feed not preceded by a carriage return as CR LF;
// the number of bytes written.
int LoadSave_FPutS(LoadSaveFile* file, const char* text);
// Skips white space, then reads the longest number text (always in the "C"
// form); 0 when there is none.
bool LoadSave_FReadReal(LoadSaveFile* file, double* result);
// Origin 0 start, 1 current, 2 back from the end (as the buffer seeks);
// another origin keeps the position.
int LoadSave_FSeek(LoadSaveFile* file, int offset, int origin);
int LoadSave_FTell(LoadSaveFile* file);
bool LoadSave_FEof(LoadSaveFile* file);
// At the end, or at a CR or LF; the position does not move.
bool LoadSave_FEoln(LoadSaveFile* file);
