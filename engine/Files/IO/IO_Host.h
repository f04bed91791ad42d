#pragma once
// The host keyboard the input subsystem asks for the system's own key state,
// num lock and text input. The program installs the SDL one at start-up;
// without one (tests, tools) no key reads as held, num lock is off and
// text-input requests only change the state the built-ins report.
// Main thread only.

class HostKeyboard;

void IO_SetHostKeyboard(HostKeyboard* keyboard);
HostKeyboard* IO_GetHostKeyboard();
