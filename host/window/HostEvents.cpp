/*
 * Sorts an SDL event by its type, fills in window messages and hands them to the sink before
 * returning. Keys, typed text and window events have their own translators, while the other kinds
 * are handled directly in the main switch. No state is kept between calls: the window's id and
 * size come in with the context. The result counts the messages delivered, so 0 means that the
 * event was dropped.
 */
#include "host/window/HostEvents.h"

#include <cmath>
#include <string>

#include "host/os/TextConvert.h"
#include "host/window/HostKeys.h"

namespace {

// Returns 1 so that callers can add up their deliveries.
int32_t Deliver(const HostMessageSink& sink, const HostWindowMessage& message)
{
    sink(message);
    return 1;
}

// Delivers up to three kinds of message in a fixed order: the generic key, the sided key, then the
// typed control character. Pressing Return gives KeyDown 13 and Char '\r', a count of 2; releasing
// it gives only KeyUp.
int32_t TranslateKey(const SDL_KeyboardEvent& key, const HostEventContext& context, const HostMessageSink& sink)
{
    // An event with window id 0 belongs to no particular window and is let through; so is every
    // key while the context names no window.
    if (context.windowId != 0 && key.windowID != 0 && key.windowID != context.windowId) return 0;
    const int32_t scancode = static_cast<int32_t>(key.keysym.scancode);
    const int32_t code = HostKeys_ScancodeToVirtualKey(scancode);
    // Code 0 is a scancode without an entry in the key table.
    if (code == 0 || code == VirtualKey_ProcessKey || code == VirtualKey_Oem242) return 0;
    const uint32_t mods = HostEvents_Modifiers(key.keysym.mod);
    const bool down = key.type == SDL_KEYDOWN;
    // The system's own close shortcut; the close request follows separately.
    if (code == VirtualKey_F4 && (mods & HostMod_Alt) != 0) return 0;

    HostWindowMessage message;
    message.type = down ? HostMessageType::KeyDown : HostMessageType::KeyUp;
    message.key = code;
    message.mods = mods;
    // A release never counts as a repeat, whatever SDL put in the field.
    message.repeat = down && key.repeat != 0;
    int32_t count = Deliver(sink, message);
    const int32_t side = HostKeys_SideVirtualKey(scancode);
    if (side != 0) {
        // Only the key code changes; type, modifiers and repeat flag carry over, so both messages
        // describe the same press or release.
        message.key = side;
        count += Deliver(sink, message);
    }
    // Runs for held-down repeats too, so a held backspace goes on producing Chars.
    if (down) {
        const char16_t control = HostKeys_ControlCharacter(scancode);
        if (control != 0) {
            HostWindowMessage typed;
            typed.type = HostMessageType::Char;
            typed.unit = control;
            count += Deliver(sink, typed);
        }
    }
    return count;
}

// A code point above U+FFFF arrives as two Char messages, high surrogate first, so the receiver
// has to join them. Empty text delivers nothing and returns 0.
int32_t TranslateText(const SDL_TextInputEvent& text, const HostEventContext& context, const HostMessageSink& sink)
{
    if (context.windowId != 0 && text.windowID != 0 && text.windowID != context.windowId) return 0;
    // The text is NUL-terminated inside its fixed array; never read past it.
    size_t length = 0;
    while (length < sizeof(text.text) && text.text[length] != '\0') ++length;
    const std::u16string units = HostText_Utf8ToUtf16(std::string_view(text.text, length));
    int32_t count = 0;
    for (const char16_t unit : units) {
        HostWindowMessage message;
        message.type = HostMessageType::Char;
        message.unit = unit;
        count += Deliver(sink, message);
    }
    return count;
}

// SDL numbers the middle button 2 and the right one 3, the reverse of the engine's order, so the
// number cannot be passed through. 0 marks a button with no engine number.
int32_t EngineButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    case SDL_BUTTON_X1: return 4;
    case SDL_BUTTON_X2: return 5;
    default: return 0;
    }
}

// Touch positions come normalised to the window; whole client pixels out.
int32_t Scale(float normalised, int32_t size)
{
    // 0.5 of a width of 1280 gives 640. Floor rather than truncation keeps a touch just outside
    // the left or top edge negative instead of pulling it to 0; a position of exactly 1.0 gives
    // the size itself, one past the last pixel.
    const double v = static_cast<double>(normalised) * static_cast<double>(size);
    // Written as a negated range test because comparisons with NaN are false; the bound also keeps
    // the cast below within int32_t.
    if (!(v > -1e9 && v < 1e9)) return 0; // NaN or absurd
    return static_cast<int32_t>(std::floor(v));
}

