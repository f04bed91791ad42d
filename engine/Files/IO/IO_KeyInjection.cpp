/*
 * Turns scripted key presses and releases into window messages, noting each held key in Held as it
 * goes so that the release pass posts key-ups for those keys and no others.
 */
#include "engine/Files/IO/IO_KeyInjection.h"

#include "engine/Files/Window/Window_Messages.h"

namespace {

constexpr int32_t kFirstKey = 1;
constexpr int32_t kLastKey = 254;

// Indexed by key code, 1..254, so entry 0 stays unused.
bool Held[kLastKey + 1];

bool Injectable(int32_t key) { return key >= kFirstKey && key <= kLastKey; }

void Post(int32_t key, bool down)
{
    HostWindowMessage message;
    message.type = down ? HostMessageType::KeyDown : HostMessageType::KeyUp;
    message.key = key;
    Window_PostMessage(message);
}

} // namespace

void IO_InjectKeyDown(int32_t key)
{
    if (!Injectable(key)) return;
    Post(key, true);
    Held[key] = true;
}

void IO_InjectKeyUp(int32_t key)
{
    if (!Injectable(key)) return;
    Post(key, false);
    Held[key] = false;
}

bool IO_IsKeyInjected(int32_t key) { return Injectable(key) && Held[key]; }

void IO_ReleaseInjectedKeys()
{
    for (int32_t key = kFirstKey; key <= kLastKey; ++key) {
        if (Held[key]) IO_InjectKeyUp(key);
    }
}
