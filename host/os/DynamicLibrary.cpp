#include "host/os/DynamicLibrary.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// dlerror keeps one message per thread, but the text is only meaningful right
// after the failing call; the lock keeps the call and the read together when
// several threads load at once.
std::mutex& LoaderLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

void* HostLibrary_Open(const char* path, HostLibraryError* error)
{
    if (error != nullptr) {
        error->code = 0;
        error->text.clear();
    }
    if (path == nullptr || *path == '\0' || std::strchr(path, '/') == nullptr) {
        if (error != nullptr) {
            error->code = ENOENT;
            error->text = std::strerror(ENOENT);
        }
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(LoaderLock());
    dlerror(); // forget an older message
    errno = 0;
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && error != nullptr) {
        error->code = errno;
        const char* text = dlerror();
        error->text = text != nullptr ? text : "";
    }
    return library;
}

void* HostLibrary_Symbol(void* library, const char* name)
{
    if (library == nullptr || name == nullptr || *name == '\0')
        return nullptr;
    std::lock_guard<std::mutex> guard(LoaderLock());
    dlerror();
    return dlsym(library, name);
}

bool HostLibrary_Close(void* library)
{
    if (library == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(LoaderLock());
    return dlclose(library) == 0;
}