int32_t TranslateWindowEvent(const SDL_WindowEvent& window, const HostEventContext& context,
                             const HostMessageSink& sink)
{
    // Stricter than the key and text checks: without a window in the context, no window event
    // passes.
    if (context.windowId == 0 || window.windowID != context.windowId) return 0;
    HostWindowMessage message;
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: message.type = HostMessageType::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: message.type = HostMessageType::FocusLost; break;
    // SDL sends this for every size change, including those the program asks for, and adds
    // SDL_WINDOWEVENT_RESIZED only for outside changes. Handling just this one avoids a second
    // Resized message.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        message.type = HostMessageType::Resized;
        message.x = window.data1;
        message.y = window.data2;
        break;
    case SDL_WINDOWEVENT_MOVED:
        message.type = HostMessageType::Moved;
        message.x = window.data1;
        message.y = window.data2;
        break;
    case SDL_WINDOWEVENT_MINIMIZED: message.type = HostMessageType::Minimised; break;
    case SDL_WINDOWEVENT_RESTORED: message.type = HostMessageType::Restored; break;
    case SDL_WINDOWEVENT_CLOSE: message.type = HostMessageType::Close; break;
    default: return 0;
    }
    return Deliver(sink, message);
}

} // namespace

// The KMOD masks cover the left and right key together, so either side sets the bit. Lock keys and
// the GUI keys are left out.
uint32_t HostEvents_Modifiers(uint16_t sdlMods)
{
    uint32_t mods = 0;
    if ((sdlMods & KMOD_SHIFT) != 0) mods |= HostMod_Shift;
    if ((sdlMods & KMOD_ALT) != 0) mods |= HostMod_Alt;
    if ((sdlMods & KMOD_CTRL) != 0) mods |= HostMod_Control;
    return mods;
}

int32_t HostEvents_Translate(const SDL_Event& event, const HostEventContext& context, const HostMessageSink& sink)
{
    // Shared by the cases below; fields that a case does not set keep their defaults.
    HostWindowMessage message;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(event.key, context, sink);
    case SDL_TEXTINPUT: return TranslateText(event.text, context, sink);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID) return 0;
        if (context.windowId != 0 && b.windowID != context.windowId) return 0;
        const int32_t button = EngineButton(b.button);
        if (button == 0) return 0;
        message.type = event.type == SDL_MOUSEBUTTONDOWN ? HostMessageType::MouseDown : HostMessageType::MouseUp;
        message.button = button;
        message.x = b.x;
        message.y = b.y;
        return Deliver(sink, message);
    }
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) return 0;
        if (context.windowId != 0 && m.windowID != context.windowId) return 0;
        message.type = HostMessageType::MouseMove;
        message.x = m.x;
        message.y = m.y;
        return Deliver(sink, message);
    }
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& w = event.wheel;
        if (w.which == SDL_TOUCH_MOUSEID) return 0;
        // The precise value keeps the fractions that smooth wheels and touchpads report; the
        // whole-step field serves only when it is zero.
        double notches = static_cast<double>(w.preciseY);
        if (notches == 0.0) notches = static_cast<double>(w.y);
        // With a flipped direction SDL reports the opposite sign, so negating brings back the
        // usual one.
        if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // Stops NaN and huge values before rounding to an integer.
        if (!(notches > -1e6 && notches < 1e6)) return 0;
        // A quarter notch gives 30. Movement that rounds to 0, such as 0.004 of a notch (0.48), is
        // dropped and not saved up for the next event.
        const auto delta = static_cast<int32_t>(std::lround(notches * 120.0));
        if (delta == 0) return 0;
        message.type = HostMessageType::Wheel;
        message.wheel = delta;
        return Deliver(sink, message);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        message.type = event.type == SDL_FINGERDOWN   ? HostMessageType::PointerDown
                       : event.type == SDL_FINGERUP   ? HostMessageType::PointerUp
                                                      : HostMessageType::PointerUpdate;
        // 0 names the mouse in the engine's touch table, so finger ids move up one.
        const int64_t id = static_cast<int64_t>(f.fingerId);
        // Finger 0 becomes pointer 1. Negative ids and INT64_MAX stay as they are, the latter
        // because adding one would overflow.
        message.pointerId = id >= 0 && id < INT64_MAX ? id + 1 : id;
        message.x = Scale(f.x, context.windowW);
        message.y = Scale(f.y, context.windowH);
        return Deliver(sink, message);
    }
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, context, sink);
    case SDL_QUIT: message.type = HostMessageType::Quit; return Deliver(sink, message);
    case SDL_APP_WILLENTERBACKGROUND: message.type = HostMessageType::Pause; return Deliver(sink, message);
    case SDL_APP_DIDENTERFOREGROUND: message.type = HostMessageType::Resume; return Deliver(sink, message);
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: message.type = HostMessageType::DeviceChange; return Deliver(sink, message);
    case SDL_DISPLAYEVENT: message.type = HostMessageType::DisplayChange; return Deliver(sink, message);
    default: return 0;
    }
}
