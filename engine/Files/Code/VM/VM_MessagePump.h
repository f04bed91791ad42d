#pragma once
// The interpreter lets the window's messages through now and then on long
// loops (every 4096th branch taken), so a game stuck in a script still
// answers its window. The pump is the window's (Window/Window_Messages.h),
// above the core; it puts its ProcessMessages here as the program starts,
// and until then, and in a program without a window, the pump does nothing.
// Main thread only.

using VMMessagePump = void (*)();
extern VMMessagePump VM_ProcessMessages;
