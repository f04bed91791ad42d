#include "host/os/DebugOutput.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

void Host_OutputDebugString(const char* text)
{
    if (text == nullptr) return;
    size_t remaining = std::strlen(text);
    // write(2) rather than stdio: the text must not wait in a buffer that a
    // crash right after would lose.
    while (remaining > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, remaining);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        remaining -= static_cast<size_t>(written);
    }
}
