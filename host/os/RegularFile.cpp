/*
 * Opens the file first and judges it afterwards through fstat on the descriptor, so the checks and
 * the reported size describe the very file that was opened, even when the path is replaced
 * meanwhile.
 */
#include "host/os/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Atomic, so one thread may set it while others open files; an open loads it once, then tests and
// calls that same value.
std::atomic<HostFileReadRefusal> Refusal{nullptr};

} // namespace

void HostFile_SetReadRefusal(HostFileReadRefusal refusal)
{
    Refusal.store(refusal);
}

int HostFile_OpenRegularForReading(const char* path, off_t* size, int* error)
{
    auto fail = [error](int code) {
        if (error != nullptr) *error = code;
        return -1;
    };
    if (path == nullptr || *path == '\0') return fail(ENOENT);
    // O_NONBLOCK keeps a FIFO without a writer from holding the open; it is
    // cleared again once the file is known to be regular.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(errno);
    struct stat status{};
    int code = 0;
    if (fstat(fd, &status) != 0) {
        code = errno;
    } else if (S_ISDIR(status.st_mode)) {
        code = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        code = EINVAL;
    } else if (const HostFileReadRefusal refusal = Refusal.load(); refusal != nullptr && refusal(path, status)) {
        code = EACCES;
    } else {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) code = errno;
    }
    if (code != 0) {
        // The errno value already sits in code, because close may overwrite errno.
        close(fd);
        return fail(code);
    }
    if (size != nullptr) *size = status.st_size;
    return fd;
}
