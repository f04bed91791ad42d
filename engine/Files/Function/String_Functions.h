#pragma once
// The string built-ins ("Misc.." group). Positions and lengths count
// characters from 1 (UTF8.h gives what a character is); searches compare
// bytes, case-sensitively.

// Registers string, string_length ... string_foreach, chr and ord.
void StringFunctions_Register();
