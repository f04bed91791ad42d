#pragma once
// The two copies of the keyboard, mouse and touch state, as the input files
// share them: the message copy that the window's handlers write between
// frames, and the step copy that IO_Update derives from it once a frame and
// everything else reads. Only the input subsystem's own files (the recorder,
// the virtual keys, the event stages) and tests reach in here; the rest of
// the engine goes through InputState.h.
//
// Main thread only.

#include <cstdint>

constexpr int32_t IO_KeyCount = 256;
constexpr int32_t IO_DeviceCount = 10;
constexpr int32_t IO_ButtonCount = 5;
// Code points of the typed text: at most 1,024 characters and a 0.
constexpr int32_t IO_TextCapacity = 1025;
constexpr int32_t IO_TextMaxChars = 1024;

// Bits of a pointer device's contact word.
constexpr uint32_t IO_Contact_Down = 1u << 0;
constexpr uint32_t IO_Contact_SkipRelease = 1u << 29;

// What both copies hold of the keyboard.
struct IO_KeyboardCopy {
    uint8_t down[IO_KeyCount];
    uint8_t released[IO_KeyCount];
    uint8_t pressed[IO_KeyCount];
    int32_t key;      // keyboard_key: the key held most recently
    int32_t lastKey;  // keyboard_lastkey: the last key that went down
    int32_t lastChar; // keyboard_lastchar: the last typed UTF-16 unit
    uint32_t text[IO_TextCapacity];
};

struct IO_MessageCopy {
    IO_KeyboardCopy keys;
    // keyboard_key before the latest key-down, taken back when that key goes up.
    int32_t previousKey;
    // Device 0 (the mouse) only.
    int32_t mouseLastButton;
    int32_t mouseButton;
    uint8_t buttonDown[IO_ButtonCount];
    uint8_t buttonReleased[IO_ButtonCount];
    uint8_t buttonPressed[IO_ButtonCount];
    uint8_t wheelUp;
    uint8_t wheelDown;
    float wheelDeltaX; // notches
    float wheelDeltaY;
    // The last mouse-move position, client pixels.
    int32_t mouseX;
    int32_t mouseY;
};

struct IO_StepCopy {
    IO_KeyboardCopy keys;
    // Set only by input playback; the keyboard events treat each as some key
    // being pressed, released or held.
    uint8_t forcedAnyPressed;
    uint8_t forcedAnyReleased;
    uint8_t forcedAnyDown;
    // Per pointer device; buttons indexed device * 5 + button - 1.
    int32_t x[IO_DeviceCount];
    int32_t y[IO_DeviceCount];
    int32_t mouseLastButton[IO_DeviceCount];
    int32_t mouseButton[IO_DeviceCount];
    uint8_t buttonDown[IO_DeviceCount * IO_ButtonCount];
    uint8_t buttonReleased[IO_DeviceCount * IO_ButtonCount];
    uint8_t buttonPressed[IO_DeviceCount * IO_ButtonCount];
    uint8_t wheelUp[IO_DeviceCount];
    uint8_t wheelDown[IO_DeviceCount];
    float wheelDeltaX[IO_DeviceCount];
    float wheelDeltaY[IO_DeviceCount];
    // The mouse in client pixels.
    int32_t cursorX;
    int32_t cursorY;
};

struct IO_InputState {
    IO_MessageCopy message;
    IO_StepCopy step;
    // Both texts share one length.
    int32_t textLength;
    // The message text changed since the last step copied it; whoever
    // writes the message text alone sets it. Writes go no further than the
    // terminator at textLength, and the step copies no further either.
    bool textChanged;
    // Per device: the primary contact now and as of the last step.
    uint32_t contact[IO_DeviceCount];
    uint32_t previousContact[IO_DeviceCount];
    // Entry k: the code key k is reported as.
    int32_t keyMap[IO_KeyCount];
    // Set by IO_Init: the first step copies the step state back into the
    // message state.
    bool writeBack;
};

// The state itself.
IO_InputState& IO_State();

inline int32_t IO_ButtonSlot(int32_t device, int32_t button) { return device * IO_ButtonCount + button - 1; }
inline bool IO_ValidKey(int32_t key) { return key >= 0 && key < IO_KeyCount; }
inline bool IO_ValidButton(int32_t button) { return button >= 1 && button <= IO_ButtonCount; }
inline bool IO_ValidDevice(int32_t device) { return device >= 0 && device < IO_DeviceCount; }
