#pragma once
// The built-ins of the window and operating-system part of the "Zoquin.."
// group, and the built-in variables the window module answers.

#include <string>

#include "engine/Files/Code/Registry/Code_Function.h"

// Registers window_has_focus, window_handle, the GUI-size and DPI display_*
// built-ins, application_get_position, os_get_language, os_get_region,
// os_get_info, os_is_paused, the clipboard_* built-ins, md5_string_utf8,
// md5_file and url_open.
void Function_Window_Register();
// The routine the registrar gives a built-in it registers, for the ones
// native code answers itself (null for any other name): that code checks the
// registry still runs this one, and not a replacement.
TRoutine Window_FindBuiltin(const char* name);
// The built-ins of other platforms that do nothing here (bound to stubs).
void Function_WindowStubs_Register();
// The clipboard of the clipboard_* built-ins and the debug views' Copy and
// Paste: the host window's, else (headless, tests) one in memory.
void Window_SetClipboardText(const char* text);
bool Window_HasClipboardText();
std::string Window_GetClipboardText();
// Gives mouse_x, mouse_y, browser_width and browser_height their getters.
void Window_BindBuiltinVariables();
