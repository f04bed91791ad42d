#pragma once
// The window's message pump: system events become calls of the input
// handlers and changes of the window's state.
//
//   keys, typed text, buttons, wheel   -> the input handlers (IO_On*)
//   mouse moves                        -> the message-side mouse position
//   focus changes                      -> IO_ResetKeyboard, IO_ClearDevice(0)
//   touches                            -> the 128-slot touch table; slots 0..9
//                                         also give pointer devices 0..9
//   controller added or removed        -> Joystick_Detect, XInput_DetectPads,
//                                         DirectInput_Rescan (not with -nodirectinput)
//   size and place changes             -> the window's rectangle; a new size
//                                         schedules the graphics' resize
//   the close button, a quit request   -> the end of the game (room code -100);
//                                         a quit also sets the quit flag
//   a system pause                     -> os_is_paused for the next frame
//
// The mouse is captured while any button is down (not as a live wallpaper).

#include "host/window/WindowSystem.h"

// Pumps pending window messages on the main thread (elsewhere it does
// nothing). Messages posted from other threads are handled here too.
void ProcessMessages();

// Handles one message as the pump would (tests, and the pump itself).
void Window_DispatchMessage(const HostWindowMessage& message);

// Queues a message for the main thread's next pump (any thread).
void Window_PostMessage(const HostWindowMessage& message);

// Set once a quit request arrived (the debugger's pause loop stops on it).
bool ProcessMessages_QuitReceived();
void ProcessMessages_ClearQuit();
