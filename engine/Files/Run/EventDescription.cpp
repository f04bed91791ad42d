/*
 * Turns an event kind and subkind into readable text: it switches on the kind, looks the subkind
 * up in a table for that kind, and falls back to the number when there is no name. The lookup
 * helpers return null for a subkind they do not know, and that null sends the caller on to the
 * next range or to the numbered form. Texts with a variable part go through Format, which writes
 * one buffer per thread, so such a result lasts until the same thread formats again. Fixed texts
 * such as "Create Event" are literals and leave that buffer alone.
 */
#include "engine/Files/Run/EventDescription.h"

#include <cstdarg>
#include <cstdio>

#include "engine/Files/Object/Object_Names.h"

namespace {

// These values are the switch labels of Event_GetDescription. No constant has the value 11, so
// kind 11 ends in the default case and reads "Unknown Event 11 (0)" for subkind 0.
constexpr int32_t EventCreate = 0;
constexpr int32_t EventDestroy = 1;
constexpr int32_t EventAlarm = 2;
constexpr int32_t EventStep = 3;
constexpr int32_t EventCollision = 4;
constexpr int32_t EventKeyboard = 5;
constexpr int32_t EventMouse = 6;
constexpr int32_t EventOther = 7;
constexpr int32_t EventDraw = 8;
constexpr int32_t EventKeyPress = 9;
constexpr int32_t EventKeyRelease = 10;
constexpr int32_t EventCleanUp = 12;
constexpr int32_t EventGesture = 13;
constexpr int32_t EventPreCreate = 14;

// Includes the terminating NUL, so a formatted text holds at most 511 characters. vsnprintf cuts a
// longer one and still terminates it.
constexpr size_t TextBytes = 512;

// Being thread_local, the array cannot be overwritten by formatting on another thread. Two
// descriptions on one thread do share it, so the first must be copied before the second is
// requested.
char* Buffer()
{
    thread_local char text[TextBytes];
    return text;
}

// The attribute lets the compiler check the arguments against the format, as it does for printf.
// No argument may point into Buffer(): source and destination would overlap, which vsnprintf does
// not allow.
const char* Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* Format(const char* format, ...)
{
    char* text = Buffer();
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, TextBytes, format, args);
    va_end(args);
    return text;
}

// Windows virtual-key codes, as the keyboard events number keys.
const char* NamedKey(int32_t code)
{
    // Lists the codes that follow no regular range. Digits, letters, keypad digits and function
    // keys are computed in Event_GetKeyName, so null here means "not in this list" rather than "no
    // name".
    switch (code) {
    case 0: return "<No Key>";
    case 1: return "<Any Key>";
    case 8: return "<Backspace>";
    case 9: return "<Tab>";
    case 12: return "<Clear>";
    case 13: return "<Enter>";
    case 16: return "<Shift>";
    case 17: return "<Ctrl>";
    case 18: return "<Alt>";
    case 19: return "<Pause>";
    case 20: return "<Caps Lock>";
    case 27: return "<Escape>";
    case 32: return "<Space>";
    case 33: return "<Page Up>";
    case 34: return "<Page Down>";
    case 35: return "<End>";
    case 36: return "<Home>";
    case 37: return "<Left>";
    case 38: return "<Up>";
    case 39: return "<Right>";
    case 40: return "<Down>";
    case 44: return "<Print Screen>";
    case 45: return "<Insert>";
    case 46: return "<Delete>";
    case 91: return "<Left Windows>";
    case 92: return "<Right Windows>";
    case 93: return "<Menu>";
    case 106: return "<Keypad *>";
    case 107: return "<Keypad +>";
    case 109: return "<Keypad ->";
    case 110: return "<Keypad .>";
    case 111: return "<Keypad />";
    case 144: return "<Num Lock>";
    case 145: return "<Scroll Lock>";
    case 160: return "<Left Shift>";
    case 161: return "<Right Shift>";
    case 162: return "<Left Ctrl>";
    case 163: return "<Right Ctrl>";
    case 164: return "<Left Alt>";
    case 165: return "<Right Alt>";
    case 186: return ";";
    case 187: return "=";
    case 188: return ",";
    case 189: return "-";
    case 190: return ".";
    case 191: return "/";
    case 192: return "`";
    case 219: return "[";
    case 220: return "\\";
    case 221: return "]";
    case 222: return "'";
    default: return nullptr;
    }
}

