// The stream context's file service over the file hooks.

#include "engine/ZQAL/src/FileService.h"

#include "engine/ZQAL/src/StreamContext.h"

namespace {

// Opening is asynchronous: Open puts the path and both continuations in a heap request and passes
// it to the open hook as user data. Whichever of Opened or Failed runs then calls the matching
// continuation and frees the request, so exactly one of them may run, and only once. Opened wraps
// the hook's handle in an AudioFile, which the stream owns until it calls Close.
struct OpenRequest {
    AudioString path;
    void* stream;
    AudioFileOpened onOpened;
    AudioFileFailed onFailed;
};

int32_t Opened(void* handle, void* user)
{
    auto* request = static_cast<OpenRequest*>(user);
    const ZQAL_FileHooks* hooks = Audio_FileHooks();
    // Both are looked up again here, because either may have changed since Open.
    if (Audio_GetFileService() == nullptr || hooks == nullptr) {
        // The stream context went away while the file was opening.
        if (hooks != nullptr) hooks->close(handle);
        request->onFailed(request->stream);
    } else {
        AudioFile* file = Audio_New<AudioFile>();
        file->path = request->path;
        file->handle = handle;
        request->onOpened(file, request->stream);
    }
    Audio_Delete(request);
    return 0;
}

int32_t Failed(void* user)
{
    auto* request = static_cast<OpenRequest*>(user);
    request->onFailed(request->stream);
    Audio_Delete(request);
    return 0;
}

} // namespace

void FileService::Open(const char* path, void* stream, AudioFileOpened onOpened, AudioFileFailed onFailed)
{
    const ZQAL_FileHooks* hooks = Audio_FileHooks();
    // No request exists yet, so nothing has to be freed on this path.
    if (hooks == nullptr || path == nullptr) {
        onFailed(stream);
        return;
    }
    auto* request = Audio_New<OpenRequest>(OpenRequest{AudioString(path), stream, onOpened, onFailed});
    // The hook gets the request's own copy of the path, which outlives the caller's string. The
    // request may already be freed when this call returns, so it must not be touched afterwards.
    hooks->open(request->path.c_str(), request, &Opened, &Failed);
}

size_t FileService::Read(void* destination, size_t size, size_t count, AudioFile* file)
{
    const ZQAL_FileHooks* hooks = Audio_FileHooks();
    return hooks != nullptr && file != nullptr ? hooks->read(destination, size, count, file->handle) : 0;
}

int32_t FileService::Seek(AudioFile* file, int32_t offset, int32_t origin)
{
    const ZQAL_FileHooks* hooks = Audio_FileHooks();
    return hooks != nullptr && file != nullptr ? hooks->seek(file->handle, offset, origin) : -1;
}

int32_t FileService::Tell(AudioFile* file)
{
    const ZQAL_FileHooks* hooks = Audio_FileHooks();
    return hooks != nullptr && file != nullptr ? hooks->tell(file->handle) : -1;
}

int32_t FileService::Close(AudioFile* file)
{
    const ZQAL_FileHooks* hooks = Audio_FileHooks();
    if (file == nullptr) return -1;
    const int32_t result = hooks != nullptr ? hooks->close(file->handle) : -1;
    // The object is freed even when the hooks are gone or the close fails, so the pointer is dead
    // after any call.
    Audio_Delete(file);
    return result;
}

FileService* Audio_GetFileService()
{
    StreamContext* context = StreamContext::Get();
    return context != nullptr ? context->GetFileService() : nullptr;
}
