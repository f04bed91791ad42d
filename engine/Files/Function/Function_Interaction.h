#pragma once
// The "Interaction.." group: the keyboard, mouse, dialog and high-score
// built-ins, then the gesture built-ins; and the key test compiled code
// calls directly.

// Sets the window caption that dialogs show to the game's display name, then
// registers the group's built-ins with Function_Add.
void Function_Interaction_Register();
// The device-mouse button checks and positions (room and GUI), the
// virtual-key built-ins and the input recorder's built-ins, registered after
// the group.
void Function_DeviceInput_Register();

// keyboard_check's rules: 0 no key held, 1 any key held, 2..255 that key;
// anything else false.
bool Keyboard_Check(int key);