const char* MouseName(int32_t subkind)
{
    // Subkinds 12 to 49 have no case and give null. The caller then tries JoystickEvent, whose
    // ranges lie inside that gap.
    switch (subkind) {
    case 0: return "Left Button";
    case 1: return "Right Button";
    case 2: return "Middle Button";
    case 3: return "No Button";
    case 4: return "Left Pressed";
    case 5: return "Right Pressed";
    case 6: return "Middle Pressed";
    case 7: return "Left Released";
    case 8: return "Right Released";
    case 9: return "Middle Released";
    case 10: return "Mouse Enter";
    case 11: return "Mouse Leave";
    case 50: return "Global Left Button";
    case 51: return "Global Right Button";
    case 52: return "Global Middle Button";
    case 53: return "Global Left Pressed";
    case 54: return "Global Right Pressed";
    case 55: return "Global Middle Pressed";
    case 56: return "Global Left Released";
    case 57: return "Global Right Released";
    case 58: return "Global Middle Released";
    case 60: return "Mouse Wheel Up";
    case 61: return "Mouse Wheel Down";
    default: return nullptr;
    }
}

// The legacy joystick events share the mouse event kind: 16-19 and 31-34 are
// the directions of joysticks 1 and 2, 21-28 and 36-43 their buttons 1-8.
// Writes the whole event name; null for other subkinds.
const char* JoystickEvent(int32_t subkind)
{
    // The order follows the subkinds within each block of four: 18 - 16 = 2 gives "Up".
    static const char* const directions[] = {"Left", "Right", "Up", "Down"};
    if (subkind >= 16 && subkind <= 19) return Format("Mouse Event for Joystick 1 %s", directions[subkind - 16]);
    // Buttons count from 1, so the number subtracted is one below the start of the range: 21 - 20
    // = 1 and 28 - 20 = 8. Values between the blocks, such as 20, 29, 30 and 35, match no test and
    // end in null.
    if (subkind >= 21 && subkind <= 28) return Format("Mouse Event for Joystick 1 Button %d", subkind - 20);
    if (subkind >= 31 && subkind <= 34) return Format("Mouse Event for Joystick 2 %s", directions[subkind - 31]);
    if (subkind >= 36 && subkind <= 43) return Format("Mouse Event for Joystick 2 Button %d", subkind - 35);
    return nullptr;
}

const char* OtherName(int32_t subkind)
{
    // Holds single subkinds only. The numbered families (10 to 25, 40 to 47 and 50 to 57) are
    // worked out by Event_GetDescription after this returns null.
    switch (subkind) {
    case 0: return "Outside Room";
    case 1: return "Intersect Boundary";
    case 2: return "Game Start";
    case 3: return "Game End";
    case 4: return "Room Start";
    case 5: return "Room End";
    case 6: return "No More Lives";
    case 7: return "Animation End";
    case 8: return "End Of Path";
    case 9: return "No More Health";
    case 30: return "Close Button";
    case 58: return "Animation Update";
    case 62: return "Async HTTP";
    case 63: return "Async Dialog";
    case 67: return "Async Cloud";
    case 68: return "Async Networking";
    case 69: return "Async Steam";
    case 72: return "Async Save/Load";
    case 73: return "Async Audio Recording";
    case 74: return "Async Audio Playback";
    case 75: return "Async System Event";
    case 76: return "Broadcast Message";
    case 77: return "Rollback Start";
    case 78: return "Rollback Event";
    case 79: return "Wallpaper Config";
    case 80: return "Async Audio Playback Ended";
    case 81: return "Wallpaper Subscription Data";
    default: return nullptr;
    }
}

const char* DrawName(int32_t subkind)
{
    // These names already contain the word "Event", so the caller returns them unchanged instead
    // of adding a prefix.
    switch (subkind) {
    case 0: return "Draw Event";
    case 64: return "Draw GUI Event";
    case 65: return "Window Resize Event";
    case 72: return "Draw Begin Event";
    case 73: return "Draw End Event";
    case 74: return "Draw GUI Begin Event";
    case 75: return "Draw GUI End Event";
    case 76: return "Pre Draw Event";
    case 77: return "Post Draw Event";
    default: return nullptr;
    }
}

const char* GestureName(int32_t kind)
{
    static const char* const names[] = {"Tap",        "Double Tap", "Drag Start", "Dragging",     "Drag End",
                                        "Flick",      "Pinch Start", "Pinch In",  "Pinch Out",    "Pinch End",
                                        "Rotate Start", "Rotating",  "Rotate End"};
    // The table has 13 entries for kinds 0 to 12. Adding one means raising this bound and also the
    // range 64 to 76 in Event_GetDescription, which is the same range shifted by 64.
    if (kind < 0 || kind > 12) return nullptr;
    return names[kind];
}

// Shared by the three keyboard kinds, which differ only in eventName. Code 37 gives "Keyboard
// Event for <Left> Key"; a code without a name, such as 200, gives "Keyboard Event for Key 200".
const char* KeyEvent(const char* eventName, int32_t code)
{
    const char* key = Event_GetKeyName(code);
    if (key != nullptr) return Format("%s for %s Key", eventName, key);
    return Format("%s for Key %d", eventName, code);
}

} // namespace

