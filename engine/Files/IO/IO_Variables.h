#pragma once
// The input subsystem's built-in variables: keyboard_key, keyboard_lastkey,
// keyboard_lastchar, keyboard_string, mouse_button and mouse_lastbutton
// (the mouse ones for device 0).

// Binds their getters and setters in the variable registry.
void IO_BindBuiltinVariables();
