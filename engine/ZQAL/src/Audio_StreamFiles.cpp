// The file streams' forwarders to the stream context's file service.

#include "engine/ZQAL/src/Audio_StreamFiles.h"

// Passes each call on to the file service, which is fetched anew every time and not kept, so a
// service that has gone away is noticed by the next call.
void Audio_StreamFileOpen(const char* path, void* stream, AudioFileOpened onOpened, AudioFileFailed onFailed)
{
    // Without a service onFailed runs before this function returns, so the stream must be ready
    // for its callback when it asks for the open.
    if (FileService* service = Audio_GetFileService()) service->Open(path, stream, onOpened, onFailed);
    else onFailed(stream);
}

size_t Audio_StreamFileRead(void* destination, size_t size, size_t count, AudioFile* file)
{
    FileService* service = Audio_GetFileService();
    // Zero items read looks to the caller like the end of the data.
    return service != nullptr ? service->Read(destination, size, count, file) : 0;
}

int32_t Audio_StreamFileSeek(AudioFile* file, int32_t offset, int32_t origin)
{
    FileService* service = Audio_GetFileService();
    return service != nullptr ? service->Seek(file, offset, origin) : -1;
}

int32_t Audio_StreamFileTell(AudioFile* file)
{
    FileService* service = Audio_GetFileService();
    return service != nullptr ? service->Tell(file) : -1;
}

int32_t Audio_StreamFileClose(AudioFile* file)
{
    FileService* service = Audio_GetFileService();
    return service != nullptr ? service->Close(file) : -1;
}
