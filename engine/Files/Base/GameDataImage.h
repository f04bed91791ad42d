#pragma once
// The loaded game-data image as the core reads it: the block the whole data
// file is held in for the run, its size, and whether it holds bytecode.
// Records inside it address each other by u32 byte offsets from the image
// start, 0 meaning none; texts are NUL-terminated. Memory inside the image is
// never freed.
//
// The loader (Run/GameData.h) puts the image here as it installs or removes
// one, and notes the bytecode while it reads the header; until then (and in
// tests that set none) there is no image and every offset is out of range.
// Main thread.

#include <cstdint>

uint8_t* GameData_Base();
uint64_t GameData_Size();

// True when the pointer lies inside the image.
bool GameData_Contains(const void* pointer);

// True when [offset, offset + length) lies inside the image.
bool GameData_RangeInside(uint64_t offset, uint64_t length);

// The NUL-terminated text at an image offset, or null when the offset is 0,
// lies outside the image or its text runs to the end of the image without a
// terminator.
const char* GameData_TextAt(uint64_t offset);

// The game data has a CODE chunk (bytecode); set while the header is read.
bool GameData_HasCodeChunk();
void GameData_SetHasCodeChunk(bool hasCode);

// The loader's side: the image now in place (null/0: none). The loader's own
// GameData_SetImage is what everything else calls.
void GameDataImage_Set(uint8_t* base, uint64_t size);
