#pragma once
// The stream context's file service: how file streams reach the file hooks.
// The open may report back later or on another thread; the request it
// carries keeps a copy of the path and the stream's two continuations.
//
// The stream context makes and owns the service while it runs.

#include <cstddef>
#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

// An open stream file: the path it was opened by and the hook's handle.
struct AudioFile {
    AudioString path;
    void* handle = nullptr;
};

using AudioFileOpened = void (*)(AudioFile* file, void* stream);
using AudioFileFailed = void (*)(void* stream);

class FileService {
public:
    // Without file hooks the failure continuation runs at once.
    void Open(const char* path, void* stream, AudioFileOpened onOpened, AudioFileFailed onFailed);
    size_t Read(void* destination, size_t size, size_t count, AudioFile* file);
    int32_t Seek(AudioFile* file, int32_t offset, int32_t origin);
    int32_t Tell(AudioFile* file);
    // Closes the handle and frees the file object.
    int32_t Close(AudioFile* file);
};

// The service of the running stream context, or null.
FileService* Audio_GetFileService();
