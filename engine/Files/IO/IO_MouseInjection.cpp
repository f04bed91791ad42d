/*
 * Turns injected moves, presses and releases into mouse messages. A move stores the pointer
 * position before posting, and later button messages read it from there, so a click at a point
 * needs the move first. Held follows the presses and decides which buttons the release pass lifts.
 */
#include "engine/Files/IO/IO_MouseInjection.h"

#include "engine/Files/Window/Window_Messages.h"

// Named for this source: its folder's sources share translation units.
namespace mouse_injection {

constexpr int32_t kFirstButton = 1;
constexpr int32_t kLastButton = 5;

bool Held[kLastButton + 1];
int32_t PointerX = 0;
int32_t PointerY = 0;

bool Injectable(int32_t button) { return button >= kFirstButton && button <= kLastButton; }

void Post(HostMessageType type, int32_t button)
{
    HostWindowMessage message;
    message.type = type;
    message.button = button;
    message.x = PointerX;
    message.y = PointerY;
    Window_PostMessage(message);
}

} // namespace mouse_injection

namespace mi = mouse_injection;

void IO_InjectMouseMove(int32_t x, int32_t y)
{
    mi::PointerX = x;
    mi::PointerY = y;
    // Button 0 lies outside 1..5, so a move names no button.
    mi::Post(HostMessageType::MouseMove, 0);
}

void IO_InjectMouseDown(int32_t button)
{
    if (!mi::Injectable(button)) return;
    mi::Post(HostMessageType::MouseDown, button);
    mi::Held[button] = true;
}

void IO_InjectMouseUp(int32_t button)
{
    if (!mi::Injectable(button)) return;
    mi::Post(HostMessageType::MouseUp, button);
    mi::Held[button] = false;
}

bool IO_IsMouseButtonInjected(int32_t button) { return mi::Injectable(button) && mi::Held[button]; }

void IO_ReleaseInjectedButtons()
{
    for (int32_t button = mi::kFirstButton; button <= mi::kLastButton; ++button) {
        // IO_InjectMouseUp clears the entry, so a second pass posts nothing.
        if (mi::Held[button]) IO_InjectMouseUp(button);
    }
}
