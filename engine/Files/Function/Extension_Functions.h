#pragma once
// The extension built-ins of the "Misc.." group (external_define, external_call,
// external_free, extension_exists, extension_get_*) and the option and
// version lookups that the built-ins and the libraries' runner interface
// share.

struct RValue;

void ExtensionFunctions_Register();

// out (holding nothing) becomes the decoded value of the option of the named
// extension package; undefined when the package or the option is missing.
void Extension_GetOptionValue(RValue* out, const char* extension, const char* option);
// The option's value in its text form. The text is kept for the life of the
// process (one copy per distinct text), so a library may hold the pointer.
const char* Extension_GetOptionText(const char* extension, const char* option);
// The option's number: the real of a real option, 1 or 0 of a bool one, else 0.
double Extension_GetOptionReal(const char* extension, const char* option);
// The package's version text, kept like Extension_GetOptionText's.
const char* Extension_GetVersionText(const char* extension);
