#pragma once
// A mouse that tests and tools drive as if the user did: each change is a
// mouse message posted for the window's next pump, so it reaches the input
// state where a real mouse's messages do (the built-ins see it a frame
// later, mapped into the room and onto the GUI like a real pointer). A
// button message carries the position of the last injected move, as a real
// click carries the cursor's. Buttons still held are released at shutdown.
// Main thread only.

#include <cstdint>

// Moves the mouse to a point of the window's client area, in window pixels.
void IO_InjectMouseMove(int32_t x, int32_t y);
// Buttons 1..5 (left, right, middle, the two side buttons); any other
// value does nothing.
void IO_InjectMouseDown(int32_t button);
void IO_InjectMouseUp(int32_t button);
// Whether an injected press holds the button down.
bool IO_IsMouseButtonInjected(int32_t button);
// Posts a button-up for every button still held by an injected press.
void IO_ReleaseInjectedButtons();
