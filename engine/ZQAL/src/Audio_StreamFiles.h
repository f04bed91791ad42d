#pragma once
// The five calls through which the library's file streams reach the file
// hooks. They work only while the stream context's file service exists:
// without it an open fails at once (the hooks are not touched), a read
// gives 0 and seek, tell and close give -1.

#include <cstddef>
#include <cstdint>

#include "engine/ZQAL/src/FileService.h"

void Audio_StreamFileOpen(const char* path, void* stream, AudioFileOpened onOpened, AudioFileFailed onFailed);
size_t Audio_StreamFileRead(void* destination, size_t size, size_t count, AudioFile* file);
int32_t Audio_StreamFileSeek(AudioFile* file, int32_t offset, int32_t origin);
int32_t Audio_StreamFileTell(AudioFile* file);
// Closes the file and frees the file object.
int32_t Audio_StreamFileClose(AudioFile* file);
