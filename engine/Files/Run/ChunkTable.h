#pragma once
// The table of chunk readers by tag, and the dispatch of the open form's
// chunks (Form.h) to them. Each subsystem registers the reader of the chunks
// it owns before the game data is read; the start-up code reads the general
// header and the extensions first (ChunkTable_Read) and every other chunk
// later, in file order (ChunkTable_ReadRemaining). Every chunk is handed to
// its reader at most once.
//
// A chunk whose tag has no reader is skipped with one debug line. A chunk the
// file lacks counts as empty: its reader is not called, unless it was
// registered to be called for an absent chunk too; it then gets a stand-in
// with present false, size 0 and a null payload, at the chunk's place in the
// fixed order.
//
// Payloads lie inside the installed game-data image (GameData.h), which
// stays for the run: readers may keep pointers into it and patch it in
// place; records address each other by image offsets.
//
// A reader returns false with an error text naming the chunk and the offset
// of the fault; the dispatch stops at the first failure and hands the text
// on. Start-up ends the game with exit code 1 on such an error. Readers may
// also throw (a runtime error raised while reading); the chunk then counts as
// read. Main thread only.

#include <string>

#include "engine/Files/Run/Form.h"

using ChunkReader = bool (*)(const FormChunk& chunk, std::string* error);

// Registers the reader of a tag (four characters), replacing any reader
// registered before. A null reader marks a tag whose chunk is skipped
// silently. whenAbsent: the reader is also called when the file lacks the
// chunk.
void ChunkTable_Register(const char* tag, ChunkReader reader, bool whenAbsent = false);
void ChunkTable_Unregister(const char* tag);
// Forgets every registration (tests).
void ChunkTable_Clear();
bool ChunkTable_IsRegistered(const char* tag);

// Registers the readers that stay with start-up and game-data loading: the
// general header "GEN8", options "OPTN", languages "LANG" (skipped), code
// entries "CODE", the game-end code list "QVEN" (also when absent), the
// variable table "VARI" (also when absent), the function
// table "FUNC", the strings "STRG" and the texture pages "TPAG" and "TXTR".
void ChunkTable_RegisterRunnerReaders();

// Hands one chunk of the open form to its reader, unless it was read before.
bool ChunkTable_ReadChunk(FormChunk& chunk, std::string* error);

// Reads the chunk with this tag from the open form, unless it was read
// before; for an absent chunk, the stand-in when its reader asks for one.
// True when there is nothing to read.
bool ChunkTable_Read(const char* tag, std::string* error);

// Reads every chunk of the open form that was not read yet, in file order,
// and the stand-ins of absent chunks whose readers ask for them.
bool ChunkTable_ReadRemaining(std::string* error);
