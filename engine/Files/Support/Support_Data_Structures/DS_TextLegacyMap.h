#pragma once
// The plain-text map form older games wrote, recognised by ':' as the
// second character: entries "F:KEY:VALUE" joined by ',' where F is a digit
// whose bit 0 makes the key and bit 1 the value a string, and each field is
// upper-case hex: a string's bytes, or a number's 8 bytes most significant
// first (fewer than 16 digits fill the leading bytes).
//
// A field of odd length, a character that is no hex digit, or a number
// field of more than 16 digits refuses the whole text. A key that repeats
// keeps its first value, as with the hexadecimal form: two entries under
// one key would leave a walk with find-next going round the second for ever.

class CDS_Map;

// Fills map (already empty) from text; false, with the map left empty, when
// the text is refused.
bool DsMapText_ReadLegacy(CDS_Map* map, const char* text);
