#pragma once
// The ini_* built-ins over the one current INI document, and the direct
// entry points compiled game scripts call in their place (same behaviour,
// same errors). Main thread only.

// Registers ini_open_from_string, ini_open, ini_close, ini_read_string,
// ini_read_real, ini_write_string, ini_write_real, ini_key_exists,
// ini_section_exists, ini_key_delete and ini_section_delete, in that order.
void Ini_RegisterBuiltins();

void Ini_Open(const char* name);
double Ini_ReadReal(const char* section, const char* key, double defaultValue);
void Ini_WriteReal(const char* section, const char* key, double value);

// Forgets the current document without writing it (an open document is
// not written at exit either).
void Ini_DiscardCurrent();