// Tries the irregular codes first, then four contiguous ranges by subtracting the start of each:
// 116 - 112 = 4 gives "<F5>". The results are static strings outside the format buffer, so they
// outlive later calls and KeyEvent can hand them to Format.
const char* Event_GetKeyName(int32_t keyCode)
{
    if (const char* named = NamedKey(keyCode)) return named;
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const keypad[] = {"<Keypad 0>", "<Keypad 1>", "<Keypad 2>", "<Keypad 3>", "<Keypad 4>",
                                         "<Keypad 5>", "<Keypad 6>", "<Keypad 7>", "<Keypad 8>", "<Keypad 9>"};
    static const char* const functionKeys[] = {"<F1>",  "<F2>",  "<F3>",  "<F4>",  "<F5>",  "<F6>",
                                               "<F7>",  "<F8>",  "<F9>",  "<F10>", "<F11>", "<F12>",
                                               "<F13>", "<F14>", "<F15>", "<F16>", "<F17>", "<F18>",
                                               "<F19>", "<F20>", "<F21>", "<F22>", "<F23>", "<F24>"};
    // Key codes equal ASCII for digits and capital letters only. 97, the character 'a', falls in
    // the keypad range below and gives "<Keypad 1>".
    if (keyCode >= '0' && keyCode <= '9') return digits[keyCode - '0'];
    if (keyCode >= 'A' && keyCode <= 'Z') return letters[keyCode - 'A'];
    if (keyCode >= 96 && keyCode <= 105) return keypad[keyCode - 96];
    if (keyCode >= 112 && keyCode <= 135) return functionKeys[keyCode - 112];
    return nullptr;
}

const char* Event_GetDescription(int32_t eventKind, int32_t eventSubkind)
{
    switch (eventKind) {
    case EventCreate:
        return "Create Event";
    case EventDestroy:
        return "Destroy Event";
    case EventAlarm:
        return Format("Alarm Event for alarm %d", eventSubkind);
    case EventStep:
        return Format(" Step Event%d", eventSubkind);
    case EventCollision:
        // The object's name comes from the game data: an argument, never the format.
        return Format("Collision Event with object %s", Object_GetName(eventSubkind));
    case EventKeyboard:
        return KeyEvent("Keyboard Event", eventSubkind);
    case EventKeyPress:
        return KeyEvent("Key Press Event", eventSubkind);
    case EventKeyRelease:
        return KeyEvent("Key Release Event", eventSubkind);
    case EventMouse: {
        if (const char* name = MouseName(eventSubkind)) return Format("Mouse Event for %s", name);
        // JoystickEvent has already written the whole text into the shared buffer. Passing it
        // through Format again would read and write the same bytes.
        if (const char* name = JoystickEvent(eventSubkind)) return name;
        return Format("Mouse Event %d", eventSubkind);
    }
    case EventOther: {
        // Names are tried before ranges, so 68 reads "Async Networking", while 64, which has no
        // name, reaches the numbered async text further down.
        if (const char* name = OtherName(eventSubkind)) return Format("Other Event: %s", name);
        if (eventSubkind >= 10 && eventSubkind <= 25) return Format("Other Event: User Event %d", eventSubkind - 10);
        if (eventSubkind >= 40 && eventSubkind <= 47) return Format("Other Event: Outside View %d", eventSubkind - 40);
        if (eventSubkind >= 50 && eventSubkind <= 57) {
            return Format("Other Event: Intersect Boundary View %d", eventSubkind - 50);
        }
        if (eventSubkind >= 60) return Format("Other Event: Async Event %d", eventSubkind);
        // Reached by the gaps between the ranges, for example 26, 48 and 59, and by negative
        // subkinds.
        return Format("Other Event %d", eventSubkind);
    }
    case EventDraw: {
        if (const char* name = DrawName(eventSubkind)) return name;
        return Format("Draw Event %d", eventSubkind);
    }
    case EventCleanUp:
        return "Clean Up Event";
    case EventGesture: {
        if (const char* name = GestureName(eventSubkind)) return Format("Gesture Event: %s", name);
        if (eventSubkind >= 64 && eventSubkind <= 76) {
            // Subkind 70 becomes 6 and reads "Global Pinch Start". The range test keeps the index
            // within 0 to 12, so GestureName cannot return null for this %s.
            return Format("Gesture Event: Global %s", GestureName(eventSubkind - 64));
        }
        return Format("Gesture Event %d", eventSubkind);
    }
    case EventPreCreate:
        return "PreCreate Event";
    default:
        return Format("Unknown Event %d (%d)", eventKind, eventSubkind);
    }
}
