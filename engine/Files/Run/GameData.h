#pragma once
// The loaded game-data image: the whole data file, held in memory (writable)
// for the run. Records inside it address each other by u32 byte offsets from
// the image start, 0 meaning none; texts are NUL-terminated. Memory inside
// the image is never freed.
//
// The loader sets the image once it has read the file (or installs one held
// in memory); until then (and in tests that set none) there is no image and
// every offset is out of range. The checked readers below and in the core's
// view of the image are what chunk readers use, so a corrupt offset gives
// "no such record" instead of a read outside the image. Main thread.

#include <cstdint>
#include <string>

// Where the image lies and what it holds, which the core reads too.
#include "engine/Files/Base/GameDataImage.h"

// Reads the whole file at path into one block (a single pass, never copied
// again) and installs it as the image. The block stays for the run, so
// pointers into it stay valid; only GameData_Unload gives it back. False with
// an error text naming the file when it cannot be opened or read, is larger
// than u32 offsets can address, or an image is already installed.
bool GameData_LoadFile(const char* path, std::string* error);

// Shutdown (and tests): closes the open form, removes the image and frees
// the block that GameData_LoadFile read. An image installed with
// GameData_SetImage belongs to its caller and is only removed.
void GameData_Unload();

// Installs the image (null/0 removes it). The image is not copied and stays
// its caller's.
void GameData_SetImage(uint8_t* base, uint64_t size);
// Installs a memory-manager block as the image; GameData_Unload frees it.
void GameData_AdoptImage(uint8_t* block, uint64_t size);

// The shutdown step: frees everything made of the game data (rooms and their
// layers, timelines, objects and their event lists, the code table and
// entries), then the image (GameData_Unload).
void GameData_FreeAll();
// The little-endian u32 at an image offset; false when it does not fit.
bool GameData_ReadU32(uint64_t offset, uint32_t* out);

// The game data's format version (the general header's second byte; also
// its bytecode version). 0 until the header is read.
int32_t GameData_FormatVersion();
void GameData_SetFormatVersion(int32_t version);
