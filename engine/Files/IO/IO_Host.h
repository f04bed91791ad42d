#pragma once
// The host devices the input subsystem asks of the system. The program
// installs the SDL ones at start-up.
//
// Keyboard: the system's own key state, num lock and text input. Without
// one (tests, tools) no key reads as held, num lock is off and text-input
// requests only change the state the built-ins report.
//
// Pads: game controllers and joysticks. Without them (tests, tools) no
// family starts: the pad slots exist and never connect.
// Main thread only.

class HostKeyboard;
class HostPadSystem;

void IO_SetHostKeyboard(HostKeyboard* keyboard);
HostKeyboard* IO_GetHostKeyboard();

void IO_SetHostPads(HostPadSystem* pads);
HostPadSystem* IO_GetHostPads();
